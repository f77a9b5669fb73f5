/*
 * Checks the panes that addChildCanvasView puts inside the window of a UI view: where they lie,
 * which canvas they have, when they are refused and how they end. The fixture opens one document
 * with one plan view and then counts document and view events, so a test can show that a pane is
 * not announced. Panes are found by walking the window's widgets, because the document and the
 * manager do not list them.
 */
#include "OltaSandboxTest.h"

#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace olta::sandbox;
using olta::IUiView;

// One object listens to both kinds of event, and both overloads raise the same count, so zero
// means that neither kind came.
class EventCounter : public olta::IUiDocumentEventHandler, public olta::IUiViewEventHandler {
public:
    void On(olta::IUiDocumentEventArgs*) override { ++events; }
    void On(olta::IUiViewEventArgs*) override { ++events; }
    int events = 0;
};

// The views inside a window, found the way a caller walks it: every descendant widget that is a UI view.
std::vector<IUiView*> viewsInside(QWidget* window)
{
    std::vector<IUiView*> views;
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively)) {
        // A cross cast from the widget to the view interface: it gives null for plain containers,
        // which are passed over while their children are still visited.
        if (auto* view = dynamic_cast<IUiView*>(child))
            views.push_back(view);
    }
    return views;
}

class ChildCanvasViewTest : public olta::test::OltaSandboxTest {
protected:
    void SetUp() override
    {
        OltaSandboxTest::SetUp();
        Document* document = createDocument(L"项目一");
        ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        uiDocument = openUiDocument(document, plan);
        ASSERT_NE(uiDocument, nullptr);
        view = uiDocument->GetAllUiViews().front();
        manager = olta::IUiDocumentViewManager::Get();
        // Added only after the document is open, so the events of opening it are not counted and a
        // test starts from zero.
        manager->GetUiDocumentEvent()->Add(&counter);
        manager->GetUiViewEvent()->Add(&counter);
    }
    void TearDown() override
    {
        // The manager was given the address of a member of this fixture, so it must be removed
        // while that member still lives.
        manager->GetUiDocumentEvent()->Delete(&counter);
        manager->GetUiViewEvent()->Delete(&counter);
        OltaSandboxTest::TearDown();
    }

    UiDocument* uiDocument = nullptr;
    IUiView* view = nullptr;
    olta::IUiDocumentViewManager* manager = nullptr;
    EventCounter counter;
};

TEST_F(ChildCanvasViewTest, APaneIsAnUnlistedViewInsideTheWindowWithACanvasOfItsOwn)
{
    IUiView* pane = addChildCanvasView(view);
    ASSERT_NE(pane, nullptr);

    EXPECT_EQ(widgetOf(pane)->parentWidget(), widgetOf(view));
    EXPECT_EQ(pane->GetUiDocument(), view->GetUiDocument());
    EXPECT_EQ(pane->GetModelView(), view->GetModelView());
    EXPECT_NE(pane->GetId(), view->GetId());
    ASSERT_NE(pane->GetCanvas(), nullptr);
    EXPECT_NE(pane->GetCanvas(), view->GetCanvas());
    EXPECT_EQ(canvasOf(pane), pane->GetCanvas());

    // Painting one canvas leaves the other as it was.
    canvasOf(pane)->SetBackgroundColor(olta::Color::DarkBackGround);
    EXPECT_NE(view->GetCanvas()->GetBackgroundColor(), olta::Color::DarkBackGround);

    EXPECT_EQ(counter.events, 0) << "a pane is not announced";
    EXPECT_EQ(uiDocument->GetAllUiViews(), std::vector<IUiView*>{view});
    EXPECT_EQ(manager->GetUiViewById(pane->GetId()), nullptr);
    EXPECT_EQ(viewsInside(widgetOf(view)), std::vector<IUiView*>{pane});
}

TEST_F(ChildCanvasViewTest, PanesLieInContainersAtAnyDepthAndMayLackACanvas)
{
    // Containers are children of the view's window, so Qt deletes them with it and the test does
    // not.
    auto* container = new QWidget(widgetOf(view));
    auto* nested = new QWidget(container);
    IUiView* deep = addChildCanvasView(view, nested);
    IUiView* bare = addChildCanvasView(view, nullptr, false);
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(bare, nullptr);
    // A pane can itself hold a pane, although the manager does not list it as a view.
    IUiView* inner = addChildCanvasView(deep);
    ASSERT_NE(inner, nullptr);

    EXPECT_EQ(widgetOf(deep)->parentWidget(), nested);
    EXPECT_EQ(widgetOf(inner)->parentWidget(), widgetOf(deep));
    EXPECT_EQ(bare->GetCanvas(), nullptr);
    EXPECT_EQ(canvasOf(bare), nullptr);
    EXPECT_NE(inner->GetCanvas(), nullptr);
    const std::vector<IUiView*> inside = viewsInside(widgetOf(view));
    // The three are deep, bare and inner. The two containers are plain widgets and do not count.
    EXPECT_EQ(inside.size(), 3u);
    for (IUiView* pane : {deep, bare, inner})
        EXPECT_NE(std::find(inside.begin(), inside.end(), pane), inside.end());
}

TEST_F(ChildCanvasViewTest, APaneNeedsALiveViewAndAContainerInsideItsWindow)
{
    auto stranger = std::make_unique<QWidget>();
    IUiView* other = openUiView(uiDocument, view->GetModelView());
    ASSERT_NE(other, nullptr);
    // This container lies in the window of another view of the same document, which is still the
    // wrong window for a pane of the first view.
    auto* foreignContainer = new QWidget(widgetOf(other));

    EXPECT_EQ(addChildCanvasView(nullptr), nullptr);
    EXPECT_EQ(addChildCanvasView(view, stranger.get()), nullptr);
    EXPECT_EQ(addChildCanvasView(view, foreignContainer), nullptr);
    // A refusal must leave nothing behind, not even a child widget in the container it was given.
    EXPECT_TRUE(stranger->children().isEmpty());
    EXPECT_TRUE(foreignContainer->children().isEmpty());
}

TEST_F(ChildCanvasViewTest, APaneGoesWithItsViewAndIsForgotten)
{
    IUiView* pane = addChildCanvasView(view);
    // A QPointer becomes null when its widget is destroyed, so the end of the pane can be seen
    // without touching freed memory.
    QPointer<QWidget> paneWidget = widgetOf(pane);
    ASSERT_TRUE(manager->CloseUiView(view));

    EXPECT_TRUE(paneWidget.isNull());
    // The pane pointer dangles from here on. These calls may only look it up among the known
    // views, not follow it, and have to answer null.
    EXPECT_EQ(widgetOf(pane), nullptr);
    EXPECT_EQ(canvasOf(pane), nullptr);
    EXPECT_EQ(addChildCanvasView(pane), nullptr);
}

} // namespace
