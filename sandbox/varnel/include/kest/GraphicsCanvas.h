#pragma once
// The canvas of the work area: it shows the active view, and the OK and Cancel buttons of an edit mode.
#include <memory>
#include <string>

class QWidget;

namespace kest {

class ArrangementArea;
class WorkBench;

class GraphicsCanvas {
public:
    // The canvas of the live work bench, or null.
    static GraphicsCanvas* get();

    explicit GraphicsCanvas(WorkBench* workBench);
    ~GraphicsCanvas();
    GraphicsCanvas(const GraphicsCanvas&) = delete;
    GraphicsCanvas& operator=(const GraphicsCanvas&) = delete;

    // Shows the OK and Cancel buttons with the prompt beside them. A click on OK sends OkCancelEventArgs(true)
    // on channel 1, a click on Cancel OkCancelEventArgs(false).
    void showOkCancelButtons(const std::wstring& prompt);
    void hideOkCancelButtons();
    bool areOkCancelButtonsShown() const { return m_okCancelShown; }
    const std::wstring& prompt() const { return m_prompt; }

    // Places a view's widget in the content area, in place of the one shown before, which goes back to being
    // its owner's hidden window. The canvas never owns the widget; null clears the area.
    void showContent(QWidget* widget);
    QWidget* content() const;

    // The view that was active before the current one, learnt from the add-ins' view notices on channel 0
    // (activated views in order, closed ones forgotten). False when there is none; the ids are then untouched.
    bool getPreviousActiveUiView(int& uiDocumentId, int& uiViewId) const;

    // An arrangement area over the shown view, kept in the canvas's top-right corner; owned by the canvas.
    // Areas are stacked in the order they were added. The name is unique: the area of a name given before is
    // answered again.
    ArrangementArea* addArrangementArea(const std::wstring& name);
    ArrangementArea* arrangementArea(const std::wstring& name) const;

    QWidget* qtWidget() const;

private:
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
    struct History;
    std::unique_ptr<History> m_history;
    bool m_okCancelShown = false;
    std::wstring m_prompt;
};

} // namespace kest
