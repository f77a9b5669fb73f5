// The framework's pallets: the footer and header protocol through the real buttons, the one modal driver, the
// content widget's ownership, and what a pallet shows.
#include <kest/BaseUtil.h>
#include <kest/Color.h>
#include <kest/MessageBoard.h>
#include <kest/NameValuePairs.h>
#include <kest/Pallet.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::PalletEnd;

// Keeps what the pallet told it; each answer is a step of the test's script.
class Handler : public IPalletEventHandler {
public:
    // True lets the pallet close and false keeps it open for another click. The entry is logged
    // before onFooter runs, so a script that throws or destroys the pallet still leaves its trace
    // in the log.
    bool onFooterButtonClicked(Pallet* pallet) override
    {
        // The index is read from the pallet at the moment of the call, so "footer 0" also shows
        // that m_clickedIndex was set before the handler was asked.
        log.push_back(L"footer " + std::to_wstring(pallet->rFooter().m_clickedIndex));
        if (onFooter)
            return onFooter(*pallet);
        // With no script the click is accepted, so tests that leave onFooter empty close the
        // pallet at the first footer click.
        return true;
    }
    // There is no answer to give here: the pallet stays open unless onHeader hides it itself.
    void onHeaderButtonClicked(Pallet* pallet) override
    {
        log.push_back(L"header " + std::to_wstring(pallet->rHeader().m_clickedIndex));
        if (onHeader)
            onHeader(*pallet);
    }
    // The number is the pallet's own key code, not Qt's: the key test below expects 0 for Escape
    // and 1 for both Return and Enter.
    void onKeyEvent(Pallet*, int key) override { log.push_back(L"key " + std::to_wstring(key)); }

    // Entries pile up in call order across shows, so a test that shows the pallet again clears the
    // log first where it compares the whole of it.
    std::vector<std::wstring> log;
    std::function<bool(Pallet&)> onFooter;
    std::function<void(Pallet&)> onHeader;
};

// The fixture holds one pallet with a header button and two footer buttons, wired to a scripted
// handler. A test sets the script, runs the pallet with runModal() or show(), and then compares
// the handler's log with the sandbox's records.
class PalletTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        // The argument is the stay-on-top choice, which the test of the shown members reads back
        // from a pallet built with true.
        pallet = std::make_unique<Pallet>(false);
        pallet->m_caption = L"提交";
        pallet->rHeader().addButton(Info(L"关闭", L"关闭", L":/images/Close"));
        // Tests press these by position: 0 is 提交 and 1 is 取消.
        pallet->rFooter().m_captions = {L"提交", L"取消"};
        pallet->setEventHander(&handler);
    }
    void TearDown() override
    {
        // The pallet goes first, so its window and owned content are gone before the base fixture
        // tears down. Tests that have already reset the pointer rely on a second reset doing
        // nothing.
        pallet.reset();
        test::SandboxTest::TearDown();
    }

    // Shows the pallet modally with the driver answering it; answers how it ended.
    PalletEnd runModal(std::function<void(Pallet&)> driver)
    {
        // The driver must be in place before show(true), which returns once the modal show has
        // ended. That is why drivers may capture a test's locals by reference and the test may
        // read them straight afterwards.
        sandbox::setPalletDriver(std::move(driver));
        pallet->show(true);
        const auto& shows = sandbox::palletShows().records();
        // The last record belongs to this show only while no second pallet opens inside it,
        // because records stand in order of opening. Open is the answer when nothing was recorded.
        return shows.empty() ? PalletEnd::Open : shows.back().end;
    }

    // Declared before the pallet and so destroyed after it: the pallet is given a plain pointer to
    // this handler.
    Handler handler;
    std::unique_ptr<Pallet> pallet;
};

TEST_F(PalletTest, AFooterClickSetsTheIndexAsksTheHandlerAndClosesOnlyOnTrue)
{
    // One entry per click in both lists, so they must be equally long. For "refused, then
    // accepted" the first click gets false and leaves the pallet visible (true), and the second
    // gets true and closes it (false).
    struct Case {
        const char* what;
        std::vector<bool> answers;  // the handler's, click after click of the first button
        std::vector<bool> openAfter;
    };
    const Case cases[] = {
        {"accepted", {true}, {false}},
        {"refused, then accepted", {false, true}, {true, false}},
        {"refused twice", {false, false, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler.log.clear();
        std::size_t click = 0;
        // The counter moves on with each question, so the second click of a case receives
        // answers[1]. It restarts at 0 for each case because it is declared inside the loop.
        handler.onFooter = [&](Pallet&) { return c.answers[click++]; };
        std::vector<bool> openAfter;
        const PalletEnd end = runModal([&](Pallet& shown) {
            EXPECT_TRUE(shown.isShowingModally());
            for (std::size_t i = 0; i < c.answers.size(); ++i) {
                // The accepting answer stands last in each case, so each press finds the pallet
                // still showing and must return true.
                EXPECT_TRUE(sandbox::pressPalletFooterButton(shown, 0));
                openAfter.push_back(shown.isVisible());
            }
        });
        EXPECT_EQ(openAfter, c.openAfter);
        EXPECT_EQ(end, PalletEnd::Closed);
        // This builds as many copies of "footer 0" as there were clicks, three for "refused
        // twice", which proves the handler was asked exactly once per click.
        EXPECT_EQ(handler.log, std::vector<std::wstring>(c.answers.size(), L"footer 0"));
        EXPECT_EQ(sandbox::palletShows().records().back().footerIndex, 0);
        EXPECT_FALSE(pallet->isShowingModally());
    }
}

TEST_F(PalletTest, EachFooterButtonGivesItsOwnIndexAndWithoutAHandlerCloses)
{
    // Going from 1 down to 0 makes sure the second round would notice an index left over from the
    // first.
    for (int index : {1, 0}) {
        handler.log.clear();
        EXPECT_EQ(runModal([&](Pallet& shown) { sandbox::pressPalletFooterButton(shown, index); }), PalletEnd::Closed);
        EXPECT_EQ(pallet->rFooter().m_clickedIndex, index);
        EXPECT_EQ(handler.log, std::vector<std::wstring>{L"footer " + std::to_wstring(index)});
    }
    // With nobody to ask, the click alone decides, and the pallet closes as if the answer had been
    // true.
    pallet->setEventHander(nullptr);
    EXPECT_EQ(runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 1); }), PalletEnd::Closed);
    EXPECT_FALSE(sandbox::pressPalletFooterButton(*pallet, 0)) << "not shown any more";
}

TEST_F(PalletTest, AHeaderClickTellsTheHandlerWhichClosesThePalletIfItWants)
{
    // This hides the pallet from inside its own modal loop, and the show then ends as Closed, just
    // as after an accepted footer click.
    handler.onHeader = [](Pallet& shown) { shown.hide(false); };
    EXPECT_EQ(runModal([](Pallet& shown) { EXPECT_TRUE(sandbox::pressPalletHeaderButton(shown, 0)); }),
              PalletEnd::Closed);
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"header 0"});
    EXPECT_EQ(pallet->rHeader().m_clickedIndex, 0);
    EXPECT_NE(pallet->qtWidget(), nullptr) << "hide(false) keeps the window";

    // A handler that leaves it open: the driver returns with it open, and it is closed without an answer.
    handler.log.clear();
    // The Handler object is still attached and still logs; it just no longer hides the pallet.
    handler.onHeader = nullptr;
    // Visibility has to be sampled inside the driver, because the pallet is closed in either case
    // by the time runModal() returns.
    bool openAfterClick = false;
    EXPECT_EQ(runModal([&](Pallet& shown) {
                  sandbox::pressPalletHeaderButton(shown, 0);
                  openAfterClick = shown.isVisible();
              }),
              PalletEnd::DriverLeftOpen);
    EXPECT_TRUE(openAfterClick);
    EXPECT_FALSE(pallet->isVisible());
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"header 0"}) << "closing it asked nobody";

    // Without a handler a header button closes the pallet.
    pallet->setEventHander(nullptr);
    EXPECT_EQ(runModal([](Pallet& shown) { sandbox::pressPalletHeaderButton(shown, 0); }), PalletEnd::Closed);
}

TEST_F(PalletTest, AnExternalCloseOrEscapeWithoutAHandlerAsksNobody)
{
    // A close from outside is recorded as External rather than Closed, and the empty log shows
    // that the handler had no say in it.
    EXPECT_EQ(runModal([](Pallet& shown) { EXPECT_TRUE(sandbox::closePallet(shown)); }), PalletEnd::External);
    EXPECT_TRUE(handler.log.empty());

    // With a handler the two keys go to it, and nothing else happens.
    EXPECT_EQ(runModal([](Pallet& shown) {
                  sandbox::pressPalletKey(shown, Qt::Key_Escape);
                  sandbox::pressPalletKey(shown, Qt::Key_Return);
                  sandbox::pressPalletKey(shown, Qt::Key_Enter);
                  EXPECT_TRUE(shown.isVisible()) << "no default button takes Return";
                  // The keys left the pallet open, so the driver closes it itself; otherwise the
                  // show would end as DriverLeftOpen.
                  sandbox::closePallet(shown);
              }),
              PalletEnd::External);
    EXPECT_EQ(handler.log, (std::vector<std::wstring>{L"key 0", L"key 1", L"key 1"}));

    pallet->setEventHander(nullptr);
    // Escape closes the pallet here because no handler takes the key, and it counts as an external
    // close, not as a button's.
    EXPECT_EQ(runModal([](Pallet& shown) { sandbox::pressPalletKey(shown, Qt::Key_Escape); }), PalletEnd::External);
}

TEST_F(PalletTest, WithoutADriverNobodyCanAnswerSoItClosesAtOnceWithAWarning)
{
    // The mark remembers how many warnings there are so far, so the comparisons below see just
    // those this show adds.
    const std::size_t mark = test::warningMark();
    // No driver was set, so runModal() is not used here: it would install one.
    pallet->show(true);
    EXPECT_EQ(test::warningsSince(mark),
              std::vector<std::wstring>{L"No one can answer the pallet \"提交\": it closed at once"});
    EXPECT_EQ(test::warningFunctionsSince(mark), std::vector<std::string>{"kest::Pallet::show"});
    EXPECT_TRUE(handler.log.empty());
    EXPECT_FALSE(pallet->isVisible());
    ASSERT_EQ(sandbox::palletShows().records().size(), 1u);
    EXPECT_EQ(sandbox::palletShows().records()[0].end, PalletEnd::Unattended);
    EXPECT_FALSE(sandbox::palletShows().records()[0].driven);
}

TEST_F(PalletTest, AFailingHandlerKeepsThePalletOpenAndLeavesAWarning)
{
    // The return type is spelled out because a body that only throws would deduce void, which does
    // not fit a std::function returning bool.
    handler.onFooter = [](Pallet&) -> bool { throw std::runtime_error("broken"); };
    const std::size_t mark = test::warningMark();
    bool open = false;
    runModal([&](Pallet& shown) {
        sandbox::pressPalletFooterButton(shown, 0);
        open = shown.isVisible();
        // Taking the handler away lets the next click close the pallet without asking. With it
        // still attached the second click would throw again and leave a second warning.
        shown.setEventHander(nullptr);
        sandbox::pressPalletFooterButton(shown, 0);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"The pallet's handler failed: broken"});
}

TEST_F(PalletTest, ModalWindowsOpenedFromInsideOneComeToTheDriverOneLevelDeeper)
{
    // This pallet gets no handler, so the driver's single footer click is enough to close it.
    Pallet inner(false);
    inner.m_caption = L"内层";
    inner.rFooter().m_captions = {L"确定"};
    // This runs inside the outer pallet's footer click, while the outer loop is still active. The
    // inner pallet has closed before the board opens, so both of them come at depth 2 and neither
    // at 3.
    handler.onFooter = [&](Pallet&) {
        inner.show(true);
        // The driver presses the button at index 1, and ShowMessageBoard answers eIDCANCEL for it.
        EXPECT_EQ(ShowMessageBoard(L"正文", L"标题", true, 1), eIDCANCEL);
        return true;
    };
    std::vector<std::wstring> seen;
    // One driver serves the three windows and is re-entered: its call for the outer pallet is
    // still waiting in pressPalletFooterButton() when it is called for the inner pallet and then
    // for the board. It has to return void because ASSERT_NE leaves with a bare return.
    sandbox::setModalDriver([&](sandbox::ModalWindow& window) {
        ASSERT_NE(window.dialog, nullptr);
        EXPECT_EQ(sandbox::modalDepth(), window.depth);
        // Boards are dealt with first and return early, as the code below dereferences
        // window.pallet.
        if (window.messageBoard) {
            seen.push_back(L"board " + std::to_wstring(window.depth));
            sandbox::pressMessageBoardButton(*window.messageBoard, 1);
            return;
        }
        // The window is noted before its button is pressed, which puts the outer pallet first in
        // the list although it finishes last.
        seen.push_back(window.pallet->m_caption + L" " + std::to_wstring(window.depth));
        EXPECT_EQ(window.dialog, window.pallet->qtWidget());
        sandbox::pressPalletFooterButton(*window.pallet, 0);
    });
    pallet->show(true);
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"提交 1", L"内层 2", L"board 2"}));
    // The depth counts back down as windows close: 1, 2, 1, 2, 1 and finally 0.
    EXPECT_EQ(sandbox::modalDepth(), 0);
    const auto& shows = sandbox::palletShows().records();
    // The message board is no pallet and adds no record here; the two pallets stand in order of
    // opening, the outer one first.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].caption, L"提交");
    EXPECT_EQ(shows[0].depth, 1);
    EXPECT_EQ(shows[1].depth, 2);
    EXPECT_TRUE(shows[1].driven);
}

TEST_F(PalletTest, APalletDriverClosesMessageBoardsWithoutAnAnswer)
{
    handler.onFooter = [](Pallet&) {
        // A driver set through setPalletDriver() is handed a Pallet and cannot answer a board, so
        // the board closes with eIDCLOSE and its record keeps -1 instead of a button index.
        EXPECT_EQ(ShowMessageBoard(L"正文", L"标题", true, 1), eIDCLOSE);
        return true;
    };
    EXPECT_EQ(runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 0); }), PalletEnd::Closed);
    ASSERT_EQ(sandbox::messageBoards().size(), 1u);
    EXPECT_EQ(sandbox::messageBoards()[0].answer, -1);
}

TEST_F(PalletTest, APalletShowingModallyIsNotShownAgain)
{
    // The nested show(true) must return at once with a warning instead of starting a second loop.
    // The handler then accepts, and the first show ends normally.
    handler.onFooter = [](Pallet& shown) {
        shown.show(true);
        return true;
    };
    const std::size_t mark = test::warningMark();
    EXPECT_EQ(runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 0); }), PalletEnd::Closed);
    EXPECT_EQ(test::warningsSince(mark),
              std::vector<std::wstring>{L"The pallet \"提交\" is showing modally already"});
    // The refused call leaves no record of its own, so the one entry is the show that was already
    // running.
    EXPECT_EQ(sandbox::palletShows().records().size(), 1u);
}

TEST_F(PalletTest, AnOwnedContentGoesWithTheDisposedWindowAndAnotherOneIsGivenBack)
{
    struct Case {
        const char* what;
        // This is also the expected result: after hide(true) the content must be gone exactly when
        // the pallet owned it.
        bool owned;
    };
    for (const Case& c : {Case{"owned", true}, Case{"the caller's", false}}) {
        SCOPED_TRACE(c.what);
        // A QPointer turns null when its widget is destroyed, which lets the test see the deletion
        // without touching freed memory.
        QPointer<QWidget> content = new QLabel(QStringLiteral("内容"));
        pallet->setQtContent(content, c.owned);
        QWidget* shownContent = nullptr;
        runModal([&](Pallet& shown) {
            shownContent = sandbox::palletView(shown).content;
            sandbox::pressPalletFooterButton(shown, 1);
        });
        EXPECT_EQ(shownContent, content.data());
        // The footer click closed the window but did not dispose of it; hide(true) below does
        // that, so the content must still be alive at this point.
        ASSERT_FALSE(content.isNull()) << "the content lives until the window is disposed of";
        pallet->hide(true);
        EXPECT_EQ(pallet->qtWidget(), nullptr);
        EXPECT_EQ(content.isNull(), c.owned);
        EXPECT_EQ(pallet->m_qtContent, c.owned ? nullptr : content.data());
        if (!c.owned) {
            EXPECT_EQ(content->parentWidget(), nullptr) << "given back without a parent";
            // The widget is the test's again, so the test deletes it and clears the pallet's
            // member, leaving no pointer to the dead label behind.
            delete content.data();
            pallet->m_qtContent = nullptr;
        }
    }
}

TEST_F(PalletTest, ALaterContentReplacesAnOwnedOneWhichGoes)
{
    QPointer<QWidget> first = new QLabel(QStringLiteral("一"));
    // The two members are set by hand instead of through setQtContent(), so the pallet gets no
    // call that tells it of the change and must notice it at the next show.
    pallet->m_qtContent = first;
    pallet->m_ownsQtContent = true;
    runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 1); });
    QPointer<QWidget> second = new QLabel(QStringLiteral("二"));
    // The assignment leaves m_ownsQtContent true from before, so the second label is owned as
    // well. The final check, after the pallet is reset, depends on that.
    pallet->m_qtContent = second;  // written directly, as add-ins do
    QWidget* shownContent = nullptr;
    runModal([&](Pallet& shown) {
        shownContent = sandbox::palletView(shown).content;
        sandbox::pressPalletFooterButton(shown, 1);
    });
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(shownContent, second.data());
    pallet.reset();
    EXPECT_TRUE(second.isNull()) << "the pallet's destruction takes its owned content along";
}

TEST_F(PalletTest, AContentTheCallerDeletedIsNoContentAndOneNeverShownStillGoes)
{
    QPointer<QWidget> content = new QLabel(QStringLiteral("内容"));
    pallet->setQtContent(content, false);
    runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 1); });
    // The pallet is closed but keeps its window, and the content is deleted out of that window
    // behind the pallet's back.
    delete content.data();
    // The start value is anything but null, so a null afterwards proves that the driver ran and
    // found no content. The pointer is compared and not dereferenced.
    QWidget* shownContent = reinterpret_cast<QWidget*>(1);
    runModal([&](Pallet& shown) {
        shownContent = sandbox::palletView(shown).content;
        sandbox::pressPalletFooterButton(shown, 1);
    });
    EXPECT_EQ(shownContent, nullptr);
    EXPECT_EQ(pallet->m_qtContent, nullptr);

    // This label was never put into a window, so no Qt parent takes it along: the pallet's
    // destruction has to delete it.
    QPointer<QWidget> unshown = new QLabel(QStringLiteral("未显示"));
    pallet->setQtContent(unshown, true);
    pallet.reset();
    EXPECT_TRUE(unshown.isNull());
}

TEST_F(PalletTest, AModalShowFollowedByADisposingHideLeavesNoWidgetBehind)
{
    // The count is taken before the first show and compared after each round. One window left
    // behind per round would show up as one more, then two, then three.
    const std::size_t before = QApplication::topLevelWidgets().size();
    for (int round = 0; round < 3; ++round) {
        QPointer<QWidget> content = new QLabel(QStringLiteral("表单"));
        pallet->m_qtContent = content;
        pallet->m_ownsQtContent = true;
        runModal([](Pallet& shown) { sandbox::pressPalletFooterButton(shown, 0); });
        // No deferred deletions are flushed afterwards, so the window and its content must be gone
        // when hide(true) returns.
        pallet->hide(true);
        EXPECT_TRUE(content.isNull()) << round;
        EXPECT_EQ(QApplication::topLevelWidgets().size(), before) << round;
    }
    // A handler that disposes of the pallet while its loop runs: the window goes once the loop has ended.
    QPointer<QWidget> content = new QLabel(QStringLiteral("表单"));
    pallet->setQtContent(content, true);
    handler.onHeader = [](Pallet& shown) { shown.hide(true); };
    runModal([](Pallet& shown) { sandbox::pressPalletHeaderButton(shown, 0); });
    // The checks follow show() directly, so the disposal put off during the loop must be finished
    // by the time show() returns.
    EXPECT_TRUE(content.isNull());
    EXPECT_EQ(pallet->qtWidget(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

TEST_F(PalletTest, AHandlerMayDestroyThePalletWhileItsLoopRuns)
{
    QPointer<QWidget> content = new QLabel(QStringLiteral("内容"));
    pallet->setQtContent(content, true);
    // This destroys the pallet while its show(true) and its button's click are still on the stack,
    // so nothing after the reset may use the Pallet reference. Handler has written its log entry
    // before this runs.
    handler.onFooter = [this](Pallet&) {
        pallet.reset();
        return true;
    };
    QPointer<QDialog> window;
    sandbox::setPalletDriver([&](Pallet& shown) {
        // The window is kept in a QPointer because the pallet cannot be asked for it once the
        // handler has destroyed it.
        window = shown.qtWidget();
        sandbox::pressPalletFooterButton(shown, 0);
    });
    pallet->show(true);
    EXPECT_EQ(pallet, nullptr);
    EXPECT_EQ(sandbox::palletShows().records().back().end, PalletEnd::Destroyed);
    // A deferred deletion normally waits for an event loop to come round, and none is running
    // here, so the test delivers the pending ones by hand before it looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(content.isNull());
}

TEST_F(PalletTest, APalletShowsItsMembersInItsRealWidgets)
{
    pallet->m_width = 600;
    pallet->m_height = 420;
    pallet->setMinWidth(500);
    pallet->setMinHeight(300);
    // The first text is empty and the second is 帮助, and the view is expected to name the button
    // 帮助.
    pallet->rHeader().addButton(Info(L"", L"帮助", L""));
    // The view is a copy taken while the pallet is up, so it can be checked after the pallet has
    // closed.
    sandbox::PalletView view;
    runModal([&](Pallet& shown) {
        view = sandbox::palletView(shown);
        sandbox::pressPalletFooterButton(shown, 1);
    });
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.modal);
    EXPECT_TRUE(view.frameless) << "the framework draws its own header";
    EXPECT_FALSE(view.stayOnTop);
    EXPECT_EQ(view.windowTitle, L"提交");
    EXPECT_EQ(view.caption, L"提交");
    EXPECT_EQ(view.headerButtons, (std::vector<std::wstring>{L"关闭", L"帮助"}));
    EXPECT_EQ(view.footerButtons, (std::vector<std::wstring>{L"提交", L"取消"}));
    EXPECT_EQ(view.width, 600);
    EXPECT_EQ(view.height, 420);
    EXPECT_EQ(view.minimumWidth, 500);
    EXPECT_EQ(view.minimumHeight, 300);

    // The members are read again at every show; a size below the least is raised to it.
    pallet->rFooter().m_captions = {L"确定"};
    pallet->m_caption = L"保存工作单元";
    // The minimums of 500 and 300 set above still hold, so the requested 100 by 100 comes out as
    // 500 by 300.
    pallet->m_width = 100;
    pallet->m_height = 100;
    runModal([&](Pallet& shown) {
        view = sandbox::palletView(shown);
        sandbox::pressPalletFooterButton(shown, 0);
    });
    EXPECT_EQ(view.caption, L"保存工作单元");
    EXPECT_EQ(view.footerButtons, std::vector<std::wstring>{L"确定"});
    EXPECT_EQ(view.width, 500);
    EXPECT_EQ(view.height, 300);

    Pallet onTop(true);
    onTop.show(false);
    EXPECT_TRUE(sandbox::palletView(onTop).stayOnTop);
}

TEST_F(PalletTest, ItsBorderIsTheThemesBorderColourOnItsOutermostPixels)
{
    pallet->setWantBorder(true);
    pallet->m_width = 200;
    pallet->m_height = 100;
    // An empty header and no footer captions keep buttons out of the small picture, so they cannot
    // cover the sampled pixels.
    pallet->rHeader() = PalletHeader();
    pallet->rFooter().m_captions.clear();
    for (int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        sandbox::setCurrentTheme(theme);
        // The colour is looked up after the theme is switched, so the expected value belongs to
        // the theme of this round.
        const QColor border(QString::fromStdString(Color::fromCode(13).hex(true)));
        pallet->show(false);
        QDialog* window = pallet->qtWidget();
        ASSERT_NE(window, nullptr);
        // Pending layout and paint events are handled before the picture is taken.
        QApplication::processEvents();
        const QImage picture = window->grab().toImage();
        // The sampling below counts on this size: at 200 by 100 the last column is 199 and the
        // last row 99. A picture scaled for a denser screen would stop here instead of being
        // sampled in the wrong places.
        ASSERT_EQ(picture.size(), QSize(200, 100));
        for (const QPoint& at : {QPoint(0, 50), QPoint(199, 50), QPoint(100, 0), QPoint(100, 99), QPoint(0, 0)})
            EXPECT_EQ(picture.pixelColor(at), border) << at.x() << "," << at.y();
        // The centre must differ, or a window filled entirely with the border colour would pass
        // too.
        EXPECT_NE(picture.pixelColor(100, 50), border);
        // Disposing of the window makes the next theme start with a newly built one.
        pallet->hide(true);
    }
    pallet->setWantBorder(false);
    pallet->show(false);
    QApplication::processEvents();
    const QImage plain = pallet->qtWidget()->grab().toImage();
    // The theme is still 1 from the loop's last round, so code 13 gives the colour the border had
    // there.
    EXPECT_NE(plain.pixelColor(0, 50), QColor(QString::fromStdString(Color::fromCode(13).hex(true))));
}

TEST_F(PalletTest, ADraggableHeaderMovesThePalletAndLeavesItsOtherEventsAlone)
{
    pallet->rHeader().m_isDraggable = true;
    pallet->show(false);
    QDialog* window = pallet->qtWidget();
    ASSERT_NE(window, nullptr);
    auto* header = test::findChild<QWidget>(window, "kest.Pallet.header");
    ASSERT_NE(header, nullptr);
    // The header hears more than the mouse while it is built and shown (children, layout, paint).
    QApplication::processEvents();
    // The position is read after the pending events, so a late move on showing is not mistaken for
    // the drag.
    const QPoint start = window->pos();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The global point is worked out anew for each event, so it follows the header once the
        // window has moved.
        QMouseEvent event(type, at, header->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(header, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    // From (5, 5) to (25, 15) is 20 to the right and 10 down, the shift expected of the window.
    // The header has moved along by then, so the release at the same local point lies further on
    // globally and must not move the window again.
    send(QEvent::MouseMove, QPoint(25, 15), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(25, 15), Qt::NoButton);
    EXPECT_EQ(window->pos(), start + QPoint(20, 10));
    pallet->hide(true);
}

TEST_F(PalletTest, WithoutALoopItShowsAndHidesAndRecordsEveryCall)
{
    pallet->show(false);
    EXPECT_TRUE(pallet->isVisible());
    EXPECT_FALSE(pallet->isShowingModally());
    // The address is kept to show that hiding without disposal and showing again reuse the same
    // window.
    QDialog* window = pallet->qtWidget();
    pallet->hide(false);
    EXPECT_FALSE(pallet->isVisible());
    EXPECT_EQ(pallet->qtWidget(), window) << "kept for the next show";
    pallet->show(false);
    EXPECT_EQ(pallet->qtWidget(), window);
    EXPECT_TRUE(sandbox::pressPalletFooterButton(*pallet, 0));
    EXPECT_FALSE(pallet->isVisible());
    pallet->hide(true);
    EXPECT_EQ(pallet->qtWidget(), nullptr);

    const auto& calls = sandbox::palletCalls().records();
    // The four are show(false), hide(false), show(false) and hide(true). The close caused by the
    // footer click is not among them, because nobody called hide() for it.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].show);
    // The flag is the argument of the call: modal for a show, dispose for a hide.
    EXPECT_FALSE(calls[0].flag);
    EXPECT_FALSE(calls[1].show);
    EXPECT_FALSE(calls[1].flag);
    EXPECT_TRUE(calls[3].flag);
    const auto& shows = sandbox::palletShows().records();
    // The first show was ended by hide(false) and the second by the footer click; both count as
    // Closed, and the second also carries the button's index.
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0].end, PalletEnd::Closed);
    EXPECT_EQ(shows[1].end, PalletEnd::Closed);
    EXPECT_EQ(shows[1].footerIndex, 0);
}

// Rows that need 250 pixels at their width, as a form's wrapped descriptions do, though at the least they fit
// in much less.
class Rows : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {300, 250}; }
    QSize minimumSizeHint() const override { return {300, 50}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return 250; }
};

class TallContent : public QWidget {
public:
    TallContent() { (new QVBoxLayout(this))->addWidget(new Rows(this)); }
};

TEST_F(PalletTest, AContentTallerThanTheRoomGivenScrollsAboveTheFooter)
{
    const struct {
        const char* name;
        int height;          // the pallet's own height; 0: none given
        bool scrolls;
    } cases[] = {{"no height given", 0, false}, {"a height below the content's wish", 200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pallet tall(false);
        tall.m_caption = L"表单";
        tall.rFooter().m_captions = {L"确定"};
        tall.m_height = c.height;
        auto* content = new TallContent;
        tall.setQtContent(content, true);
        tall.show(false);
        QDialog* window = tall.qtWidget();
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        auto* footer = window->findChild<QWidget*>(QStringLiteral("kest.Pallet.footer"));
        auto* scroll = window->findChild<QAbstractScrollArea*>(QStringLiteral("kest.Pallet.scroll"));
        ASSERT_TRUE(footer && scroll);
        if (c.height > 0) {
            EXPECT_EQ(window->height(), c.height);
        }
        // What shows of the content ends above the footer, and the rest is reached with the scroll bar.
        const QRect shown = scroll->viewport()->rect().translated(scroll->viewport()->mapTo(window, QPoint()));
        EXPECT_LE(shown.bottom(), footer->geometry().top());
        EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_GE(content->height(), 250);
        tall.hide(true);
    }
}

TEST_F(PalletTest, OneStyleSheetServesEveryPalletOfATheme)
{
    // This one has no caption and no buttons, so equal sheets mean that the sheet depends on the
    // theme and not on what a pallet holds.
    Pallet other(false);
    sandbox::setCurrentTheme(1);
    pallet->show(false);
    other.show(false);
    const QString dark = pallet->qtWidget()->styleSheet();
    EXPECT_EQ(other.qtWidget()->styleSheet(), dark);
    // The code is resolved while theme 1 is current, so this is the colour that the dark sheet
    // must contain.
    EXPECT_TRUE(dark.contains(QString::fromStdString(Color::fromCode(5).hex(true))));
    sandbox::setCurrentTheme(0);
    // Showing the pallet again, without hiding it first, is enough to bring the new theme's sheet
    // into the window it already has.
    pallet->show(false);
    EXPECT_NE(pallet->qtWidget()->styleSheet(), dark);
}

TEST_F(PalletTest, ADriverFillsInAFormShownAsTheContentAndSubmitsIt)
{
    struct Case {
        const char* what;
        bool formGoesFirst;  // the form's items are destroyed before the pallet that shows them
    };
    for (const Case& c : {Case{"pallet first", false}, Case{"form first", true}}) {
        SCOPED_TRACE(c.what);
        auto form = std::make_unique<Toolbar>(olta::UniqueString::Find("PalletTest.form"));
        // The pointer belongs to the form's tree and is good until form.reset().
        Text* name = appendChildItem<NameValuePairs>(form.get())->addItem<Text>(Info(L"名称"));
        // The pallet owns the QtToolbar widget while the form still owns the items, so the two
        // sides can go in either order.
        pallet->setQtContent(new QtToolbar(form.get(), Direction::Vertical), true);
        std::wstring submitted;
        handler.onFooter = [&](Pallet&) {
            // The caption is read, not the text, so the test also covers that typing has updated
            // the item's caption before the handler is asked.
            submitted = name->m_info->caption();
            return true;
        };
        runModal([&](Pallet& shown) {
            // Typing goes through the item's real line edit, so it happens in the driver, while
            // the form is on show.
            EXPECT_TRUE(sandbox::typeText(name, L"办公楼"));
            sandbox::pressPalletFooterButton(shown, 0);
        });
        EXPECT_EQ(submitted, L"办公楼");
        if (c.formGoesFirst) {
            // The items go while their widget still sits in the pallet's window; the assignment
            // then destroys the old pallet together with that widget.
            form.reset();
            pallet = std::make_unique<Pallet>(false);
        } else {
            // The window and its owned widget go first, and the items live on for a moment without
            // one. The pallet itself stays, with its handler, for the next round.
            pallet->hide(true);
            form.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace kest
