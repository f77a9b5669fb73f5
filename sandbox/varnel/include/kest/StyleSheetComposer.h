#pragma once
// The work bench's style sheets for plain Qt widgets that add-ins place beside the framework's own: an add-in
// asks for the kinds it shows and sets toString() on its widget. The sheet follows the theme that is current
// when toString() is called.
#include <kest/Color.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

class AppearanceSetting;

// The kinds of style sheet, by number. Any other number adds nothing.
enum EStyleSheetKind : std::int32_t {
    eStyleSheetItemList = 5,  // QListWidget, QListView: their items, the hovered and the selected one
    eStyleSheetTable = 15,    // QTableWidget, QTableView: cells, grid and the header sections
};

class StyleSheetComposer {
public:
    StyleSheetComposer() = default;
    StyleSheetComposer(const StyleSheetComposer&) = delete;
    StyleSheetComposer& operator=(const StyleSheetComposer&) = delete;

    // Adds the rules of a kind; a kind added before is replaced in its place. With a setting whose list part
    // exists, the rules take that part's background and text colours; with null (or none) the theme's.
    void addStyleSheet(std::int32_t kind, const AppearanceSetting* setting);
    // Forgets every kind.
    void clear() { m_sheets.clear(); }
    // The kinds added, in the order first added.
    std::vector<std::int32_t> kinds() const;
    // The rules of every kind added, in that order (UTF-8).
    std::string toString() const;

private:
    struct Sheet {
        std::int32_t kind = 0;
        bool hasColours = false;
        Color background;
        Color text;
    };
    std::vector<Sheet> m_sheets;
};

} // namespace kest
