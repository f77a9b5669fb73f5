#pragma once
// A drop-down list: entries (each an Info: caption, tooltip, icon) and the index of the selected one, shown as
// a combo box. Its Info holds the caption of the selected entry, or the list's own text while no entry is
// selected, which is what readers of a form take as its value. The user's pick selects the entry and is then
// told to the list control bound to it (InputControl.h), then to the tree's handler (onCurrentIndexChanged).
#include <kest/InputControl.h>
#include <kest/Item.h>

#include <string>
#include <vector>

namespace kest {

class List : public Item, public ListControlAdpatation {
public:
    static constexpr std::uint8_t Type = 25;

    explicit List(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // Appends an entry; an empty owner adds nothing. The selected index stays as it is.
    void AddItem(olta::OwnerPtr<Info> entry);
    // Removes every entry; the selected index stays as it is (it names no entry until entries come again).
    void ClearItem();
    // Any index is kept as given, also one that names no entry yet (-1 for none): the entry of that index
    // shows selected once it exists. With notify the tree's handler hears of it as of the user's pick.
    void SetSelectedIndex(int index, bool notify);
    // The text shown while no entry is selected.
    void SetText(const std::wstring& text);

    int selectedIndex() const { return m_selectedIndex; }
    // The selected entry, or null while the index names none.
    const Info* selectedItem() const;
    const std::wstring& text() const { return m_text; }
    int itemCount() const { return static_cast<int>(m_entries.size()); }
    // The entry of that index, or null.
    const Info* item(int index) const;

private:
    // The caption shown as the list's value follows the entries, the index and the text.
    void refreshValue();

    std::vector<olta::OwnerPtr<Info>> m_entries;
    int m_selectedIndex = -1;
    std::wstring m_text;
};

} // namespace kest
