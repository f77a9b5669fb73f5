// The preview space: a temporary model view inside a transaction group that leaves the document exactly as it
// was, its naming, its failures at every step, and the view that was current before.
#include "Kernel/PreviewSpace/KestPreviewSpace.h"

#include "PreviewTestSupport.h"
#include "TestHelpers.h"

#include <olta/BuiltInCategory.h>
#include <olta/IGraphicsElementShape.h>
#include <olta/MathUtils.h>

#include <QCoreApplication>
#include <QPointer>
#include <QResizeEvent>

#include <cmath>
#include <functional>

namespace kest {
namespace {

using olta::Vector3d;
using olta::sandbox::TransactionFault;
using olta::sandbox::TransactionRecord;
using Strings = std::vector<std::wstring>;

class KestPreviewSpaceTest : public test::PreviewTest {
protected:
    // The one model view a preview made.
    olta::sandbox::ModelView* previewModelView() const
    {
        for (olta::IModelView* view : sample->document->GetModelViews()) {
            if (view != sample->plan && view != sample->elevation && view != sample->view3D)
                return static_cast<olta::sandbox::ModelView*>(view);
        }
        return nullptr;
    }
};

TEST(KestPreviewDataTest, ThePresetsHoldTheirValuesFromTheStartOfTheLibrary)
{
    const double s = std::sqrt(0.5);
    struct Case {
        const char* name;
        const KestPreviewData& data;
        int viewType;
        Vector3d direction, origin, right, up;
        double numbers[4];
    };
    const Case cases[] = {
        {"plan", PlaneViewPreview, 1, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1000, -1000, -150, 1200}},
        {"east", EastElevationViewPreview, 1, {-1, 0, 0}, {25000, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0, 0}},
        {"3D", View3DViewPreview, 2, {-0.5, 0.5, -s}, {0, 0, 0}, {s, s, 0}, {-0.5, 0.5, s}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.data.viewType), c.viewType);
        EXPECT_EQ(c.data.viewTypeName, L"PreviewViewType");
        EXPECT_EQ(c.data.direction, c.direction);
        EXPECT_EQ(c.data.origin, c.origin);
        EXPECT_EQ(c.data.right, c.right);
        EXPECT_EQ(c.data.up, c.up);
        EXPECT_EQ(c.data.presetNumber1, c.numbers[0]);
        EXPECT_EQ(c.data.presetNumber2, c.numbers[1]);
        EXPECT_EQ(c.data.presetNumber3, c.numbers[2]);
        EXPECT_EQ(c.data.presetNumber4, c.numbers[3]);
    }
    const KestPreviewData empty;
    EXPECT_TRUE(empty.viewTypeName.empty());
    EXPECT_EQ(empty.direction, Vector3d());
    EXPECT_EQ(empty.presetNumber4, 0.0);
}

TEST_F(KestPreviewSpaceTest, APreviewLeavesTheDocumentAsItWasAndTheViewBeforeActiveAgain)
{
    for (const bool activate : {true, false}) {
        SCOPED_TRACE(activate);
        const std::wstring before = dump();
        const std::size_t mark = olta::sandbox::transactionRecords().size();
        const std::size_t calls = olta::sandbox::platformCalls().inOrder.size();
        KestPreviewSpace space(uiDocument);
        ASSERT_TRUE(space.StartPreview(input(PlaneViewPreview, activate)));

        const auto groups = records(TransactionRecord::Kind::StartGroup, mark);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].name, L"预览事务组");
        const auto transactions = records(TransactionRecord::Kind::CreateTransaction, mark);
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(transactions[0].name, L"Create the preview view");
        EXPECT_EQ(records(TransactionRecord::Kind::Commit, mark).size(), 1u);
        EXPECT_EQ(olta::sandbox::openTransactionCount(sample->document), 0);
        EXPECT_EQ(openGroups(), 1);

        olta::sandbox::ModelView* modelView = previewModelView();
        ASSERT_NE(modelView, nullptr);
        EXPECT_EQ(modelView->GetName(), L"预览视图");
        EXPECT_EQ(static_cast<int>(modelView->GetViewType()), 1);
        EXPECT_EQ(modelView->GetViewTypeName(), L"PreviewViewType");
        EXPECT_EQ(modelView->shape().direction, Vector3d::NegaUnitZ);
        EXPECT_EQ(modelView->shape().right, Vector3d::UnitX);
        EXPECT_EQ(modelView->shape().up, Vector3d::UnitY);
        EXPECT_EQ(modelView->shape().options, 0);
        EXPECT_EQ(modelView->shape().presets,
                  (std::vector<olta::sandbox::PresetNumber>{{1, 1000, false}, {2, -1000, false}, {3, -150, false},
                                                            {4, 1200, false}}));

        const std::vector<olta::IUiView*> previews = otherViews();
        ASSERT_EQ(previews.size(), 1u);
        olta::IUiView* preview = previews[0];
        EXPECT_EQ(space.GetModelView(), modelView);
        EXPECT_EQ(olta::sandbox::widgetOf(preview)->parentWidget(), &space);
        EXPECT_TRUE(preview->GetTag().empty());
        EXPECT_TRUE(olta::sandbox::canvasOf(preview)->option().GetFlag());
        EXPECT_EQ(manager()->GetCurrentUiView(), activate ? preview : planView);
        EXPECT_EQ(olta::sandbox::modifyActionCommandOf(preview), activate ? L"PreviewModifyCmd" : L"");
        const int previewId = preview->GetId();

        EXPECT_TRUE(space.EndPreview());
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(openGroups(), 0);
        EXPECT_TRUE(otherViews().empty());
        EXPECT_EQ(manager()->GetCurrentUiView(), planView);
        const std::wstring plan = std::to_wstring(planView->GetId());
        const std::wstring shown = std::to_wstring(previewId);
        const Strings expected = activate ? Strings{L"ActivateUiView " + shown + L" true", L"CloseUiView " + shown,
                                                    L"ActivateUiView " + plan + L" false"}
                                          : Strings{L"CloseUiView " + shown};
        const auto& inOrder = olta::sandbox::platformCalls().inOrder;
        EXPECT_EQ(Strings(inOrder.begin() + static_cast<std::ptrdiff_t>(calls), inOrder.end()), expected);
    }
}

TEST_F(KestPreviewSpaceTest, OnlyNumbersOtherThanZeroAreApplied)
{
    KestPreviewData nearlyZero = PlaneViewPreview;
    nearlyZero.presetNumber1 = olta::Constants::DOUBLE_EPS / 2;
    nearlyZero.presetNumber3 = 0.0;
    struct Case {
        const char* name;
        KestPreviewData data;
        std::vector<olta::sandbox::PresetNumber> presets;
    };
    const Case cases[] = {
        {"east", EastElevationViewPreview, {}},
        {"3D", View3DViewPreview, {}},
        {"nearly zero", nearlyZero, {{2, -1000, false}, {4, 1200, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KestPreviewSpace space(uiDocument);
        ASSERT_TRUE(space.StartPreview(input(c.data)));
        ASSERT_NE(previewModelView(), nullptr);
        EXPECT_EQ(previewModelView()->shape().presets, c.presets);
        EXPECT_EQ(previewModelView()->shape().origin, c.data.origin);
        EXPECT_TRUE(space.EndPreview());
    }
}

TEST_F(KestPreviewSpaceTest, ThePreviewIsNamedApartFromTheViewsOfItsType)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::wstring, olta::BuiltInViewType>> existing;
        std::wstring expected;
    };
    const auto type1 = static_cast<olta::BuiltInViewType>(1);
    const auto type2 = static_cast<olta::BuiltInViewType>(2);
    const Case cases[] = {
        {"free", {}, L"预览视图"},
        {"taken", {{L"预览视图", type1}}, L"预览视图0"},
        {"taken twice", {{L"预览视图", type1}, {L"预览视图0", type1}}, L"预览视图01"},
        {"three times", {{L"预览视图0", type1}, {L"预览视图01", type1}, {L"预览视图", type1}}, L"预览视图012"},
        {"only the next is taken", {{L"预览视图0", type1}}, L"预览视图"},
        {"another type", {{L"预览视图", type2}}, L"预览视图"},
        {"a longer name", {{L"预览视图 ", type1}}, L"预览视图"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, type] : c.existing)
            sample->document->addModelView(name, type, L"");
        // An element listed among the model views that is none is passed over.
        sample->document->adoptElement(
            std::make_unique<olta::sandbox::Element>(sample->document, olta::sandbox::Document::newElementId()),
            olta::BuiltInCategoryUniIdentities::BICU_MODEL_VIEW);
        const std::size_t before = sample->document->GetModelViews().size();
        KestPreviewSpace space(uiDocument);
        ASSERT_TRUE(space.StartPreview(input()));
        const std::vector<olta::IModelView*> views = sample->document->GetModelViews();
        ASSERT_EQ(views.size(), before + 1);
        EXPECT_EQ(views.back()->GetName(), c.expected);
        EXPECT_TRUE(space.EndPreview());
        // A fresh document for the next case.
        olta::sandbox::reset();
        sample = std::make_unique<test::SampleDocument>(L"项目");
        uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
        planView = manager()->GetCurrentUiView();
    }
}

TEST_F(KestPreviewSpaceTest, AFailedStartSaysWhereAndLeavesNothingOnceEnded)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        Strings warnings;
        bool groupLeftOpen;
        bool viewMade = false;  // the platform made a view that the preview could not set up
    };
    const Case cases[] = {
        {"group",
         [] { olta::sandbox::setTransactionFault(TransactionFault::StartGroup, true); },
         {L"开启预览事务组失败!"}, false},
        {"transaction",
         [] { olta::sandbox::setTransactionFault(TransactionFault::CreateTransaction, true); },
         {L"创建预览视图事务失败!"}, true},
        {"model view",
         [] { olta::sandbox::setTransactionFault(TransactionFault::CreateModelView, true); },
         {L"pModelView为空"}, true},
        {"manager",
         [] { olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, true); },
         {L"pUiDocumentViewManager为空"}, true},
        {"current view",
         [this] {
             // A UI document whose last view closed: nothing is current.
             manager()->CloseUiView(planView);
             planView = nullptr;
         },
         {L"m_currentUiView为空"}, true},
        {"view", [] { olta::sandbox::setRefused(olta::sandbox::Request::CreateUiView, true); },
         {L"pView为空", L"m_preUiView为空"}, true},
        {"canvas", [] { olta::sandbox::setCanvasAbsent(true); }, {L"pCanvas为空", L"m_preUiView为空"}, true, true},
        {"canvas option", [] { olta::sandbox::setCanvasOptionAbsent(true); },
         {L"pCanvasOption为空", L"m_preUiView为空"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        olta::sandbox::reset();
        sample = std::make_unique<test::SampleDocument>(L"项目");
        uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
        planView = manager()->GetCurrentUiView();
        const std::wstring before = dump();
        const std::size_t commits = records(TransactionRecord::Kind::Commit).size();
        KestPreviewSpace space(uiDocument);
        c.fault();
        const std::size_t closes = olta::sandbox::platformCalls().closeUiViewRequests.size();
        const std::size_t warnings = test::warningMark();
        EXPECT_FALSE(space.StartPreview(input()));
        EXPECT_EQ(test::warningsSince(warnings), c.warnings);
        EXPECT_EQ(test::warningFunctionsSince(warnings).back(), "kest::KestPreviewSpace::StartPreview");
        EXPECT_EQ(records(TransactionRecord::Kind::Commit).size(), commits);
        EXPECT_EQ(olta::sandbox::openTransactionCount(sample->document), 0);
        EXPECT_EQ(openGroups(), c.groupLeftOpen ? 1 : 0);
        // A view the platform made but that could not be set up is closed by the preview itself, before the
        // model view it shows goes.
        EXPECT_TRUE(otherViews().empty());
        EXPECT_EQ(olta::sandbox::platformCalls().closeUiViewRequests.size() - closes, c.viewMade ? 1u : 0u);

        olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
        EXPECT_TRUE(space.EndPreview());
        EXPECT_EQ(openGroups(), 0);
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(KestPreviewSpaceTest, WithoutAUiDocumentNothingStarts)
{
    const std::size_t warnings = test::warningMark();
    KestPreviewSpace space(nullptr);
    EXPECT_EQ(test::warningsSince(warnings), Strings{L"输入参数为空"});
    const std::size_t starting = test::warningMark();
    EXPECT_FALSE(space.StartPreview(input()));
    EXPECT_EQ(test::warningsSince(starting), (Strings{L"文档指针为空", L"pDoc为空!"}));
    EXPECT_EQ(test::warningFunctionsSince(starting),
              (std::vector<std::string>{"kest::KestPreviewSpace::GetDocument", "kest::KestPreviewSpace::StartPreview"}));
    EXPECT_EQ(space.GetDocument(), nullptr);
    EXPECT_FALSE(space.EndPreview());
    EXPECT_TRUE(records(TransactionRecord::Kind::StartGroup).empty());
}

TEST_F(KestPreviewSpaceTest, WithoutAPreviewViewEachOperationWarnsAndAnswersNeutrally)
{
    KestPreviewSpace space(uiDocument);
    struct Case {
        const char* name;
        std::function<bool(KestPreviewSpace&)> neutral;
        std::wstring warning;
    };
    const Case cases[] = {
        {"GetModelView", [](auto& s) { return s.GetModelView() == nullptr; }, L"m_uiView为空!"},
        {"GetVisibleGreps", [](auto& s) { return s.GetVisibleGreps().empty(); }, L"m_uiView为空!"},
        {"GetWindowWidth", [](auto& s) { return s.GetWindowWidth() == 0; }, L"m_uiView为空!"},
        {"GetWindowHeight", [](auto& s) { return s.GetWindowHeight() == 0; }, L"m_uiView为空!"},
        {"IsMaximized", [](auto& s) { return !s.IsMaximized(); }, L"m_uiView为空!"},
        {"SetWindowWidth", [](auto& s) { return s.SetWindowWidth(10), true; }, L"m_uiView为空!"},
        {"SetWindowHeight", [](auto& s) { return s.SetWindowHeight(10), true; }, L"m_uiView为空!"},
        {"SetPreviewSpcaeModifyActionCommand", [](auto& s) { return !s.SetPreviewSpcaeModifyActionCommand(L"x"); },
         L"m_uiView为空!"},
        {"MarkNeedRebuild", [](auto& s) { return s.MarkNeedRebuild(true), true; }, L"m_uiView为空!"},
        {"Refresh", [](auto& s) { return !s.Refresh(); }, L"m_previewUiView为空!"},
        {"ZoomAll", [](auto& s) { return !s.ZoomAll(); }, L"m_uiView为空!"},
        {"SetWindowWidth", [](auto& s) { return s.SetWindowWidth(0), true; }, L""},
        {"SetWindowHeight", [](auto& s) { return s.SetWindowHeight(-5), true; }, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t warnings = test::warningMark();
        EXPECT_TRUE(c.neutral(space));
        if (c.warning.empty()) {
            EXPECT_TRUE(test::warningsSince(warnings).empty());
            continue;
        }
        EXPECT_EQ(test::warningsSince(warnings), Strings{c.warning});
        EXPECT_EQ(test::warningFunctionsSince(warnings), std::vector<std::string>{
                                                             std::string("kest::KestPreviewSpace::") + c.name});
    }
}

TEST_F(KestPreviewSpaceTest, OperationsReachThePreviewViewAndItsCanvas)
{
    KestPreviewSpace space(uiDocument);
    ASSERT_TRUE(space.StartPreview(input()));
    olta::IUiView* preview = otherViews().at(0);
    olta::sandbox::Canvas* canvas = olta::sandbox::canvasOf(preview);

    class Shape : public olta::IGraphicsElementShape {} shape;
    olta::sandbox::setVisibleGreps(preview, {&shape});
    EXPECT_EQ(space.GetVisibleGreps(), std::vector<const olta::IGraphicsElementShape*>{&shape});

    space.SetWindowWidth(320);
    space.SetWindowHeight(0);
    space.SetWindowHeight(180);
    space.SetWindowWidth(-1);
    EXPECT_EQ(space.GetWindowWidth(), 320);
    EXPECT_EQ(space.GetWindowHeight(), 180);
    EXPECT_EQ(preview->GetWindowWidth(), 320);
    // The widget's new size goes to the view; an empty one does not.
    QResizeEvent resized(QSize(250, 140), QSize(320, 180));
    QCoreApplication::sendEvent(&space, &resized);
    EXPECT_EQ(preview->GetWindowWidth(), 250);
    EXPECT_EQ(preview->GetWindowHeight(), 140);
    QResizeEvent empty(QSize(0, 0), QSize(250, 140));
    QCoreApplication::sendEvent(&space, &empty);
    EXPECT_EQ(preview->GetWindowWidth(), 250);

    EXPECT_TRUE(space.SetPreviewSpcaeModifyActionCommand(L"OtherCmd"));
    EXPECT_EQ(olta::sandbox::modifyActionCommandOf(preview), L"OtherCmd");
    EXPECT_FALSE(space.SetPreviewSpcaeModifyActionCommand(L""));

    space.MarkNeedRebuild(true);
    EXPECT_TRUE(canvas->needsRebuild);
    EXPECT_TRUE(space.Refresh());
    EXPECT_EQ(canvas->refreshes, 1);
    EXPECT_TRUE(space.ZoomAll());
    EXPECT_EQ(canvas->zoomAlls, 1);
    EXPECT_EQ(canvas->refreshes, 2);
    EXPECT_EQ(space.IsMaximized(), olta::sandbox::widgetOf(preview)->window()->isMaximized());
    EXPECT_TRUE(space.EndPreview());
}

TEST_F(KestPreviewSpaceTest, EndingAgainOrAfterThePreviousViewClosedDoesNothingMore)
{
    olta::IUiView* elevationView = olta::sandbox::openUiView(uiDocument, sample->elevation);
    ASSERT_EQ(manager()->GetCurrentUiView(), elevationView);
    KestPreviewSpace space(uiDocument);
    ASSERT_TRUE(space.StartPreview(input()));
    const int elevationId = elevationView->GetId();
    // The user closes the view that was current before while the preview shows.
    ASSERT_TRUE(manager()->CloseUiView(elevationView));
    const std::size_t activations = olta::sandbox::platformCalls().activateUiViewRequests.size();

    EXPECT_TRUE(space.EndPreview());
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests.size(), activations);
    EXPECT_EQ(manager()->GetUiViewById(elevationId), nullptr);
    EXPECT_EQ(openGroups(), 0);
    const std::size_t aborts = records(TransactionRecord::Kind::AbortGroup).size();
    EXPECT_TRUE(space.EndPreview());
    EXPECT_EQ(records(TransactionRecord::Kind::AbortGroup).size(), aborts);
    EXPECT_EQ(olta::sandbox::platformCalls().activateUiViewRequests.size(), activations);
    EXPECT_EQ(sample->document->GetModelViews().size(), 3u);
}

TEST_F(KestPreviewSpaceTest, ASecondStartWhilePreviewingIsRefusedAndTheFirstEndsAsItBegan)
{
    KestPreviewSpace space(uiDocument);
    ASSERT_TRUE(space.StartPreview(input(PlaneViewPreview, true)));
    const std::size_t warnings = test::warningMark();
    // Asked not to come back to the view before: the running preview must still do so.
    EXPECT_FALSE(space.StartPreview(input(EastElevationViewPreview, false)));
    EXPECT_EQ(test::warningsSince(warnings), Strings{L"A preview is open already!"});
    EXPECT_EQ(openGroups(), 1);
    EXPECT_EQ(otherViews().size(), 1u);
    EXPECT_TRUE(space.EndPreview());
    EXPECT_EQ(openGroups(), 0);
    EXPECT_EQ(manager()->GetCurrentUiView(), planView);
}

TEST_F(KestPreviewSpaceTest, DestroyingTheWidgetEndsThePreview)
{
    const std::wstring before = dump();
    {
        KestPreviewSpace space(uiDocument);
        ASSERT_TRUE(space.StartPreview(input()));
        EXPECT_NE(dump(), before);
    }
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(openGroups(), 0);
    EXPECT_TRUE(otherViews().empty());
    EXPECT_EQ(manager()->GetCurrentUiView(), planView);
}

} // namespace
} // namespace kest
