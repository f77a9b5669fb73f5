#pragma once
// The work bench's bottom bar: an item tree (rawToolbar) that holds, among others, the default progress
// display, and the place where announcements show.
#include <kest/Item.h>
#include <kest/NotificationCenter.h>
#include <olta/OwnerPtr.h>

#include <memory>

class QString;
class QWidget;

namespace kest {

class Announcement;
class HighDegreeAnnouncement;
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

    // Shows the drop-down tool of that id as a combo box of its entries at the end of the bar's items (once);
    // a pick is an item event of the bar's tree (IItemEventHandler::onCurrentIndexChanged) and then goes to
    // the tool. False when no drop-down tool has that id.
    bool addDropdownMenuTool(const std::wstring& toolId);
    // The tool's entries changed: the bar shows them anew (nothing when it does not show the tool).
    void refreshDropdownMenuTool(const std::wstring& toolId);

    // Shows announcements (AnnouncementEventArgs on channel 0).
    void onEvent(INotificationCenterEventArgs* args) override;
    // Shows one: in the bar's label, or a high-degree one in a notice of its own (which replaces the one
    // before).
    void showAnnouncement(const Announcement& announcement);

    QWidget* qtWidget() const;
    // The high-degree notice while it shows, else null.
    QWidget* noticeWidget() const;

private:
    void showNotice(const HighDegreeAnnouncement& announcement, const QString& title, const QString& body);
    olta::OwnerPtr<Toolbar> m_toolbar;
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
};

} // namespace kest
