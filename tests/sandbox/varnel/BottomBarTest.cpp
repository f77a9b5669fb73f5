// The work bench's bottom bar with its default progress display, bulletins, and the announcements the bar
// shows.
#include <kest/Announcement.h>
#include <kest/BottomToolbar.h>
#include <kest/Bulletin.h>
#include <kest/NotificationCenter.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::findChild;

class BottomBarTest : public test::SandboxTest {};

// The event args take over the announcement and are destroyed when this function returns. Whatever
// a test checks afterwards must therefore have been copied while send was running.
void announce(olta::OwnerPtr<Announcement> announcement)
{
    AnnouncementEventArgs args(std::move(announcement));
    NotificationCenter::get()->send(NotificationChannel0, &args);
}

olta::OwnerPtr<Announcement> lowDegree(const Info& info)
{
    // The owner is created for the concrete type so that setInfo can be called, then moved into an
    // owner of the base type, which is what the event args accept.
    auto announcement = olta::MakeOwner<LowDegreeAnnouncement>();
    announcement->setInfo(info);
    return olta::OwnerPtr<Announcement>(std::move(announcement));
}

TEST_F(BottomBarTest, TheLiveBenchsBarHoldsTheDefaultProgressDisplayWithItsMemberItem)
{
    // Asked before the bench is constructed, because get() starts to answer as soon as one is
    // alive.
    EXPECT_EQ(BottomToolbar::get(), nullptr) << "no work bench, no bar";
    auto bench = std::make_unique<WorkBench>();
    BottomToolbar* bar = BottomToolbar::get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, bench->bottomToolbar());
    EXPECT_EQ(bar->qtWidget(), bench->qtWidget()->statusBar());
    ASSERT_NE(bar->rawToolbar(), nullptr);
    // Keys are interned strings, so comparing the two pointers compares the names.
    EXPECT_EQ(bar->rawToolbar()->key(), olta::UniqueString::Find("BottomToolbar"));

    ProgressBar* progress = bar->getProgressBar();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->parent(), bar->rawToolbar());
    ASSERT_NE(progress->m_memberItem, nullptr);
    // The member item and the display are siblings under the raw toolbar. That is why hiding the
    // display further down leaves the member item alone; as a child widget it would disappear
    // together with its parent.
    EXPECT_EQ(progress->m_memberItem->parent(), bar->rawToolbar()) << "beside the display, not in it";
    ASSERT_TRUE(progress->m_memberItem->m_info);
    EXPECT_EQ(progress->m_memberItem->m_info->caption(), L"就绪");

    // Both are shown by real widgets of the bar, which follow their visibility.
    QWidget* member = sandbox::qtWidgetOf(progress->m_memberItem);
    QWidget* display = sandbox::qtWidgetOf(progress);
    ASSERT_NE(member, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(bar->qtWidget()->isAncestorOf(display));
    progress->m_memberItem->setVisible(false);
    progress->setVisible(false);
    EXPECT_TRUE(member->isHidden());
    EXPECT_TRUE(display->isHidden());
    // Only the member item is shown again. The display stays hidden, so the checks below prove
    // that the two visibilities are independent.
    progress->m_memberItem->setVisible(true);
    EXPECT_FALSE(member->isHidden());
    EXPECT_FALSE(member->isHidden()) << "the member shows while the display is hidden";
    EXPECT_FALSE(display->isAncestorOf(member));

    // The switch affects what get() answers and nothing else: the bench still returns its bar, and
    // once the switch is off get() answers the same object as before.
    sandbox::setBottomToolbarAbsent(true);
    EXPECT_EQ(BottomToolbar::get(), nullptr);
    EXPECT_NE(bench->bottomToolbar(), nullptr) << "the bar itself stays";
    sandbox::setBottomToolbarAbsent(false);
    EXPECT_EQ(BottomToolbar::get(), bar);
}

TEST_F(BottomBarTest, TestsShapeTheBarWithoutItsMemberItemOrWithoutItsProgressDisplay)
{
    EXPECT_FALSE(sandbox::removeProgressMemberItem()) << "no bar";
    auto bench = std::make_unique<WorkBench>();
    ProgressBar* progress = BottomToolbar::get()->getProgressBar();
    // A QPointer turns null when its widget is destroyed, so the test can watch the widget go
    // without touching freed memory.
    QPointer<QWidget> member = sandbox::qtWidgetOf(progress->m_memberItem);
    EXPECT_TRUE(sandbox::removeProgressMemberItem());
    EXPECT_EQ(progress->m_memberItem, nullptr);
    EXPECT_FALSE(sandbox::removeProgressMemberItem());
    // No event loop runs here, so deletions requested through deleteLater would stay queued.
    // Sending the DeferredDelete events by hand carries them out before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(member.isNull());

    // A removal reports whether there was something to remove: true the first time, false once the
    // display is gone.
    EXPECT_TRUE(sandbox::removeProgressBar());
    EXPECT_EQ(BottomToolbar::get()->getProgressBar(), nullptr);
    EXPECT_FALSE(sandbox::removeProgressBar());
}

TEST_F(BottomBarTest, ABulletinKeepsItsRangeAndValueAndShowsThemInARealBar)
{
    auto bench = std::make_unique<WorkBench>();
    auto bulletin = std::make_unique<Bulletin>();
    // The sandbox lists living bulletins by address. This one is listed from construction, before
    // it is ever shown, and the list is empty again after its destruction.
    EXPECT_EQ(sandbox::bulletins(), std::vector<Bulletin*>{bulletin.get()});
    EXPECT_EQ(bulletin->minimum(), 0);
    EXPECT_EQ(bulletin->maximum(), 100);
    EXPECT_EQ(bulletin->value(), 0u);
    EXPECT_FALSE(bulletin->isShown());
    EXPECT_EQ(bulletin->qtWidget(), nullptr) << "nothing shows before show";

    bulletin->setRange(0, 100);
    bulletin->setValue(42);
    bulletin->show(0, false);
    EXPECT_TRUE(bulletin->isShown());
    EXPECT_EQ(bulletin->type(), 0);
    EXPECT_FALSE(bulletin->isModal());
    EXPECT_EQ(bulletin->timesShown(), 1);
    QWidget* panel = bulletin->qtWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->window(), bench->qtWidget()) << "over the work bench";
    auto* bar = findChild<QProgressBar>(panel, "kest.Bulletin.bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 42);

    struct Case {
        unsigned value;
        int shown;
    };
    // The value is stored unchanged and limited only for display, so 250 is kept as 250 and drawn
    // as 100. 4000000000 does not fit a signed 32-bit int; narrowed before being limited it would
    // turn negative and show as 0, so the limit has to be applied to the unsigned value.
    for (const Case& c : {Case{100, 100}, Case{0, 0}, Case{250, 100}, Case{4000000000u, 100}}) {
        SCOPED_TRACE(c.value);
        bulletin->setValue(c.value);
        EXPECT_EQ(bulletin->value(), c.value) << "kept as given";
        EXPECT_EQ(bar->value(), c.shown) << "shown within the range";
    }
    bulletin->close();
    EXPECT_FALSE(bulletin->isShown());
    EXPECT_EQ(bulletin->timesClosed(), 1);
    // Closing hides the panel but keeps it, so the pointer is still valid here. The panel is
    // deleted with the bulletin.
    EXPECT_TRUE(panel->isHidden());

    QPointer<QWidget> gone = panel;
    bulletin.reset();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(sandbox::bulletins().empty());
}

TEST_F(BottomBarTest, WithoutABenchABulletinIsAWindowOfItsOwnAndMayBeModal)
{
    Bulletin bulletin;
    bulletin.show(0, true);
    QWidget* panel = bulletin.qtWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isWindow());
    EXPECT_EQ(panel->windowModality(), Qt::ApplicationModal);
    // The panel is not fetched again after the second show: the same widget is reused, and its
    // modality follows the flag of the latest call.
    bulletin.close();
    bulletin.show(0, false);
    EXPECT_EQ(panel->windowModality(), Qt::NonModal);
    EXPECT_EQ(bulletin.timesShown(), 2);
}

TEST_F(BottomBarTest, TheBarShowsEachAnnouncementAndTheCentreRecordsItsContent)
{
    auto bench = std::make_unique<WorkBench>();
    announce(lowDegree(Info(L"导出完成", L"", L":/images/Done")));
    EXPECT_EQ(sandbox::announcementText(), L"导出完成");
    // This is a reference to the sandbox's own list, whereas the sent records below are taken as a
    // copy.
    const auto& shown = sandbox::shownAnnouncements().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].degree, 0);
    EXPECT_EQ(shown[0].caption, L"导出完成");
    EXPECT_EQ(shown[0].tooltip, L"");
    EXPECT_EQ(shown[0].icon, L":/images/Done");
    const auto sent = sandbox::sentRecords(0, "kest::AnnouncementEventArgs");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].summary, L"degree=0; caption=导出完成; tooltip=; icon=:/images/Done");

    announce(lowDegree(Info(L"第二条")));
    EXPECT_EQ(sandbox::announcementText(), L"第二条") << "a later one takes the place";
    // An empty owner still travels through the centre. It is recorded as sent with an empty
    // summary, while the bar skips it and its count stays at 2.
    announce(olta::OwnerPtr<Announcement>());
    EXPECT_EQ(sandbox::shownAnnouncements().records().size(), 2u) << "an empty record shows nothing";
    EXPECT_EQ(sandbox::sentRecords(0, "kest::AnnouncementEventArgs").back().summary, L"");

    // With the bench gone there is no bar to show the next announcement, yet the centre still
    // records it. That makes four sent (two shown, one empty, this one) against two shown.
    bench.reset();
    announce(lowDegree(Info(L"无人显示")));
    EXPECT_EQ(sandbox::shownAnnouncements().records().size(), 2u);
    EXPECT_EQ(sandbox::sentRecords(0, "kest::AnnouncementEventArgs").size(), 4u);
}

TEST_F(BottomBarTest, RecordsKeepTheLatestEntriesOnly)
{
    auto bench = std::make_unique<WorkBench>();
    const std::size_t capacity = sandbox::shownAnnouncements().capacity();
    // The captions run from 0 to capacity + 4, five more than fit. Entries 0 to 4 are pushed out,
    // so the oldest one left is "5" and the newest is capacity + 4.
    for (std::size_t i = 0; i < capacity + 5; ++i)
        announce(lowDegree(Info(std::to_wstring(i))));
    const auto& shown = sandbox::shownAnnouncements().records();
    ASSERT_EQ(shown.size(), capacity);
    EXPECT_EQ(shown.front().caption, L"5");
    EXPECT_EQ(shown.back().caption, std::to_wstring(capacity + 4));
}

} // namespace
} // namespace kest
