#include <kest/StyleSheetToQ.h>

#include <kest/Color.h>

namespace kest {

namespace {

QString hexOf(const Color* given, int code, bool disabled = false)
{
    return QString::fromStdString((given ? *given : Color::fromCode(code, disabled)).hex(true));
}

} // namespace

StyleSheetToQLabel::StyleSheetToQLabel(const Color* textColor) : m_text(hexOf(textColor, 0)) {}

QString StyleSheetToQLabel::toString() const
{
    return QStringLiteral("QLabel { color: %1; background: transparent; }").arg(m_text);
}

StyleSheetToQCheckBox::StyleSheetToQCheckBox(const Color* textColor) : m_text(hexOf(textColor, 0)) {}

QString StyleSheetToQCheckBox::toString() const
{
    return QStringLiteral("QCheckBox { color: %1; spacing: 6px; }\n"
                          "QCheckBox:disabled { color: %2; }\n"
                          "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid %3;"
                          " border-radius: 2px; background: %4; }\n"
                          "QCheckBox::indicator:checked { background: %5; border-color: %5; }\n"
                          "QCheckBox::indicator:checked:disabled { background: %6; border-color: %6; }\n")
        .arg(m_text, hexOf(nullptr, 2), hexOf(nullptr, 13), hexOf(nullptr, 10), hexOf(nullptr, 14),
             hexOf(nullptr, 14, true));
}

StyleSheetToQScrollBar::StyleSheetToQScrollBar(const Color* handleColor) : m_handle(hexOf(handleColor, 25)) {}

QString StyleSheetToQScrollBar::toString() const
{
    return QStringLiteral("QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }\n"
                          "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 24px; }\n"
                          "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }\n"
                          "QScrollBar::handle:horizontal { background: %1; border-radius: 4px; min-width: 24px; }\n"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
        .arg(m_handle);
}

StyleSheetToQTreeView::StyleSheetToQTreeView(const Color* backgroundColor)
    : m_background(hexOf(backgroundColor, 10))
{
}

QString StyleSheetToQTreeView::toString() const
{
    return QStringLiteral("QTreeView { background: %1; color: %2; border: 1px solid %3; outline: none; }\n"
                          "QTreeView::item { height: 24px; }\n"
                          "QTreeView::item:hover { background: %4; }\n"
                          "QTreeView::item:selected { background: %5; color: %2; }\n")
        .arg(m_background, hexOf(nullptr, 0), hexOf(nullptr, 13), hexOf(nullptr, 22), hexOf(nullptr, 19));
}

} // namespace kest
