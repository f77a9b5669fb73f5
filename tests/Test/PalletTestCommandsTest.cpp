// The form-pallet, fill-pattern-board and message-board tests, each run end to end through the modal driver:
// what their window shows, and what they report of how it was left.
#include "Test/TestCase/FillPatternBoardShowCommand.h"
#include "Test/TestCase/MessageBoard/MessageBoardShowCommand.h"
#include "Test/TestCase/TestCase_FormPalletCommand.h"

#include "Component/KestFilledRegionBoard.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/MessageBoard.h>
#include <kest/NameValuePairs.h>
#include <kest/Pallet.h>
#include <kest/Text.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/BuiltInCategory.h>
#include <olta/sandbox/Control.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;

TEST(PalletTestCommandsIdTest, EachCommandBearsTheIdOfItsTool)
{
    EXPECT_EQ(kest_test::TestCase_FormPalletCommand().GetCommandId(), L"TestCase_FormPalletCommand");
    EXPECT_EQ(kest_test::FillPatternBoardShowCommand().GetCommandId(), L"TestCase_FillPatternShowCommand");
    EXPECT_EQ(kest_test::MessageBoardShowCommand().GetCommandId(), L"TestCase_MessageBoardShowCommand");
}

// ---- the form ---------------------------------------------------------------------------------------------------

// Keeps the lines written to Qt's debug output while it lives.
class DebugLines {
public:
    DebugLines() : m_previous(qInstallMessageHandler(&DebugLines::keep)) { s_lines = &m_lines; }
    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const std::vector<std::wstring>& lines() const { return m_lines; }

private:
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtDebugMsg && s_lines)
            s_lines->push_back(message.toStdWString());
    }
    static inline std::vector<std::wstring>* s_lines = nullptr;
    std::vector<std::wstring> m_lines;
    QtMessageHandler m_previous;
};

class PalletTestCommandsTest : public kest::test::SandboxTest {
protected:
    void TearDown() override
    {
        kest::sandbox::setModalDriver({});
        // The board is the process's: it must not keep patterns of a document that goes with this test.
        kest::KestFilledPatternBoard::getInstance()->setPatternDatas({});
        SandboxTest::TearDown();
    }
};

// The texts of the form's rows as shown: label, value and description, row by row.
std::vector<std::wstring> shownRows(const kest::Pallet& pallet)
{
    std::vector<std::wstring> rows;
    QWidget* content = kest::sandbox::palletView(pallet).content;
    if (!content)
        return rows;
    for (QLabel* label : content->findChildren<QLabel*>()) {
        if (!label->isHidden() && !label->text().isEmpty())
            rows.push_back(label->text().toStdWString());
    }
    return rows;
}

TEST_F(PalletTestCommandsTest, TheFormShowsTheWorkUnitsRowsAndPrintsWhatWasSubmittedByLabel)
{
    struct Case {
        const char* name;
        std::function<void(kest::Pallet&)> leave;
        std::vector<std::wstring> printed;
    };
    const Case cases[] = {
        {"submitted unchanged", [](kest::Pallet& p) { EXPECT_TRUE(kest::sandbox::pressPalletFooterButton(p, 0)); },
         {L"工作单元名称 未命名工作单元", L"所属团队 建筑团队", L"所属子项 1#", L"所属项目 新建项目"}},
        {"edited and submitted",
         [](kest::Pallet& p) {
             QWidget* content = kest::sandbox::palletView(p).content;
             auto edits = content ? content->findChildren<QLineEdit*>() : QList<QLineEdit*>();
             ASSERT_FALSE(edits.isEmpty());
             edits.first()->selectAll();
             edits.first()->insert(QStringLiteral("住宅一期"));
             EXPECT_TRUE(kest::sandbox::pressPalletFooterButton(p, 0));
         },
         {L"工作单元名称 住宅一期", L"所属团队 建筑团队", L"所属子项 1#", L"所属项目 新建项目"}},
        {"cancelled", [](kest::Pallet& p) { EXPECT_TRUE(kest::sandbox::pressPalletFooterButton(p, 1)); }, {}},
        {"closed in its header", [](kest::Pallet& p) { EXPECT_TRUE(kest::sandbox::pressPalletHeaderButton(p, 0)); }, {}},
        {"closed by the window manager", [](kest::Pallet& p) { EXPECT_TRUE(kest::sandbox::closePallet(p)); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kest::sandbox::PalletView view;
        std::vector<std::wstring> rows;
        bool driven = false;
        kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
            driven = true;
            view = kest::sandbox::palletView(pallet);
            rows = shownRows(pallet);
            c.leave(pallet);
        });
        DebugLines debug;
        kest_test::TestCase_FormPalletCommand command;
        EXPECT_EQ(command.ExecuteCommand(olta::CommandParameters()).get(), nullptr);
        EXPECT_TRUE(driven);
        EXPECT_EQ(debug.lines(), c.printed);
        EXPECT_EQ(view.caption, L"保存工作单元");
        EXPECT_EQ(view.height, 400);
        ASSERT_FALSE(view.footerButtons.empty());
        EXPECT_EQ(view.footerButtons.front(), L"确定");
        const std::vector<std::wstring> labels = {L"工作单元名称", L"所属项目", L"所属子项", L"所属团队"};
        std::size_t found = 0;
        for (const std::wstring& row : rows)
            found += found < labels.size() && row == labels[found] ? 1 : 0;
        EXPECT_EQ(found, labels.size()) << "the four labels, in the order they were added";
        EXPECT_NE(std::find(rows.begin(), rows.end(),
                            L"工作单元是承载用户独立设计工作的基本单位，每位用户可以负\n责一个或多个工作单元进行协同工作"),
                  rows.end());
    }
}

// ---- the board --------------------------------------------------------------------------------------------------

// An object of an element that is no fill pattern.
class OtherObject : public olta::IObject {
public:
    static const char* ClassType() { return "PalletTestCommandsTest::OtherObject"; }
    const char* ObjectKind() const override { return ClassType(); }
    void* QueryObject(const char* kind) const override
    {
        return kind == ClassType() ? const_cast<OtherObject*>(this) : nullptr;
    }
};

class FillPatternBoardShowTest : public PalletTestCommandsTest {
public:
    void SetUp() override
    {
        PalletTestCommandsTest::SetUp();
        document = olta::sandbox::createDocument(L"项目");
        plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    }
    void open() { ASSERT_NE(olta::sandbox::openUiDocument(document, plan), nullptr); }
    void addSound(const std::wstring& name) { sound.push_back(olta::sandbox::addHatchPattern(document, name)); }
    void adopt(std::unique_ptr<olta::IElement> element)
    {
        document->adoptElement(std::move(element), olta::BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN);
    }
    // Runs the command; answers whether its pallet was shown, and what it showed.
    bool run(kest::sandbox::PalletView* shown = nullptr, std::function<void(kest::Pallet&)> look = {})
    {
        bool driven = false;
        kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
            driven = true;
            if (shown)
                *shown = kest::sandbox::palletView(pallet);
            if (look)
                look(pallet);
            EXPECT_TRUE(kest::sandbox::pressPalletFooterButton(pallet, 0));
        });
        kest_test::FillPatternBoardShowCommand command;
        EXPECT_EQ(command.ExecuteCommand(olta::CommandParameters()).get(), nullptr);
        return driven;
    }
    kest::KestFilledPatternBoard* board() const { return kest::KestFilledPatternBoard::getInstance(); }

    olta::sandbox::Document* document = nullptr;
    olta::sandbox::ModelView* plan = nullptr;
    std::vector<const olta::IFillPatternData*> sound;
};

TEST_F(FillPatternBoardShowTest, TheBoardOfTheDocumentsPatternsShowsInADressedPallet)
{
    addSound(L"混凝土");
    addSound(L"石膏板");
    addSound(L"砖");
    open();
    kest::sandbox::PalletView view;
    QWidget* popupShown = nullptr;
    bool headerAsSet = false;
    ASSERT_TRUE(run(&view, [&](kest::Pallet& pallet) {
        popupShown = board()->getQtImpl();
        const kest::PalletHeader& header = pallet.rHeader();
        headerAsSet = !header.m_isDraggable && !header.m_hasSeparator && !header.m_isCaptionCentered &&
                      header.m_showsInfoIcon;
    }));
    EXPECT_EQ(view.headerIcon, L":images/Announcement/Info");
    EXPECT_EQ(view.headerIconTooltip, L"");
    EXPECT_EQ(view.headerButtons, std::vector<std::wstring>{L""}) << "the close button, without a tooltip";
    EXPECT_EQ(view.footerButtons, std::vector<std::wstring>{L"确定"});
    EXPECT_TRUE(headerAsSet);
    ASSERT_NE(popupShown, nullptr);
    EXPECT_EQ(view.content, popupShown) << "the board's popup is the pallet's content";

    // The pallet went with its content: the board holds no popup any more, and keeps the rest.
    EXPECT_EQ(board()->getQtImpl(), nullptr);
    EXPECT_EQ(board()->patternDatas(), sound);
    EXPECT_EQ(board()->getCurrentPattern(), L"石膏板");
    board()->exec();  // nothing to run: returns at once
    board()->build();
    EXPECT_NE(board()->getQtImpl(), nullptr) << "the next build makes a new popup";
    delete board()->getQtImpl();
}

TEST_F(FillPatternBoardShowTest, ADocumentWithoutPatternsShowsAnEmptyBoard)
{
    open();
    const std::size_t mark = warningMark();
    kest::sandbox::PalletView view;
    ASSERT_TRUE(run(&view));
    EXPECT_NE(view.content, nullptr);
    EXPECT_TRUE(board()->patternDatas().empty());
    EXPECT_EQ(board()->getCurrentPattern(), L"石膏板");
    const std::vector<std::wstring> warnings = warningsSince(mark);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), L"currFillPattern is invalid"), warnings.end())
        << "the board names no such pattern";
}

TEST_F(FillPatternBoardShowTest, OneUnsoundHatchPatternStopsTheTestBeforeAnythingShows)
{
    struct Case {
        const char* name;
        std::function<void(FillPatternBoardShowTest&)> add;
        std::wstring warning;
    };
    const Case cases[] = {
        {"a null entry", [](FillPatternBoardShowTest& t) { t.document->listNullEntry(olta::BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN); },
         L"pPattern为空"},
        {"an element that carries no object",
         [](FillPatternBoardShowTest& t) {
             t.adopt(std::make_unique<olta::sandbox::Element>(t.document, olta::sandbox::Document::newElementId()));
         },
         L"pHatchPatternEle为空"},
        {"a generic element without an object",
         [](FillPatternBoardShowTest& t) {
             t.adopt(std::make_unique<olta::sandbox::GenericElement>(t.document, olta::sandbox::Document::newElementId(),
                                                                    nullptr));
         },
         L"pHatchPatternObject为空"},
        {"an object that is no fill pattern",
         [](FillPatternBoardShowTest& t) {
             t.adopt(std::make_unique<olta::sandbox::GenericElement>(t.document, olta::sandbox::Document::newElementId(),
                                                                    std::make_unique<OtherObject>()));
         },
         L"pHatchPatternObject为空"},
        {"a fill pattern without data",
         [](FillPatternBoardShowTest& t) {
             t.adopt(std::make_unique<olta::sandbox::GenericElement>(
                 t.document, olta::sandbox::Document::newElementId(),
                 std::make_unique<olta::sandbox::FillPattern>(std::unique_ptr<olta::IFillPatternData>())));
         },
         L"pHatchPattern1为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A document of its own, made the current one.
        sound.clear();
        document = olta::sandbox::createDocument(L"项目");
        plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        addSound(L"石膏板");
        c.add(*this);
        addSound(L"砖");
        open();
        board()->setPatternDatas({});
        const std::size_t mark = warningMark();
        EXPECT_FALSE(run());
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{c.warning});
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>{"kest_test::FillPatternBoardShowCommand::ExecuteCommand"});
        EXPECT_TRUE(board()->patternDatas().empty()) << "the board was left as it was";
        EXPECT_TRUE(kest::sandbox::palletShows().records().empty());
    }
}

TEST_F(FillPatternBoardShowTest, WithoutACurrentDocumentNothingShows)
{
    addSound(L"石膏板");
    const std::size_t mark = warningMark();
    EXPECT_FALSE(run());
    const std::vector<std::wstring> warnings = warningsSince(mark);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), L"pDoc为空");
    EXPECT_EQ(warningFunctionsSince(mark).back(), "kest_test::FillPatternBoardShowCommand::ExecuteCommand");
    EXPECT_TRUE(kest::sandbox::palletShows().records().empty());
}

// ---- the message board ------------------------------------------------------------------------------------------

TEST_F(PalletTestCommandsTest, TheMessageBoardsResultIsNamedWhenItHasAName)
{
    struct Case {
        int code;
        std::vector<std::wstring> named;
    };
    const Case cases[] = {
        {-2, {L"eIDCLOSE"}}, {1, {L"eIDOK"}},     {2, {L"eIDCANCEL"}}, {3, {L"eIDABORT"}}, {4, {L"eIDRETRY"}},
        {5, {L"eIDIGNORE"}}, {6, {L"eIDYES"}},    {7, {L"eIDNO"}},     {0, {}},            {-1, {}},
        {8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        kest::sandbox::setMessageBoardDriver([&](kest::MessageBoard& board) {
            EXPECT_EQ(board.title(), L"测试");
            EXPECT_EQ(board.text(), L"这是个MessageBoard");
            EXPECT_EQ(board.buttons(), (std::vector<std::wstring>{L"确定", L"取消"}));
            EXPECT_TRUE(board.isCloseButtonVisible());
            EXPECT_TRUE(kest::sandbox::answerMessageBoard(board, c.code));
        });
        const std::size_t mark = warningMark();
        kest_test::MessageBoardShowCommand command;
        EXPECT_EQ(command.ExecuteCommand(olta::CommandParameters()).get(), nullptr);
        EXPECT_EQ(warningsSince(mark), c.named);
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>(c.named.size(), "kest_test::MessageBoardShowCommand::ExecuteCommand"));
    }
}

TEST_F(PalletTestCommandsTest, TheUserClosingTheMessageBoardIsNamedAsTheUserLeftIt)
{
    struct Case {
        const char* name;
        std::function<bool(kest::MessageBoard&)> leave;
        std::wstring named;
    };
    const Case cases[] = {
        {"close box", [](kest::MessageBoard& b) { return kest::sandbox::closeMessageBoard(b); }, L"eIDCLOSE"},
        {"OK", [](kest::MessageBoard& b) { return kest::sandbox::pressMessageBoardButton(b, 0); }, L"eIDOK"},
        {"Cancel", [](kest::MessageBoard& b) { return kest::sandbox::pressMessageBoardButton(b, 1); }, L"eIDCANCEL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kest::sandbox::setMessageBoardDriver([&](kest::MessageBoard& board) { EXPECT_TRUE(c.leave(board)); });
        const std::size_t mark = warningMark();
        kest_test::MessageBoardShowCommand().ExecuteCommand(olta::CommandParameters());
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{c.named});
    }
}

} // namespace
