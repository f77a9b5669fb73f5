#pragma once
// A line of text the user may edit; shown as a label where it names a name-value pair. What it holds is also
// the caption of its Info, which is what readers of a form take as its value.
#include <kest/Item.h>

#include <string>

namespace kest {

class Text : public Item {
public:
    static constexpr std::uint8_t Type = 7;

    explicit Text(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // With notify the tree's handler hears of the change (onTextChanged) as it does of the user's edits.
    void setText(const std::wstring& text, bool notify);
    const std::wstring& text() const { return m_text; }

    // Marks the text as wrong, with the reason shown beside it; an empty error clears the mark.
    void setError(const std::wstring& error);
    const std::wstring& error() const { return m_error; }

private:
    std::wstring m_text;
    std::wstring m_error;
};

} // namespace kest
