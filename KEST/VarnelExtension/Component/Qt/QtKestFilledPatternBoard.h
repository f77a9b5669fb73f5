#pragma once
#include "VarnelExtensionExport.h"

#include <QWidget>

class QEventLoop;

namespace kest {

class KestFilledPatternBoard;

// The popup of a fill-pattern board: it shows the board's toolbar, opens next to the board's reference button
// and runs in a local event loop until it is closed (a click outside it, or a picked thumbnail).
class VARNELEXTENSION_EXPORT QtKestFilledPatternBoard : public QWidget {
    Q_OBJECT

public:
    QtKestFilledPatternBoard(KestFilledPatternBoard* board, QWidget* parent);
    ~QtKestFilledPatternBoard() override;

    // Shows the popup and returns once it is closed. A popup already running is left to its running exec.
    void exec();
    bool isRunning() const { return m_eventLoop != nullptr; }

private:
    friend class KestFilledPatternBoard;
    // The board is going: the popup shows nothing more of it and stops running.
    void forgetBoard();
    // Deleted once its running exec returns (a popup that a rebuild replaced while it ran).
    void deleteWhenDone() { m_deleteWhenDone = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Both warn as the caller (showEvent).
    void placeNextToReference(const char* caller);
    void offerToJournal(const char* caller);

    KestFilledPatternBoard* m_board;
    QEventLoop* m_eventLoop = nullptr;
    bool m_deleteWhenDone = false;
};

} // namespace kest
