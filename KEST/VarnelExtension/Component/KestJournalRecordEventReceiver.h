#pragma once
#include <olta/Journal.h>

namespace kest {

// Tells the platform's journal which user-interface events and widgets it does not record or verify.
// Answers false whenever in doubt: a bad input never makes the journal skip anything.
class KestJournalRecordEventReceiver : public olta::IJournalRecordEventReceiver {
public:
    KestJournalRecordEventReceiver();
    ~KestJournalRecordEventReceiver() override;
    KestJournalRecordEventReceiver(const KestJournalRecordEventReceiver&) = delete;
    KestJournalRecordEventReceiver& operator=(const KestJournalRecordEventReceiver&) = delete;

    bool ShouldIgnoreRecordQEvent(const olta::IUIObject* uiObject, const olta::IUIEvent* uiEvent) override;
    bool ShouldIgnoreRecordQWidget(const olta::IUIObject* uiObject) override;
    bool ShouldIgnoreVerifyQWidget(const olta::IUIObject* uiObject) override;
    bool ShouldIgnoreRecordPopup() override;
};

} // namespace kest
