// The bridge's view notices in a process where no main window was ever built: the tabs are named after the
// UI views themselves, and a tooltip names no document.
#include "../IntegrationTestSupport.h"
#include "StubApplicationWindow.h"

using kest::KestIntegration;
using kest::KestMainWindow;
using kest::test::BridgeTest;
using kest::test::SampleDocument;
using kest::test::ViewNotice;
using kest::test::noticeOf;
using kest::test::platform;
using kest::test::viewAt;
using ViewNotices = std::vector<ViewNotice>;

namespace {


using KestIntegrationCaptionsTest = BridgeTest;

TEST_F(KestIntegrationCaptionsTest, NoticesAreCaptionedWithTheViewsOwnName)
{
    ASSERT_FALSE(KestMainWindow::kestEnabled());
    // Another add-in's window: whatever document name it gives must not reach a tooltip.
    kest::test::StubApplicationWindow other(L"别的窗口", L"别的类型");
    olta::IUiManager::Get()->SetApplicationWindow(&other);

    SampleDocument sample(L"项目一");
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    ASSERT_EQ(plan->GetName(), L"标高 1");
    EXPECT_EQ(notices.views, (ViewNotices{noticeOf(1, plan, L"标高 1", L"平面 基本"),
                                         noticeOf(2, plan, L"标高 1", L"平面 基本")}));

    // The model view is renamed; the view keeps the name it was made with, and so does its tab.
    sample.plan->rename(L"标高 1 改");
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    struct Case {
        int platformType;
        int noticeType;
        std::wstring tooltip;
    };
    const Case cases[] = {{0, 1, L"平面 基本"}, {2, 2, L"平面 基本"}, {4, 3, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformType);
        notices.clear();
        olta::sandbox::raiseUiViewEvent(c.platformType, plan);
        EXPECT_EQ(notices.views, ViewNotices{noticeOf(c.noticeType, plan, L"标高 1", c.tooltip)});
    }
    notices.clear();
    KestIntegration::setRenamed(plan);
    EXPECT_EQ(notices.views, ViewNotices{noticeOf(5, plan, L"标高 1", L"平面 基本")});

    olta::sandbox::openUiView(uiDocument, sample.elevation);
    const ViewNotice closed = noticeOf(4, plan, L"标高 1");
    notices.clear();
    ASSERT_TRUE(platform()->CloseUiView(plan));
    EXPECT_EQ(notices.views, ViewNotices{closed});

    olta::IUiManager::Get()->SetApplicationWindow(nullptr);
    EXPECT_FALSE(KestMainWindow::kestEnabled());
}

} // namespace
