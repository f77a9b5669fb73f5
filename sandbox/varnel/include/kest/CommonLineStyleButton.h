#pragma once
// A drop-down button of line styles: its board's entries come from a model (CommonLineStyleButtonModel), and
// it shows the caption and picture of its current entry. The model is followed weakly: once it is destroyed
// the board stays empty. Picking an entry makes it current and tells the tree's handler
// (onCurrentIndexChanged), as a tool button's menu does.
#include <kest/CommonLineStyleButtonModel.h>
#include <kest/ToolButton.h>
#include <olta/WeakReferenceable.h>

namespace kest {

class CommonLineStyleButton : public ToolButton {
public:
    static constexpr std::uint8_t Type = 20;

    explicit CommonLineStyleButton(Item* parent);
    ~CommonLineStyleButton() override;
    bool onIsA(std::uint8_t type) const override;

    // Not owned: the caller keeps the model alive while the button uses it. The board is filled at once.
    void setModel(CommonLineStyleButtonModel* model);
    CommonLineStyleButtonModel* model() const { return m_model.Get(); }
    // Empties the board and has the model fill it again; the current index stays where it was (no entry is
    // current when there is no entry of that index any more). Done each time the board drops down.
    void refreshFromModel();

    // Any index is taken: one that names no entry leaves no entry current.
    void setCurrentIndex(int index);
    int currentIndex() const;

protected:
    void onDropDownBoardChanged() override;

private:
    olta::WeakPtr<CommonLineStyleButtonModel> m_model;
    bool m_refreshing = false;
};

} // namespace kest
