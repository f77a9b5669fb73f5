#pragma once
// A combo box whose text the user may also type: its entries are those of its drop-down board, and a typed
// text, once confirmed (Return), is told to the tree's handler (IItemEventHandler::onTextChanged with the
// item and the text), which may add it as an entry or have the box show an error under it.
#include <kest/ComboBoxButton.h>

#include <string>

namespace kest {

class LineEditComboBox : public ComboBoxButton {
public:
    static constexpr std::uint8_t Type = 37;

    explicit LineEditComboBox(Item* parent);
    bool onIsA(std::uint8_t type) const override;

    // Appends an entry showing the info; with makeCurrent it becomes the current entry. Either way the
    // handler hears nothing of it, and an error shown goes.
    void addMenuItem(const Info& info, bool makeCurrent);
    // The text shown under the box until the next entry is added; empty shows none.
    void setErrorInfo(const std::wstring& text);
    const std::wstring& errorInfo() const { return m_errorInfo; }

private:
    std::wstring m_errorInfo;
};

} // namespace kest
