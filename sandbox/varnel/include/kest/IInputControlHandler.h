#pragma once
// What every handler of an input control (a button's, a list's) shares.

namespace kest {

// The journal flag says whether the framework wants the handler to record the user's input in the journal;
// it is set unless the framework (or a test) clears it.
class IInputControlHandler {
public:
    bool isJournalEnabled() const { return m_journalEnabled; }
    void setJournalEnabled(bool enabled) { m_journalEnabled = enabled; }

protected:
    IInputControlHandler() = default;
    ~IInputControlHandler() = default;
    IInputControlHandler(const IInputControlHandler&) = default;
    IInputControlHandler& operator=(const IInputControlHandler&) = default;

private:
    bool m_journalEnabled = true;
};

} // namespace kest
