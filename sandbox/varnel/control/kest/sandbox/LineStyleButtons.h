#pragma once
// Test and host control of line-style buttons (CommonLineStyleButton) and their drop-downs, through their real
// widgets. The library never includes this header.
#include <QImage>
#include <QString>

#include <vector>

class QMenu;
class QWidget;

namespace kest {
class CommonLineStyleButton;
}

namespace kest::sandbox {

// The user clicks the button's widget: the board is filled from the model and drops down. False when the
// button has no widget.
bool openLineStyleBoard(CommonLineStyleButton* button);
// The button's drop-down (shown or not), or null when the button has no widget.
QMenu* lineStyleBoardMenu(const CommonLineStyleButton* button);

// What the drop-down shows, one row per entry, top to bottom.
struct LineStyleRowView {
    QString caption;
    QImage picture;  // null when the entry has none
    bool current = false;
    QWidget* widget = nullptr;
};
std::vector<LineStyleRowView> lineStyleRows(const CommonLineStyleButton* button);

// The user clicks the row of that index in the open drop-down. False when it is not open or has no such row.
bool clickLineStyleRow(CommonLineStyleButton* button, int index);

} // namespace kest::sandbox
