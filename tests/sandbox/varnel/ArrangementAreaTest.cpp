// Arrangement areas and their contents, as the library's view house and integration bridge lean on them.
#include <kest/ArrangementArea.h>
#include <kest/NotificationCenter.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using Log = std::vector<std::wstring>;

// Writes "name>area" when connected and "name<area" before it is disconnected, with "!" when the link the
// area sets does not point at that area at that moment.
class RecordingContent : public ArrangementAreaContent {
public:
    // The log is held by reference and the widget by plain pointer, so both must outlive their use
    // here. The tests declare the log before the contents that write to it, and keep ownership of
    // the widget themselves.
    RecordingContent(const std::wstring& name, Log& log, QWidget* widget = nullptr)
        : ArrangementAreaContent(name), m_log(log), m_widget(widget) {}
    // A copy writes to the same log and names the same widget as its original. The base part takes
    // care of the rest: the copy registers under the same name but does not take over the area.
    RecordingContent(const RecordingContent&) = default;

    QWidget* qtWidget() const override { return m_widget; }
    void onPostConnectedWithArrangementArea(ArrangementArea* area) override { write(L">", area); }
    void onPreDisconnectedFromArrangementArea(ArrangementArea* area) override { write(L"<", area); }

private:
    // The expected logs below contain no "!", so comparing a log also checks the order of link and
    // hook: the link is already set when the content is told it is connected, and still set when
    // it is told it will be disconnected.
    void write(const wchar_t* hook, ArrangementArea* area)
    {
        m_log.push_back(name() + hook + area->name() + (m_arrangementArea == area ? L"" : L"!"));
    }

    Log& m_log;
    QWidget* m_widget;
};

class ArrangementAreaTest : public test::SandboxTest {};

// The area's override is protected in its class; Qt's layouts call it through QWidget, and so does this.
QSize sizeHintOf(const QWidget* widget)
{
    // Access is checked against the static type, QWidget, where sizeHint() is public, while the
    // virtual call still reaches the area's override.
    return widget->sizeHint();
}

TEST_F(ArrangementAreaTest, ContentsAreFoundByNameWhileTheyLiveTheFirstRegisteredFirst)
{
    ArrangementAreaContentManager* manager = ArrangementAreaContentManager::get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ArrangementAreaContentManager::get(), manager);
    // The manager is shared, so contents made elsewhere may already be registered. The checks
    // below compare with this snapshot instead of assuming an empty list.
    const std::vector<ArrangementAreaContent*> before = manager->contents();

    Log log;
    auto house = std::make_unique<RecordingContent>(L"视野屋", log);
    RecordingContent navigator(L"导航", log);
    ArrangementArea area(L"右上");
    // The original is put into an area before it is copied, so that the copy's null link shows
    // that the link is not copied along.
    area.setContent(house.get());
    auto copy = std::make_unique<RecordingContent>(*house);
    EXPECT_EQ(copy->name(), L"视野屋");
    EXPECT_EQ(copy->m_arrangementArea, nullptr) << "a copy is held by no area";
    EXPECT_EQ(area.content(), house.get());

    // Construction alone registers a content, copy construction included, and the list keeps the
    // order of construction: house, navigator, copy.
    std::vector<ArrangementAreaContent*> expected = before;
    expected.insert(expected.end(), {house.get(), &navigator, copy.get()});
    EXPECT_EQ(manager->contents(), expected);
    EXPECT_EQ(manager->contentBy(L"视野屋"), copy.get()) << "a later registration shadows an earlier one";
    EXPECT_EQ(manager->contentBy(L"导航"), &navigator);
    EXPECT_EQ(manager->contentBy(L"没有"), nullptr);

    // The copy goes first: the original answers for the name again; then none does.
    copy.reset();
    EXPECT_EQ(manager->contentBy(L"视野屋"), house.get());
    house.reset();
    // Destroying a content also empties the area that holds it, without a call to setContent.
    EXPECT_EQ(area.content(), nullptr);
    EXPECT_EQ(manager->contentBy(L"视野屋"), nullptr);
    // One more than before: of the three contents made here only the navigator is still alive.
    EXPECT_EQ(manager->contents().size(), before.size() + 1);

    // The live content registered last answers, whether original or copy.
    auto first = std::make_unique<RecordingContent>(L"视野屋", log);
    auto second = std::make_unique<RecordingContent>(*first);
    // Now the original goes before its copy. The copy's registration does not depend on it: with
    // second and third left, third answers, and once third is gone second does.
    first.reset();
    auto third = std::make_unique<RecordingContent>(L"视野屋", log);
    EXPECT_EQ(manager->contentBy(L"视野屋"), third.get());
    third.reset();
    EXPECT_EQ(manager->contentBy(L"视野屋"), second.get());
}

TEST_F(ArrangementAreaTest, AContentIsOfItsOwnInternedTypeAndAsksForNothingByDefault)
{
    const char* type = ArrangementAreaContent::ClassType();
    ASSERT_NE(type, nullptr);
    // Both calls give the same address for this text, so two types can be compared as pointers,
    // without comparing characters.
    EXPECT_EQ(type, olta::UniqueString::Find("kest::ArrangementAreaContent")->GetContent());
    ArrangementAreaContent plain(L"空白");
    EXPECT_EQ(plain.ObjectKind(), type);
    EXPECT_EQ(plain.QueryObject(type), &plain);
    // The string holds its own copy of the characters: equal text at another address, which must
    // not be taken for the type.
    const std::string sameText = "kest::ArrangementAreaContent";
    EXPECT_EQ(plain.QueryObject(sameText.c_str()), nullptr) << "the identity is the interned address";
    EXPECT_EQ(plain.QueryObject(INotificationCenterEventHandler::ClassType()), nullptr);
    EXPECT_EQ(plain.QueryObject(nullptr), nullptr);

    QEvent event(QEvent::User);
    QMimeData data;
    EXPECT_EQ(plain.qtWidget(), nullptr);
    EXPECT_TRUE(plain.onIsBlank());
    EXPECT_FALSE(plain.onEvent(&event));
    EXPECT_FALSE(plain.onDoesAcceptDrop(&data));
    EXPECT_FALSE(plain.onDrop(&data));
    EXPECT_FALSE(plain.onReplayJournal(L"记录"));
    EXPECT_FALSE(plain.clone());

    Log log;
    QWidget widget;
    // RecordingContent overrides qtWidget() but not onIsBlank(), so the base class's answer must
    // follow from what the virtual qtWidget() returns.
    RecordingContent withWidget(L"有界面", log, &widget);
    EXPECT_FALSE(withWidget.onIsBlank()) << "a content with a widget is not blank";
}

TEST_F(ArrangementAreaTest, SetContentLinksAndCallsTheHooksAroundTheLinkAndHandsTheWidgetOver)
{
    Log log;
    auto widget = std::make_unique<QWidget>();
    RecordingContent x(L"x", log);
    RecordingContent y(L"y", log, widget.get());
    // The host owns both areas and is declared last, so it is destroyed first. Its areas can then
    // still tell and unlink the contents they hold, and the log is there to be written to.
    QWidget host;
    auto* a = new ArrangementArea(L"A", &host);
    auto* b = new ArrangementArea(L"B", &host);

    // One call to setContent and the state expected after it. The state carries over from row to
    // row, so moving or removing a row changes what the later ones must expect.
    struct Step {
        const char* what;
        std::function<void()> act;
        Log hooks;
        ArrangementAreaContent* inA;
        ArrangementAreaContent* inB;
        QWidget* widgetParent;  // where y's widget is
    };
    // A content has one area at a time, and an area one content. When B takes x from A while
    // holding y, x first leaves A, then y leaves B, and only then does x join B, which leaves A
    // empty and y's widget without a parent. Setting what is already set calls no hook.
    const Step steps[] = {
        {"A takes x", [&] { a->setContent(&x); }, {L"x>A"}, &x, nullptr, nullptr},
        {"A takes x again", [&] { a->setContent(&x); }, {}, &x, nullptr, nullptr},
        {"A takes y in place of x", [&] { a->setContent(&y); }, {L"x<A", L"y>A"}, &y, nullptr, a},
        {"B takes y from A", [&] { b->setContent(&y); }, {L"y<A", L"y>B"}, nullptr, &y, b},
        {"A takes x", [&] { a->setContent(&x); }, {L"x>A"}, &x, &y, b},
        {"B takes x from A in place of y", [&] { b->setContent(&x); }, {L"x<A", L"y<B", L"x>B"}, nullptr, &x,
         nullptr},
        {"A takes y", [&] { a->setContent(&y); }, {L"y>A"}, &y, &x, a},
        {"A is emptied", [&] { a->setContent(nullptr); }, {L"y<A"}, nullptr, &x, nullptr},
        {"A is emptied again", [&] { a->setContent(nullptr); }, {}, nullptr, &x, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Each step is compared with its own hooks only, so those of the steps before must go.
        log.clear();
        step.act();
        EXPECT_EQ(log, step.hooks);
        EXPECT_EQ(a->content(), step.inA);
        EXPECT_EQ(b->content(), step.inB);
        // The link is kept on both sides. The expected area is worked out from inA and inB, so a
        // content in neither must point at null.
        EXPECT_EQ(x.m_arrangementArea, step.inA == &x ? a : step.inB == &x ? b : nullptr);
        EXPECT_EQ(y.m_arrangementArea, step.inA == &y ? a : step.inB == &y ? b : nullptr);
        EXPECT_EQ(widget->parentWidget(), step.widgetParent);
        if (step.widgetParent) {
            // The host is never shown, so isVisible() would be false in any case. isHidden() tells
            // whether the widget itself was hidden, whatever its ancestors are.
            EXPECT_FALSE(widget->isHidden());
        } else {
            EXPECT_TRUE(widget->isHidden()) << "given back hidden";
        }
    }
}

TEST_F(ArrangementAreaTest, DestructionEmptiesTheAreaWhicheverGoesFirst)
{
    Log log;
    auto widget = std::make_unique<QWidget>();
    QWidget host;

    // The content goes while an area holds it: the area is empty, its widget is given back.
    ArrangementArea* area = new ArrangementArea(L"A", &host);
    auto content = std::make_unique<RecordingContent>(L"x", log, widget.get());
    area->setContent(content.get());
    ASSERT_EQ(widget->parentWidget(), area);
    // When the base destructor runs, the overrides of RecordingContent no longer apply and
    // qtWidget() gives the base's null. The area must therefore be able to give the widget back
    // without asking the content for it.
    content.reset();
    EXPECT_EQ(area->content(), nullptr);
    EXPECT_EQ(widget->parentWidget(), nullptr);
    EXPECT_TRUE(widget->isHidden());
    // Whatever is still queued for the area runs here, when the content is already gone.
    area->update();
    QCoreApplication::processEvents();

    // The area goes while it holds a content: the content is told, unlinked and gets its widget back.
    RecordingContent survivor(L"y", log, widget.get());
    area->setContent(&survivor);
    ASSERT_EQ(widget->parentWidget(), area);
    log.clear();
    // The hook reads the area's name and compares the link, so it must be called while the area is
    // still whole enough to answer. The expected "y<A" without "!" shows both.
    delete area;
    EXPECT_EQ(log, Log{L"y<A"});
    EXPECT_EQ(survivor.m_arrangementArea, nullptr);
    // Qt deletes a widget's children with it. Were the widget still a child of the area, it would
    // be deleted there and a second time by its unique_ptr.
    EXPECT_EQ(widget->parentWidget(), nullptr) << "the widget is the content's, not the area's";
    EXPECT_TRUE(widget->isHidden());

    // And the area's parent taking it along does the same.
    area = new ArrangementArea(L"B", &host);
    area->setContent(&survivor);
    auto parent = std::make_unique<QWidget>();
    area->setParent(parent.get());
    // The parent deletes the area as its child, so the area pointer dangles from here on and only
    // the content and the widget are looked at.
    parent.reset();
    EXPECT_EQ(survivor.m_arrangementArea, nullptr);
    EXPECT_EQ(widget->parentWidget(), nullptr);
}

TEST_F(ArrangementAreaTest, AFloatingAreaKeepsItsOwnerUntilTheOwnerGoes)
{
    ArrangementArea floating(L"浮动");
    EXPECT_FALSE(floating.isFloating());
    EXPECT_EQ(floating.floatingOwner(), nullptr);

    auto owner = std::make_unique<ArrangementArea>(L"主");
    floating.setFloating(true, owner.get());
    EXPECT_TRUE(floating.isFloating());
    EXPECT_EQ(floating.floatingOwner(), owner.get());
    owner.reset();
    // Losing the owner does not end the floating state; the two are read separately.
    EXPECT_TRUE(floating.isFloating());
    EXPECT_EQ(floating.floatingOwner(), nullptr) << "a closed owner reads as none";

    ArrangementArea other(L"另一个");
    floating.setFloating(true, nullptr);
    EXPECT_TRUE(floating.isFloating());
    // An owner passed along with false is dropped, not kept for a later time.
    floating.setFloating(false, &other);
    EXPECT_FALSE(floating.isFloating());
    EXPECT_EQ(floating.floatingOwner(), nullptr) << "only a floating area has an owner";
}

TEST_F(ArrangementAreaTest, SubmitAppliesTheRequestedVisibilityAndRelayoutsAtOnceOnlyWhenAsked)
{
    QWidget window;
    window.resize(300, 400);
    auto* layout = new QVBoxLayout(&window);
    // Without margins and spacing the neighbour's top equals the height the layout gives the area,
    // and is 0 once the hidden area takes no room. That makes it the measure of whether the layout
    // has run.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* area = new ArrangementArea(L"视野屋");
    auto* neighbour = new QWidget;
    layout->addWidget(area);
    layout->addWidget(neighbour);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->m_visibility);
    EXPECT_TRUE(area->m_requestedVisibility);
    EXPECT_EQ(area->submitCount(), 0);
    ASSERT_TRUE(area->isVisible());
    const int besideArea = neighbour->geometry().top();
    ASSERT_GT(besideArea, 0);

    area->m_requestedVisibility = false;
    QCoreApplication::processEvents();
    EXPECT_TRUE(area->isVisible()) << "only submit applies the request";
    EXPECT_TRUE(area->m_visibility);

    struct Case {
        bool requested;
        bool relayout;
        int neighbourTopAtOnce;  // before any event is processed
        int neighbourTopLater;
    };
    // The cases run on the state the one before left. Hiding with relayout moves the neighbour to
    // 0 at once; hiding without it leaves the neighbour at besideArea until events are processed.
    // The fifth case hides an area already hidden, so nothing moves.
    const Case cases[] = {
        {false, true, 0, 0},
        {true, false, besideArea, besideArea},  // Qt lays a shown widget's parent out at once
        {true, true, besideArea, besideArea},
        {false, false, besideArea, 0},
        {false, false, 0, 0},
        {true, true, besideArea, besideArea},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "requested " << c.requested << ", relayout " << c.relayout);
        area->m_requestedVisibility = c.requested;
        area->submit(c.relayout);
        // Each submit counts, even one that changes no visibility, such as the third and the
        // fifth.
        ++count;
        EXPECT_EQ(area->m_visibility, c.requested);
        EXPECT_EQ(area->isVisible(), c.requested);
        EXPECT_EQ(area->submitCount(), count);
        EXPECT_EQ(area->lastSubmitRelayout(), c.relayout);
        EXPECT_EQ(neighbour->geometry().top(), c.neighbourTopAtOnce);
        // Qt posts the layout request that follows a hide, so without a relayout in submit the
        // neighbour moves only here.
        QCoreApplication::processEvents();
        EXPECT_EQ(neighbour->geometry().top(), c.neighbourTopLater);
    }
}

TEST_F(ArrangementAreaTest, AnOverlayAreaKeepsToItsCornerOverThePartsOtherChildrenAndStacksAwayFromIt)
{
    struct Case {
        Qt::Corner corner;
        QPoint first;          // in a 400 x 300 parent
        QPoint firstResized;   // in a 640 x 480 parent
        QPoint secondResized;  // the area made an overlay of that corner next
    };
    // The areas are 120 x 120, 12 from the parent's edges and 8 apart. On the right, x is 400 -
    // 120 - 12 = 268, then 640 - 120 - 12 = 508. At the bottom, y is 300 - 120 - 12 = 168, then
    // 480 - 120 - 12 = 348. The second area lies below a top one, at 12 + 120 + 8 = 140, and above
    // a bottom one, at 348 - 8 - 120 = 220.
    const Case cases[] = {
        {Qt::TopLeftCorner, {12, 12}, {12, 12}, {12, 140}},
        {Qt::TopRightCorner, {268, 12}, {508, 12}, {508, 140}},
        {Qt::BottomLeftCorner, {12, 168}, {12, 348}, {12, 220}},
        {Qt::BottomRightCorner, {268, 168}, {508, 348}, {508, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.corner);
        // A child of a shown window: its resizes reach the areas at once.
        QWidget window;
        window.resize(700, 500);
        auto* parent = new QWidget(&window);
        parent->setGeometry(0, 0, 400, 300);
        auto* parentLayout = new QVBoxLayout(parent);
        parentLayout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QWidget;
        parentLayout->addWidget(view);
        window.show();

        ArrangementAreaContent house(L"视野屋");
        auto* first = new ArrangementArea(L"一", parent);
        first->setContent(&house);
        first->setOverlayCorner(c.corner);
        EXPECT_EQ(sizeHintOf(first), QSize(120, 120));
        EXPECT_EQ(first->geometry(), QRect(c.first, QSize(120, 120)));
        // childAt() gives the topmost visible child at a point, so this checks that the area lies
        // above the view, which fills the parent.
        EXPECT_EQ(parent->childAt(first->geometry().center()), first);

        // A child that came later lies on top until the parent's next resize.
        auto* later = new QWidget(parent);
        later->setGeometry(parent->rect());
        later->show();
        parent->resize(640, 480);
        EXPECT_EQ(first->geometry(), QRect(c.firstResized, QSize(120, 120)));
        EXPECT_EQ(parent->childAt(first->geometry().center()), first);
        EXPECT_EQ(view->geometry(), parent->rect()) << "the area stays outside the parent's layout";

        auto* second = new ArrangementArea(L"二", parent);
        // The second area holds no content and still gets the same size and a place in the stack.
        second->setOverlayCorner(c.corner);
        EXPECT_EQ(second->geometry(), QRect(c.secondResized, QSize(120, 120)));
        first->m_requestedVisibility = false;
        first->submit(false);
        // The second area moves into the first one's place during submit itself, although no
        // relayout is asked for and no event is processed. It moves back the same way below.
        EXPECT_EQ(second->geometry(), QRect(c.firstResized, QSize(120, 120))) << "a hidden area takes no room";
        first->m_requestedVisibility = true;
        first->submit(false);
        EXPECT_EQ(second->geometry(), QRect(c.secondResized, QSize(120, 120)));
    }
}

TEST_F(ArrangementAreaTest, AnAreaDrawsItsOwnFaceForAContentWithoutWidget)
{
    ArrangementArea empty(L"空");
    ArrangementArea faced(L"视野屋");
    ArrangementAreaContent house(L"视野屋");
    faced.setContent(&house);
    for (ArrangementArea* area : {&empty, &faced})
        area->resize(sizeHintOf(area));
    EXPECT_EQ(faced.size(), QSize(120, 120));
    // grab() renders a widget that was never shown, so the test needs no window.
    const QImage plain = empty.grab().toImage();
    const QImage face = faced.grab().toImage();
    EXPECT_NE(plain, face) << "the cube and the name are drawn";

    // A content with a widget is shown by its widget, sized by it.
    Log log;
    QWidget panel;
    panel.setMinimumSize(200, 60);
    RecordingContent withWidget(L"面板", log, &panel);
    faced.setContent(&withWidget);
    // The panel's minimum width of 200 exceeds the area's own 120, so the hint must come from the
    // widget.
    EXPECT_GE(sizeHintOf(&faced).width(), 200);
    EXPECT_EQ(panel.parentWidget(), &faced);
    // The panel and its content are destroyed before the area. Emptying the area first means
    // neither is still linked to it by then.
    faced.setContent(nullptr);
}

} // namespace
} // namespace kest
