// What a pallet's header shows of its own settings (its info's icon, where its caption sits), and a message
// board of ShowMessageBoard answered with any code.
#include <kest/MessageBoard.h>
#include <kest/Pallet.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using PalletHeaderTest = test::SandboxTest;

TEST_F(PalletHeaderTest, TheHeaderShowsItsInfosIconOnlyWhenAskedAndCentresTheCaptionWhenAsked)
{
    struct Case {
        const char* name;
        bool withInfo;
        std::wstring icon;
        bool showsIcon;
        bool centred;
        std::wstring shownIcon;
        std::wstring shownTooltip;
    };
    const Case cases[] = {
        {"icon asked for", true, L":images/Announcement/Info", true, false, L":images/Announcement/Info", L"提示"},
        {"icon not asked for", true, L":images/Announcement/Info", false, true, L"", L""},
        {"no info", false, L"", true, false, L"", L""},
        {"an info without an icon", true, L"", true, true, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pallet pallet(false);
        pallet.m_caption = L"图案";
        PalletHeader& header = pallet.rHeader();
        if (c.withInfo)
            header.m_info = olta::OwnerPtr<Info>(new Info(L"", L"提示", c.icon));
        header.m_showsInfoIcon = c.showsIcon;
        header.m_isCaptionCentered = c.centred;
        pallet.show(false);
        const sandbox::PalletView view = sandbox::palletView(pallet);
        EXPECT_EQ(view.headerIcon, c.shownIcon);
        EXPECT_EQ(view.headerIconTooltip, c.shownTooltip);
        EXPECT_EQ(view.captionCentered, c.centred);
        EXPECT_EQ(view.caption, L"图案");
        pallet.hide(true);
    }
}

TEST_F(PalletHeaderTest, AShowTakesTheHeaderAsItIsThen)
{
    Pallet pallet(false);
    pallet.rHeader().m_info = olta::OwnerPtr<Info>(new Info(L"", L"", L":images/Announcement/Info"));
    pallet.rHeader().m_showsInfoIcon = true;
    pallet.show(false);
    EXPECT_EQ(sandbox::palletView(pallet).headerIcon, L":images/Announcement/Info");
    pallet.hide(false);
    pallet.rHeader().m_info = olta::OwnerPtr<Info>();
    pallet.show(false);
    EXPECT_EQ(sandbox::palletView(pallet).headerIcon, L"") << "the info replaced by none";
    pallet.hide(true);
}

TEST_F(PalletHeaderTest, AnAnsweredBoardMakesShowMessageBoardAnswerThatCode)
{
    for (const int code : {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 42}) {
        SCOPED_TRACE(code);
        bool answered = false;
        sandbox::setMessageBoardDriver([&](MessageBoard& board) { answered = sandbox::answerMessageBoard(board, code); });
        EXPECT_EQ(ShowMessageBoard(L"这是个MessageBoard", L"测试", true, 1), code);
        EXPECT_TRUE(answered);
    }
    // Without an answer the board's own buttons count again.
    sandbox::setMessageBoardDriver([](MessageBoard& board) { sandbox::pressMessageBoardButton(board, 1); });
    EXPECT_EQ(ShowMessageBoard(L"这是个MessageBoard", L"测试", true, 1), eIDCANCEL);
}

TEST_F(PalletHeaderTest, OnlyABoardOfShowMessageBoardCanBeAnsweredSo)
{
    bool answered = true;
    sandbox::setMessageBoardDriver([&](MessageBoard& board) {
        answered = sandbox::answerMessageBoard(board, 6);
        sandbox::pressMessageBoardButton(board, 0);
    });
    MessageBoard board(L"标题", L"正文", {L"确定", L"取消"}, 0);
    EXPECT_EQ(board.popup(300, 120, 0), 0);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(sandbox::answerMessageBoard(board, 6)) << "not showing";
}

} // namespace
} // namespace kest
