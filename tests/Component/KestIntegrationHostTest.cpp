// The bridge beside the main window's display manager, both joined as the host joins them: one tab per view,
// the view house over the canvas, and both of them asked to close the desktop.
#include "IntegrationTestSupport.h"
#include "KestProjectDisplay.h"
#include "KestViewHouse.h"

#include <kest/GraphicsCanvas.h>
#include <kest/sandbox/Displays.h>

#include <QCoreApplication>
#include <algorithm>

namespace kest {
namespace {

using test::SampleDocument;
using test::platform;
using test::viewAt;
using Strings = std::vector<std::wstring>;

class HostBridgeTest : public test::BridgeTest {
protected:
    void makeHost() override
    {
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        area = KestMainWindow::workBench()->graphicsCanvas()->addArrangementArea(L"ViewHouse");
        area->setContent(KestViewHouse::get());
    }
    void dismantleHost() override
    {
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
    }

    std::unique_ptr<KestMainWindow> window;
    ArrangementArea* area = nullptr;
};

TEST_F(HostBridgeTest, EachViewHasOneTabAndTheViewHouseShowsOnThe3DViewOnly)
{
    SampleDocument sample(L"项目一");
    ASSERT_NE(sample.openAll(), nullptr);
    std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
    ASSERT_EQ(tabs.size(), 3u);
    for (const sandbox::ViewTab& tab : tabs)
        EXPECT_NE(tab.display, nullptr) << "the display takes the view's tab over";
    EXPECT_TRUE(KestViewHouse::get()->visible()) << "the 3D view opened last";

    ASSERT_TRUE(sandbox::clickViewTab(0));
    EXPECT_FALSE(KestViewHouse::get()->visible());
    EXPECT_FALSE(area->isVisible());
    ASSERT_TRUE(sandbox::clickViewTab(2));
    EXPECT_TRUE(KestViewHouse::get()->visible());

    // The user closes every tab: the project closes and the welcome page comes back.
    while (!sandbox::viewTabs().empty()) {
        ASSERT_TRUE(sandbox::clickViewTabCloseButton(0));
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
    EXPECT_EQ(KestMainWindow::workBench()->workStage(), EWorkStage::Welcome);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// Both answer: each writes its record; the display manager closes the document first, so the bridge finds no
// active document left and runs nothing. Each document is asked to close once: the bridge does not ask again for
// the document whose close the platform carries out.
TEST_F(HostBridgeTest, BothTheDisplayManagerAndTheBridgeAnswerTheCloseDesktopRequest)
{
    int launches = 0;
    olta::sandbox::registerCommand(L"dovCloseApplication", [&launches](const olta::CommandParameters&) {
        ++launches;
        return olta::OwnerPtr<olta::IAction>();
    });
    SampleDocument first(L"项目一");
    SampleDocument second(L"项目二");
    olta::sandbox::UiDocument* one = first.openAll();
    ASSERT_NE(one, nullptr);
    olta::sandbox::UiDocument* two = olta::sandbox::openUiDocument(second.document, second.plan);
    ASSERT_NE(two, nullptr);
    const std::vector<int> ids = {one->GetId(), two->GetId()};

    CloseDesktopEventArgs request;
    NotificationCenter::get()->send(NotificationChannel1, &request);

    EXPECT_TRUE(request.wantToCloseDesktop());
    EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(test::journalNames(), (Strings{L"dovCloseApplication", L"dovCloseApplication"}));
    // The display manager walks its displays by address: the order is not fixed.
    std::vector<int> closes = olta::sandbox::platformCalls().closeUiDocumentRequests;
    std::sort(closes.begin(), closes.end());
    EXPECT_EQ(closes, ids);
    EXPECT_EQ(test::warningsSince(0), Strings{});
}

// The tab bar's current tab, or -1.
int currentTab()
{
    const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        if (tabs[index].current)
            return static_cast<int>(index);
    }
    return -1;
}

int currentViewId()
{
    const olta::IUiView* view = platform()->GetCurrentUiView();
    return view ? view->GetId() : -1;
}

// The display manager hears of the closed view first and takes its tab away; the bridge still finds the tab
// beside it, as the bar was before: the left one, or the right one for the first tab.
TEST_F(HostBridgeTest, ClosingTheCurrentTabWithoutAPreviousViewActivatesTheTabBesideIt)
{
    enum Index : int { P = 0, E = 1, T = 2, None = -1 };
    struct Case {
        const char* name;
        Index current;
        Index activated;
        bool refused;  // the platform refuses the activation
    };
    const Case cases[] = {
        {"the last tab: its left one", T, E, false},
        {"a middle tab: its left one", E, P, false},
        {"the first tab: its right one", P, E, false},
        {"the activation refused: no tab current", T, None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        const std::vector<olta::IUiView*> views = uiDocument->GetAllUiViews();
        ASSERT_TRUE(platform()->ActivateUiView(views[c.current], false));
        ASSERT_EQ(currentTab(), c.current);
        kest::sandbox::forgetActiveUiViews();
        olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiView, c.refused);
        const int expected = c.activated == None ? -1 : views[c.activated]->GetId();
        const std::size_t warnings = test::warningMark();

        ASSERT_TRUE(sandbox::clickViewTabCloseButton(c.current));

        ASSERT_EQ(uiDocument->GetAllUiViews().size(), 2u);
        EXPECT_EQ(currentViewId(), expected);
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        ASSERT_EQ(tabs.size(), 2u);
        const int tab = currentTab();
        EXPECT_EQ(tab < 0 ? -1 : tabs[static_cast<std::size_t>(tab)].uiViewId, expected);
        QWidget* shown = KestMainWindow::workBench()->graphicsCanvas()->content();
        EXPECT_EQ(shown, expected == -1 ? nullptr : olta::sandbox::widgetOf(platform()->GetUiViewById(expected)));
        EXPECT_EQ(test::warningsSince(warnings), Strings{});

        olta::sandbox::setRefused(olta::sandbox::Request::ActivateUiView, false);
        olta::sandbox::closeEverything();
    }
}

// A whole document closes: the display manager activates the most recently activated of the others. The
// bridge's rules (the canvas's previous view, the tab beside the closed one) are only for a view whose document
// stays open, so it activates nothing meanwhile.
TEST_F(HostBridgeTest, WhenTheCurrentDocumentClosesTheMostRecentlyActivatedOtherOneBecomesActive)
{
    enum class Road { Platform, Request, ProjectDisplay };
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {
        {"the platform closes it", Road::Platform},
        {"the framework asks the bridge to close it", Road::Request},
        {"its project display closes it", Road::ProjectDisplay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument one(L"项目一");
        SampleDocument two(L"项目二");
        SampleDocument three(L"项目三");
        olta::sandbox::UiDocument* first = olta::sandbox::openUiDocument(one.document, one.plan);
        olta::sandbox::UiDocument* second = olta::sandbox::openUiDocument(two.document, two.plan);
        olta::sandbox::UiDocument* closing = three.openAll();
        ASSERT_TRUE(first && second && closing);
        // The first document was activated after the second; the closing one's first tab, right of the second
        // document's tab, is current, and the canvas knows no view active before it.
        ASSERT_TRUE(platform()->ActivateUiView(viewAt(first, 0), false));
        ASSERT_TRUE(platform()->ActivateUiView(viewAt(closing, 0), false));
        kest::sandbox::forgetActiveUiViews();
        const int id = closing->GetId();
        const std::size_t activations = olta::sandbox::platformCalls().activateUiViewRequests.size();

        switch (c.road) {
        case Road::Platform:
            ASSERT_TRUE(platform()->CloseUiDocument(id));
            break;
        case Road::Request:
            requestDocument(4, id);
            break;
        case Road::ProjectDisplay:
            ASSERT_NE(KestMainWindow::displayManager()->projectDisplayById(id), nullptr);
            KestMainWindow::displayManager()->projectDisplayById(id)->onClose();
            break;
        }

        ASSERT_FALSE(test::isOpen(id));
        EXPECT_EQ(platform()->GetCurrentUiDocument(), first);
        EXPECT_EQ(currentViewId(), viewAt(first, 0)->GetId());
        const std::vector<int>& requested = olta::sandbox::platformCalls().activateUiViewRequests;
        EXPECT_EQ(std::vector<int>(requested.begin() + static_cast<long>(activations), requested.end()),
                  std::vector<int>{});
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        ASSERT_EQ(tabs.size(), 2u);
        EXPECT_EQ(currentTab(), 0);

        olta::sandbox::closeEverything();
    }
}

// The tab of a modified document's only view asks the close handlers through its display: one that throws vetoes,
// and nothing leaves into Qt's dispatch.
TEST_F(HostBridgeTest, AThrowingCloseHandlerAskedByTheDisplaysVetoesWithAWarning)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openModifiedPlan();
    ASSERT_NE(uiDocument, nullptr);
    const int id = uiDocument->GetId();
    test::ThrowingCloseHandler failing(test::ThrowingCloseHandler::Question::AllowsClose, true);
    const std::size_t warnings = test::warningMark();

    bool escaped = false;
    try {
        ASSERT_TRUE(sandbox::clickViewTabCloseButton(0));
        QCoreApplication::processEvents();
    } catch (...) {
        escaped = true;
    }

    EXPECT_FALSE(escaped);
    EXPECT_TRUE(test::isOpen(id));
    EXPECT_EQ(sandbox::viewTabs().size(), 1u) << "the tab stays";
    EXPECT_EQ(test::warningsSince(warnings), Strings{L"A close handler failed: 保存失败"});
    EXPECT_TRUE(olta::sandbox::hasWarning(L"A close handler failed: 保存失败",
                                          "kest::KestProjectDisplay::allowToCloseUiDocument"));
}

} // namespace
} // namespace kest
