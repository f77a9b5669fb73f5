#pragma once
// The work bench's bottom bar: an item tree (rawToolbar) that holds, among others, the default progress
// display, and the place where announcements show.
#include <kest/Item.h>
#include <kest/NotificationCenter.h>
#include <olta/OwnerPtr.h>

#include <memory>

class QWidget;

namespace kest {

class Toolbar;
class WorkBench;

// The bottom bar's default progress display. Its member item, which stands beside it in the bar, shows the
// platform's own progress; add-ins that show a progress of their own hide both, and give the member back.
class ProgressBar : public Item {
public:
    static constexpr std::uint8_t Type = 14;

    explicit ProgressBar(Item* parent);
    ~ProgressBar() override;
    bool onIsA(std::uint8_t type) const override;

    // Written directly; null once the item is gone.
    Item* m_memberItem = nullptr;

protected:
    void onChildRemoving(Item& child) override;
};

class BottomToolbar : public INotificationCenterEventHandler {
public:
    // The bottom bar of the live work bench, or null.
    static BottomToolbar* get();

    explicit BottomToolbar(WorkBench* workBench);
    ~BottomToolbar() override;
    BottomToolbar(const BottomToolbar&) = delete;
    BottomToolbar& operator=(const BottomToolbar&) = delete;

    // The bar's items, keyed "BottomToolbar".
    Toolbar* rawToolbar() const { return m_toolbar.get(); }
    // The default progress display, or null when the bar has none.
    ProgressBar* getProgressBar() const;

    // Shows announcements (AnnouncementEventArgs on channel 0).
    void onEvent(INotificationCenterEventArgs* args) override;

    QWidget* qtWidget() const;

private:
    olta::OwnerPtr<Toolbar> m_toolbar;
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
};

} // namespace kest
