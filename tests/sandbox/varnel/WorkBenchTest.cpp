/*
 * Drives a real WorkBench window through Qt and compares three views of each action: the widgets,
 * the bench's own accessors, and the notifications that went out. The fixture owns the bench for
 * the usual case, while tests about several benches at once hold them in local pointers. Receivers
 * listen on channel 1 and either note what they are sent or fill in the answers the bench asks
 * for. The sandbox keeps its own log of sent records and framework calls, so a test can check the
 * count and order of announcements as well as their effect.
 */
#include <kest/BaseUtil.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Displays.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::Receiver;
using sandbox::sentRecords;
using test::findChild;
using test::wide;

// The type asked for and the type cast to both come from T, which is what makes the static_cast
// valid. Callers test the result for null, so one receiver can sort several kinds of event by
// trying them in turn.
template <class T>
T* query(INotificationCenterEventArgs* args)
{
    return static_cast<T*>(args->QueryObject(T::ClassType()));
}

// Every bench a test builds is gone before the base fixture looks for windows left behind.
class WorkBenchTest : public test::SandboxTest {
protected:
    // As a member, the bench would otherwise live until the fixture is destroyed, which happens
    // after TearDown has returned.
    void TearDown() override
    {
        bench.reset();
        test::SandboxTest::TearDown();
    }
    // Looks the widget up through the current bench on each call, so a bench must exist when this
    // is called.
    QStackedWidget* stages() const { return findChild<QStackedWidget>(bench->qtWidget(), "kest.WorkBench.stages"); }

    std::unique_ptr<WorkBench> bench;
};

TEST_F(WorkBenchTest, IsAMainWindowWithTheTitleBarAboveOnePagePerStage)
{
    bench = std::make_unique<WorkBench>();
    QMainWindow* window = bench->qtWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("kest.WorkBench"));
    EXPECT_TRUE(window->isWindow());
    ASSERT_NE(bench->windowTitleBar(), nullptr);
    // QMainWindow lays its menu widget out above the central widget, so installing the title bar
    // there is what puts it on top of the pages.
    EXPECT_EQ(window->menuWidget(), bench->windowTitleBar()->qtWidget());
    EXPECT_EQ(window->menuWidget()->objectName(), QStringLiteral("kest.MainTitleBar"));
    auto* title = findChild<QLabel>(window, "kest.MainTitleBar.windowTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->text().isEmpty());

    QStackedWidget* pages = stages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(window->centralWidget(), pages);
    // Only pages 1 and 2 are pinned by index here. The next test reaches the startup and closing
    // pages through their stages.
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->widget(1), bench->welcomePanel()->qtWidget());
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("kest.WelcomePanel"));
    EXPECT_EQ(pages->widget(2)->objectName(), QStringLiteral("kest.WorkArea"));
    EXPECT_EQ(bench->workStage(), EWorkStage::Invalid);
    EXPECT_FALSE(bench->isInitialized());
    EXPECT_TRUE(sentRecords().empty()) << "building the bench announces nothing";

    bench->show();
    EXPECT_TRUE(window->isVisible());
    // Positions mean something only once show has laid the window out. QRect's bottom is top +
    // height - 1, so a bar at 0 with height 40 ends at 39 and pages starting at 40 pass.
    EXPECT_LE(window->menuWidget()->geometry().bottom(), pages->geometry().top());
    EXPECT_GE(window->width(), 1024);
    // QWidget::find turns a native id back into its widget, so this proves that windowId belongs
    // to the main window itself and not to a child.
    EXPECT_EQ(QWidget::find(static_cast<WId>(bench->windowId())), window);
}

TEST_F(WorkBenchTest, SetWorkStageShowsThePageBeforeAnnouncingTheSwitch)
{
    bench = std::make_unique<WorkBench>();
    // Taken while the notification is being delivered. Reading the bench and the page after
    // setWorkStage returns could not tell whether the switch came before or after the
    // announcement.
    struct Seen {
        WorkBench* bench;
        EWorkStage stage;
        EWorkStage benchStage;
        QString page;
    };
    std::vector<Seen> seen;
    Receiver receiver(1, [&](INotificationCenterEventArgs* args) {
        if (auto* switched = query<WorkStagePostSwitchedEventArgs>(args))
            seen.push_back({switched->workBench(), switched->workStage(), bench->workStage(),
                            stages()->currentWidget()->objectName()});
    });

    struct Step {
        EWorkStage stage;
        const char* page;
    };
    // Working comes twice on purpose: the second call changes nothing on screen but must still be
    // announced, so five steps give five records.
    const Step steps[] = {
        {EWorkStage::Startup, "kest.StartupPage"}, {EWorkStage::Welcome, "kest.WelcomePanel"},
        {EWorkStage::Working, "kest.WorkArea"},    {EWorkStage::Working, "kest.WorkArea"},
        {EWorkStage::Closing, "kest.ClosingPage"},
    };
    std::vector<EWorkStage> expectedHistory;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        bench->setWorkStage(step.stage);
        expectedHistory.push_back(step.stage);
        // Reads the field itself, while the receiver goes through workStage(), so the two cannot
        // drift apart unnoticed.
        EXPECT_EQ(bench->m_workStage, step.stage);
        EXPECT_EQ(stages()->currentWidget()->objectName(), QString::fromLatin1(step.page));
        // Must stay an ASSERT, because the back() calls below are undefined on an empty vector.
        ASSERT_EQ(seen.size(), expectedHistory.size()) << "every call announces, also an unchanged stage";
        EXPECT_EQ(seen.back().bench, bench.get());
        EXPECT_EQ(seen.back().stage, step.stage);
        EXPECT_EQ(seen.back().benchStage, step.stage) << "the receiver sees the bench already switched";
        EXPECT_EQ(seen.back().page, QString::fromLatin1(step.page));
        // The last record of the whole log is the switch, so setWorkStage may send nothing after
        // it. The summary carries the stage as its number, not its name.
        EXPECT_EQ(sentRecords().back().summary, L"stage=" + std::to_wstring(static_cast<int>(step.stage)));
    }
    EXPECT_EQ(sandbox::workStageHistory(), expectedHistory);
    EXPECT_EQ(sentRecords(1, WorkStagePostSwitchedEventArgs::ClassType()).size(), expectedHistory.size());
    EXPECT_TRUE(sentRecords(0).empty());
}

// Counts its own destruction in an int that belongs to the test, which shows when the bench lets
// go of a panel. The int is held by reference, so the panels have to be destroyed before that test
// returns.
class CountedPanel : public DynamicPanel {
public:
    CountedPanel(const std::wstring& name, int& destroyed)
        : DynamicPanel(name, nullptr, name, EItemType{}), m_destroyed(destroyed) {}
    ~CountedPanel() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST_F(WorkBenchTest, InitializeCollectsTheAnswersAndCollectsAnewWhenCalledAgain)
{
    bench = std::make_unique<WorkBench>();
    // Captured by reference, so setting it to 2 later changes the answers of the same receiver.
    int round = 1;
    int panelsDestroyed = 0;
    Receiver receiver(1, [&](INotificationCenterEventArgs* args) {
        const std::wstring suffix = std::to_wstring(round);
        // Answers in round 1 only, so that round 2 shows what initialize does with a directory
        // nobody supplies.
        if (auto* configurations = query<ConfigurationsEventArgs>(args); configurations && round == 1)
            configurations->setConfigurationsDirectory(L"配置/" + suffix);
        // Each file name holds the kind that was asked for and the round. A title bar request of
        // kind 0 in round 1 yields "title0.1", so a mixed-up kind or a leftover from an earlier
        // round shows in the name.
        if (auto* titleBars = query<ProductConfigurationsEventArgs>(args))
            titleBars->addFilePath(L"title" + std::to_wstring(titleBars->m_kind) + L"." + suffix);
        if (auto* layouts = query<ProductDesktopLayoutConfigurationsEventArgs>(args))
            layouts->addFilePath(L"layout" + std::to_wstring(layouts->m_kind) + L"." + suffix);
        if (auto* minor = query<MinorConfigurationsEventArgs>(args))
            minor->addFilePath(L"minor" + std::to_wstring(minor->m_kind) + L"." + suffix);
        if (auto* panels = query<GetDynamicPanelEventArgs>(args)) {
            // The OwnerPtr hands the panel over to the event arguments, and the test keeps no
            // pointer to it. From here only the counter tells whether it is alive.
            panels->add(olta::OwnerPtr<DynamicPanel>(new CountedPanel(L"面板A" + suffix, panelsDestroyed)));
            panels->add(olta::OwnerPtr<DynamicPanel>(new CountedPanel(L"面板B" + suffix, panelsDestroyed)));
        }
    });

    bench->initialize();
    EXPECT_TRUE(bench->isInitialized());
    EXPECT_EQ(sandbox::frameworkCalls().initialize, 1);
    // The minor configurations are asked for twice, once for kind 0 and once for kind 1, which is
    // why minorFiles below holds two names and the other lists one.
    const std::vector<std::string> order = {
        ConfigurationsEventArgs::ClassType(),      ProductConfigurationsEventArgs::ClassType(),
        ProductDesktopLayoutConfigurationsEventArgs::ClassType(), MinorConfigurationsEventArgs::ClassType(),
        MinorConfigurationsEventArgs::ClassType(), GetDynamicPanelEventArgs::ClassType(),
    };
    // Compared as a whole, so an additional, missing or reordered request fails. It covers the
    // first round only, since the second has not run yet.
    EXPECT_EQ(receiver.kinds(), order);
    EXPECT_EQ(bench->configurationsDirectory(), L"配置/1");
    EXPECT_EQ(bench->titleBarFiles(), std::vector<std::wstring>{L"title0.1"});
    EXPECT_EQ(bench->layoutFiles(), std::vector<std::wstring>{L"layout1.1"});
    EXPECT_EQ(bench->minorFiles(), (std::vector<std::wstring>{L"minor0.1", L"minor1.1"}));
    EXPECT_EQ(bench->dynamicPanelNames(), (std::vector<std::wstring>{L"面板A1", L"面板B1"}));
    EXPECT_EQ(panelsDestroyed, 0) << "the bench keeps the panels";

    // Second round: nobody answers the directory, and the files and panels replace the first ones.
    round = 2;
    bench->initialize();
    EXPECT_EQ(sandbox::frameworkCalls().initialize, 2);
    // The directory is cleared, not kept: "配置/1" from the first round must not survive a round
    // without an answer.
    EXPECT_EQ(bench->configurationsDirectory(), L"");
    EXPECT_EQ(bench->titleBarFiles(), std::vector<std::wstring>{L"title0.2"});
    EXPECT_EQ(bench->layoutFiles(), std::vector<std::wstring>{L"layout1.2"});
    EXPECT_EQ(bench->minorFiles(), (std::vector<std::wstring>{L"minor0.2", L"minor1.2"}));
    EXPECT_EQ(bench->dynamicPanelNames(), (std::vector<std::wstring>{L"面板A2", L"面板B2"}));
    EXPECT_EQ(panelsDestroyed, 2) << "the first round's panels go when they are replaced";
    // Done here and not left to TearDown, because the panels' destructors write to
    // panelsDestroyed, a local that is gone by then. Two rounds of two panels make the 4.
    bench.reset();
    EXPECT_EQ(panelsDestroyed, 4) << "the bench deletes its panels";
}

// Member pointers let one loop run the same checks on both buttons. The button's object name is
// also the prefix of its caption and description labels.
struct WelcomeButtonCase {
    const char* button;
    void (WelcomePanel::*set)(const std::wstring&, const std::wstring&, const olta::Any&);
    // Returns a reference, so the test can compare the address of the held payload with the
    // pointer that was delivered.
    const olta::Any& (WelcomePanel::*payload)() const;
    const wchar_t* defaultCaption;
};

TEST_F(WorkBenchTest, WelcomeButtonClickSendsThePayloadTheButtonHolds)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    // The welcome page has to be the visible one, as childAt below passes over hidden widgets.
    bench->setWorkStage(EWorkStage::Welcome);
    WelcomePanel* panel = bench->welcomePanel();
    // Holds the pointers as delivered, not copies, so that identity can be checked as well as
    // content.
    std::vector<const olta::Any*> delivered;
    Receiver receiver(1, [&](INotificationCenterEventArgs* args) {
        if (auto* click = query<WelcomePanelEventArgs>(args))
            delivered.push_back(click->payload());
    });

    const WelcomeButtonCase cases[] = {
        {"kest.WelcomePanel.newDocument", &WelcomePanel::setButtonNewDocument, &WelcomePanel::newDocumentPayload,
         L"新建"},
        {"kest.WelcomePanel.openLocalDocument", &WelcomePanel::setButtonOpenLocalDocument,
         &WelcomePanel::openLocalDocumentPayload, L"打开"},
    };
    for (const WelcomeButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = findChild<QPushButton>(panel->qtWidget(), c.button);
        ASSERT_NE(button, nullptr);
        auto* caption = findChild<QLabel>(button, (std::string(c.button) + ".caption").c_str());
        auto* description = findChild<QLabel>(button, (std::string(c.button) + ".description").c_str());
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(wide(caption->text()), c.defaultCaption);

        // Built from the default caption, so the two commands differ ("zv新建Cmd" for the first) and
        // a button that sent the other one's payload would be caught.
        const std::wstring command = std::wstring(L"zv") + c.defaultCaption + L"Cmd";
        (panel->*c.set)(L"新建项目", L"从样板开始", olta::Any(command));
        EXPECT_EQ(wide(caption->text()), L"新建项目");
        EXPECT_EQ(wide(description->text()), L"从样板开始");

        // A user's click on the texts reaches the button.
        const QPoint centre = button->mapTo(bench->qtWidget(), button->rect().center());
        // QTest::mouseClick below delivers straight to the button and would pass even with a label
        // lying over it. This check covers what a real pointer would hit.
        EXPECT_EQ(bench->qtWidget()->childAt(centre), button);

        // Drops the previous button's click, so that the size of 1 and front() refer to this one.
        delivered.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered.front(), &(panel->*c.payload)()) << "the record points at the button's own payload";
        EXPECT_EQ(olta::any_cast<std::wstring>(*delivered.front()), command);
        EXPECT_EQ(sentRecords().back().summary, L"payload=" + command);
    }
}

TEST_F(WorkBenchTest, TitleBarFlagsDriveTheWidgets)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainTitleBar* bar = bench->windowTitleBar();
    ASSERT_NE(bar, nullptr);
    auto* title = findChild<QLabel>(bar->qtWidget(), "kest.MainTitleBar.windowTitle");
    auto* dropdown = findChild<QComboBox>(bar->qtWidget(), "kest.MainTitleBar.projectDropdown");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(dropdown, nullptr);
    // hasProjectDropdown tells whether the box was built, isProjectDropdownVisible whether it is
    // switched on. A new bar has the box but keeps it hidden.
    EXPECT_TRUE(bar->hasProjectDropdown());
    EXPECT_TRUE(bar->isWindowTitleVisible());
    EXPECT_FALSE(bar->isProjectDropdownVisible());
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(dropdown->isVisible());

    // Starts from title on and dropdown off. The first step flips both flags, then each later step
    // flips one, so all four combinations occur and a setter that disturbed the other flag would
    // show.
    const struct {
        bool title;
        bool dropdown;
    } settings[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& s : settings) {
        SCOPED_TRACE(testing::Message() << "title " << s.title << ", dropdown " << s.dropdown);
        bar->setWindowTitleVisible(s.title);
        bar->setProjectDropdownVisible(s.dropdown);
        EXPECT_EQ(bar->isWindowTitleVisible(), s.title);
        EXPECT_EQ(bar->isProjectDropdownVisible(), s.dropdown);
        EXPECT_EQ(title->isVisible(), s.title);
        EXPECT_EQ(dropdown->isVisible(), s.dropdown);
    }
}

TEST_F(WorkBenchTest, AbsenceSwitchesShapeOnlyBenchesBuiltLater)
{
    // Built before any switch is set and checked after the loop, to show that the switches do not
    // reach back to an existing bench.
    auto before = std::make_unique<WorkBench>();
    const struct {
        bool titleBarAbsent;
        bool dropdownAbsent;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "title bar absent " << c.titleBarAbsent << ", dropdown absent "
                                        << c.dropdownAbsent);
        sandbox::setTitleBarAbsent(c.titleBarAbsent);
        sandbox::setProjectDropdownAbsent(c.dropdownAbsent);
        bench = std::make_unique<WorkBench>();
        QMainWindow* window = bench->qtWidget();
        if (c.titleBarAbsent) {
            EXPECT_EQ(bench->windowTitleBar(), nullptr);
            EXPECT_EQ(window->menuWidget(), nullptr);
            EXPECT_EQ(findChild<QWidget>(window, "kest.MainTitleBar"), nullptr);
        } else {
            ASSERT_NE(bench->windowTitleBar(), nullptr);
            EXPECT_EQ(bench->windowTitleBar()->hasProjectDropdown(), !c.dropdownAbsent);
            // Called even when the dropdown was left out: the request must neither fail nor create
            // the box, so the lookup below stays null in that case.
            bench->windowTitleBar()->setProjectDropdownVisible(true);
            EXPECT_EQ(findChild<QComboBox>(window, "kest.MainTitleBar.projectDropdown") != nullptr, !c.dropdownAbsent);
        }
        // Without this, the next assignment would build the new bench while the old one was still
        // alive.
        bench.reset();
    }
    ASSERT_NE(before->windowTitleBar(), nullptr);
    EXPECT_TRUE(before->windowTitleBar()->hasProjectDropdown());

    // The last case of the loop left both switches off, so they are set again to give reset
    // something to clear.
    sandbox::setTitleBarAbsent(true);
    sandbox::setProjectDropdownAbsent(true);
    sandbox::reset();
    bench = std::make_unique<WorkBench>();
    ASSERT_NE(bench->windowTitleBar(), nullptr) << "reset clears the switches";
    EXPECT_TRUE(bench->windowTitleBar()->hasProjectDropdown());
}

TEST_F(WorkBenchTest, GetAnswersTheNewestLiveBench)
{
    // Relies on earlier tests having destroyed their benches.
    EXPECT_EQ(WorkBench::get(), nullptr);
    auto first = std::make_unique<WorkBench>();
    EXPECT_EQ(WorkBench::get(), first.get());
    auto second = std::make_unique<WorkBench>();
    EXPECT_EQ(WorkBench::get(), second.get());
    second.reset();
    EXPECT_EQ(WorkBench::get(), first.get());
    auto third = std::make_unique<WorkBench>();
    // Removes the oldest bench while a newer one lives, the opposite of the step above, so a plain
    // stack that only drops its last entry would not do.
    first.reset();
    EXPECT_EQ(WorkBench::get(), third.get());
    third.reset();
    EXPECT_EQ(WorkBench::get(), nullptr);
}

TEST_F(WorkBenchTest, WindowRequestsActOnTheWindowAndAreCounted)
{
    bench = std::make_unique<WorkBench>();
    QMainWindow* window = bench->qtWidget();
    // Taken once the bench exists, so its window is already counted and the dialog alone accounts
    // for the + 1 below. A dialog with a parent is still a top-level widget.
    const int topLevels = QApplication::topLevelWidgets().size();

    bench->showMaximized();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    bench->showMinimized();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
    bench->activateWindow();
    // The dialog is not there until the first request for it.
    EXPECT_EQ(bench->preferenceSettingDialog(), nullptr);
    bench->showPreferenceSettingDialog();
    bench->showPreferenceSettingDialog();
    QWidget* dialog = bench->preferenceSettingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("kest.PreferenceSettingDialog"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // Qt deletes child objects along with their parent.
    EXPECT_EQ(dialog->parentWidget(), window) << "it goes with the bench";
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels + 1) << "a second request shows the same dialog";

    const sandbox::FrameworkCalls& calls = sandbox::frameworkCalls();
    EXPECT_EQ(calls.showMaximized, 1);
    EXPECT_EQ(calls.showMinimized, 1);
    EXPECT_EQ(calls.activateWindow, 1);
    // Requests are counted, not dialogs, so this is 2 although one dialog was made.
    EXPECT_EQ(calls.showPreferenceSettingDialog, 2);
    EXPECT_EQ(calls.initialize, 0);
}

// What a receiver of the preference notice learnt.
struct PreferenceListener : INotificationCenterEventHandler {
    // Other events on the channel give a null notice, and a notice may lack a changed entry 0.
    // Both are passed over, so themes grows by one for each notice that carries a theme.
    void onEvent(INotificationCenterEventArgs* args) override
    {
        auto* notice = static_cast<PreferencesChangedEventArgs*>(args->QueryObject(PreferencesChangedEventArgs::ClassType()));
        const olta::Any* theme = notice ? notice->preferences().changedEntryBy(0) : nullptr;
        if (theme)
            themes.push_back(olta::any_cast<int>(*theme));
    }
    std::vector<int> themes;
};

TEST_F(WorkBenchTest, ThePreferenceDialogsThemeIsChosenForTheAddInsAndTheFrameworksOwnWidgets)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    PreferenceListener listener;
    // Subscribed before the dialog opens, so a notice caused by merely opening it would spoil the
    // count of 2 further down.
    NotificationCenter::get()->subscribe(NotificationChannel1, &listener);
    bench->showPreferenceSettingDialog();
    auto* theme = findChild<QComboBox>(bench->preferenceSettingDialog(), "kest.PreferenceSettingDialog.theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(wide(theme->currentText()), L"深色") << "the theme in force";

    // The toolbar's background, away from its buttons, stands for the framework's widgets.
    const auto lightness = [this] {
        QWidget* toolbar = findChild<QWidget>(bench->qtWidget(), "kest.MainToolbar");
        return toolbar->grab().toImage().pixelColor(toolbar->width() / 2, 1).lightness();
    };
    // Lightness runs from 0 to 255. Dark must be under 100 and light over 150, which leaves a wide
    // gap between the two.
    EXPECT_LT(lightness(), 100);
    struct Choice {
        const wchar_t* entry;
        int theme;
        bool light;
    };
    // Light comes first because dark is in force. A combo box signals only when its index changes,
    // so starting with dark would send no notice.
    for (const Choice& c : {Choice{L"浅色", 0, true}, Choice{L"深色", 1, false}}) {
        SCOPED_TRACE(c.theme);
        // Searches by text, so the order of the entries does not matter here.
        theme->setCurrentIndex(theme->findText(QString::fromStdWString(c.entry)));
        EXPECT_EQ(BaseUtil::currentTheme(), c.theme);
        ASSERT_FALSE(listener.themes.empty());
        EXPECT_EQ(listener.themes.back(), c.theme);
        EXPECT_EQ(lightness() > 150, c.light);
    }
    EXPECT_EQ(listener.themes.size(), 2u);

    // Chosen elsewhere, the theme shows when the dialog comes back, and is not chosen again.
    sandbox::changeTheme(0);
    bench->showPreferenceSettingDialog();
    EXPECT_EQ(wide(theme->currentText()), L"浅色");
    // Two choices plus the outside change make 3. A fourth would mean that bringing the box up to
    // date had been taken for a user's choice.
    EXPECT_EQ(listener.themes.size(), 3u);
    NotificationCenter::get()->unsubscribe(NotificationChannel1, &listener);
}

TEST_F(WorkBenchTest, ClosingTheWindowAsksTheAddInsAndClosesOnlyWhenOneAnswersYes)
{
    bench = std::make_unique<WorkBench>();
    QMainWindow* window = bench->qtWidget();
    bench->show();
    // The refusal has to come first: it leaves the window open, so the second round still has
    // something to close.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "answered" : "unanswered");
        Receiver addIn(NotificationChannel1, [answer](INotificationCenterEventArgs* args) {
            if (auto* request = query<CloseDesktopEventArgs>(args); request && answer)
                request->setWantToCloseDesktop(true);
        });
        // The log keeps the first round's request, so each round compares with the count taken
        // just before closing.
        const std::size_t asked = sentRecords(1, CloseDesktopEventArgs::ClassType()).size();
        // close returns whether the window accepted, so without a yes it is false and the window
        // stays visible. After a yes the window is hidden but not deleted, and can still be
        // queried below.
        EXPECT_EQ(window->close(), answer);
        EXPECT_EQ(window->isVisible(), !answer);
        EXPECT_EQ(sentRecords(1, CloseDesktopEventArgs::ClassType()).size(), asked + 1);
    }
}

} // namespace
} // namespace kest
