#pragma once
// The journal's hold on popups: a popup asks, as it is shown, whether the journal wants it (while recording
// or replaying) and then hands itself over, so that what the user does in it is recorded or replayed.
namespace olta {

class IJournalManager {
public:
    // Null when the journal is not available.
    static IJournalManager* Get();
    virtual ~IJournalManager() = default;

    virtual bool PopupHookCondition() const = 0;
    // The popup being shown (QApplication's active popup) is the journal's until it closes.
    virtual void PopupHook() = 0;
};

} // namespace olta
