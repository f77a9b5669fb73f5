// The bridge beside the main window's display manager, both joined as the host joins them: one tab per view,
// the view house over the canvas, and both of them asked to close the desktop.
#include "IntegrationTestSupport.h"
#include "KestViewHouse.h"

#include <kest/GraphicsCanvas.h>
#include <kest/sandbox/Displays.h>

#include <QCoreApplication>

namespace kest {
namespace {

using test::SampleDocument;
using test::platform;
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
// active document left and runs nothing.
TEST_F(HostBridgeTest, BothTheDisplayManagerAndTheBridgeAnswerTheCloseDesktopRequest)
{
    int launches = 0;
    olta::sandbox::registerCommand(L"dovCloseApplication", [&launches](const olta::CommandParameters&) {
        ++launches;
        return olta::OwnerPtr<olta::IAction>();
    });
    SampleDocument sample(L"项目一");
    ASSERT_NE(sample.openAll(), nullptr);

    CloseDesktopEventArgs request;
    NotificationCenter::get()->send(NotificationChannel1, &request);

    EXPECT_TRUE(request.wantToCloseDesktop());
    EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(test::journalNames(), (Strings{L"dovCloseApplication", L"dovCloseApplication"}));
}

} // namespace
} // namespace kest
