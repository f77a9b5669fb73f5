#pragma once
// What a line-style drop-down button (CommonLineStyleButton) shows: an add-in's model fills the button's board
// with its entries whenever the button asks (when the model is set and each time the board drops down).
#include <olta/WeakReferenceable.h>

namespace kest {

class DropDownBoard;

class CommonLineStyleButtonModel : public olta::WeakReferenceable {
public:
    CommonLineStyleButtonModel() = default;
    CommonLineStyleButtonModel(const CommonLineStyleButtonModel&) = default;
    CommonLineStyleButtonModel(CommonLineStyleButtonModel&&) = default;
    CommonLineStyleButtonModel& operator=(const CommonLineStyleButtonModel&) = default;
    CommonLineStyleButtonModel& operator=(CommonLineStyleButtonModel&&) = default;
    ~CommonLineStyleButtonModel() override;

    // Whether the model can fill a board; a button leaves its board empty while it cannot.
    virtual bool isValid() const;

protected:
    // Adds the model's entries to the board, which the button has just emptied (null never comes from the
    // button). Nothing by default.
    virtual void onPaintLineStyleItems(DropDownBoard* board);

private:
    friend class CommonLineStyleButton;
};

} // namespace kest
