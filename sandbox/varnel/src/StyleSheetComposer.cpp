#include <kest/StyleSheetComposer.h>

#include "Theme.h"

#include <kest/AppearanceSetting.h>

#include <QString>

#include <algorithm>

namespace kest {

namespace {

QString colourName(const char* role)
{
    return detail::themeColour(role).name();
}

QString hexOf(const Color& color)
{
    return QString::fromStdString(color.hex(true));
}

} // namespace

void StyleSheetComposer::addStyleSheet(std::int32_t kind, const AppearanceSetting* setting)
{
    Sheet sheet;
    sheet.kind = kind;
    const ListAppearanceSetting* list = setting ? setting->listAppearanceSetting() : nullptr;
    if (list && list->m_backgroundColor && list->m_textColor) {
        sheet.hasColours = true;
        sheet.background = *list->m_backgroundColor;
        sheet.text = *list->m_textColor;
    }
    auto known = std::find_if(m_sheets.begin(), m_sheets.end(), [kind](const Sheet& s) { return s.kind == kind; });
    if (known != m_sheets.end())
        *known = sheet;
    else
        m_sheets.push_back(sheet);
}

std::vector<std::int32_t> StyleSheetComposer::kinds() const
{
    std::vector<std::int32_t> kinds;
    for (const Sheet& sheet : m_sheets)
        kinds.push_back(sheet.kind);
    return kinds;
}

std::string StyleSheetComposer::toString() const
{
    QString text;
    for (const Sheet& sheet : m_sheets) {
        const QString background = sheet.hasColours ? hexOf(sheet.background) : colourName("panel");
        const QString foreground = sheet.hasColours ? hexOf(sheet.text) : colourName("text");
        switch (sheet.kind) {
        case eStyleSheetItemList:
            text += QStringLiteral("QListWidget, QListView { background: %1; color: %2; border: 1px solid %3;"
                                   " outline: none; }\n"
                                   "QListWidget::item, QListView::item { padding: 4px 6px; }\n"
                                   "QListWidget::item:hover, QListView::item:hover { background: %4; }\n"
                                   "QListWidget::item:selected, QListView::item:selected { background: %5;"
                                   " color: %2; }\n")
                        .arg(background, foreground, colourName("border"), colourName("hover"),
                             colourName("selectedFill"));
            break;
        case eStyleSheetTable:
            text += QStringLiteral("QTableWidget, QTableView { background: %1; color: %2; border: 1px solid %3;"
                                   " gridline-color: %3; }\n"
                                   "QHeaderView::section { background: %4; color: %2; border: none;"
                                   " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 4px; }\n")
                        .arg(background, foreground, colourName("border"), colourName("bar"));
            break;
        default:
            break;
        }
    }
    return text.toStdString();
}

} // namespace kest
