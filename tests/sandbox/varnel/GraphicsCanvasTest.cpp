// The canvas's memory of the views activated before, and the arrangement areas over its view.
#include <kest/ArrangementArea.h>
#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

using Ids = std::pair<int, int>;
using test::findChild;

// Gives each test a live bench of its own. The bench is created after the sandbox set-up and
// destroyed before the sandbox tear-down, so it lives entirely inside the prepared environment.
class GraphicsCanvasTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        bench = std::make_unique<WorkBench>();
    }
    void TearDown() override
    {
        bench.reset();
        test::SandboxTest::TearDown();
    }
    GraphicsCanvas* canvas() const { return bench->graphicsCanvas(); }
    // Turns the two output parameters and the bool result into one optional, so that a test can
    // compare the answer in a single step.
    static std::optional<Ids> previousOf(const GraphicsCanvas* canvas)
    {
        // No notice in these tests carries -7 or -8, so any write to the ids by a failing call
        // would be noticed.
        int uiDocumentId = -7;
        int uiViewId = -8;
        if (canvas->getPreviousActiveUiView(uiDocumentId, uiViewId))
            return Ids{uiDocumentId, uiViewId};
        EXPECT_EQ(Ids(uiDocumentId, uiViewId), Ids(-7, -8)) << "the ids stay untouched";
        return std::nullopt;
    }

    std::unique_ptr<WorkBench> bench;
};

// A view notice as an add-in sends it; type 0 stands for forgetActiveUiViews().
struct Notice {
    int type;
    Ids ids;
    int channel = NotificationChannel0;
};

// Plays one step of a sequence. Type 0 is no event and never reaches the centre; it calls the
// sandbox instead. The other types are sent on the notice's own channel.
void deliver(const Notice& notice)
{
    if (notice.type == 0) {
        sandbox::forgetActiveUiViews();
        return;
    }
    UiViewEventArgs args(notice.type, notice.ids.first, notice.ids.second, 0, L"视图", L"");
    NotificationCenter::get()->send(notice.channel, &args);
}

TEST_F(GraphicsCanvasTest, ThePreviousActiveViewIsTheLatestActivatedOneThatIsNotCurrentAndNotClosed)
{
    const Ids a{1, 1};
    const Ids b{1, 2};
    const Ids c{2, 1};
    const Ids d{2, 2};
    const Notice forget{0, {}};
    struct Case {
        const char* what;
        std::vector<Notice> notices;
        std::optional<Ids> previous;
    };
    // In these rows 2 activates a view and 4 closes it. Take a, b, c, a, c: each activation moves
    // its view to the end, leaving b, a, c, so c is current and a is previous; by first activation
    // the answer would have been b. When the current view is closed, none is current, and the
    // latest view left counts as previous: a, b, then b closed gives a.
    const Case cases[] = {
        {"nothing activated", {}, std::nullopt},
        {"only the current view", {{2, a}}, std::nullopt},
        {"the view before", {{2, a}, {2, b}}, a},
        {"a view activated again moves to the end", {{2, a}, {2, b}, {2, a}}, b},
        {"the order of activations, not of first activations", {{2, a}, {2, b}, {2, c}, {2, a}, {2, c}}, a},
        {"a closed former view is forgotten", {{2, a}, {2, b}, {2, c}, {4, b}}, a},
        {"a closed current view leaves no current one", {{2, a}, {2, b}, {4, b}}, a},
        {"the last view closed", {{2, a}, {4, a}}, std::nullopt},
        {"the view before closed", {{2, a}, {2, b}, {4, a}}, std::nullopt},
        {"a view never activated closed", {{2, a}, {2, b}, {4, c}}, a},
        {"created, deactivated and renamed change nothing", {{2, a}, {2, b}, {1, c}, {3, b}, {5, a}, {3, a}}, a},
        {"requests change nothing", {{2, a}, {2, b}, {6, c, NotificationChannel1}, {7, a, NotificationChannel1}}, a},
        {"an activation on channel 1 is no notice", {{2, a}, {2, b, NotificationChannel1}}, std::nullopt},
        {"the same view id in another UI document", {{2, {1, 5}}, {2, {2, 5}}}, Ids(1, 5)},
        {"forgotten", {{2, a}, {2, b}, forget}, std::nullopt},
        {"one view activated after forgetting", {{2, a}, {2, b}, forget, {2, c}}, std::nullopt},
        {"two views activated after forgetting", {{2, a}, {2, b}, forget, {2, c}, {2, d}}, c},
        {"a view closed after forgetting", {{2, a}, {2, b}, forget, {4, b}, {2, c}}, std::nullopt},
    };
    for (const Case& sequence : cases) {
        SCOPED_TRACE(sequence.what);
        // The canvas lives through all the cases, so the history of the last sequence has to be
        // cleared before the next one starts.
        sandbox::forgetActiveUiViews();
        for (const Notice& notice : sequence.notices)
            deliver(notice);
        EXPECT_EQ(previousOf(canvas()), sequence.previous);
    }
}

TEST_F(GraphicsCanvasTest, EachCanvasLearnsForItselfAndForgettingIsTheLiveBenchsOnly)
{
    // The fixture's bench is already subscribed, so the new bench is measured as a difference, not
    // as a total.
    const std::size_t listening = NotificationCenter::get()->subscribers(NotificationChannel0).size();
    // The newest bench becomes the live one, while the fixture's bench keeps existing and
    // listening.
    auto newer = std::make_unique<WorkBench>();
    ASSERT_EQ(WorkBench::get(), newer.get());
    EXPECT_EQ(NotificationCenter::get()->subscribers(NotificationChannel0).size(), listening + 4)
        << "the canvas, the tab bar, the title bar's project list and the bottom bar of the bench listen";
    for (const Ids& ids : {Ids{1, 1}, Ids{1, 2}})
        deliver({2, ids});
    EXPECT_EQ(previousOf(canvas()), Ids(1, 1));
    EXPECT_EQ(previousOf(newer->graphicsCanvas()), Ids(1, 1));

    // Forgetting reaches the canvas of the live bench, here the newer one. The older canvas heard
    // the same notices but keeps what it learned.
    sandbox::forgetActiveUiViews();
    EXPECT_EQ(previousOf(newer->graphicsCanvas()), std::nullopt);
    EXPECT_EQ(previousOf(canvas()), Ids(1, 1)) << "a bench that is not the live one keeps its history";

    newer.reset();
    EXPECT_EQ(NotificationCenter::get()->subscribers(NotificationChannel0).size(), listening);
    // The older canvas still knew views 1 and 2 of document 1. Activating view 3 makes that one
    // current, so view 2 becomes the previous one.
    deliver({2, {1, 3}});
    EXPECT_EQ(previousOf(canvas()), Ids(1, 2));

    bench.reset();
    sandbox::forgetActiveUiViews();  // without a bench: nothing to forget, nothing breaks
    deliver({2, {1, 4}});
}

TEST_F(GraphicsCanvasTest, ArrangementAreasAreNamedOnceAndStackInTheTopRightCornerOverTheView)
{
    // The bench is shown in the Working stage so that its widgets get real sizes; the corner check
    // below wants a content area wider than 200.
    bench->show();
    bench->setWorkStage(EWorkStage::Working);
    QWidget* contentArea = findChild<QWidget>(canvas()->qtWidget(), "kest.GraphicsCanvas.content");
    ASSERT_NE(contentArea, nullptr);

    EXPECT_EQ(canvas()->arrangementArea(L"视野屋"), nullptr);
    ArrangementArea* house = canvas()->addArrangementArea(L"视野屋");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(canvas()->addArrangementArea(L"视野屋"), house) << "a name given before answers its area";
    EXPECT_EQ(canvas()->arrangementArea(L"视野屋"), house);
    ArrangementArea* navigator = canvas()->addArrangementArea(L"导航");
    ASSERT_NE(navigator, nullptr);
    EXPECT_NE(navigator, house);
    EXPECT_EQ(canvas()->arrangementArea(L"导航"), navigator);
    EXPECT_EQ(canvas()->arrangementArea(L"无"), nullptr);
    EXPECT_EQ(house->name(), L"视野屋");
    EXPECT_EQ(house->objectName(), QStringLiteral("kest.ArrangementArea"));
    EXPECT_EQ(house->parentWidget(), contentArea);
    EXPECT_TRUE(house->m_visibility);

    const auto inCorner = [&] {
        // The areas keep 12 pixels from the right and top edges. QRect::right() is one less than
        // left plus width, hence the + 1: in an area 800 wide the limit is 788 and house's right()
        // is 787.
        const int right = contentArea->width() - 12;
        return contentArea->width() > 200 && house->geometry().right() + 1 == right && house->geometry().top() == 12 &&
               navigator->geometry().right() + 1 == right && navigator->geometry().top() > house->geometry().bottom();
    };
    // Widgets are placed as events are processed, so the position is awaited instead of being
    // checked at once.
    EXPECT_TRUE(test::waitFor(inCorner)) << "first added, nearest the corner";

    // The shown view lies under the areas, also after the window changes size.
    QPointer<QWidget> view = new QWidget;
    canvas()->showContent(view);
    // childAt answers the topmost visible child at a point. If the view covered the area, the view
    // would be returned here.
    EXPECT_EQ(contentArea->childAt(house->geometry().center()), house);
    EXPECT_EQ(contentArea->childAt(navigator->geometry().center()), navigator);
    const int wideWidth = contentArea->width();
    bench->qtWidget()->resize(1000, 700);
    // The narrower width is part of the condition. Without it the old, still valid layout could
    // satisfy inCorner before the resize had taken effect.
    EXPECT_TRUE(test::waitFor([&] { return contentArea->width() < wideWidth && inCorner(); }));
    EXPECT_EQ(contentArea->childAt(house->geometry().center()), house);

    // The canvas owns the areas: they go with it and let go of what they hold.
    ArrangementAreaContent content(L"视野屋");
    house->setContent(&content);
    const QPointer<ArrangementArea> watched(house);
    bench.reset();
    EXPECT_TRUE(watched.isNull());
    // The content lives on this test's stack and outlasts the area, so its pointer back has to be
    // cleared or it would dangle.
    EXPECT_EQ(content.m_arrangementArea, nullptr);
    // Unlike the areas, the shown view is not destroyed with the bench. It is still the caller's,
    // so the test deletes it.
    ASSERT_FALSE(view.isNull());
    delete view.data();
}

} // namespace
} // namespace kest
