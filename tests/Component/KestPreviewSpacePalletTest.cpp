// The preview pallet: one preview per pallet, shown as a pallet or a plain window, its size and position on the
// framework's pallet, and its end, also when it is destroyed or destroyed from inside a notice.
#include "KestPreviewSpacePallet.h"

#include "Kernel/PreviewSpace/KestPreviewSpace.h"

#include "PreviewTestSupport.h"
#include "TestHelpers.h"

#include <kest/Pallet.h>
#include <kest/sandbox/Pallets.h>
#include <olta/IUiDocumentViewManager.h>

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace kest {
namespace {

using olta::sandbox::TransactionRecord;

class KestPreviewSpacePalletTest : public test::PreviewTest {};

TEST_F(KestPreviewSpacePalletTest, APalletIsConfiguredAndHiddenUntilShown)
{
    KestPreviewSpacePallet preview(input());
    Pallet* pallet = preview.pallet();
    ASSERT_NE(pallet, nullptr);
    EXPECT_FALSE(pallet->isVisible());
    EXPECT_TRUE(pallet->m_isPallet);
    EXPECT_EQ(pallet->m_caption, L"Preview");
    EXPECT_EQ(pallet->m_width, 400);
    EXPECT_EQ(pallet->m_contentWidth, 400);
    EXPECT_EQ(pallet->m_height, 300);
    EXPECT_EQ(pallet->m_contentHeight, 300);
    EXPECT_TRUE(pallet->rHeader().m_isDraggable);
    EXPECT_TRUE(pallet->rHeader().m_hasSeparator);
    ASSERT_EQ(pallet->rHeader().buttons().size(), 1u);
    EXPECT_EQ(pallet->rHeader().buttons()[0].caption(), L"关闭");
    EXPECT_EQ(pallet->rHeader().buttons()[0].tooltip(), L"关闭");
    EXPECT_EQ(pallet->rHeader().buttons()[0].iconPath(), L":/images/Close");
    EXPECT_EQ(preview.GetWindowWidth(), 400);
    EXPECT_EQ(preview.GetWindowHeight(), 300);

    preview.Show();
    EXPECT_TRUE(pallet->isVisible());
    const sandbox::PalletView shown = sandbox::palletView(*pallet);
    ASSERT_NE(shown.content, nullptr);
    EXPECT_EQ(shown.content->objectName(), QStringLiteral("QtKestPreviewSpacePallet"));
    EXPECT_TRUE(preview.Close());
    EXPECT_FALSE(pallet->isVisible());
    preview.Show();
    EXPECT_TRUE(pallet->isVisible());
    // The preview went on meanwhile, and its widget came back each time.
    EXPECT_EQ(sandbox::palletView(*pallet).content, shown.content);
    EXPECT_NE(preview.GetModelView(), nullptr);
}

TEST_F(KestPreviewSpacePalletTest, APlainWindowShowsAtOnceAndIsNotClosedByTheHost)
{
    KestPreviewSpaceInput plain = input();
    plain.wgtInfo.isPallet = false;
    KestPreviewSpacePallet preview(plain);
    Pallet* pallet = preview.pallet();
    ASSERT_NE(pallet, nullptr);
    EXPECT_TRUE(pallet->isVisible());
    EXPECT_FALSE(pallet->m_isPallet);
    EXPECT_FALSE(sandbox::palletView(*pallet).headerShown);
    EXPECT_TRUE(pallet->m_caption.empty());
    EXPECT_TRUE(pallet->rHeader().buttons().empty());
    const std::size_t shows = sandbox::palletShows().records().size();
    preview.Show();
    EXPECT_EQ(sandbox::palletShows().records().size(), shows);
    EXPECT_FALSE(preview.Close());
    EXPECT_TRUE(pallet->isVisible());

    preview.SetWindowWidth(500);
    preview.SetWindowHeight(320);
    EXPECT_EQ(preview.GetWindowWidth(), 500);
    EXPECT_EQ(preview.GetWindowHeight(), 320);
    EXPECT_EQ(sandbox::palletView(*pallet).width, 500);
    preview.SetWindowPosition(30, 40);
    EXPECT_EQ(preview.GetWindowPosition(), olta::Vector2i(30, 40));
    EXPECT_EQ(sandbox::palletView(*pallet).x, 30);
}

TEST_F(KestPreviewSpacePalletTest, SizeAndPositionActOnThePalletOneSideAtATime)
{
    KestPreviewSpacePallet preview(input());
    preview.SetWindowWidth(640);
    EXPECT_EQ(preview.GetWindowWidth(), 640);
    EXPECT_EQ(preview.GetWindowHeight(), 300);
    preview.SetWindowHeight(480);
    EXPECT_EQ(preview.GetWindowWidth(), 640);
    EXPECT_EQ(preview.GetWindowHeight(), 480);
    preview.SetWindowPosition(12, 34);
    EXPECT_EQ(preview.GetWindowPosition(), olta::Vector2i(12, 34));
    preview.Show();
    const sandbox::PalletView view = sandbox::palletView(*preview.pallet());
    EXPECT_EQ(view.x, 12);
    EXPECT_EQ(view.y, 34);
    EXPECT_EQ(view.width, 640);
    EXPECT_EQ(view.height, 480);
}

TEST_F(KestPreviewSpacePalletTest, APalletMakesExactlyOnePreviewAndEndsIt)
{
    const std::wstring before = dump();
    KestPreviewSpacePallet preview(input());
    EXPECT_EQ(records(TransactionRecord::Kind::StartGroup).size(), 1u);
    EXPECT_EQ(records(TransactionRecord::Kind::CreateModelView).size(), 1u);
    ASSERT_EQ(otherViews().size(), 1u);
    olta::IUiView* shown = otherViews()[0];
    EXPECT_EQ(preview.GetModelView(), shown->GetModelView());
    EXPECT_TRUE(preview.SetPreviewSpcaeModifyActionCommand(L"OtherCmd"));
    EXPECT_TRUE(preview.ZoomAll());
    EXPECT_TRUE(preview.Refresh());
    preview.MarkNeedRebuild(true);
    EXPECT_TRUE(olta::sandbox::canvasOf(shown)->needsRebuild);
    EXPECT_TRUE(preview.GetVisibleGreps().empty());

    EXPECT_TRUE(preview.EndPreview());
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(otherViews().empty());
    EXPECT_EQ(openGroups(), 0);
    EXPECT_EQ(manager()->GetCurrentUiView(), planView);
    EXPECT_TRUE(preview.EndPreview());
    EXPECT_EQ(records(TransactionRecord::Kind::AbortGroup).size(), 1u);
    EXPECT_EQ(preview.GetModelView(), nullptr);
}

TEST_F(KestPreviewSpacePalletTest, DestroyingThePalletDuringAPreviewEndsIt)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        const std::wstring before = dump();
        auto preview = std::make_unique<KestPreviewSpacePallet>(input());
        if (shown)
            preview->Show();
        const QPointer<QWidget> content = preview->pallet()->m_qtContent;
        preview.reset();
        EXPECT_TRUE(content.isNull());
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(openGroups(), 0);
        EXPECT_TRUE(otherViews().empty());
        EXPECT_EQ(manager()->GetCurrentUiView(), planView);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The host drops its preview when the view before becomes active again, from inside that notice.
class DropOnActivation : public olta::IUiViewEventHandler {
public:
    void On(olta::IUiViewEventArgs* args) override
    {
        if (args->GetType() == 2 && args->GetUiView() == planView && preview) {
            preview.reset();
            ++drops;
        }
    }
    olta::IUiView* planView = nullptr;
    std::unique_ptr<KestPreviewSpacePallet> preview;
    int drops = 0;
};

TEST_F(KestPreviewSpacePalletTest, ThePalletMayBeDestroyedFromInsideTheNoticesOfItsEnd)
{
    const std::wstring before = dump();
    DropOnActivation host;
    host.planView = planView;
    host.preview = std::make_unique<KestPreviewSpacePallet>(input());
    host.preview->Show();
    olta::IUiViewEvent* events = manager()->GetUiViewEvent();
    events->Add(&host);
    KestPreviewSpacePallet* preview = host.preview.get();
    EXPECT_TRUE(preview->EndPreview());
    events->Delete(&host);
    EXPECT_EQ(host.drops, 1);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(openGroups(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KestPreviewSpacePalletTest, AFailedPreviewLeavesAUsablePalletShowingAnEmptySpace)
{
    KestPreviewSpaceInput noDocument = input();
    noDocument.uiDocument = nullptr;
    KestPreviewSpacePallet preview(noDocument);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pDoc为空!", "kest::KestPreviewSpace::StartPreview"));
    preview.Show();
    EXPECT_TRUE(preview.pallet()->isVisible());
    EXPECT_EQ(preview.GetModelView(), nullptr);
    EXPECT_FALSE(preview.Refresh());
    EXPECT_TRUE(preview.Close());
    EXPECT_TRUE(records(TransactionRecord::Kind::StartGroup).empty());
}

} // namespace
} // namespace kest
