#pragma once
// The Qt side of a line-style button: a tool button that shows the current entry, and the drop-down it opens,
// a menu with one row per entry of the board, each drawing its picture and caption in the board's menu-item
// appearance. Private to the framework sandbox (the control API reads the rows).
#include "ItemWidgets.h"

#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace kest {

class ButtonAppearanceSetting;
class CommonLineStyleButton;
class DropDownBoardAppearanceSetting;

namespace detail {

// One entry of the drop-down.
class LineStyleRow : public QWidget {
public:
    LineStyleRow(QMenu* menu, QAction* action, const QString& caption, const QPixmap& picture, bool current,
                 const DropDownBoardAppearanceSetting* board);

    const QString& caption() const { return m_caption; }
    const QPixmap& picture() const { return m_picture; }
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool isHighlighted() const;

    QPointer<QMenu> m_menu;
    QAction* m_action;
    QString m_caption;
    QPixmap m_picture;
    bool m_current;
    bool m_hovered = false;
    // Copied: the tree's setting may change or go while the drop-down is open.
    int m_height = 0;
    int m_spacing = 4;
    int m_minimumWidth = 0;
    int m_textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QMargins m_padding{4, 2, 4, 2};
    QColor m_background, m_hoverBackground, m_currentBackground;
    QColor m_text, m_hoverText, m_currentText;
};

class LineStyleButtonWidget : public QToolButton, public ItemWidget {
public:
    LineStyleButtonWidget(CommonLineStyleButton* button, QWidget* parent);

    QWidget* castQWidget() override { return this; }
    void redraw() override;
    QMenu* board() const { return m_menu; }
    // Fills the board from the model and drops it down below the button.
    void openBoard();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CommonLineStyleButton* shown() const;
    void fillMenu(const CommonLineStyleButton& button);

    QMenu* m_menu;
};

} // namespace detail
} // namespace kest
