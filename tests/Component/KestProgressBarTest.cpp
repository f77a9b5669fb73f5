// The progress bar: the value it shows for a reporter's progress, its own reporter when attached, the
// completion announcement, the bottom bar's default progress display, and every missing piece on the way.
#include <KestProgressBar.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Announcement.h>
#include <kest/BottomToolbar.h>
#include <kest/Bulletin.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Items.h>
#include <olta/IProgressReporter.h>
#include <olta/sandbox/Control.h>

#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using kest::KestProgressBar;
using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using olta::sandbox::progressObservers;
using olta::sandbox::progressReporters;

// Helpers for looking at a bar from outside: the bulletin it shows, the platform's notice to it,
// and its place among the observers.
class KestProgressBarTest : public kest::test::SandboxTest {
protected:
    // The bulletin that shows the bar's value: the one bulletin there is.
    static kest::Bulletin& bulletin()
    {
        // The list is copied, but the pointers in it refer to the live bulletin, so the returned
        // reference holds for as long as that bulletin does.
        const std::vector<kest::Bulletin*> bulletins = kest::sandbox::bulletins();
        // Expected and not asserted, since a fatal GoogleTest assertion cannot be used in a
        // function that returns a value. With an empty list, at(0) then throws instead of reading
        // past the end.
        EXPECT_EQ(bulletins.size(), 1u);
        return *bulletins.at(0);
    }

    // The platform tells the bar, as its reporter manager does.
    static void progressChanged(KestProgressBar& bar, olta::IProgressReporter* reporter)
    {
        // Going through the interface makes this a virtual call, as a notice from the platform
        // would be, whatever access the bar gives its override.
        static_cast<olta::IProgressObserver&>(bar).ProgressChanged(reporter);
    }

    // The conversion to the observer base happens here, so the result compares directly with the
    // sandbox's list of observers.
    static std::vector<olta::IProgressObserver*> observing(KestProgressBar& bar)
    {
        return {&bar};
    }
};

// A reporter of another platform part, whose progress cannot be read.
class BrokenReporter : public olta::IProgressReporter {
public:
    // The given function is expected to throw, and it is stored so that each reading of the value
    // fails anew.
    explicit BrokenReporter(std::function<void()> fail) : m_fail(std::move(fail)) {}
    void SetRange(double, double) override {}
    double GetValue() const override
    {
        m_fail();
        // Reached only if the function returns normally. The value 50 differs from the 37 set
        // beforehand, so it would show up in the checks.
        return 50.0;
    }
    void Finish() override {}
    void Close() override {}

private:
    std::function<void()> m_fail;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// No case in the table below expects 37, so a value that was left alone cannot be mistaken for a
// computed one.
constexpr unsigned kept = 37;  // what the bulletin holds before each case

TEST_F(KestProgressBarTest, TheReportersProgressIsShownTruncatedAndWithinZeroToAHundred)
{
    struct Case {
        double progress;
        unsigned shown;
    };
    // Fractions are cut and not rounded: 42.9 gives 42, and 99.999 gives 99, so 100 is not shown
    // early. The huge and infinite values require limiting before the conversion, because
    // converting an out-of-range double to an unsigned integer is undefined. NaN has no place in
    // the range and leaves the old value.
    const Case cases[] = {
        {42.9, 42},      {100.0, 100},   {0.0, 0},     {99.999, 99},  {0.5, 0},          {1.0, 1},
        {100.5, 100},    {250.0, 100},   {1e300, 100}, {infinity, 100}, {-0.5, 0},       {-3.0, 0},
        {-1e300, 0},     {-infinity, 0}, {nan, kept},  {-nan, kept},
    };
    KestProgressBar bar;
    // The bar has no reporter until it is shown, so this call is what makes reporter 0 available
    // below.
    bar.show(false);
    olta::IProgressReporter* own = olta::sandbox::progressReporter(0);
    ASSERT_NE(own, nullptr);
    // Any reporter is taken, the bar's own or another one.
    olta::OwnerPtr<olta::IProgressReporter> other =
        olta::IProgressReporter::CreateProgressReporter(L"another operation", false);
    for (olta::IProgressReporter* reporter : {own, other.get()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.progress) + (reporter == own ? " (own reporter)" : " (another)"));
            // Put back before each case, so the result of the previous one cannot pass for the
            // current one.
            bar.setValue(kept);
            olta::sandbox::setProgressValue(reporter, c.progress);
            // Changing the reporter's value alone does not tell the bar; this notice makes it read
            // the new one.
            olta::sandbox::notifyProgressObservers(reporter);
            EXPECT_EQ(bar.value(), c.shown);
            // The bar and the bulletin are both asked, so a value stored in one but not passed to
            // the other is noticed.
            EXPECT_EQ(bulletin().value(), c.shown);
        }
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(KestProgressBarTest, ANullReporterIsAWarningAndTheValueStays)
{
    KestProgressBar bar;
    bar.setValue(kept);
    // Marks the present end of the warning log, so that only what the notice adds is compared.
    const std::size_t mark = warningMark();
    olta::sandbox::notifyProgressObservers(nullptr);
    EXPECT_EQ(bar.value(), kept);
    // Asserted because the last check reads the newest warning, which must exist.
    ASSERT_EQ(warningsSince(mark), std::vector<std::wstring>{L"pTopReporter为空"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest::KestProgressBar::ProgressChanged"});
    EXPECT_EQ(olta::sandbox::warnings().back().file, "KEST\\VarnelExtension\\Component\\KestProgressBar");
}

// The platform calls the bar from its own code, so an exception must end inside ProgressChanged
// and be turned into a warning there.
TEST_F(KestProgressBarTest, AReporterThatThrowsIsAWarningAndNothingLeavesTheNotice)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::wstring warning;
    };
    // A standard exception adds its message after a colon. A thrown int carries no message, so the
    // text stops before that.
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("no progress"); },
         L"The progress could not be shown: no progress"},
        {"anything else", [] { throw 7; }, L"The progress could not be shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KestProgressBar bar;
        bar.setValue(kept);
        BrokenReporter reporter(c.fail);
        const std::size_t mark = warningMark();
        // The first notice travels through the sandbox's observer list, the second goes straight
        // to the bar. The direct call shows that the bar itself holds the exception back, whatever
        // the notifying side does.
        EXPECT_NO_THROW(olta::sandbox::notifyProgressObservers(&reporter));
        EXPECT_NO_THROW(progressChanged(bar, &reporter));
        EXPECT_EQ(bar.value(), kept);
        // Two notices give two equal warnings; the parentheses select the constructor that takes a
        // count and a value.
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(2, c.warning));
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>(2, "kest::KestProgressBar::ProgressChanged"));
    }
}

TEST_F(KestProgressBarTest, AnAttachedBarObservesThePlatformAndMakesAReporterAtEachShow)
{
    // Declared outside the block and kept as a plain address, because it is compared after the bar
    // is gone and must not be dereferenced.
    const void* observer = nullptr;
    {
        KestProgressBar bar;
        // The address of the observer base, which is what the sandbox records for the
        // subscription.
        observer = observing(bar).front();
        EXPECT_EQ(progressObservers(), observing(bar));
        kest::Bulletin& shown = bulletin();
        EXPECT_EQ(shown.minimum(), 0);
        EXPECT_EQ(shown.maximum(), 100);
        EXPECT_EQ(bar.value(), 0u);
        EXPECT_FALSE(shown.isShown());
        EXPECT_TRUE(progressReporters().empty()) << "no reporter before the first show";

        bar.show(false);
        ASSERT_EQ(progressReporters().size(), 1u);
        EXPECT_EQ(progressReporters()[0].name, L"KestProgressBar");
        EXPECT_TRUE(progressReporters()[0].topLevel);
        // The reporter gets the same range of 0 to 100 as the bulletin, and gets it once.
        EXPECT_EQ(progressReporters()[0].ranges, (std::vector<std::pair<double, double>>{{0.0, 100.0}}));
        EXPECT_TRUE(shown.isShown());
        EXPECT_EQ(shown.type(), 0);
        EXPECT_FALSE(shown.isModal());

        // A second show replaces the reporter, and the first one goes.
        bar.show(true);
        // The sandbox keeps the records of deleted reporters, so the replaced one still counts and
        // can be examined at index 0.
        ASSERT_EQ(progressReporters().size(), 2u);
        EXPECT_TRUE(progressReporters()[0].deleted);
        EXPECT_FALSE(progressReporters()[1].deleted);
        EXPECT_EQ(progressReporters()[1].ranges, (std::vector<std::pair<double, double>>{{0.0, 100.0}}));
        // A replaced reporter is simply deleted, with neither Finish nor Close called on it.
        EXPECT_EQ(progressReporters()[0].finishCalls + progressReporters()[0].closeCalls, 0);
        EXPECT_TRUE(shown.isModal());
        EXPECT_EQ(shown.timesShown(), 2);

        bar.setValue(64);
        EXPECT_EQ(shown.value(), 64u);
    }
    // It leaves the manager itself, rather than being dropped as a destroyed observer.
    const auto& changes = olta::sandbox::subscriptionChanges();
    // Two changes in all: showing the bar twice must not subscribe it a second time.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].what, "+ProgressObserver");
    EXPECT_EQ(changes[1].what, "-ProgressObserver");
    EXPECT_EQ(changes[1].subscriber, observer);
    EXPECT_TRUE(progressObservers().empty());
    ASSERT_EQ(progressReporters().size(), 2u);
    EXPECT_TRUE(progressReporters()[1].deleted) << "the reporter goes with the bar";
    EXPECT_TRUE(kest::sandbox::bulletins().empty());
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(KestProgressBarTest, CloseAndFinishedEndTheShowAndFinishAndCloseTheReporterWhichStaysHeld)
{
    // Both ways of ending a show must meet the same expectations, so the body runs once for each
    // member function.
    for (void (KestProgressBar::*end)() : {&KestProgressBar::close, &KestProgressBar::finished}) {
        SCOPED_TRACE(end == &KestProgressBar::close ? "close" : "finished");
        // Clears the reporter records of the previous pass, so index 0 and the counts below belong
        // to this bar. It must come before the bar is built, as the bar subscribes in its
        // constructor.
        olta::sandbox::reset();
        KestProgressBar bar;
        // Before any show: the bulletin is closed and no reporter is touched.
        (bar.*end)();
        // Closing counts even when nothing was shown, which is why the next close brings the
        // number to 2.
        EXPECT_EQ(bulletin().timesClosed(), 1);
        EXPECT_TRUE(progressReporters().empty());

        bar.show(false);
        (bar.*end)();
        EXPECT_FALSE(bulletin().isShown());
        EXPECT_EQ(bulletin().timesClosed(), 2);
        ASSERT_EQ(progressReporters().size(), 1u);
        // One end of the show gives one Finish and one Close. The earlier call before the show
        // adds nothing, as there was no reporter then.
        EXPECT_EQ(progressReporters()[0].finishCalls, 1);
        EXPECT_EQ(progressReporters()[0].closeCalls, 1);
        EXPECT_FALSE(progressReporters()[0].deleted) << "held until the next show or the end";

        // Still observing: the platform's notices go on moving the value.
        olta::sandbox::setProgressValue(olta::sandbox::progressReporter(0), 100.0);
        // Ending the show does not unsubscribe the bar; that is left to the destructor, so this
        // notice still moves the value to 100.
        olta::sandbox::notifyProgressObservers(olta::sandbox::progressReporter(0));
        EXPECT_EQ(bar.value(), 100u);
    }
}

TEST_F(KestProgressBarTest, ADetachedBarNeitherObservesNorMakesAReporter)
{
    {
        // The argument false turns off both links to the platform: the subscription and the making
        // of a reporter. The bulletin works as usual.
        KestProgressBar bar(false);
        EXPECT_TRUE(progressObservers().empty());
        bar.show(true);
        EXPECT_TRUE(bulletin().isShown());
        EXPECT_TRUE(bulletin().isModal());
        EXPECT_TRUE(progressReporters().empty());

        olta::OwnerPtr<olta::IProgressReporter> other =
            olta::IProgressReporter::CreateProgressReporter(L"another operation", true);
        olta::sandbox::setProgressValue(other.get(), 50.0);
        // No observer is registered, so the value 50 has nowhere to go and the bar stays at 0.
        olta::sandbox::notifyProgressObservers(other.get());
        EXPECT_EQ(bar.value(), 0u) << "the platform's notices do not reach it";
        bar.setValue(12);
        EXPECT_EQ(bar.value(), 12u);

        bar.close();
        EXPECT_FALSE(bulletin().isShown());
        // The single record is the reporter made by this test, so close has not created one on the
        // way either.
        ASSERT_EQ(progressReporters().size(), 1u);
        EXPECT_EQ(progressReporters()[0].finishCalls + progressReporters()[0].closeCalls, 0)
            << "another's reporter is not the bar's to end";
    }
    // Neither a join nor a leave is recorded, so the destructor must not try to unsubscribe a bar
    // that did not subscribe.
    EXPECT_TRUE(olta::sandbox::subscriptionChanges().empty());
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(KestProgressBarTest, ItsEndAnnouncesTheFinishTextWithItsIconOnce)
{
    struct Case {
        std::wstring finishText;
        std::wstring icon;
        std::vector<std::wstring> announced;
    };
    // The finish text decides whether anything is announced. An icon alone is not enough, while a
    // text without an icon is announced with the icon left empty.
    const Case cases[] = {
        {L"", L"", {}},
        {L"", L":/images/Done", {}},
        {L"导出完成", L":/images/Done", {L"degree=0; caption=导出完成; tooltip=; icon=:/images/Done"}},
        {L"Done", L"", {L"degree=0; caption=Done; tooltip=; icon="}},
    };
    for (const Case& c : cases) {
        for (const bool attach : {true, false}) {
            SCOPED_TRACE(std::string(c.finishText.begin(), c.finishText.end()) + (attach ? " attached" : ""));
            // Empties the sent records, so each pass counts only the announcement of its own bar.
            kest::sandbox::reset();
            {
                KestProgressBar bar(attach);
                bar.setIcon(c.icon);
                bar.setFinishText(c.finishText);
                EXPECT_EQ(bar.finishText(), c.finishText);
                EXPECT_EQ(bar.icon(), c.icon);
                bar.show(false);
                bar.finished();
                // Showing and finishing send nothing; the announcement comes from the destructor
                // when the block ends.
                EXPECT_TRUE(kest::sandbox::sentRecords(0).empty()) << "nothing before the end";
            }
            std::vector<std::wstring> announced;
            // A record of another kind is kept as a placeholder text instead of being skipped, so
            // an unexpected one makes the comparison fail.
            for (const kest::sandbox::SentRecord& record : kest::sandbox::sentRecords(0))
                announced.push_back(record.kind == kest::AnnouncementEventArgs::ClassType() ? record.summary
                                                                                             : L"another record");
            EXPECT_EQ(announced, c.announced);
        }
    }
}

TEST_F(KestProgressBarTest, TheBottomBarsDefaultProgressDisplayIsHiddenWhileItLivesAndItsMemberGivenBack)
{
    // The bench is made first because the toolbar and the progress display under test are looked
    // up right after it.
    auto bench = std::make_unique<kest::WorkBench>();
    // A Qt widget reports itself visible only when its parents are shown too, so without this the
    // later check of the member widget on screen could not succeed.
    bench->qtWidget()->show();
    kest::ProgressBar* progress = kest::BottomToolbar::get()->getProgressBar();
    ASSERT_NE(progress, nullptr);
    kest::Item* member = progress->m_memberItem;
    ASSERT_NE(member, nullptr);
    QWidget* progressWidget = kest::sandbox::qtWidgetOf(progress);
    QWidget* memberWidget = kest::sandbox::qtWidgetOf(member);
    ASSERT_NE(progressWidget, nullptr);
    ASSERT_NE(memberWidget, nullptr);

    for (const bool attach : {true, false}) {
        SCOPED_TRACE(attach ? "attached" : "detached");
        // Both are shown again at the start of each pass, since the previous bar leaves the
        // display hidden and the checks need a change to observe.
        progress->setVisible(true);
        member->setVisible(true);
        {
            KestProgressBar bar(attach);
            EXPECT_FALSE(member->isVisible());
            EXPECT_FALSE(progress->isVisible());
            // isHidden looks at the widget's own hidden state, so it does not depend on whether a
            // parent is shown.
            EXPECT_TRUE(memberWidget->isHidden());
            EXPECT_TRUE(progressWidget->isHidden());
            bar.show(false);
            bar.close();
            EXPECT_FALSE(member->isVisible()) << "hidden for as long as the bar lives";
        }
        // The member item is given back; the display itself waits hidden for the framework's next progress.
        EXPECT_TRUE(member->isVisible());
        // Restoring has to reach the Qt widget as well as the item, and closing the bar is not
        // enough: only its destruction gives the member back.
        EXPECT_FALSE(memberWidget->isHidden());
        EXPECT_TRUE(memberWidget->isVisible()) << "the platform's progress text is on screen again";
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(progressWidget->isHidden());
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(KestProgressBarTest, EachMissingPieceIsSkippedAndThePlatformsAreWarnings)
{
    // The functions run parallel to the warnings: entry n names the function that wrote warning n.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::wstring> warnings;
        std::vector<std::string> functions;
    };
    const std::wstring noManager = L"The progress reporter manager is missing: ";
    const std::wstring noReporter = L"No progress reporter could be created: the progress is shown without one";
    // A missing part of the bottom bar is passed over in silence, while a missing platform piece
    // warns. The manager is missed once in the constructor and once in the destructor, the
    // reporter once for each of the two shows. An ASSERT in one of these lambdas leaves just the
    // lambda, not the test.
    const Case cases[] = {
        {"no bottom bar", [] { kest::sandbox::setBottomToolbarAbsent(true); }, {}, {}},
        {"no progress display", [] { ASSERT_TRUE(kest::sandbox::removeProgressBar()); }, {}, {}},
        {"no member item", [] { ASSERT_TRUE(kest::sandbox::removeProgressMemberItem()); }, {}, {}},
        {"no reporter manager",
         [] { olta::sandbox::setServiceAbsent(olta::sandbox::Service::ProgressReporterManager, true); },
         {noManager + L"the platform's progress is not followed",
          noManager + L"the progress bar is not taken off its observers"},
         {"kest::KestProgressBar::KestProgressBar", "kest::KestProgressBar::~KestProgressBar"}},
        {"no reporter", [] { olta::sandbox::setProgressReporterCreationFails(true); },
         {noReporter, noReporter},
         {"kest::KestProgressBar::show", "kest::KestProgressBar::show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sandboxes are reset before the bench is built, so a piece removed in the previous
        // case is back for this one.
        olta::sandbox::reset();
        kest::sandbox::reset();
        auto bench = std::make_unique<kest::WorkBench>();
        // Runs after the bench exists, because some cases remove parts from it, and before the
        // bar, whose constructor must already meet the gap.
        c.arrange();
        // Taken after the arrangement, so only warnings from the bar's own life are compared.
        const std::size_t mark = warningMark();
        {
            KestProgressBar bar;
            bar.show(false);
            EXPECT_TRUE(bulletin().isShown());
            bar.setValue(30);
            EXPECT_EQ(bar.value(), 30u);
            bar.close();
            // The second show gives the case without a reporter its second warning.
            bar.show(true);
            bar.setFinishText(L"完成");
            bar.finished();
            EXPECT_FALSE(bulletin().isShown());
        }
        // Compared after the block, so that warnings from the destructor are included.
        EXPECT_EQ(warningsSince(mark), c.warnings);
        EXPECT_EQ(warningFunctionsSince(mark), c.functions);
        // The finish text was set in each case, so one announcement must go out whatever is
        // missing.
        EXPECT_EQ(kest::sandbox::sentRecords(0, "kest::AnnouncementEventArgs").size(), 1u);
        EXPECT_TRUE(progressObservers().empty());
    }
}

// After a failed creation the bar must hold no reporter at all, not the one from the earlier show.
TEST_F(KestProgressBarTest, AShowWhoseReporterCannotBeMadeLetsTheEarlierReporterGo)
{
    KestProgressBar bar;
    bar.show(false);
    ASSERT_EQ(progressReporters().size(), 1u);
    olta::sandbox::setProgressReporterCreationFails(true);
    bar.show(false);
    EXPECT_TRUE(progressReporters()[0].deleted);
    // Still the single range from the first show, so the failed attempt did not set up the old
    // reporter again.
    EXPECT_EQ(progressReporters()[0].ranges.size(), 1u);
    bar.close();
    EXPECT_EQ(progressReporters()[0].finishCalls, 0) << "a reporter that is gone is not finished";
    // The bulletin is closed as usual, as ending the show does not depend on having a reporter.
    EXPECT_EQ(bulletin().timesClosed(), 1);
}

} // namespace
