// The Qt side of the item trees: one real widget per item, following the items both ways, and the link that
// goes when either side goes.
#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/ToolButton.h>
#include <kest/Toolbar.h>
#include <kest/Utility.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::findChild;
using test::wide;

// Keeps what the tree's items told it, with the item event current at each call.
class Recorder : public IItemEventHandler {
public:
    using IItemEventHandler::onClicked;
    using IItemEventHandler::onCurrentIndexChanged;
    using IItemEventHandler::onTextChanged;

    void onClicked(Item* item) override { note(L"clicked", item); }
    // Both the text and the caption are logged, so one entry shows whether the two were already in
    // step when the handler heard of the edit.
    void onTextChanged(Text* text) override { note(L"text " + text->text() + L" " + text->m_info->caption(), text); }
    // The entry may be null or lack an info, in which case the log shows "-" in place of a
    // caption.
    void onCurrentIndexChanged(DropDownBoard* board, int index, Item* entry) override
    {
        boards.push_back(board);
        note(L"index " + std::to_wstring(index) + L" " + (entry && entry->m_info ? entry->m_info->caption() : L"-"),
             entry);
    }

    std::vector<std::wstring> log;
    // This runs parallel to the log: senders[i] goes with log[i], and is null where no item event
    // was current.
    std::vector<Item*> senders;
    std::vector<DropDownBoard*> boards;
    std::function<void()> then;

private:
    // The sender comes from ItemEvent::current() and not from the item passed in, because the
    // current event is what the tests want to check.
    void note(const std::wstring& what, Item*)
    {
        log.push_back(what);
        ItemEvent* event = ItemEvent::current();
        senders.push_back(event ? event->sender() : nullptr);
        // The script runs last, after the call has been recorded, so it may throw or destroy the
        // tree. Nothing in this class touches an item after it returns.
        if (then)
            then();
    }
};

// Adds an entry to the button's board and returns a plain pointer to it; the board takes
// ownership, so the pointer is good only while the entry stays there.
MenuItem* addEntry(ToolButton* button, const std::wstring& caption)
{
    olta::OwnerPtr<ButtonEx> entry = ButtonEx::make(MenuItem::Type, button->dropDownBoard());
    entry->assignInfo(Info(caption));
    // The pointer is taken before the move below empties the owner. The cast relies on
    // MenuItem::Type having been passed to make().
    auto* made = static_cast<MenuItem*>(entry.get());
    button->dropDownBoard()->addMenuItem(olta::OwnerPtr<Item>(std::move(entry)));
    return made;
}

// A form of a text row, a combo row and a row holding a button, with its widget.
class QtToolbarTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("QtToolbarTest"));
        toolbar->setQtObjectName("KestFormPallet");
        toolbar->setEventHandler(&handler);
        toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
        form = appendChildItem<NameValuePairs>(toolbar.get());
        text = form->addItem<Text>(Info(L"工作单元名称", L"工作单元名称"));
        // The false marks a change made in code: the redraw test sees the log stay empty after
        // such a call.
        text->setText(L"未命名工作单元", false);
        // The first child of the form is the row that addItem() made around the text; the
        // description belongs to that row, not to the text.
        static_cast<NameValuePair*>(form->rawContents()[0].get())->setDescription(L"说明");
        combo = form->addItem<ComboBoxButton>(Info(L"所属子项"));
        for (const wchar_t* caption : {L"1#", L"2#", L"地库"})
            addEntry(combo, caption);
        // The entries must exist before one is made current; index 0 is 1#, and 地库 is at 2.
        combo->dropDownBoard()->setCurrentIndex(0);
        auto* block = form->addItem<Block>(Info(L"操作"));
        button = appendChildItem<PushButton>(block);
        button->assignInfo(Info(L"确定", L"提交表单"));
    }

    void TearDown() override
    {
        // The widget goes before the tree it shows. Either order is allowed, as two tests below
        // check, and a pointer that a test has already reset is simply null here.
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }

    // Constructing the QtToolbar links it to the tree. The fixture keeps the widget, so the
    // returned pointer is not to be deleted.
    QtToolbar* show()
    {
        widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
        widget->show();
        return widget.get();
    }

    // Null comes back when the item has no widget or the widget holds no line edit. It is looked
    // up afresh at each call because an item's widget changes when another QtToolbar takes over
    // the tree.
    static QLineEdit* editOf(const Text* item)
    {
        QWidget* shown = sandbox::qtWidgetOf(item);
        return shown ? shown->findChild<QLineEdit*>() : nullptr;
    }

    // Declared first and so destroyed last, after the tree that holds a plain pointer to it.
    Recorder handler;
    std::unique_ptr<Toolbar> toolbar;
    // These four point into the tree that the toolbar owns, so they are not to be used after
    // toolbar.reset() or clearContents().
    NameValuePairs* form = nullptr;
    Text* text = nullptr;
    ComboBoxButton* combo = nullptr;
    PushButton* button = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(QtToolbarTest, EachItemIsShownByTheWidgetAPersonExpects)
{
    QtToolbar* shown = show();
    EXPECT_EQ(shown->objectName(), QStringLiteral("KestFormPallet"));
    // The link is checked from both ends: the widget knows its item, and the item its widget.
    EXPECT_EQ(shown->item(), toolbar.get());
    EXPECT_EQ(toolbar->qtItem(), shown);

    QLineEdit* edit = editOf(text);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(wide(edit->text()), L"未命名工作单元");
    auto* pair = static_cast<NameValuePair*>(form->rawContents()[0].get());
    auto* name = qobject_cast<QLabel*>(sandbox::qtWidgetOf(pair->name()));
    ASSERT_NE(name, nullptr) << "a row's name is a label";
    EXPECT_EQ(wide(name->text()), L"工作单元名称");
    auto* description = findChild<QLabel>(sandbox::qtWidgetOf(pair), "kest.NameValuePair.description");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(wide(description->text()), L"说明");

    auto* box = qobject_cast<QComboBox*>(sandbox::qtWidgetOf(combo));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(wide(box->itemText(2)), L"地库");
    EXPECT_EQ(box->currentIndex(), 0);

    auto* push = qobject_cast<QPushButton*>(sandbox::qtWidgetOf(button));
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(wide(push->text()), L"确定");
    EXPECT_EQ(wide(push->toolTip()), L"提交表单");
    // The casts give the list a single element type, which the compiler could not deduce from
    // three different pointer types.
    for (const Item* item : {static_cast<const Item*>(form), static_cast<const Item*>(pair), static_cast<const Item*>(text)})
        EXPECT_TRUE(shown->isAncestorOf(sandbox::qtWidgetOf(item)));
}

TEST_F(QtToolbarTest, TypingChangesTheTextAndItsCaptionBeforeTheHandlerHears)
{
    show();
    // The edit travels from the real line edit to the item's text, then to its caption, and only
    // then to the handler, which therefore logs 办公楼 twice in one entry.
    ASSERT_TRUE(sandbox::typeText(text, L"办公楼"));
    EXPECT_EQ(text->text(), L"办公楼");
    EXPECT_EQ(text->m_info->caption(), L"办公楼");
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"text 办公楼 办公楼"});
    EXPECT_EQ(handler.senders, std::vector<Item*>{text}) << "the text's event is current while the handler runs";
    // Emptying the field must reach the item as an empty text, with no return to the earlier
    // 未命名工作单元.
    ASSERT_TRUE(sandbox::typeText(text, L""));
    EXPECT_EQ(text->text(), L"");
    EXPECT_EQ(wide(editOf(text)->text()), L"");
}

TEST_F(QtToolbarTest, PickingAnEntryMakesItCurrentBeforeTheHandlerHears)
{
    show();
    // This check runs inside the handler's call, so it sees the caption at that very moment. The
    // log entry below proves that the call took place.
    handler.then = [this] { EXPECT_EQ(combo->m_info->caption(), L"地库"); };
    ASSERT_TRUE(sandbox::pickEntry(combo, 2));
    EXPECT_EQ(combo->dropDownBoard()->currentIndex(), 2);
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"index 2 地库"});
    EXPECT_EQ(handler.boards, std::vector<DropDownBoard*>{combo->dropDownBoard()});
    // The event's sender is the combo box itself, not its board or the picked entry.
    EXPECT_EQ(handler.senders, std::vector<Item*>{combo});
    // The board has entries 0 to 2, so 3 is the first index past the end and is refused.
    EXPECT_FALSE(sandbox::pickEntry(combo, 3)) << "no such entry";
}

TEST_F(QtToolbarTest, AToolButtonsMenuOffersTheBoardsEntries)
{
    // The button and its entries are added before show(), so the menu is built from a board that
    // is already filled.
    auto* tool = appendChildItem<ToolButton>(toolbar.get());
    tool->assignInfo(Info(L"线型"));
    addEntry(tool, L"实线");
    addEntry(tool, L"虚线");
    show();
    auto* shown = qobject_cast<QToolButton*>(sandbox::qtWidgetOf(tool));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->menu(), nullptr);
    ASSERT_EQ(shown->menu()->actions().size(), 2);
    EXPECT_EQ(wide(shown->menu()->actions().at(1)->text()), L"虚线");
    ASSERT_TRUE(sandbox::pickEntry(tool, 1));
    EXPECT_EQ(tool->dropDownBoard()->currentIndex(), 1);
    // The menu's check mark follows the board's current index.
    EXPECT_TRUE(shown->menu()->actions().at(1)->isChecked());
    ASSERT_TRUE(sandbox::clickItem(tool));
    // Picking an entry reports the index alone and pressing the button reports a click alone, so
    // two actions leave exactly two entries.
    EXPECT_EQ(handler.log, (std::vector<std::wstring>{L"index 1 虚线", L"clicked"}));
}

TEST_F(QtToolbarTest, AClickOnAButtonIsToldWithTheButtonsEventCurrent)
{
    show();
    ASSERT_TRUE(sandbox::clickItem(button));
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"clicked"});
    EXPECT_EQ(handler.senders, std::vector<Item*>{button});
    toolbar->setEventHandler(nullptr);
    EXPECT_TRUE(sandbox::clickItem(button)) << "a tree without a handler takes clicks and tells nobody";
    // The size is still 1, from the click made while the handler was attached.
    EXPECT_EQ(handler.log.size(), 1u);
}

TEST_F(QtToolbarTest, EveryChangeOfAnItemIsRedrawn)
{
    show();
    text->setText(L"新名称", false);
    EXPECT_EQ(wide(editOf(text)->text()), L"新名称");
    EXPECT_TRUE(handler.log.empty()) << "a change made by the add-in is not the user's";

    // The label is there from the start and merely hidden, so the same pointer serves through
    // setting and clearing the error.
    QWidget* field = sandbox::qtWidgetOf(text);
    auto* error = findChild<QLabel>(field, "kest.Text.error");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isHidden());
    text->setError(L"名称已存在");
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(wide(error->text()), L"名称已存在");
    // This is a dynamic property on the line edit, the kind of mark a Qt style sheet can select
    // on.
    EXPECT_TRUE(editOf(text)->property("kestError").toBool());
    text->setError(L"");
    EXPECT_TRUE(error->isHidden());

    auto* box = qobject_cast<QComboBox*>(sandbox::qtWidgetOf(combo));
    // Three entries become four, so the new one has index 3, which is made current below.
    addEntry(combo, L"4#");
    EXPECT_EQ(box->count(), 4);
    combo->dropDownBoard()->setCurrentIndex(3);
    EXPECT_EQ(box->currentIndex(), 3);
    // Setting the current index from code changes the combo box without telling the handler, just
    // as the text change above did.
    EXPECT_TRUE(handler.log.empty());

    button->assignInfo(Info(L"提交"));
    auto* push = qobject_cast<QPushButton*>(sandbox::qtWidgetOf(button));
    EXPECT_EQ(wide(push->text()), L"提交");
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    // The picture travels inside a string: it is packed here and unpacked again by imageOf(), and
    // a pixel near the middle of the 8 by 8 square must still be red.
    button->assignInfo(Info(L"提交"), Utility::convertPixmapToWString(picture));
    EXPECT_FALSE(push->icon().isNull());
    EXPECT_EQ(sandbox::imageOf(button->image()).pixelColor(4, 4), QColor(Qt::red));

    button->setVisible(false);
    // isHidden() reports the widget's own state; isVisible() would also depend on whether its
    // parents are on screen.
    EXPECT_TRUE(push->isHidden());
    button->setVisible(true);
    EXPECT_FALSE(push->isHidden());
    button->setQtObjectName("OkButton");
    EXPECT_EQ(push->objectName(), QStringLiteral("OkButton"));
}

TEST_F(QtToolbarTest, WidgetsOfAToolbarNotShownYetShowWithItAsTheirItemsSay)
{
    // Hidden, shown again and hidden for good before the toolbar shows; and once it shows.
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    auto* push = qobject_cast<QPushButton*>(sandbox::qtWidgetOf(button));
    ASSERT_NE(push, nullptr);
    QWidget* textWidget = sandbox::qtWidgetOf(text);
    ASSERT_NE(textWidget, nullptr);
    EXPECT_FALSE(push->isHidden());
    button->setVisible(false);
    button->setVisible(true);
    text->setVisible(false);
    widget->show();
    EXPECT_TRUE(push->isVisible());
    EXPECT_FALSE(textWidget->isVisible());
    text->setVisible(true);
    EXPECT_TRUE(textWidget->isVisible()) << "shown again in a shown toolbar";
    button->setVisible(false);
    EXPECT_FALSE(push->isVisible());
}

TEST_F(QtToolbarTest, ItemsAddedLaterAreShownAndRemovedOnesLeave)
{
    QtToolbar* shown = show();
    Text* later = form->addItem<Text>(Info(L"所属团队"));
    // The text is set after the row has been added to a live widget, so both the new row and its
    // later change must arrive.
    later->setText(L"建筑团队", false);
    ASSERT_NE(editOf(later), nullptr);
    EXPECT_TRUE(shown->isAncestorOf(editOf(later)));
    EXPECT_EQ(wide(editOf(later)->text()), L"建筑团队");

    QPointer<QWidget> buttonWidget = sandbox::qtWidgetOf(button);
    ASSERT_FALSE(buttonWidget.isNull());
    // The button sits inside a block, so it is removed through its own parent and not through the
    // form.
    button->parent()->removeChild(button);
    // The tree has let the item go, so the fixture's pointer is cleared to keep it from being used
    // again.
    button = nullptr;
    // The widget is deleted later rather than at once, and no event loop is running, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(buttonWidget.isNull()) << "the widget of a removed item goes";

    // Both widgets are fetched before clearContents(), since looking them up needs the items that
    // it removes.
    QPointer<QWidget> formWidget = sandbox::qtWidgetOf(form);
    QPointer<QWidget> laterWidget = sandbox::qtWidgetOf(later);
    toolbar->clearContents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formWidget.isNull());
    EXPECT_TRUE(laterWidget.isNull());
    EXPECT_TRUE(shown->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(QtToolbarTest, ATreeDestroyedFirstLeavesAnEmptyUnlinkedWidget)
{
    QtToolbar* shown = show();
    QPointer<QWidget> edit = editOf(text);
    // The widget is owned by the fixture and outlives the tree here, so it must drop its link by
    // itself.
    toolbar.reset();
    EXPECT_EQ(shown->item(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull()) << "nothing is shown of items that are gone";
    // repaint() paints at once, so a paint that still reached for the destroyed items would show
    // up in this test.
    shown->repaint();
}

TEST_F(QtToolbarTest, AWidgetDestroyedFirstLeavesItemsThatGoOnWithoutIt)
{
    show();
    widget.reset();
    // The whole tree must forget its widgets, nested items as well as the root.
    for (const Item* item : {static_cast<const Item*>(toolbar.get()), static_cast<const Item*>(form),
                             static_cast<const Item*>(text), static_cast<const Item*>(combo)})
        EXPECT_EQ(item->qtItem(), nullptr);
    // A text change, a new entry and a new row are the changes that would otherwise be passed on
    // to a widget; here they must work on the items alone.
    text->setText(L"无人显示", false);
    addEntry(combo, L"4#");
    form->addItem<Text>(Info(L"新行"));
    EXPECT_FALSE(sandbox::typeText(text, L"x")) << "no widget to type into";
    EXPECT_EQ(text->text(), L"无人显示");
}

TEST_F(QtToolbarTest, ANewWidgetTakesTheTreeOverAndAnUnlinkedOneFollowsNoMore)
{
    QtToolbar first(toolbar.get(), Direction::Vertical);
    // The first widget's edit is fetched before the second one is built, because afterwards
    // editOf() finds the second one's.
    QLineEdit* firstEdit = editOf(text);
    // A tree is linked to one widget at a time: building the second takes the link from the first,
    // which lives on with a null item.
    QtToolbar second(toolbar.get(), Direction::Horizontal);
    EXPECT_EQ(first.item(), nullptr);
    EXPECT_EQ(toolbar->qtItem(), &second);
    EXPECT_NE(editOf(text), firstEdit);
    EXPECT_TRUE(second.isAncestorOf(editOf(text)));

    text->setText(L"第二个", false);
    EXPECT_EQ(wide(firstEdit->text()), L"未命名工作单元") << "the first widget no longer follows";
    EXPECT_EQ(wide(editOf(text)->text()), L"第二个");

    QLineEdit* secondEdit = editOf(text);
    // This cuts the link without destroying anything: the items lose their widgets, and the
    // widgets keep their last contents.
    toolbar->disconnectFromQtItem();
    EXPECT_EQ(second.item(), nullptr);
    EXPECT_EQ(sandbox::qtWidgetOf(text), nullptr);
    text->setText(L"第三个", false);
    EXPECT_EQ(wide(secondEdit->text()), L"第二个") << "an unlinked widget keeps what it showed";
    form->addItem<Text>(Info(L"新行"));
    // The form had one text row when the link was cut, so a second line edit would mean that the
    // new row had still come through.
    EXPECT_EQ(second.findChildren<QLineEdit*>().size(), 1) << "and shows no later rows";
}

TEST_F(QtToolbarTest, AHandlerMayDestroyTheTreeWhileItHearsOfAClick)
{
    QtToolbar* shown = show();
    // The widget is fetched before the click, because the handler destroys the item needed to find
    // it.
    QPointer<QWidget> push = sandbox::qtWidgetOf(button);
    // The tree, with the very button being clicked, goes inside the handler's call, so the code
    // delivering the click must not use the item once the handler returns.
    handler.then = [this] { toolbar.reset(); };
    ASSERT_TRUE(sandbox::clickItem(button));
    EXPECT_EQ(shown->item(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(push.isNull());

    // And while it hears of an edit: the tree is emptied under the line edit being typed into.
    toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("QtToolbarTest.again"));
    toolbar->setEventHandler(&handler);
    auto* again = appendChildItem<Text>(toolbar.get());
    // The assignment also destroys the earlier widget, which lost its tree above.
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    // Here the toolbar stays and only its contents go, including the text whose edit is being
    // reported; the pointer "again" is not to be used after the typing.
    handler.then = [this] { toolbar->clearContents(); };
    ASSERT_TRUE(sandbox::typeText(again, L"x"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(QtToolbarTest, AFailingHandlerLeavesAWarningAndNothingEscapes)
{
    show();
    handler.then = [] { throw std::runtime_error("broken"); };
    const std::size_t mark = test::warningMark();
    // The click still counts as delivered although the handler threw; the exception ends up as a
    // warning and does not reach the caller.
    EXPECT_TRUE(sandbox::clickItem(button));
    // Exactly one warning more than at the mark, so back() below is sure to be the one this click
    // left.
    ASSERT_EQ(olta::sandbox::warnings().size(), mark + 1);
    EXPECT_EQ(olta::sandbox::warnings().back().function, "kest::QtToolbar::tellHandler");
    EXPECT_EQ(olta::sandbox::warnings().back().message, L"An item event handler failed: broken");
}

TEST_F(QtToolbarTest, TheComboBoxsModelStaysSoundWhileItsEntriesChange)
{
    show();
    auto* box = qobject_cast<QComboBox*>(sandbox::qtWidgetOf(combo));
    ASSERT_NE(box, nullptr);
    // The tester listens to the model's signals and stops the program at a broken row contract, so
    // it needs no checks of its own. It has to be attached before the entries start to change.
    QAbstractItemModelTester tester(box->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    addEntry(combo, L"4#");
    combo->dropDownBoard()->setCurrentIndex(3);
    // The first entry goes while the last, index 3, is current, so the current row has to shift.
    // Four entries become three, and 2# moves up to the front.
    combo->dropDownBoard()->removeChild(combo->dropDownBoard()->menuItem(0));
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(wide(box->itemText(0)), L"2#");
    // Emptying the board leaves nothing current, and the combo's caption must become empty along
    // with it.
    combo->dropDownBoard()->clearContents();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(combo->m_info->caption(), L"");
}

TEST_F(QtToolbarTest, TheTreesStyleShapesItsWidgetAndFollowsChanges)
{
    QtToolbar* shown = show();
    const QMargins margins = shown->layout()->contentsMargins();
    EXPECT_EQ(margins, QMargins(10, 10, 10, 10)) << "the pallet preset's margins";
    const QString before = shown->styleSheet();
    EXPECT_TRUE(before.contains(QString::fromStdString(Color::fromCode(10).hex(true)))) << before.toStdString();

    // The style is edited in place through the callback, and the checks below follow directly, so
    // the widget must have taken up the change by the time the call returns.
    toolbar->changeAppearanceSetting([](AppearanceSetting* setting) {
        setting->m_horizontalMargin = 3;
        setting->m_verticalMargin = 4;
        setting->buttonAppearanceSetting()->setBackgroundColor(Color(0x12, 0x34, 0x56));
        setting->textAppearanceSetting()->m_height = 40;
    });
    // QMargins takes left, top, right and bottom, so the horizontal 3 lands on the left and right
    // and the vertical 4 on the top and bottom.
    EXPECT_EQ(shown->layout()->contentsMargins(), QMargins(3, 4, 3, 4));
    // The bytes 0x12, 0x34 and 0x56 appear in the sheet as #123456.
    EXPECT_TRUE(shown->styleSheet().contains(QStringLiteral("#123456")));
    EXPECT_GE(editOf(text)->minimumHeight(), 40) << "the widgets read the new style";

    // Grabbing the button shows the colour the tree's style gave it.
    auto* push = qobject_cast<QPushButton*>(sandbox::qtWidgetOf(button));
    // Pending style and layout work is finished first, so the grabbed button has its final size
    // and colour.
    QApplication::processEvents();
    const QImage picture = push->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0x12, 0x34, 0x56));
}

} // namespace
} // namespace kest
