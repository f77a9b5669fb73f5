/*
 * Drives a ViewTabBar through the NotificationCenter and checks which tabs it lists, which one it
 * marks current and which widget it asks to have shown. Tabs come from two sources: notices of
 * asset displays, and the add-in's view notices that carry a window id. State changes arrive on
 * channel 0; a click or a close button only makes a request, to the display itself or to the
 * add-in on channel 1, and the tab waits for the answering notice. The fixture records the bar's
 * show requests, so the tests can check their order and also their absence.
 */
#include <kest/Displays.h>
#include <kest/GraphicsCanvas.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/ViewTabBar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Tools.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QStyle>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

using sandbox::Receiver;
using sandbox::viewTabs;
using EType = AssetDisplayEventArgs::EType;

// A stand-alone project whose overrides return fixed or stored values. What the tests use is its
// address, which ties asset displays to it, and announce, which sends a notice in its name.
class TestProjectDisplay : public IProjectDisplay {
public:
    explicit TestProjectDisplay(std::wstring caption) : m_caption(std::move(caption)) {}
    IDisplayManager* onGetDisplayManager() const override { return nullptr; }
    void onClose() override {}
    void onActivate() override {}
    void onDeactivate() override {}
    bool onIsActive() const override { return false; }
    void onSetTabIds(const std::vector<std::string>& tabIds) override { m_tabIds = tabIds; }
    const std::vector<std::string>& onGetTabIds() const override { return m_tabIds; }
    std::uint64_t onGetNumberOfAssetDisplays() const override { return 0; }
    IAssetDisplay* onGetAssetDisplayById(const std::string&) const override { return nullptr; }
    std::list<IAssetDisplay*> onGetAllAssetDisplays() override { return {}; }
    const std::wstring& onGetCaption() const override { return m_caption; }

    // Sends synchronously: the args live on this stack frame, and the tests read the bar as soon
    // as the call returns, without running the event loop.
    void announce(ProjectDisplayEventArgs::EType type)
    {
        ProjectDisplayEventArgs args(type, this);
        NotificationCenter::get()->send(NotificationChannel0, &args);
    }

private:
    std::wstring m_caption;
    std::vector<std::string> m_tabIds;
};

// Announces itself as the test says; its requests only count, unless the test gives them something to do.
class TestAssetDisplay : public IAssetDisplay {
public:
    TestAssetDisplay(std::string id, std::wstring caption, QWidget* widget, IProjectDisplay* projectDisplay)
        : m_id(std::move(id)), m_widget(widget), m_projectDisplay(projectDisplay)
    {
        setCaption(std::move(caption));
    }

    IProjectDisplay* onGetProjectDisplay() const override { return m_projectDisplay; }
    void onClose() override
    {
        ++closeRequests;
        // The action may destroy this display: nothing of it is touched afterwards.
        const std::function<void()> action = whenClosing;
        // The call goes through a local copy because the action may destroy this object and
        // whenClosing with it, and a std::function must outlive its own call.
        if (action)
            action();
    }
    // With activatesAtOnce set, the Activated notice goes out inside the request, so the bar
    // receives it while it is still handling the click. Left false, the request is counted and
    // nothing follows.
    void onActivate() override
    {
        ++activateRequests;
        if (activatesAtOnce)
            announce(AssetDisplayEventArgs::Activated);
    }
    void onDeactivate() override {}
    bool onIsActive() const override { return false; }
    const std::string& onGetId() const override { return m_id; }
    const std::wstring& onGetCaption() const override { return m_caption; }
    const std::wstring& onGetFullCaption() const override { return m_fullCaption; }
    // Equality goes by id, not by address, and a null pointer equals nothing.
    bool onEqual(const IAssetDisplay* other) const override { return other && other->onGetId() == m_id; }
    QWidget* onGetWidget() const override { return m_widget; }

    void setWidget(QWidget* widget) { m_widget = widget; }
    // Rebuilds both texts but sends no notice, so a test can see what the bar does before and
    // after it is told. The short caption is stored first because the full one is made from it:
    // "标高 2" gives "项目一 - : 标高 2".
    void setCaption(std::wstring caption)
    {
        m_caption = std::move(caption);
        m_fullCaption = L"项目一 - : " + m_caption;
    }
    void announce(EType type)
    {
        AssetDisplayEventArgs args(type, this);
        NotificationCenter::get()->send(NotificationChannel0, &args);
    }

    int activateRequests = 0;
    int closeRequests = 0;
    bool activatesAtOnce = false;
    std::function<void()> whenClosing;

private:
    std::string m_id;
    std::wstring m_caption;
    std::wstring m_fullCaption;
    QWidget* m_widget;
    IProjectDisplay* m_projectDisplay;
};

// Owns the bar under test and the widgets and displays its tabs refer to. The bar belongs to no
// work bench, and instead of filling a canvas its content shower appends each requested widget to
// shownWidgets.
class ViewTabBarTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        bar = std::make_unique<ViewTabBar>();
        bar->setContentShower([this](QWidget* widget) { shownWidgets.push_back(widget); });
    }
    void TearDown() override
    {
        // The bar goes first because it reacts to the destruction of a widget it has a tab for.
        // With the bar gone, clearing displays and widgets cannot reach it any more. The base
        // class is torn down last, after the objects made on top of it.
        bar.reset();
        displays.clear();
        widgets.clear();
        test::SandboxTest::TearDown();
    }

    TestAssetDisplay* addDisplay(const std::wstring& caption, IProjectDisplay* projectDisplay = nullptr,
                                 QWidget* widget = nullptr)
    {
        // Without a given widget the fixture makes and owns a new one. A widget passed in stays
        // with its owner, so two displays may share one.
        if (!widget) {
            widgets.push_back(std::make_unique<QWidget>());
            widget = widgets.back().get();
        }
        // Ids count from "1" by the number of displays held. They stay distinct as long as a test
        // adds no display after erasing one. The returned pointer survives later additions, since
        // the vector moves the unique_ptr and not the display.
        const std::string id = std::to_string(displays.size() + 1);
        displays.push_back(std::make_unique<TestAssetDisplay>(id, caption, widget, projectDisplay));
        return displays.back().get();
    }
    std::vector<std::wstring> captions() const
    {
        std::vector<std::wstring> texts;
        for (const sandbox::ViewTab& tab : viewTabs(bar.get()))
            texts.push_back(tab.caption);
        return texts;
    }
    // Reads the flag that the sandbox reports for each tab rather than QTabBar's own index, which
    // names some tab whenever there is one. The result is -1 when no tab is flagged.
    int currentTab() const
    {
        const std::vector<sandbox::ViewTab> tabs = viewTabs(bar.get());
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].current)
                return static_cast<int>(index);
        }
        return -1;
    }

    // A window that QWidget::find knows, as a platform view's is.
    QWidget* addWindow()
    {
        widgets.push_back(std::make_unique<QWidget>());
        // The returned id is not needed here: asking for it makes Qt create the native window, and
        // without one QWidget::find has nothing to map.
        widgets.back()->winId();
        return widgets.back().get();
    }
    static std::uint64_t windowIdOf(const QWidget* window)
    {
        // A null window becomes id 0, which the tests use for a notice without a window. On a
        // widget that is not native yet, winId creates the window, so even this conversion can
        // change the widget.
        return window ? static_cast<std::uint64_t>(window->winId()) : 0;
    }
    // An add-in's view notice on channel 0.
    static void notify(int type, const QWidget* window, int uiDocumentId, int uiViewId, const std::wstring& caption = {},
                       const std::wstring& tooltip = {}, int channel = NotificationChannel0)
    {
        // The types used in these tests are 1 created, 2 activated, 3 deactivated, 4 closed and 5
        // renamed; 6 and 7 are the bar's requests to activate and to close. Caption and tooltip
        // default to empty, which suits the notices that do not set texts.
        UiViewEventArgs args(type, uiDocumentId, uiViewId, windowIdOf(window), caption, tooltip);
        NotificationCenter::get()->send(channel, &args);
    }
    std::vector<std::wstring> tooltips() const
    {
        std::vector<std::wstring> texts;
        for (const sandbox::ViewTab& tab : viewTabs(bar.get()))
            texts.push_back(tab.tooltip);
        return texts;
    }

    // As the first member it would be destroyed last, after the widgets and displays, so TearDown
    // resets it explicitly.
    std::unique_ptr<ViewTabBar> bar;
    // Holds one entry per call of the content shower, in call order, with nullptr for "show
    // nothing". Tests clear it so that an empty list afterwards proves there was no call. The
    // pointers are not owned.
    std::vector<QWidget*> shownWidgets;
    // Where each display made its own widget, index n here belongs to displays[n]. A test may
    // reset an entry to destroy that widget early, which leaves a null slot and keeps the other
    // indices.
    std::vector<std::unique_ptr<QWidget>> widgets;
    std::vector<std::unique_ptr<TestAssetDisplay>> displays;
};

// Each step announces one notice and compares the whole state. Worth noting: Deactivated leaves
// plan shown, a repeated Created for model adds no second tab, and closing south while plan is
// shown moves nothing. When plan closes, south has gone and model was never activated, so nothing
// is left to show.
TEST_F(ViewTabBarTest, TabsFollowTheDisplaysNotices)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    TestAssetDisplay* model = addDisplay(L"三维");
    struct Step {
        TestAssetDisplay* display;
        EType type;
        std::vector<std::wstring> tabs;
        int current;                // index of the current tab, -1 for none
        TestAssetDisplay* shown;    // whose widget the canvas area shows
    };
    // Only an activated notice makes a tab current, and nothing else moves it: neither the first tab added nor
    // the removal of the current one.
    const Step steps[] = {
        {plan, EType::Created, {L"标高 1"}, -1, nullptr},
        {south, EType::Created, {L"标高 1", L"南立面"}, -1, nullptr},
        {south, EType::Activated, {L"标高 1", L"南立面"}, 1, south},
        {model, EType::Created, {L"标高 1", L"南立面", L"三维"}, 1, south},
        {plan, EType::Activated, {L"标高 1", L"南立面", L"三维"}, 0, plan},
        {plan, EType::Deactivated, {L"标高 1", L"南立面", L"三维"}, 0, plan},
        {south, EType::Closed, {L"标高 1", L"三维"}, 0, plan},
        {model, EType::Created, {L"标高 1", L"三维"}, 0, plan},
        {plan, EType::Closed, {L"三维"}, -1, nullptr},
        {model, EType::Activated, {L"三维"}, 0, model},
        {model, EType::Closed, {}, -1, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "notice " << step.type << " of " << step.display->onGetId());
        step.display->announce(step.type);
        EXPECT_EQ(captions(), step.tabs);
        EXPECT_EQ(currentTab(), step.current);
        EXPECT_EQ(bar->shownAssetDisplay(), step.shown);
        // The list stays empty until the first activation, and back() on an empty vector is
        // undefined.
        if (!shownWidgets.empty()) {
            EXPECT_EQ(shownWidgets.back(), step.shown ? step.shown->onGetWidget() : nullptr);
        }
    }
    // Shown on each activation; nothing shown once the shown display closed.
    EXPECT_EQ(shownWidgets, (std::vector<QWidget*>{south->onGetWidget(), plan->onGetWidget(), nullptr,
                                                   model->onGetWidget(), nullptr}));
}

// QTabBar keeps some tab current whenever it has tabs and moves it by itself when the current one goes: the bar
// draws only the shown tab as current.
TEST_F(ViewTabBarTest, OnlyTheShownTabIsDrawnAsCurrent)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    plan->announce(EType::Created);
    south->announce(EType::Created);
    // The bar is never shown here, so no layout gives it a size. Its size hint makes room for both
    // tabs, so that each tabRect can be grabbed in full.
    bar->resize(bar->sizeHint());
    const auto look = [this](int index) { return bar->grab(bar->tabRect(index)).toImage(); };
    // Reference images from before any activation. QTabBar already counts tab 0 as its own current
    // tab at this point, so the later difference for plan can appear only if the bar does not draw
    // that state.
    const QImage planAtRest = look(0);
    const QImage southAtRest = look(1);

    plan->announce(EType::Activated);
    EXPECT_NE(look(0), planAtRest) << "the shown tab looks current";
    EXPECT_EQ(look(1), southAtRest);

    plan->announce(EType::Deactivated);  // as its view's platform event does
    south->announce(EType::Activated);
    EXPECT_EQ(look(0), planAtRest);
    EXPECT_NE(look(1), southAtRest);

    // QTabBar now makes plan its current tab by itself. Plan's earlier Deactivated notice matters:
    // without it the bar would show plan again, as the tab activated before south.
    south->announce(EType::Closed);
    ASSERT_EQ(bar->count(), 1);
    EXPECT_EQ(look(0), planAtRest) << "nothing is shown: no tab looks current";
    EXPECT_EQ(currentTab(), -1);
}

// The tab keeps the texts it read at the last notice. A change in the display reaches the tab with
// CaptionChanged or with another Created, which refreshes the existing tab instead of adding one.
TEST_F(ViewTabBarTest, ATabShowsTheCaptionWithTheFullCaptionAsTooltipAndFollowsItsChanges)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    plan->announce(EType::Created);
    ASSERT_EQ(viewTabs(bar.get()).size(), 1u);
    EXPECT_EQ(viewTabs(bar.get())[0].display, plan);
    EXPECT_EQ(viewTabs(bar.get())[0].tooltip, L"项目一 - : 标高 1");

    plan->setCaption(L"标高 2");
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"}) << "only a notice changes the tab";
    plan->announce(EType::CaptionChanged);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 2"});
    EXPECT_EQ(viewTabs(bar.get())[0].tooltip, L"项目一 - : 标高 2");

    plan->setCaption(L"标高 3");
    plan->announce(EType::Created);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 3"}) << "announced again: one tab, new texts";
}

// Created is left out of the loop because it would rightly give the stranger a tab. Plan is shown
// beforehand, so a notice applied to the wrong tab would show up as a changed caption, a changed
// shown display or a new show request.
TEST_F(ViewTabBarTest, NoticesOfDisplaysWithoutATabChangeNothing)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* stranger = addDisplay(L"陌生");
    plan->announce(EType::Created);
    plan->announce(EType::Activated);
    shownWidgets.clear();
    for (EType type : {EType::Activated, EType::Deactivated, EType::CaptionChanged, EType::Closed}) {
        SCOPED_TRACE(testing::Message() << "notice " << type);
        stranger->announce(type);
        // The same notice with no display at all: the bar has to test the pointer before it asks
        // the display for anything.
        AssetDisplayEventArgs withoutDisplay(type, nullptr);
        NotificationCenter::get()->send(NotificationChannel0, &withoutDisplay);
        EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
        EXPECT_EQ(bar->shownAssetDisplay(), plan);
        EXPECT_TRUE(shownWidgets.empty());
    }
    // Channel 1 is not the framework's notice channel.
    AssetDisplayEventArgs onChannel1(EType::Created, stranger);
    // Created is the telling type here, since on channel 0 it would add a tab for the stranger.
    NotificationCenter::get()->send(NotificationChannel1, &onChannel1);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

// A click and its effect are separate steps. First south only counts the request, so plan stays
// current although QTabBar was clicked on tab 1. Then south answers within the request, and the
// tab, the shown display and the canvas request follow from that notice.
TEST_F(ViewTabBarTest, AClickAsksTheDisplayToActivateAndTheTabFollowsItsNotice)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    plan->announce(EType::Created);
    south->announce(EType::Created);
    plan->announce(EType::Activated);
    shownWidgets.clear();

    ASSERT_TRUE(sandbox::clickViewTab(1, bar.get()));
    EXPECT_EQ(south->activateRequests, 1);
    EXPECT_EQ(plan->activateRequests, 0);
    EXPECT_EQ(currentTab(), 0) << "a display that did not activate keeps its tab in the back";
    EXPECT_EQ(bar->shownAssetDisplay(), plan);
    EXPECT_TRUE(shownWidgets.empty());

    south->activatesAtOnce = true;
    ASSERT_TRUE(sandbox::clickViewTab(1, bar.get()));
    EXPECT_EQ(south->activateRequests, 2);
    EXPECT_EQ(currentTab(), 1);
    EXPECT_EQ(bar->shownAssetDisplay(), south);
    EXPECT_EQ(shownWidgets, std::vector<QWidget*>{south->onGetWidget()});

    // With two tabs the valid indices are 0 and 1. An index outside them makes the helper return
    // false, and the request total stays at the 2 made before.
    EXPECT_FALSE(sandbox::clickViewTab(2, bar.get()));
    EXPECT_FALSE(sandbox::clickViewTab(-1, bar.get()));
    EXPECT_EQ(plan->activateRequests + south->activateRequests, 2);
}

// The first close request goes unanswered, so the tab stays. The second is answered from inside
// the request, which means the bar loses the tab and the display while its own close handling is
// still running, and must not touch either afterwards.
TEST_F(ViewTabBarTest, TheCloseButtonAsksTheDisplayToCloseAndOnlyItsNoticeRemovesTheTab)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    plan->announce(EType::Created);
    south->announce(EType::Created);
    south->announce(EType::Activated);

    ASSERT_TRUE(sandbox::clickViewTabCloseButton(0, bar.get()));
    EXPECT_EQ(plan->closeRequests, 1);
    EXPECT_EQ(south->closeRequests, 0);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{L"标高 1", L"南立面"})) << "the display declined";

    // The display closes at once and is destroyed before the request returns.
    south->whenClosing = [this, south] {
        south->announce(EType::Closed);
        // South was added last, so pop_back destroys it. The Closed notice comes first, while the
        // bar can still match the display to its tab.
        displays.pop_back();
    };
    ASSERT_TRUE(sandbox::clickViewTabCloseButton(1, bar.get()));
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
    // Plan has a tab but was never activated, so it does not take south's place and the bar shows
    // nothing.
    EXPECT_EQ(bar->shownAssetDisplay(), nullptr);
    EXPECT_EQ(shownWidgets.back(), nullptr);
    EXPECT_EQ(bar->indexOf(south), -1);

    // One tab is left, so index 1 is now out of range, and no request reaches plan.
    EXPECT_FALSE(sandbox::clickViewTabCloseButton(1, bar.get()));
    EXPECT_EQ(plan->closeRequests, 1);
}

// The glyph stands out from the tab it sits on, in the dark theme and in the light one.
TEST_F(ViewTabBarTest, EachTabsCloseButtonIsVisibleInBothThemesAndSaysWhatItDoes)
{
    bar->show();
    addDisplay(L"标高 1")->announce(EType::Created);
    addDisplay(L"南立面")->announce(EType::Created);
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        sandbox::changeTheme(theme);
        for (int index = 0; index < bar->count(); ++index) {
            SCOPED_TRACE(index);
            // The style decides on which side of the tab the close button sits, and tabButton
            // returns null for the side that has none. Asking the style keeps the lookup right on
            // each platform.
            const auto side = static_cast<QTabBar::ButtonPosition>(
                bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar.get()));
            auto* button = qobject_cast<QAbstractButton*>(bar->tabButton(index, side));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->objectName(), QStringLiteral("kest.ViewTabBar.close"));
            EXPECT_EQ(button->toolTip().toStdWString(), L"关闭");
            const QImage tab = bar->grab(bar->tabRect(index)).toImage();
            const QImage glyph = button->grab().toImage();
            // Takes the tab's background from one pixel, two in from the left edge at half height.
            const int tabLightness = tab.pixelColor(2, tab.height() / 2).lightness();
            // Keeps the largest lightness difference between any glyph pixel and the tab, on Qt's
            // scale of 0 to 255. On a tab of lightness 240, a darkest pixel of 100 gives 140 and
            // passes the limit of 80, while one of 180 gives 60 and fails.
            int contrast = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < glyph.width(); ++x)
                    contrast = std::max(contrast, std::abs(glyph.pixelColor(x, y).lightness() - tabLightness));
            EXPECT_GT(contrast, 80) << "the tab's lightness " << tabLightness;
        }
    }
}

TEST_F(ViewTabBarTest, AProjectDisplaysClosedNoticeRemovesItsTabsOnly)
{
    // Both projects live on the test's stack and are gone before TearDown runs, so the test closes
    // both and ends without tabs that belong to them.
    TestProjectDisplay first(L"项目一");
    TestProjectDisplay second(L"项目二");
    TestAssetDisplay* plan = addDisplay(L"标高 1", &first);
    TestAssetDisplay* other = addDisplay(L"其他", &second);
    TestAssetDisplay* south = addDisplay(L"南立面", &first);
    // The other project's tab sits between the two of the first, at index 1. Removing tabs 0 and 2
    // therefore has to cope with indices that shift during the removal.
    for (TestAssetDisplay* display : {plan, other, south})
        display->announce(EType::Created);
    south->announce(EType::Activated);

    // None of these kinds may remove a tab, not even ClosingStarted, which announces a close, or
    // AssetDisplayClosed, since a single display reports its own closing.
    for (auto type : {ProjectDisplayEventArgs::Created, ProjectDisplayEventArgs::Activated,
                      ProjectDisplayEventArgs::Deactivated, ProjectDisplayEventArgs::ClosingStarted,
                      ProjectDisplayEventArgs::CaptionChanged, ProjectDisplayEventArgs::AssetDisplayClosed}) {
        SCOPED_TRACE(testing::Message() << "project notice " << type);
        first.announce(type);
        EXPECT_EQ(captions().size(), 3u);
    }
    first.announce(ProjectDisplayEventArgs::Closed);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"其他"});
    EXPECT_EQ(bar->shownAssetDisplay(), nullptr);
    EXPECT_EQ(shownWidgets.back(), nullptr);

    // The displays of a closed project are gone: their notices find no tab.
    displays.erase(displays.begin() + 2);
    // Index 2 was erased before index 0, so neither erase shifted the other's target: south and
    // plan are gone, and the display of the second project remains.
    displays.erase(displays.begin());
    second.announce(ProjectDisplayEventArgs::Closed);
    EXPECT_TRUE(captions().empty());
}

// The bar finds a platform view's ids from the widget in the tab. The two projects each have a
// view called "标高 1", so a caption could not tell them apart.
TEST_F(ViewTabBarTest, IdsAreThoseOfEachTabsViewInTabOrder)
{
    olta::sandbox::Document* project = olta::sandbox::createDocument(L"项目一");
    olta::sandbox::ModelView* plan = project->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    olta::sandbox::ModelView* south = project->addModelView(L"南立面", olta::BuiltInViewType::Elevation, L"立面");
    olta::sandbox::Document* other = olta::sandbox::createDocument(L"项目二");
    olta::sandbox::ModelView* otherPlan = other->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    olta::IUiDocument* first = olta::sandbox::openUiDocument(project, plan);
    olta::IUiView* southView = olta::sandbox::openUiView(first, south);
    olta::IUiDocument* second = olta::sandbox::openUiDocument(other, otherPlan);
    ASSERT_TRUE(first && southView && second);
    olta::IUiView* planView = first->GetAllUiViews().front();
    olta::IUiView* otherView = second->GetAllUiViews().front();

    // The tabs are made in the order south, other, plan, which differs from the order in which the
    // views were opened. The expected list can then only match if it follows the tabs.
    for (olta::IUiView* view : {southView, otherView, planView})
        addDisplay(view->GetName(), nullptr, olta::sandbox::widgetOf(view))->announce(EType::Created);
    TestAssetDisplay* foreign = addDisplay(L"外来");
    foreign->announce(EType::Created);

    // Pairs of document id and view id, one per tab. The last tab's plain widget belongs to no
    // platform view, so it counts as -1, -1 until a notice names its window.
    const std::vector<std::pair<int, int>> expected = {{first->GetId(), southView->GetId()},
                                                       {second->GetId(), otherView->GetId()},
                                                       {first->GetId(), planView->GetId()},
                                                       {-1, -1}};
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), expected);
    EXPECT_EQ(viewTabs(bar.get())[1].uiDocumentId, second->GetId());
    EXPECT_EQ(viewTabs(bar.get())[1].uiViewId, otherView->GetId());

    // A widget that is no platform view takes its ids from the add-in's view notice for its window.
    const auto windowId = static_cast<std::uint64_t>(foreign->onGetWidget()->winId());
    // Type 1 is a created notice. It makes no tab here, because a display already shows this
    // window, but it teaches the bar the ids 7 and 9.
    UiViewEventArgs created(1, 7, 9, windowId, L"外来", L"");
    NotificationCenter::get()->send(NotificationChannel0, &created);
    EXPECT_EQ(bar->idsOfUiDocAndUiView().back(), std::make_pair(7, 9));
    // A second display on the same widget: its tab gets 7, 9 at once, so the bar has kept the ids
    // by window and not just in the tab that existed then.
    TestAssetDisplay* later = addDisplay(L"外来", nullptr, foreign->onGetWidget());
    later->announce(EType::Created);
    EXPECT_EQ(bar->idsOfUiDocAndUiView().back(), std::make_pair(7, 9)) << "known before its tab came";

    // Closing a tab keeps the order of the others.
    displays[1]->announce(EType::Closed);
    // Before the close the tabs were south, other, plan, foreign, later. Taking out index 1 leaves
    // expected[0], expected[2] and the two tabs that share the window with ids 7, 9.
    EXPECT_EQ(bar->idsOfUiDocAndUiView(),
              (std::vector<std::pair<int, int>>{expected[0], expected[2], {7, 9}, {7, 9}}));
}

// Here no notice announces the end: the widget is destroyed while its display still exists. The
// bar must notice that by itself and forget the shown display, yet send no show request in the
// middle of the destruction.
TEST_F(ViewTabBarTest, AViewDestroyedUnderItsDisplayTakesItsTabAlong)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    plan->announce(EType::Created);
    south->announce(EType::Created);
    south->announce(EType::Activated);
    shownWidgets.clear();

    widgets[1].reset();
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
    EXPECT_EQ(bar->shownAssetDisplay(), nullptr);
    EXPECT_TRUE(shownWidgets.empty()) << "nothing is asked of the canvas while a widget is destroyed";

    // The display's own Closed notice arrives after its tab has gone and must not remove another
    // tab in its place.
    south->announce(EType::Closed);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

// One display object is closed and announced again with a new widget, which imitates a new display
// allocated at the old address. The first widget is still alive and dies only afterwards.
TEST_F(ViewTabBarTest, AClosedTabsOldWidgetCannotTakeANewerTabAtTheSameAddress)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    plan->announce(EType::Created);
    plan->announce(EType::Closed);
    // The same address comes back as another display, with another widget.
    widgets.push_back(std::make_unique<QWidget>());
    plan->setWidget(widgets.back().get());
    plan->announce(EType::Created);

    // This is the first tab's widget. A handler that stayed linked to it and looked up its tab by
    // the display's address would now remove the new tab.
    widgets.front().reset();
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

TEST_F(ViewTabBarTest, TheWorkBenchsTabBarSitsAboveItsCanvasAndShowsTheActiveViewThere)
{
    // The fixture's bar exists already, but the static getter answers only for the bar that a work
    // bench owns.
    EXPECT_EQ(ViewTabBar::get(), nullptr) << "a tab bar of no work bench is not the work bench's";
    auto bench = std::make_unique<WorkBench>();
    ViewTabBar* benchBar = ViewTabBar::get();
    ASSERT_NE(benchBar, nullptr);
    EXPECT_NE(benchBar, bar.get());
    EXPECT_EQ(benchBar->window(), static_cast<QWidget*>(bench->qtWidget()));
    ASSERT_NE(bench->workArea(), nullptr);
    EXPECT_EQ(bench->workArea()->layout()->indexOf(benchBar), 0);

    TestAssetDisplay* plan = addDisplay(L"标高 1");
    plan->announce(EType::Created);
    plan->announce(EType::Activated);
    EXPECT_EQ(viewTabs().size(), 1u) << "the work bench's bar when none is named";
    EXPECT_EQ(bench->graphicsCanvas()->content(), plan->onGetWidget());
    // Both bars received the same notices. The bench's bar filled its canvas, while the fixture's
    // bar reported to its own content shower.
    EXPECT_EQ(bar->shownAssetDisplay(), plan) << "every tab bar follows the notices";
    plan->announce(EType::Closed);
    EXPECT_EQ(bench->graphicsCanvas()->content(), nullptr);
    EXPECT_TRUE(viewTabs().empty());

    // The getter must return null once the bench has gone, not the address of its destroyed bar.
    // The sandbox helpers then find no bar and report no tabs and no click.
    bench.reset();
    EXPECT_EQ(ViewTabBar::get(), nullptr);
    EXPECT_TRUE(viewTabs().empty());
    EXPECT_FALSE(sandbox::clickViewTab(0));
}

// ---- view tabs: tabs of the add-in's view notices, without a display -----------------------------------

TEST_F(ViewTabBarTest, ViewTabsFollowTheViewNoticesOfWindowsThatNoDisplayShows)
{
    QWidget* plan = addWindow();
    QWidget* south = addWindow();
    QWidget* model = addWindow();
    using Ids = std::vector<std::pair<int, int>>;
    // currentTab returns -1 or an index, so -2 cannot be a real result. Steps marked with it leave
    // the current tab unchecked.
    constexpr int any = -2;
    struct Step {
        int type;
        QWidget* window;
        int uiDocumentId;
        int uiViewId;
        const wchar_t* caption;
        const wchar_t* tooltip;
        std::vector<std::wstring> tabs;
        std::vector<std::wstring> tooltips;
        Ids ids;
        int current;
    };
    // Types 1 and 5 set the texts, the others leave them alone: the third step brings an empty
    // tooltip with type 2, and the tab keeps "项目一 - 南立面". View id 1 occurs in documents 3 and 4,
    // so a view id alone does not name a tab.
    const Step steps[] = {
        {1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1", {L"标高 1"}, {L"项目一 - 标高 1"}, {{3, 1}}, any},
        {1, south, 3, 2, L"南立面", L"项目一 - 南立面", {L"标高 1", L"南立面"},
         {L"项目一 - 标高 1", L"项目一 - 南立面"}, {{3, 1}, {3, 2}}, any},
        {2, south, 3, 2, L"南立面", L"", {L"标高 1", L"南立面"}, {L"项目一 - 标高 1", L"项目一 - 南立面"},
         {{3, 1}, {3, 2}}, 1},
        {3, south, 3, 2, L"", L"", {L"标高 1", L"南立面"}, {L"项目一 - 标高 1", L"项目一 - 南立面"},
         {{3, 1}, {3, 2}}, 1},
        {5, plan, 3, 1, L"标高 2", L"项目一 - 标高 2", {L"标高 2", L"南立面"},
         {L"项目一 - 标高 2", L"项目一 - 南立面"}, {{3, 1}, {3, 2}}, 1},
        {1, model, 4, 1, L"三维", L"项目二 - 三维", {L"标高 2", L"南立面", L"三维"},
         {L"项目一 - 标高 2", L"项目一 - 南立面", L"项目二 - 三维"}, {{3, 1}, {3, 2}, {4, 1}}, 1},
        {2, plan, 3, 1, L"", L"", {L"标高 2", L"南立面", L"三维"},
         {L"项目一 - 标高 2", L"项目一 - 南立面", L"项目二 - 三维"}, {{3, 1}, {3, 2}, {4, 1}}, 0},
        {4, south, 3, 2, L"", L"", {L"标高 2", L"三维"}, {L"项目一 - 标高 2", L"项目二 - 三维"}, {{3, 1}, {4, 1}}, 0},
        {4, plan, 3, 1, L"", L"", {L"三维"}, {L"项目二 - 三维"}, {{4, 1}}, any},
        {2, model, 4, 1, L"", L"", {L"三维"}, {L"项目二 - 三维"}, {{4, 1}}, 0},
        {4, model, 4, 1, L"", L"", {}, {}, {}, -1},
    };
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++number << ": notice " << step.type);
        notify(step.type, step.window, step.uiDocumentId, step.uiViewId, step.caption, step.tooltip);
        QCoreApplication::processEvents();  // a closed view's tab goes at the next pass
        EXPECT_EQ(captions(), step.tabs);
        EXPECT_EQ(tooltips(), step.tooltips);
        EXPECT_EQ(bar->idsOfUiDocAndUiView(), step.ids);
        for (const sandbox::ViewTab& tab : viewTabs(bar.get()))
            EXPECT_EQ(tab.display, nullptr);
        if (step.current != any) {
            EXPECT_EQ(currentTab(), step.current);
        }
        // A view tab can be shown without any asset display, so this stays null even in the steps
        // where one of the windows is on the canvas.
        EXPECT_EQ(bar->shownAssetDisplay(), nullptr);
    }
    // Shown on each activation through the window id; nothing once the shown view closed, and nothing asked
    // when another one closed.
    EXPECT_EQ(shownWidgets, (std::vector<QWidget*>{south, plan, nullptr, model, nullptr}));
}

// Whoever handles the platform's view-closed event after the closed notice still finds the view's neighbours;
// the tab goes at the event loop's next pass, and meanwhile it is nobody's to click or to seek.
TEST_F(ViewTabBarTest, AClosedViewsTabStaysListedUntilTheNextPassOfTheEventLoop)
{
    QWidget* plan = addWindow();
    QWidget* south = addWindow();
    notify(1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1");
    notify(1, south, 3, 2, L"南立面", L"项目一 - 南立面");
    notify(2, south, 3, 2);
    shownWidgets.clear();
    Receiver requests(NotificationChannel1);

    // The event loop does not run until processEvents below, so the checks in between see the
    // state in which the view is closed but its tab is still listed. The canvas request for
    // nullptr does not wait for that pass.
    notify(4, south, 3, 2);
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}}));
    EXPECT_EQ(shownWidgets, std::vector<QWidget*>{nullptr}) << "the closed view is not shown any more";
    UiViewSeekerEventArgs seeker(windowIdOf(south));
    NotificationCenter::get()->send(NotificationChannel0, &seeker);
    EXPECT_EQ(seeker.holder(), nullptr);
    // The helpers return true because the tab is still there to be clicked. The empty list of
    // channel 1 requests shows that the bar passes nothing on for a closed view.
    EXPECT_TRUE(sandbox::clickViewTab(1, bar.get()));
    EXPECT_TRUE(sandbox::clickViewTabCloseButton(1, bar.get()));
    EXPECT_TRUE(requests.kinds().empty());
    // A late activated notice must not bring the closed view back: the list still holds just the
    // one nullptr from the close.
    notify(2, south, 3, 2);
    EXPECT_EQ(shownWidgets, std::vector<QWidget*>{nullptr});

    QCoreApplication::processEvents();
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

TEST_F(ViewTabBarTest, ViewNoticesWithoutAWindowOrOfAnotherChannelOrWindowMakeNoTab)
{
    QWidget* plan = addWindow();
    QWidget* stranger = addWindow();
    notify(1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1");
    notify(2, plan, 3, 1);
    shownWidgets.clear();
    struct Case {
        const char* what;
        int type;
        QWidget* window;
        int channel;
    };
    const Case cases[] = {
        {"created without a window", 1, nullptr, NotificationChannel0},
        {"activated without a window", 2, nullptr, NotificationChannel0},
        {"closed without a window", 4, nullptr, NotificationChannel0},
        {"created on channel 1", 1, stranger, NotificationChannel1},
        {"activated of a window without a tab", 2, stranger, NotificationChannel0},
        {"renamed of a window without a tab", 5, stranger, NotificationChannel0},
        {"closed of a window without a tab", 4, stranger, NotificationChannel0},
        {"closed on channel 1", 4, plan, NotificationChannel1},
        {"renamed on channel 1", 5, plan, NotificationChannel1},
    };
    // Each case carries the ids 3, 1 of the existing plan tab. A bar that matched notices by ids
    // instead of by window would rename or close plan when the stranger's notices arrive.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notify(c.type, c.window, 3, 1, L"陌生", L"陌生", c.channel);
        EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
        EXPECT_EQ(tooltips(), std::vector<std::wstring>{L"项目一 - 标高 1"});
        EXPECT_EQ(currentTab(), 0);
        // This is also what catches a wrongly accepted close. The tab itself would stay listed
        // until the next event loop pass, but closing the shown view asks for nullptr at once.
        EXPECT_TRUE(shownWidgets.empty());
    }
    // A second created notice of the window makes no second tab: it gives the tab its texts again.
    notify(1, plan, 3, 1, L"标高 1a", L"项目一 - 标高 1a");
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1a"});
}

// South is the middle tab and the shown one when its display appears. The takeover keeps the
// position, the ids and the current state, and replaces the texts and the source that drives the
// tab.
TEST_F(ViewTabBarTest, ADisplayOfAViewTabsWindowTakesTheTabOverInPlace)
{
    QWidget* plan = addWindow();
    QWidget* south = addWindow();
    QWidget* model = addWindow();
    notify(1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1");
    notify(1, south, 3, 2, L"南立面", L"项目一 - 南立面");
    notify(1, model, 3, 3, L"三维", L"项目一 - 三维");
    notify(2, south, 3, 2);
    shownWidgets.clear();

    TestAssetDisplay* display = addDisplay(L"立面: 南立面", nullptr, south);
    display->announce(EType::Created);
    const std::vector<sandbox::ViewTab> tabs = viewTabs(bar.get());
    ASSERT_EQ(tabs.size(), 3u) << "one tab per view";
    EXPECT_EQ(tabs[0].display, nullptr);
    EXPECT_EQ(tabs[1].display, display);
    EXPECT_EQ(tabs[2].display, nullptr);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{L"标高 1", L"立面: 南立面", L"三维"}));
    EXPECT_EQ(tabs[1].tooltip, L"项目一 - : 立面: 南立面");
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), (std::vector<std::pair<int, int>>{{3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(currentTab(), 1);
    EXPECT_EQ(bar->shownAssetDisplay(), display) << "the shown tab is the display's now";
    // South's window was already shown for the view tab, so the change of owner needs no new
    // canvas request.
    EXPECT_TRUE(shownWidgets.empty());

    // From now on the display drives the tab; the view's notices only teach ids.
    notify(5, south, 3, 2, L"北立面", L"项目一 - 北立面");
    // A closed notice would end a view tab, but this tab now belongs to the display and stays
    // until the display itself announces Closed.
    notify(4, south, 3, 2);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{L"标高 1", L"立面: 南立面", L"三维"}));
    notify(1, south, 3, 2, L"南立面", L"项目一 - 南立面");
    EXPECT_EQ(captions().size(), 3u);
    Receiver requests(NotificationChannel1);
    ASSERT_TRUE(sandbox::clickViewTab(1, bar.get()));
    EXPECT_EQ(display->activateRequests, 1);
    EXPECT_TRUE(requests.kinds().empty()) << "a display's tab asks its display, not the add-in";
    // No event loop pass is needed here: a display's tab goes with its notice, unlike a view tab.
    // The other two views were never activated, so the canvas is asked to show nothing.
    display->announce(EType::Closed);
    EXPECT_EQ(captions(), (std::vector<std::wstring>{L"标高 1", L"三维"}));
    EXPECT_EQ(shownWidgets, std::vector<QWidget*>{nullptr});
}

// The reverse order of the takeover: the display's tab is there first. The view notices for its
// window then leave the caption, the shown widget and the tab itself alone, and only the ids
// change from unknown to 7, 9.
TEST_F(ViewTabBarTest, AViewNoticeOfADisplaysWindowAddsNoTabAndOnlyTeachesIds)
{
    QWidget* window = addWindow();
    TestAssetDisplay* display = addDisplay(L"外来", nullptr, window);
    display->announce(EType::Created);
    notify(1, window, 7, 9, L"别名", L"别名");
    notify(2, window, 7, 9);
    notify(5, window, 7, 9, L"又一个", L"又一个");
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"外来"});
    EXPECT_EQ(viewTabs(bar.get())[0].display, display);
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), (std::vector<std::pair<int, int>>{{7, 9}}));
    EXPECT_TRUE(shownWidgets.empty()) << "the display's own activated notice shows it";
    notify(4, window, 7, 9);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"外来"});
}

TEST_F(ViewTabBarTest, AViewTabsClickAndCloseButtonAskTheAddInOnChannelOne)
{
    QWidget* plan = addWindow();
    QWidget* south = addWindow();
    // The view id is enough as a key because both views belong to document 3.
    const std::map<int, QWidget*> windowOfView = {{1, plan}, {2, south}};
    notify(1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1");
    notify(1, south, 3, 2, L"南立面", L"项目一 - 南立面");
    notify(2, plan, 3, 1);
    shownWidgets.clear();

    // The add-in answers as the test says: by nothing, or by the notice the platform raises at once.
    bool answers = false;
    std::vector<std::pair<int, int>> asked;  // (type, view id)
    // The callback runs inside the bar's send, so an answer reaches the bar while it is still
    // handling the click, as a prompt platform reply would.
    Receiver addIn(NotificationChannel1, [&](INotificationCenterEventArgs* args) {
        // Receives whatever is sent on channel 1. QueryObject gives null for args of another
        // class, and those are ignored.
        auto* request = static_cast<UiViewEventArgs*>(args->QueryObject(UiViewEventArgs::ClassType()));
        if (!request)
            return;
        asked.emplace_back(request->type(), request->uiViewId());
        if (answers && request->type() == 6) {
            // The platform deactivates the view it leaves before it activates the other.
            for (const auto& [viewId, window] : windowOfView) {
                if (viewId != request->uiViewId())
                    notify(3, window, request->uiDocumentId(), viewId);
            }
        }
        // Answers request 6 with notice 2 and request 7 with notice 4, using the ids the bar put
        // in the request. An id missing from the map would make at() throw.
        if (answers)
            notify(request->type() == 6 ? 2 : 4, windowOfView.at(request->uiViewId()), request->uiDocumentId(),
                   request->uiViewId());
    });

    struct Step {
        const char* what;
        bool answers;
        bool closeButton;
        int index;
        std::pair<int, int> request;
        std::vector<std::wstring> tabs;
        int current;
        std::vector<QWidget*> shown;
    };
    // The steps build on each other. In the third, the answer deactivates plan before it activates
    // south, so in the fourth, closing south leaves plan's tab but shows nothing. In the fifth,
    // plan closes without being shown, and the list of shown widgets stays at south, nullptr.
    const Step steps[] = {
        {"a click on a view not activated", false, false, 1, {6, 2}, {L"标高 1", L"南立面"}, 0, {}},
        {"the close button of a view not closed", false, true, 0, {7, 1}, {L"标高 1", L"南立面"}, 0, {}},
        {"a click on a view activated at once", true, false, 1, {6, 2}, {L"标高 1", L"南立面"}, 1, {south}},
        {"the close button of the shown view closed at once", true, true, 1, {7, 2}, {L"标高 1"}, -1,
         {south, nullptr}},
        {"the close button of the last view closed at once", true, true, 0, {7, 1}, {}, -1, {south, nullptr}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        answers = step.answers;
        asked.clear();
        // The sandbox's log keeps growing from step to step, so the step compares against the
        // count before the click: exactly one new request is allowed.
        const std::size_t recordsBefore = sandbox::sentRecords(1, UiViewEventArgs::ClassType()).size();
        ASSERT_TRUE(step.closeButton ? sandbox::clickViewTabCloseButton(step.index, bar.get())
                                     : sandbox::clickViewTab(step.index, bar.get()));
        // Lets the tab of a closed view go before the captions are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{step.request}));
        const std::vector<sandbox::SentRecord> records = sandbox::sentRecords(1, UiViewEventArgs::ClassType());
        ASSERT_EQ(records.size(), recordsBefore + 1);
        EXPECT_EQ(records.back().summary, L"type=" + std::to_wstring(step.request.first) +
                                              L"; uiDocumentId=3; uiViewId=" +
                                              std::to_wstring(step.request.second) + L"; caption=; tooltip=");
        EXPECT_EQ(captions(), step.tabs);
        EXPECT_EQ(currentTab(), step.current);
        EXPECT_EQ(shownWidgets, step.shown);
    }
    EXPECT_FALSE(sandbox::clickViewTab(0, bar.get()));
    EXPECT_FALSE(sandbox::clickViewTabCloseButton(0, bar.get()));
}

// A seeker carries a window id and asks who shows that window; a bar with a matching tab enters
// itself as the holder. View tabs and display tabs both answer, and id 0 matches nothing.
TEST_F(ViewTabBarTest, TheBarAnswersASeekerOfAWindowThatOneOfItsTabsShows)
{
    QWidget* viewWindow = addWindow();
    QWidget* displayWindow = addWindow();
    QWidget* stranger = addWindow();
    notify(1, viewWindow, 3, 1, L"标高 1", L"项目一 - 标高 1");
    addDisplay(L"南立面", nullptr, displayWindow)->announce(EType::Created);
    // This widget gets its tab before it has a native window. The id comes into being when
    // windowIdOf is called for the case table, so the bar has to compare ids when asked, not those
    // known when the tab was made.
    QWidget* notYetNative = widgets.emplace_back(std::make_unique<QWidget>()).get();
    addDisplay(L"三维", nullptr, notYetNative)->announce(EType::Created);

    struct Case {
        const char* what;
        std::uint64_t windowId;
        bool answered;
    };
    const Case cases[] = {
        {"a view tab's window", windowIdOf(viewWindow), true},
        {"a display tab's window", windowIdOf(displayWindow), true},
        {"a display tab's window made native later", windowIdOf(notYetNative), true},
        {"a window of no tab", windowIdOf(stranger), false},
        {"no window", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiViewSeekerEventArgs seeker(c.windowId);
        NotificationCenter::get()->send(NotificationChannel0, &seeker);
        EXPECT_EQ(seeker.holder(), c.answered ? bar.get() : nullptr);
        EXPECT_EQ(sandbox::sentRecords().back().summary,
                  L"windowId=" + std::to_wstring(c.windowId) + L"; answered=" + (c.answered ? L"1" : L"0"));
    }

    // Unanswered, the record keeps what another receiver put in it; a closed view's window is nobody's.
    QWidget elsewhere;
    UiViewSeekerEventArgs held(windowIdOf(stranger));
    held.setHolder(&elsewhere);
    NotificationCenter::get()->send(NotificationChannel0, &held);
    EXPECT_EQ(held.holder(), &elsewhere);
    // The event loop has not run since this notice, so the tab is still listed, yet it must no
    // longer answer for its window.
    notify(4, viewWindow, 3, 1);
    UiViewSeekerEventArgs closed(windowIdOf(viewWindow));
    NotificationCenter::get()->send(NotificationChannel0, &closed);
    EXPECT_EQ(closed.holder(), nullptr);
    UiViewSeekerEventArgs onChannel1(windowIdOf(displayWindow));
    NotificationCenter::get()->send(NotificationChannel1, &onChannel1);
    EXPECT_EQ(onChannel1.holder(), nullptr) << "seekers ask on channel 0";
}

TEST_F(ViewTabBarTest, AViewTabsWindowIsFoundAgainEachTimeTheCanvasTakesItOrGivesItBack)
{
    auto bench = std::make_unique<WorkBench>();
    bench->show();
    bench->setWorkStage(EWorkStage::Working);
    QWidget* plan = addWindow();
    QWidget* south = addWindow();
    notify(1, plan, 3, 1, L"标高 1", L"项目一 - 标高 1");
    notify(1, south, 3, 2, L"南立面", L"项目一 - 南立面");
    GraphicsCanvas* canvas = bench->graphicsCanvas();
    // Two rounds, so that each window is taken by the canvas, given back and taken again. The bar
    // gets only a window id with each notice and must find the widget from it every time.
    for (QWidget* window : {plan, south, plan, south}) {
        SCOPED_TRACE(window == plan ? "plan" : "south");
        QWidget* other = window == plan ? south : plan;
        notify(3, other, 3, other == plan ? 1 : 2);  // as the platform deactivates the view it leaves
        notify(2, window, 3, window == plan ? 1 : 2);
        EXPECT_EQ(canvas->content(), window);
        EXPECT_TRUE(canvas->qtWidget()->isAncestorOf(window));
        EXPECT_EQ(QWidget::find(static_cast<WId>(windowIdOf(other))), other) << "a window given back keeps its id";
    }
    // South was shown last and plan has been deactivated, so no other view steps in and the canvas
    // ends up empty.
    notify(4, south, 3, 2);
    EXPECT_EQ(canvas->content(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(viewTabs().size(), 1u);
    bench.reset();
}

// When the shown tab goes without another being activated, the bar shows the tab activated before it that no
// deactivated notice has left since (a display that no platform event deactivates), or nothing.
TEST_F(ViewTabBarTest, WhenTheShownTabGoesTheLatestTabStillActiveIsShown)
{
    const struct {
        const char* name;
        bool planDeactivated;
        bool planShownAfter;
    } cases[] = {
        {"the plan was never deactivated", false, true},
        {"the plan was deactivated", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestAssetDisplay* plan = addDisplay(L"标高 1");
        TestAssetDisplay* south = addDisplay(L"南立面");
        TestAssetDisplay* east = addDisplay(L"东立面");
        for (TestAssetDisplay* display : {plan, south, east})
            display->announce(EType::Created);
        // East is activated and left again before the others, so it is an older candidate that has
        // to be passed over. In the second case plan is deactivated as well, and the bar must show
        // nothing rather than fall back to east.
        east->announce(EType::Activated);
        east->announce(EType::Deactivated);
        plan->announce(EType::Activated);
        if (c.planDeactivated)
            plan->announce(EType::Deactivated);
        south->announce(EType::Activated);
        shownWidgets.clear();

        south->announce(EType::Closed);
        EXPECT_EQ(bar->shownAssetDisplay(), c.planShownAfter ? plan : nullptr);
        EXPECT_EQ(currentTab(), c.planShownAfter ? 0 : -1);
        // Exactly one canvas request either way: plan's widget directly, without a nullptr in
        // between, or a single nullptr.
        EXPECT_EQ(shownWidgets, std::vector<QWidget*>{c.planShownAfter ? plan->onGetWidget() : nullptr});
        // Clears the bar for the next case, which adds three new displays and counts on plan being
        // tab 0.
        for (TestAssetDisplay* display : {plan, east})
            display->announce(EType::Closed);
        ASSERT_EQ(bar->count(), 0);
    }
}

// The switch changes what the static getter returns, not the bar's life. The bar keeps its place
// in the bench's layout, and the same object is returned once the switch is off.
TEST_F(ViewTabBarTest, TheWorkBenchsTabBarIsAbsentWhileSwitchedSo)
{
    auto bench = std::make_unique<WorkBench>();
    ViewTabBar* benchBar = ViewTabBar::get();
    ASSERT_NE(benchBar, nullptr);
    sandbox::setAbsent(sandbox::Singleton::ViewTabBar, true);
    EXPECT_EQ(ViewTabBar::get(), nullptr);
    EXPECT_TRUE(viewTabs().empty());
    EXPECT_NE(GraphicsCanvas::get(), nullptr) << "one switch per singleton";
    EXPECT_EQ(bench->workArea()->layout()->indexOf(benchBar), 0) << "the object stays";
    sandbox::setAbsent(sandbox::Singleton::ViewTabBar, false);
    EXPECT_EQ(ViewTabBar::get(), benchBar);
    sandbox::setAbsent(sandbox::Singleton::ViewTabBar, true);
    // The switch is turned on again first, so the getter's answer afterwards shows what reset
    // does.
    sandbox::reset();
    EXPECT_EQ(ViewTabBar::get(), benchBar) << "reset clears the switch";
}

} // namespace
} // namespace kest
