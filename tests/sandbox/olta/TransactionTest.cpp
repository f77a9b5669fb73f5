// User transactions and transaction groups bring the document back to exactly what it was; model views made
// through the platform; the vectors that static objects copy while a library loads.
#include "OltaSandboxTest.h"

#include <olta/BuiltInCategory.h>
#include <olta/IGraphicsElementShape.h>
#include <olta/MathUtils.h>
#include <olta/UserTransaction.h>
#include <olta/Vector3d.h>
#include <olta/sandbox/Control.h>

#include <QWidget>

namespace {

using namespace olta::sandbox;
using olta::Vector3d;

// Constant-initialised: usable in a constant expression, so never read before it was set.
static_assert(Vector3d::NegaUnitZ.GetZ() == -1.0 && Vector3d::UnitX.GetX() == 1.0 && Vector3d::Zero.GetY() == 0.0);
static_assert(Vector3d::UnitX.Cross(Vector3d::UnitY) == Vector3d::UnitZ);

class OltaTransactionTest : public olta::test::OltaSandboxTest {
protected:
    void SetUp() override
    {
        OltaSandboxTest::SetUp();
        document = createDocument(L"项目");
        plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    }

    // A model view made the platform's way, inside a transaction of its own that the caller commits or not.
    olta::IModelView* createView(const std::wstring& name, olta::OwnerPtr<olta::IUserTransaction>& transaction)
    {
        transaction = olta::IUserTransaction::Create(document, L"创建", true);
        return olta::IModelView::Create(document, name, olta::BuiltInViewType::Elevation, Vector3d::NegaUnitX,
                                        Vector3d(25000, 0, 0), Vector3d::UnitY, Vector3d::UnitZ, 0);
    }

    Document* document = nullptr;
    ModelView* plan = nullptr;
};

TEST_F(OltaTransactionTest, AModelViewIsMadeOnlyInsideATransactionAndIsAnElementOfItsDocument)
{
    EXPECT_EQ(olta::IModelView::Create(document, L"东", olta::BuiltInViewType::Elevation, Vector3d::NegaUnitX,
                                       Vector3d::Zero, Vector3d::UnitY, Vector3d::UnitZ, 0),
              nullptr);

    olta::OwnerPtr<olta::IUserTransaction> transaction;
    olta::IModelView* view = createView(L"东", transaction);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName(), L"东");
    EXPECT_EQ(view->GetOrigin(), Vector3d(25000, 0, 0));
    EXPECT_EQ(static_cast<ModelView*>(view)->shape().direction, Vector3d::NegaUnitX);
    olta::IElement* element = document->GetElement(view->GetElementId());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->QueryObject(olta::IModelView::ClassType()), static_cast<void*>(view));
    EXPECT_EQ(document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_MODEL_VIEW).size(), 2u);

    view->SetViewTypeName(L"PreviewViewType");
    view->ApplyPresetNumber1(1000, false);
    view->ApplyPresetNumber4(1200);
    EXPECT_EQ(view->GetViewTypeName(), L"PreviewViewType");
    EXPECT_EQ(static_cast<ModelView*>(view)->shape().presets,
              (std::vector<PresetNumber>{{1, 1000, false}, {4, 1200, false}}));

    EXPECT_TRUE(transaction->Commit());
    EXPECT_FALSE(transaction->Commit());
    transaction.reset();
    EXPECT_EQ(document->GetModelViewById(view->GetElementId()), view);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(OltaTransactionTest, ATransactionReleasedWithoutACommitRollsTheDocumentBack)
{
    const std::wstring before = dumpDocument(document);
    olta::OwnerPtr<olta::IUserTransaction> transaction;
    olta::IModelView* view = createView(L"东", transaction);
    ASSERT_NE(view, nullptr);
    plan->SetViewTypeName(L"改");
    plan->ApplyPresetNumber3(-150);
    EXPECT_NE(dumpDocument(document), before);

    transaction.reset();
    EXPECT_EQ(dumpDocument(document), before);
    EXPECT_EQ(document->GetModelViews(), std::vector<olta::IModelView*>{plan});
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(openTransactionCount(document), 0);
}

TEST_F(OltaTransactionTest, AnAbortedGroupUndoesEveryCommittedTransactionInsideIt)
{
    const std::wstring before = dumpDocument(document);
    std::int32_t group = -1;
    ASSERT_TRUE(olta::UserTransactionGroupUtils::Start(document, L"组", group));
    EXPECT_NE(group, -1);
    EXPECT_EQ(openTransactionGroupCount(document), 1);
    for (const wchar_t* name : {L"东", L"西"}) {
        olta::OwnerPtr<olta::IUserTransaction> transaction;
        ASSERT_NE(createView(name, transaction), nullptr);
        EXPECT_TRUE(transaction->Commit());
    }
    EXPECT_EQ(document->GetModelViews().size(), 3u);

    EXPECT_TRUE(olta::UserTransactionGroupUtils::Abort(document, group));
    EXPECT_EQ(dumpDocument(document), before);
    EXPECT_EQ(openTransactionGroupCount(document), 0);
    // A group is aborted once.
    EXPECT_FALSE(olta::UserTransactionGroupUtils::Abort(document, group));
    EXPECT_FALSE(olta::UserTransactionGroupUtils::Abort(document, 12345));
}

TEST_F(OltaTransactionTest, ATransactionEndedWithItsGroupHasNothingLeftToDo)
{
    std::int32_t group = -1;
    ASSERT_TRUE(olta::UserTransactionGroupUtils::Start(document, L"组", group));
    olta::OwnerPtr<olta::IUserTransaction> transaction;
    ASSERT_NE(createView(L"东", transaction), nullptr);
    EXPECT_TRUE(olta::UserTransactionGroupUtils::Abort(document, group));
    const std::wstring afterAbort = dumpDocument(document);
    EXPECT_FALSE(transaction->Commit());
    transaction.reset();
    EXPECT_EQ(dumpDocument(document), afterAbort);
    EXPECT_EQ(transactionRecords().back().kind, TransactionRecord::Kind::EndedWithGroup);
}

TEST_F(OltaTransactionTest, AbortingAGroupClosesTheViewsOfTheModelViewsItRemoves)
{
    UiDocument* uiDocument = openUiDocument(document, plan);
    ASSERT_NE(uiDocument, nullptr);
    std::int32_t group = -1;
    ASSERT_TRUE(olta::UserTransactionGroupUtils::Start(document, L"组", group));
    olta::OwnerPtr<olta::IUserTransaction> transaction;
    olta::IModelView* view = createView(L"东", transaction);
    ASSERT_NE(view, nullptr);
    transaction->Commit();
    olta::IUiView* uiView = openUiView(uiDocument, view);
    ASSERT_NE(uiView, nullptr);
    const int id = uiView->GetId();

    EXPECT_TRUE(olta::UserTransactionGroupUtils::Abort(document, group));
    EXPECT_EQ(olta::IUiDocumentViewManager::Get()->GetUiViewById(id), nullptr);
    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 1u);
}

TEST_F(OltaTransactionTest, FaultsRefuseWithoutChangingAnything)
{
    const std::wstring before = dumpDocument(document);
    std::int32_t group = 7;
    setTransactionFault(TransactionFault::StartGroup, true);
    EXPECT_FALSE(olta::UserTransactionGroupUtils::Start(document, L"组", group));
    EXPECT_EQ(group, 7);
    setTransactionFault(TransactionFault::CreateTransaction, true);
    EXPECT_FALSE(olta::IUserTransaction::Create(document, L"事务", true));
    EXPECT_FALSE(olta::IUserTransaction::Create(nullptr, L"事务", true));
    setTransactionFault(TransactionFault::CreateTransaction, false);
    olta::OwnerPtr<olta::IUserTransaction> transaction;
    setTransactionFault(TransactionFault::CreateModelView, true);
    EXPECT_EQ(createView(L"东", transaction), nullptr);
    transaction.reset();
    setTransactionFault(TransactionFault::StartGroup, false);
    ASSERT_TRUE(olta::UserTransactionGroupUtils::Start(document, L"组", group));
    setTransactionFault(TransactionFault::AbortGroup, true);
    EXPECT_FALSE(olta::UserTransactionGroupUtils::Abort(document, group));
    EXPECT_EQ(openTransactionGroupCount(document), 1);
    EXPECT_EQ(dumpDocument(document), before);

    reset();
    EXPECT_TRUE(transactionRecords().empty());
    Document* fresh = createDocument(L"新");
    EXPECT_TRUE(olta::UserTransactionGroupUtils::Start(fresh, L"组", group));
    EXPECT_TRUE(olta::UserTransactionGroupUtils::Abort(fresh, group));
}

TEST_F(OltaTransactionTest, ViewsEmbeddedInAWindowFillItAndPassOnTheirSizeAndCanvasRequests)
{
    UiDocument* uiDocument = openUiDocument(document, plan);
    ASSERT_NE(uiDocument, nullptr);
    class Parent : public QWidget, public olta::IUiViewParent {
    public:
        std::uint64_t GetWindowId() const override { return const_cast<Parent*>(this)->winId(); }
        bool IsTemporary() const override { return true; }
        bool IsSubView() const override { return true; }
    } parent;
    parent.resize(320, 200);
    olta::IUiView* view = olta::IUiDocumentViewManager::Get()->CreateUiView(uiDocument->GetId(),
                                                                             plan->GetElementId(), L"", &parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(widgetOf(view)->parentWidget(), &parent);
    EXPECT_EQ(view->GetWindowWidth(), 320);
    EXPECT_EQ(view->GetWindowHeight(), 200);
    view->SetWindowWidth(300);
    view->SetWindowHeight(150);
    EXPECT_EQ(widgetOf(view)->size(), QSize(300, 150));

    EXPECT_FALSE(view->SetModifyActionCommand(L""));
    EXPECT_TRUE(view->SetModifyActionCommand(L"ModifyCmd"));
    EXPECT_EQ(modifyActionCommandOf(view), L"ModifyCmd");

    class Shape : public olta::IGraphicsElementShape {} shape;
    EXPECT_TRUE(view->GetVisibleGreps().empty());
    setVisibleGreps(view, {&shape});
    EXPECT_EQ(view->GetVisibleGreps(), std::vector<const olta::IGraphicsElementShape*>{&shape});

    Canvas* canvas = canvasOf(view);
    ASSERT_NE(canvas, nullptr);
    canvas->MarkNeedRebuild(true);
    canvas->Refresh();
    canvas->ZoomAll();
    EXPECT_TRUE(canvas->needsRebuild);
    EXPECT_EQ(canvas->rebuildMarks, 1);
    EXPECT_EQ(canvas->refreshes, 1);
    EXPECT_EQ(canvas->zoomAlls, 1);
    olta::IUiDocumentViewManager::Get()->CloseUiView(view);
}

TEST(OltaMathUtilsTest, ComparisonsHonourTheTolerance)
{
    struct Case {
        double a, b;
        bool equal, less;
    };
    const double eps = olta::Constants::DOUBLE_EPS;
    const Case cases[] = {
        {0, 0, true, false}, {0, eps / 2, true, false}, {0, eps, true, false},
        {0, 3 * eps, false, true}, {3000, 0, false, false}, {-1, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(olta::MathUtils::IsEqual(c.a, c.b, eps), c.equal);
        EXPECT_EQ(olta::MathUtils::IsLessThan(c.a, c.b, eps), c.less);
    }
}

} // namespace
