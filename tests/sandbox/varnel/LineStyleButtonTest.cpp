// The line-style button: its board comes from its model (when set and at each drop-down), it shows its current
// entry, a picked row becomes current and is told to the handler, and its drop-down draws each row in the
// board's menu-item appearance. A model that is gone or fails leaves the board empty.
#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/CommonLineStyleButtonModel.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/Utility.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/LineStyleButtons.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::warningFunctionsSince;
using test::warningMark;
using test::warningsSince;

std::wstring pictureOf(QRgb colour)
{
    QPixmap picture(40, 24);
    picture.fill(QColor::fromRgba(colour));
    return Utility::convertPixmapToWString(picture);
}

// Fills a board with the entries it is given, as an add-in's model does.
class ScriptedModel : public CommonLineStyleButtonModel {
public:
    struct Entry {
        std::wstring caption;
        std::wstring image;
    };
    std::vector<Entry> entries;
    int paints = 0;
    bool valid = true;
    bool fails = false;

    bool isValid() const override { return valid; }

protected:
    void onPaintLineStyleItems(DropDownBoard* board) override
    {
        ++paints;
        for (const Entry& entry : entries) {
            olta::OwnerPtr<ButtonEx> button = ButtonEx::make(MenuItem::Type, board);
            button->assignInfo(Info(entry.caption), entry.image);
            board->addMenuItem(olta::OwnerPtr<Item>(std::move(button)));
            if (fails)
                throw std::runtime_error("no more line types");
        }
    }
};

class Picks : public IItemEventHandler {
public:
    using IItemEventHandler::onCurrentIndexChanged;
    void onCurrentIndexChanged(DropDownBoard* board, int index, Item* entry) override
    {
        picked.push_back({board, index, entry && entry->m_info ? entry->m_info->caption() : std::wstring()});
        if (then)
            then();
    }
    struct Pick {
        DropDownBoard* board;
        int index;
        std::wstring caption;
    };
    std::vector<Pick> picked;
    std::function<void()> then;
};

class LineStyleButtonTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        model.entries = {{L"细线", pictureOf(0xffff0000)}, {L"中线", pictureOf(0xff00ff00)}, {L"粗线", pictureOf(0xff0000ff)}};
        makeTree();
    }

    void TearDown() override
    {
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }

    void makeTree()
    {
        toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("LineStyleButtonTest", true));
        toolbar->setEventHandler(&picks);
        toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
        button = appendChildItem<CommonLineStyleButton>(toolbar.get());
    }

    void show()
    {
        widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Horizontal);
        widget->show();
    }

    std::vector<std::wstring> boardCaptions() const
    {
        std::vector<std::wstring> captions;
        const DropDownBoard* board = button->dropDownBoard();
        for (int i = 0; i < board->menuItemCount(); ++i)
            captions.push_back(board->menuItem(i)->m_info->caption());
        return captions;
    }

    static std::vector<QString> rowCaptions(const CommonLineStyleButton* shown)
    {
        std::vector<QString> captions;
        for (const sandbox::LineStyleRowView& row : sandbox::lineStyleRows(shown))
            captions.push_back(row.caption);
        return captions;
    }

    ScriptedModel model;
    Picks picks;
    std::unique_ptr<Toolbar> toolbar;
    CommonLineStyleButton* button = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(LineStyleButtonTest, SettingAModelFillsTheBoardAndTheButtonShowsItsCurrentEntry)
{
    EXPECT_TRUE(isItemOf(button, CommonLineStyleButton::Type));
    EXPECT_TRUE(isItemOf(button, ToolButton::Type));
    EXPECT_TRUE(isItemOf(button, ButtonEx::Type));
    button->setModel(&model);
    EXPECT_EQ(model.paints, 1);
    EXPECT_EQ(button->model(), &model);
    EXPECT_EQ(boardCaptions(), (std::vector<std::wstring>{L"细线", L"中线", L"粗线"}));
    EXPECT_EQ(button->currentIndex(), -1);
    ASSERT_TRUE(button->m_info);
    EXPECT_EQ(button->m_info->caption(), L"");

    show();
    button->setCurrentIndex(1);
    EXPECT_EQ(button->currentIndex(), 1);
    EXPECT_EQ(button->m_info->caption(), L"中线");
    EXPECT_EQ(button->image(), model.entries[1].image);
    auto* shown = qobject_cast<QToolButton*>(sandbox::qtWidgetOf(button));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("kest.CommonLineStyleButton"));
    EXPECT_EQ(shown->text(), QString::fromStdWString(L"中线"));
    EXPECT_EQ(shown->icon().pixmap(40, 24).toImage().pixel(20, 12), 0xff00ff00);
    button->setCurrentIndex(7);
    EXPECT_EQ(button->currentIndex(), -1);
    EXPECT_EQ(shown->text(), QString());
    EXPECT_TRUE(shown->icon().isNull());
}

TEST_F(LineStyleButtonTest, OpeningTheBoardFillsItAgainFromTheModelAndKeepsTheCurrentEntry)
{
    button->setModel(&model);
    button->setCurrentIndex(2);
    show();
    model.entries.push_back({L"虚线", pictureOf(0xff808080)});
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    EXPECT_EQ(model.paints, 2);
    QMenu* menu = sandbox::lineStyleBoardMenu(button);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->objectName(), QStringLiteral("kest.CommonLineStyleButton.board"));
    const std::vector<sandbox::LineStyleRowView> rows = sandbox::lineStyleRows(button);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rowCaptions(button), (std::vector<QString>{QStringLiteral("细线"), QStringLiteral("中线"),
                                                         QStringLiteral("粗线"), QStringLiteral("虚线")}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].current, i == 2);
        EXPECT_EQ(rows[i].picture, sandbox::imageOf(model.entries[i].image));
        EXPECT_EQ(rows[i].widget->objectName(), QStringLiteral("kest.CommonLineStyleButton.entry%1").arg(i));
    }
    EXPECT_EQ(button->m_info->caption(), L"粗线");
    menu->hide();
}

TEST_F(LineStyleButtonTest, PickingARowMakesItCurrentClosesTheBoardAndTellsTheHandler)
{
    button->setModel(&model);
    show();
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    ASSERT_TRUE(sandbox::clickLineStyleRow(button, 1));
    EXPECT_FALSE(sandbox::lineStyleBoardMenu(button)->isVisible());
    ASSERT_EQ(picks.picked.size(), 1u);
    EXPECT_EQ(picks.picked[0].board, button->dropDownBoard());
    EXPECT_EQ(picks.picked[0].index, 1);
    EXPECT_EQ(picks.picked[0].caption, L"中线");
    EXPECT_EQ(button->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<QToolButton*>(sandbox::qtWidgetOf(button))->text(), QString::fromStdWString(L"中线"));
    EXPECT_FALSE(sandbox::clickLineStyleRow(button, 0)) << "the board is closed";
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    EXPECT_FALSE(sandbox::clickLineStyleRow(button, 3));
    EXPECT_TRUE(sandbox::lineStyleRows(button)[1].current);
    sandbox::lineStyleBoardMenu(button)->hide();
}

TEST_F(LineStyleButtonTest, AHandlerMayDestroyTheButtonsTreeWhenARowIsPicked)
{
    button->setModel(&model);
    show();
    picks.then = [this] { toolbar.reset(); };
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    QMenu* menu = sandbox::lineStyleBoardMenu(button);
    const std::vector<sandbox::LineStyleRowView> rows = sandbox::lineStyleRows(button);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(sandbox::clickLineStyleRow(button, 0));
    EXPECT_EQ(toolbar, nullptr);
    ASSERT_EQ(picks.picked.size(), 1u);
    EXPECT_FALSE(menu->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LineStyleButtonTest, AModelThatIsGoneLeavesTheBoardEmpty)
{
    auto gone = std::make_unique<ScriptedModel>(model);
    button->setModel(gone.get());
    EXPECT_EQ(boardCaptions().size(), 3u);
    show();
    gone.reset();
    EXPECT_EQ(button->model(), nullptr);
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    EXPECT_TRUE(sandbox::lineStyleRows(button).empty());
    EXPECT_TRUE(boardCaptions().empty());
    sandbox::lineStyleBoardMenu(button)->hide();
    button->setModel(nullptr);
    EXPECT_TRUE(boardCaptions().empty());
}

TEST_F(LineStyleButtonTest, AModelThatFailsLeavesAnEmptyBoardAndAWarning)
{
    model.fails = true;
    show();
    const std::size_t mark = warningMark();
    button->setModel(&model);
    EXPECT_TRUE(boardCaptions().empty());
    ASSERT_TRUE(sandbox::openLineStyleBoard(button));
    EXPECT_TRUE(sandbox::lineStyleRows(button).empty());
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(2, L"the line-style model failed to fill the board: no more line types"));
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>(2, "kest::CommonLineStyleButton::refreshFromModel"));
    sandbox::lineStyleBoardMenu(button)->hide();

    model.fails = false;
    model.valid = false;
    button->refreshFromModel();
    EXPECT_EQ(model.paints, 2) << "a model that is not valid is not asked";
    EXPECT_TRUE(boardCaptions().empty());
}

struct RowLook {
    const char* name;
    bool menuItemAppearance;
};

TEST_F(LineStyleButtonTest, RowsDrawPictureAndCaptionInTheMenuItemAppearance)
{
    for (const RowLook look : {RowLook{"with the board's menu-item appearance", true},
                               RowLook{"with the theme's colours when there is none", false}}) {
        SCOPED_TRACE(look.name);
        widget.reset();
        sandbox::setAppearancePartAbsent(sandbox::AppearancePart::MenuItem, !look.menuItemAppearance);
        makeTree();
        ButtonAppearanceSetting* entry =
            toolbar->appearanceSetting()->dropDownBoardAppearanceSetting()->menuItemAppearanceSetting();
        ASSERT_EQ(entry != nullptr, look.menuItemAppearance);
        QColor background = QColor::fromRgb(Color::fromCode(10).red(), Color::fromCode(10).green(), Color::fromCode(10).blue());
        QColor current = QColor::fromRgb(Color::fromCode(19).red(), Color::fromCode(19).green(), Color::fromCode(19).blue());
        int left = 4;
        if (entry) {
            entry->setBackgroundColor(Color(10, 20, 30));
            entry->setSelectedColor(Color(200, 100, 50));
            entry->setPadding(Region(9, 2, 4, 2));
            entry->m_height = 32;
            background = QColor(10, 20, 30);
            current = QColor(200, 100, 50);
            left = 9;
        }
        // Rows draw themselves for any model; this one adds entries only where a menu-item appearance is.
        button->setModel(&model);
        button->setCurrentIndex(0);
        show();
        ASSERT_TRUE(sandbox::openLineStyleBoard(button));
        const std::vector<sandbox::LineStyleRowView> rows = sandbox::lineStyleRows(button);
        ASSERT_EQ(rows.size(), 3u);
        if (entry) {
            EXPECT_EQ(rows[1].widget->sizeHint().height(), 32);
        }
        const QImage first = rows[0].widget->grab().toImage();
        const QImage second = rows[1].widget->grab().toImage();
        EXPECT_EQ(QColor(first.pixel(first.width() - 2, 1)), current);
        EXPECT_EQ(QColor(second.pixel(second.width() - 2, 1)), background);
        // The picture lies after the left padding, its middle on the row's middle.
        const int middle = second.height() / 2;
        EXPECT_EQ(QColor(second.pixel(left - 1, middle)), background);
        EXPECT_EQ(second.pixel(left, middle), 0xff00ff00);
        EXPECT_EQ(second.pixel(left + 39, middle), 0xff00ff00);
        sandbox::lineStyleBoardMenu(button)->hide();
    }
}

} // namespace
} // namespace kest
