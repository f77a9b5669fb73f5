// The fill-pattern board's popup: its own event loop, its place beside the reference button and the journal's
// hook as it shows.
#include "BoardTestSupport.h"
#include "Qt/QtKestFilledPatternBoard.h"

#include "PopupDriver.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/TreeBoards.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace kest {
namespace {

const char* const showEventName = "kest::QtKestFilledPatternBoard::showEvent";

class QtKestFilledPatternBoardTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        board = KestFilledPatternBoard::getInstance();
        test::resetBoard(*board);
        patterns = test::Patterns::named(4);
        board->setPatternDatas(patterns.list);
        board->setCurrentPattern(L"P0");
        board->setHeight(300);
        board->setMaximumColumn(3);
    }
    void TearDown() override
    {
        test::resetBoard(*board);
        referenceWidget.reset();
        referenceTree.reset();
        test::SandboxTest::TearDown();
    }

    QtKestFilledPatternBoard* popup() const { return static_cast<QtKestFilledPatternBoard*>(board->getQtImpl()); }

    // A push button (or a text) shown at (100, 120) as the board's reference.
    Item* showReference(bool button = true)
    {
        referenceTree = std::make_unique<Toolbar>(olta::UniqueString::Find("QtKestFilledPatternBoardTest", true));
        referenceTree->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>());
        Item* reference = button ? static_cast<Item*>(appendChildItem<PushButton>(referenceTree.get()))
                                 : static_cast<Item*>(appendChildItem<Text>(referenceTree.get()));
        if (button)
            static_cast<PushButton*>(reference)->assignInfo(Info(L"reference"));
        referenceWidget = std::make_unique<QtToolbar>(referenceTree.get(), Direction::Vertical);
        referenceWidget->move(100, 120);
        referenceWidget->show();
        board->setReference(reference);
        return reference;
    }

    KestFilledPatternBoard* board = nullptr;
    test::Patterns patterns;
    std::unique_ptr<Toolbar> referenceTree;
    std::unique_ptr<QtToolbar> referenceWidget;
};

TEST_F(QtKestFilledPatternBoardTest, TheWidgetIsAPopupShowingTheBoardsToolbar)
{
    board->build();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->objectName(), QStringLiteral("QtKestFilledPatternBoard"));
    EXPECT_EQ(popup()->windowType(), Qt::Popup);
    EXPECT_EQ(popup()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(popup()->parentWidget(), nullptr);
    EXPECT_NE(test::gridOf(popup()), nullptr);
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(QtKestFilledPatternBoardTest, ExecReturnsOnceTheWidgetClosesHoweverItCloses)
{
    struct Case {
        const char* what;
        std::function<void(QtKestFilledPatternBoard&)> end;
    };
    const Case cases[] = {
        {"closed", [](QtKestFilledPatternBoard& shown) { shown.close(); }},
        {"hidden without a close", [](QtKestFilledPatternBoard& shown) { shown.hide(); }},
        {"a click outside it",
         [](QtKestFilledPatternBoard& shown) {
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(-5, -5), shown.mapToGlobal(QPoint(-5, -5)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&shown, &press);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->build();
        bool running = false;
        test::PopupDriver driver([&](QWidget& shown) {
            running = popup()->isRunning();
            c.end(static_cast<QtKestFilledPatternBoard&>(shown));
        });
        board->exec();
        EXPECT_FALSE(driver.timedOut());
        EXPECT_TRUE(running);
        ASSERT_NE(popup(), nullptr);
        EXPECT_FALSE(popup()->isRunning());
        EXPECT_FALSE(popup()->isVisible());
    }
    // Closed, it stays and runs again.
    test::PopupDriver again([](QWidget& shown) { shown.close(); });
    board->exec();
    EXPECT_EQ(again.shown(), 1);
    EXPECT_FALSE(again.timedOut());
}

TEST_F(QtKestFilledPatternBoardTest, ClosingAWidgetThatDoesNotRunOnlyClosesIt)
{
    board->build();
    popup()->show();
    EXPECT_TRUE(popup()->close());
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_NE(popup(), nullptr);
}

TEST_F(QtKestFilledPatternBoardTest, ASecondExecWhileItRunsIsRefused)
{
    board->build();
    std::size_t mark = 0;
    std::vector<std::wstring> refused;
    test::PopupDriver driver([&](QWidget& shown) {
        mark = test::warningMark();
        popup()->exec();
        refused = test::warningsSince(mark);
        shown.close();
    });
    board->exec();
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(driver.shown(), 1);
    EXPECT_EQ(refused, std::vector<std::wstring>{L"the popup is already running"});
}

TEST_F(QtKestFilledPatternBoardTest, AClosureWhileItShowsDoesNotLeaveALoopRunning)
{
    board->build();
    // The journal takes the popup as it shows and closes it at once, before any loop could run.
    olta::sandbox::setPopupHookCondition(true);
    olta::sandbox::setPopupHook([this] { popup()->close(); });
    // Should the loop be left running, this ends it and the test fails.
    bool rescued = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        rescued = true;
        popup()->close();
    });
    rescue.start(3000);
    board->exec();
    EXPECT_FALSE(rescued);
    EXPECT_EQ(olta::sandbox::popupHookCalls(), 1);
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(QtKestFilledPatternBoardTest, APopupDeletedWhileItRunsEndsItsExec)
{
    board->build();
    test::PopupDriver driver([](QWidget& shown) { delete &shown; });
    board->exec();
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(board->getQtImpl(), nullptr);
}

TEST_F(QtKestFilledPatternBoardTest, ThePopupOpensBesideAButtonReferenceAtItsSizeAfterAdjusting)
{
    Item* reference = showReference();
    QWidget* button = sandbox::qtWidgetOf(reference);
    ASSERT_NE(button, nullptr);
    int previousHeight = 0;
    for (int height : {200, 500}) {
        SCOPED_TRACE(height);
        board->setHeight(height);
        board->build();
        const int placements = sandbox::placementCount();
        popup()->show();
        ASSERT_EQ(sandbox::placementCount(), placements + 1);
        const sandbox::Placement& placement = sandbox::lastPlacement();
        const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(placement.context.m_referenceLeft, topLeft.x());
        EXPECT_EQ(placement.context.m_referenceTop, topLeft.y());
        EXPECT_EQ(placement.context.m_referenceWidth, button->width());
        EXPECT_EQ(placement.context.m_referenceHeight, button->height());
        EXPECT_EQ(placement.context.m_direction, 4);
        EXPECT_EQ(placement.context.m_popupWidth, popup()->width());
        EXPECT_EQ(placement.context.m_popupHeight, popup()->height());
        EXPECT_EQ(popup()->pos(), QPoint(placement.x, placement.y));
        // More rows, a taller popup, placed by its new size.
        EXPECT_GT(placement.context.m_popupHeight, previousHeight);
        previousHeight = placement.context.m_popupHeight;
        popup()->close();
    }
}

TEST_F(QtKestFilledPatternBoardTest, WithoutAPlaceableReferenceThePopupIsNotPlacedAndTheJournalStillHooks)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::wstring> warnings;
    };
    const Case cases[] = {
        {"no reference", [] {}, {}},
        {"a text", [this] { showReference(false); }, {}},
        {"a button without a widget",
         [this] {
             showReference();
             referenceWidget.reset();
         },
         {L"reference qt widget is nullptr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        olta::sandbox::reset();
        kest::sandbox::reset();
        board->setReference(nullptr);
        c.arrange();
        board->build();
        olta::sandbox::setPopupHookCondition(true);
        const std::size_t mark = test::warningMark();
        popup()->show();
        EXPECT_EQ(test::warningsSince(mark), c.warnings);
        if (!c.warnings.empty()) {
            EXPECT_EQ(test::warningFunctionsSince(mark), std::vector<std::string>{showEventName});
        }
        EXPECT_EQ(sandbox::placementCount(), 0);
        EXPECT_EQ(olta::sandbox::popupHookCalls(), 1);
        popup()->close();
    }
}

TEST_F(QtKestFilledPatternBoardTest, TheJournalHooksOnlyWhenItWantsThePopupAndAFailingHookStaysInside)
{
    board->build();
    popup()->show();
    popup()->close();
    EXPECT_EQ(olta::sandbox::popupHookCalls(), 0);

    olta::sandbox::setPopupHookCondition(true);
    olta::sandbox::setPopupHook([] { throw std::runtime_error("replay lost"); });
    std::size_t mark = test::warningMark();
    popup()->show();
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"The journal's popup hook failed: replay lost"});
    popup()->close();

    olta::sandbox::setServiceAbsent(olta::sandbox::Service::JournalManager, true);
    mark = test::warningMark();
    popup()->show();
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"journal manager is nullptr"});
    EXPECT_TRUE(popup()->isVisible());
    popup()->close();
}

} // namespace
} // namespace kest
