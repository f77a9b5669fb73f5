#include <kest/Displays.h>
#include <kest/GraphicsCanvas.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/ViewTabBar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Displays.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"

#include <QLayout>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

using sandbox::viewTabs;
using EType = AssetDisplayEventArgs::EType;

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
        if (action)
            action();
    }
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
    bool onEqual(const IAssetDisplay* other) const override { return other && other->onGetId() == m_id; }
    QWidget* onGetWidget() const override { return m_widget; }

    void setWidget(QWidget* widget) { m_widget = widget; }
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
        bar.reset();
        displays.clear();
        widgets.clear();
        test::SandboxTest::TearDown();
    }

    TestAssetDisplay* addDisplay(const std::wstring& caption, IProjectDisplay* projectDisplay = nullptr,
                                 QWidget* widget = nullptr)
    {
        if (!widget) {
            widgets.push_back(std::make_unique<QWidget>());
            widget = widgets.back().get();
        }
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
    int currentTab() const
    {
        const std::vector<sandbox::ViewTab> tabs = viewTabs(bar.get());
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].current)
                return static_cast<int>(index);
        }
        return -1;
    }

    std::unique_ptr<ViewTabBar> bar;
    std::vector<QWidget*> shownWidgets;
    std::vector<std::unique_ptr<QWidget>> widgets;
    std::vector<std::unique_ptr<TestAssetDisplay>> displays;
};

TEST_F(ViewTabBarTest, TabsFollowTheDisplaysNotices)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    TestAssetDisplay* south = addDisplay(L"南立面");
    TestAssetDisplay* model = addDisplay(L"三维");
    constexpr int any = -2;
    struct Step {
        TestAssetDisplay* display;
        EType type;
        std::vector<std::wstring> tabs;
        int current;                // index of the current tab, or any
        TestAssetDisplay* shown;    // whose widget the canvas area shows
    };
    const Step steps[] = {
        {plan, EType::Created, {L"标高 1"}, any, nullptr},
        {south, EType::Created, {L"标高 1", L"南立面"}, any, nullptr},
        {south, EType::Activated, {L"标高 1", L"南立面"}, 1, south},
        {model, EType::Created, {L"标高 1", L"南立面", L"三维"}, 1, south},
        {plan, EType::Activated, {L"标高 1", L"南立面", L"三维"}, 0, plan},
        {plan, EType::Deactivated, {L"标高 1", L"南立面", L"三维"}, 0, plan},
        {south, EType::Closed, {L"标高 1", L"三维"}, 0, plan},
        {model, EType::Created, {L"标高 1", L"三维"}, 0, plan},
        {plan, EType::Closed, {L"三维"}, any, nullptr},
        {model, EType::Activated, {L"三维"}, 0, model},
        {model, EType::Closed, {}, -1, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "notice " << step.type << " of " << step.display->onGetId());
        step.display->announce(step.type);
        EXPECT_EQ(captions(), step.tabs);
        if (step.current != any) {
            EXPECT_EQ(currentTab(), step.current);
        }
        EXPECT_EQ(bar->shownAssetDisplay(), step.shown);
        if (!shownWidgets.empty()) {
            EXPECT_EQ(shownWidgets.back(), step.shown ? step.shown->onGetWidget() : nullptr);
        }
    }
    // Shown on each activation; nothing shown once the shown display closed.
    EXPECT_EQ(shownWidgets, (std::vector<QWidget*>{south->onGetWidget(), plan->onGetWidget(), nullptr,
                                                   model->onGetWidget(), nullptr}));
}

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
        AssetDisplayEventArgs withoutDisplay(type, nullptr);
        NotificationCenter::get()->send(NotificationChannel0, &withoutDisplay);
        EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
        EXPECT_EQ(bar->shownAssetDisplay(), plan);
        EXPECT_TRUE(shownWidgets.empty());
    }
    // Channel 1 is not the framework's notice channel.
    AssetDisplayEventArgs onChannel1(EType::Created, stranger);
    NotificationCenter::get()->send(NotificationChannel1, &onChannel1);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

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

    EXPECT_FALSE(sandbox::clickViewTab(2, bar.get()));
    EXPECT_FALSE(sandbox::clickViewTab(-1, bar.get()));
    EXPECT_EQ(plan->activateRequests + south->activateRequests, 2);
}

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
        displays.pop_back();
    };
    ASSERT_TRUE(sandbox::clickViewTabCloseButton(1, bar.get()));
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
    EXPECT_EQ(bar->shownAssetDisplay(), nullptr);
    EXPECT_EQ(shownWidgets.back(), nullptr);
    EXPECT_EQ(bar->indexOf(south), -1);

    EXPECT_FALSE(sandbox::clickViewTabCloseButton(1, bar.get()));
    EXPECT_EQ(plan->closeRequests, 1);
}

TEST_F(ViewTabBarTest, AProjectDisplaysClosedNoticeRemovesItsTabsOnly)
{
    TestProjectDisplay first(L"项目一");
    TestProjectDisplay second(L"项目二");
    TestAssetDisplay* plan = addDisplay(L"标高 1", &first);
    TestAssetDisplay* other = addDisplay(L"其他", &second);
    TestAssetDisplay* south = addDisplay(L"南立面", &first);
    for (TestAssetDisplay* display : {plan, other, south})
        display->announce(EType::Created);
    south->announce(EType::Activated);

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
    displays.erase(displays.begin());
    second.announce(ProjectDisplayEventArgs::Closed);
    EXPECT_TRUE(captions().empty());
}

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

    for (olta::IUiView* view : {southView, otherView, planView})
        addDisplay(view->GetName(), nullptr, olta::sandbox::widgetOf(view))->announce(EType::Created);
    TestAssetDisplay* foreign = addDisplay(L"外来");
    foreign->announce(EType::Created);

    const std::vector<std::pair<int, int>> expected = {{first->GetId(), southView->GetId()},
                                                       {second->GetId(), otherView->GetId()},
                                                       {first->GetId(), planView->GetId()},
                                                       {-1, -1}};
    EXPECT_EQ(bar->idsOfUiDocAndUiView(), expected);
    EXPECT_EQ(viewTabs(bar.get())[1].uiDocumentId, second->GetId());
    EXPECT_EQ(viewTabs(bar.get())[1].uiViewId, otherView->GetId());

    // A widget that is no platform view takes its ids from the add-in's view notice for its window.
    const auto windowId = static_cast<std::uint64_t>(foreign->onGetWidget()->winId());
    UiViewEventArgs created(1, 7, 9, windowId, L"外来", L"");
    NotificationCenter::get()->send(NotificationChannel0, &created);
    EXPECT_EQ(bar->idsOfUiDocAndUiView().back(), std::make_pair(7, 9));
    TestAssetDisplay* later = addDisplay(L"外来", nullptr, foreign->onGetWidget());
    later->announce(EType::Created);
    EXPECT_EQ(bar->idsOfUiDocAndUiView().back(), std::make_pair(7, 9)) << "known before its tab came";

    // Closing a tab keeps the order of the others.
    displays[1]->announce(EType::Closed);
    EXPECT_EQ(bar->idsOfUiDocAndUiView(),
              (std::vector<std::pair<int, int>>{expected[0], expected[2], {7, 9}, {7, 9}}));
}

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

    south->announce(EType::Closed);
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

TEST_F(ViewTabBarTest, AClosedTabsOldWidgetCannotTakeANewerTabAtTheSameAddress)
{
    TestAssetDisplay* plan = addDisplay(L"标高 1");
    plan->announce(EType::Created);
    plan->announce(EType::Closed);
    // The same address comes back as another display, with another widget.
    widgets.push_back(std::make_unique<QWidget>());
    plan->setWidget(widgets.back().get());
    plan->announce(EType::Created);

    widgets.front().reset();
    EXPECT_EQ(captions(), std::vector<std::wstring>{L"标高 1"});
}

TEST_F(ViewTabBarTest, TheWorkBenchsTabBarSitsAboveItsCanvasAndShowsTheActiveViewThere)
{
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
    EXPECT_EQ(bar->shownAssetDisplay(), plan) << "every tab bar follows the notices";
    plan->announce(EType::Closed);
    EXPECT_EQ(bench->graphicsCanvas()->content(), nullptr);
    EXPECT_TRUE(viewTabs().empty());

    bench.reset();
    EXPECT_EQ(ViewTabBar::get(), nullptr);
    EXPECT_TRUE(viewTabs().empty());
    EXPECT_FALSE(sandbox::clickViewTab(0));
}

} // namespace
} // namespace kest
