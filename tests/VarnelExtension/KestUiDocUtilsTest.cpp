// The platform's current UI document and view, and the creation and refresh of UI views.
#include "KestUiDocUtils.h"

#include "SandboxTest.h"

#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QWidget>
#include <cstdint>

namespace {

using olta::sandbox::Service;

// Gives each test a document with two model views but does not open it: a test that needs a
// current document or view calls openUiDocument itself. The pointers are set anew before each
// test.
class UiDocUtilsTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        m_document = olta::sandbox::createDocument(L"住宅楼");
        m_plan = m_document->addModelView(L"一层平面", olta::BuiltInViewType::Plan, L"平面");
        m_elevation = m_document->addModelView(L"东立面", olta::BuiltInViewType::Elevation, L"立面");
    }

    olta::sandbox::Document* m_document = nullptr;
    olta::sandbox::ModelView* m_plan = nullptr;
    olta::sandbox::ModelView* m_elevation = nullptr;
};

TEST_F(UiDocUtilsTest, CurrentObjectsFollowThePlatform)
{
    // Before a UI document is open, null is the normal answer and not an error, hence no warnings
    // from the four calls.
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentUIDoc(), nullptr);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentUIView(), nullptr);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentDocument(), nullptr);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentModelView(), nullptr);
    EXPECT_TRUE(olta::sandbox::warnings().empty());

    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(m_document, m_plan);
    ASSERT_NE(uiDocument, nullptr);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentUIDoc(), uiDocument);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentDocument(), m_document);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentModelView(), m_plan);
    // The UI view is the platform's own object, so it is checked through the model view that it
    // shows.
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentUIView()->GetModelView(), m_plan);
}

TEST_F(UiDocUtilsTest, AMissingManagerWarnsOnceAndAnswersNull)
{
    // A document is open, so the null answers below can only come from the missing manager.
    olta::sandbox::openUiDocument(m_document, m_plan);
    olta::sandbox::setServiceAbsent(Service::UiDocumentViewManager, true);
    // Only the document and the model view are asked for, yet the warnings name GetCurrentUIDoc
    // and GetCurrentUIView: the first two build on these. A count of two shows that they pass the
    // null on without a warning of their own.
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentDocument(), nullptr);
    EXPECT_EQ(kest::KestUiDocUtils::GetCurrentModelView(), nullptr);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pUIDocViewManager为空", "kest::KestUiDocUtils::GetCurrentUIDoc"));
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pUIDocViewManager为空", "kest::KestUiDocUtils::GetCurrentUIView"));
    EXPECT_EQ(olta::sandbox::warnings().size(), 2u);
}

TEST_F(UiDocUtilsTest, CreateUiViewSetsTheCanvasFlagOnlyWhenItDiffers)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(m_document, m_plan);
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // Counted anew in each pass, since the view made in the first pass is still in the
        // document during the second.
        const std::size_t viewsBefore = uiDocument->GetAllUiViews().size();
        olta::IUiView* view =
            kest::KestUiDocUtils::CreateUiView(uiDocument, m_elevation->GetElementId(), L"preview", nullptr, flag);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetTag(), L"preview");
        EXPECT_EQ(view->GetModelView(), m_elevation);
        EXPECT_EQ(uiDocument->GetAllUiViews().size(), viewsBefore + 1);
        olta::sandbox::CanvasOption& option = olta::sandbox::canvasOf(view)->option();
        EXPECT_EQ(option.GetFlag(), flag);
        // The option is already false on a new view, so asking for false makes no setter call,
        // while asking for true makes exactly one.
        EXPECT_EQ(option.setterCalls, flag ? 1 : 0);
        if (flag) {
            EXPECT_TRUE(option.lastNotify);
        }
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// A widget of the caller's in which the new view is embedded.
class EmbeddingWidget : public QWidget, public olta::IUiViewParent {
public:
    std::uint64_t GetWindowId() const override
    {
        // Asking Qt for the window id gives the widget a native window if it has none yet, so this
        // call can have an effect although the method is const.
        return static_cast<std::uint64_t>(const_cast<EmbeddingWidget*>(this)->winId());
    }
    bool IsTemporary() const override { return true; }
    bool IsSubView() const override { return true; }
};

TEST_F(UiDocUtilsTest, CreateUiViewEmbedsTheViewInTheGivenParent)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(m_document, m_plan);
    EmbeddingWidget parent;
    olta::IUiView* view =
        kest::KestUiDocUtils::CreateUiView(uiDocument, m_elevation->GetElementId(), L"preview", &parent, false);
    ASSERT_NE(view, nullptr);
    QWidget* widget = olta::sandbox::widgetOf(view);
    ASSERT_NE(widget, nullptr);
    // Being a child in Qt's sense ties the view's widget to the caller's: it is shown inside it,
    // and Qt deletes children along with their parent.
    EXPECT_EQ(widget->parentWidget(), &parent);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// Each row brings about one failure, in the order in which creation can break down: no document,
// no view, no canvas, no canvas options.
TEST_F(UiDocUtilsTest, CreateUiViewFailuresAnswerNullWithTheirWarning)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(m_document, m_plan);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const olta::IUiDocument* uiDocument;
        std::wstring warning;
        // Creation is not rolled back: when the canvas or its options are missing, the caller gets
        // null but the new view remains in the document.
        bool viewStaysCreated;
    };
    const Case cases[] = {
        {"no document", [] {}, nullptr, L"pUIDoc为空", false},
        {"refused", [] { olta::sandbox::setRefused(olta::sandbox::Request::CreateUiView, true); }, uiDocument,
         L"pView为空", false},
        {"no canvas", [] { olta::sandbox::setCanvasAbsent(true); }, uiDocument, L"pCanvas为空", true},
        {"no canvas options", [] { olta::sandbox::setCanvasOptionAbsent(true); }, uiDocument, L"pCanvasOption为空",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // This is the outer document and not the row's, which is null in the first case, so the
        // count works for every row.
        const std::size_t viewsBefore = uiDocument->GetAllUiViews().size();
        EXPECT_EQ(kest::KestUiDocUtils::CreateUiView(c.uiDocument, m_elevation->GetElementId(), L"", nullptr, true),
                  nullptr);
        // The four texts differ, so a warning left by an earlier row cannot satisfy a later one.
        EXPECT_TRUE(olta::sandbox::hasWarning(c.warning, "kest::KestUiDocUtils::CreateUiView"));
        EXPECT_EQ(uiDocument->GetAllUiViews().size(), viewsBefore + (c.viewStaysCreated ? 1 : 0));
        // All three are reset whatever the row changed. Otherwise the refusal of the second row
        // would still be in force in the third and hide the missing canvas.
        olta::sandbox::setRefused(olta::sandbox::Request::CreateUiView, false);
        olta::sandbox::setCanvasAbsent(false);
        olta::sandbox::setCanvasOptionAbsent(false);
    }
}

TEST_F(UiDocUtilsTest, UpdateViewAlwaysAsksForAPlainRefresh)
{
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(m_document, m_plan);
    kest::KestUiDocUtils::UpdateView(uiDocument, true);
    kest::KestUiDocUtils::UpdateView(uiDocument, false);
    // The flag passed in makes no difference: true and false both reach the platform as false, one
    // request per call.
    EXPECT_EQ(olta::sandbox::platformCalls().updateViewArguments, (std::vector<bool>{false, false}));

    // A null document gives a warning in place of a refresh.
    kest::KestUiDocUtils::UpdateView(nullptr, true);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"pUIDoc为空", "kest::KestUiDocUtils::UpdateView"));
}

} // namespace
