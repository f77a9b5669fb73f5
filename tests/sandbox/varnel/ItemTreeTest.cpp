// The framework's item trees: ownership, kinds, the templates add-ins build forms with, what texts and combo
// boxes hold, and the roots' handler and style.
#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemInfo.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/Text.h>
#include <kest/ToolButton.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::warningFunctionsSince;
using test::warningMark;
using test::warningsSince;

// Equal texts give the same pointer, so a test can compare an item's key with the result of a
// fresh call.
const olta::UniqueString* key(const char* text)
{
    return olta::UniqueString::Find(text, true);
}

// Counts its own destruction into a counter that outlives it.
class CountedItem : public Item {
public:
    // Naming a parent here does not add the item to that parent's contents; that takes a call to
    // appendChild.
    CountedItem(Item* parent, int* destroyed) : Item(parent), m_destroyed(destroyed) {}
    ~CountedItem() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Holds the root most tests build under. It is a pointer so that a test can destroy the whole tree
// halfway through and look at the consequences.
class ItemTreeTest : public test::SandboxTest {
protected:
    std::unique_ptr<Toolbar> toolbar = std::make_unique<Toolbar>(key("ItemTreeTest"));
};

TEST_F(ItemTreeTest, AParentOwnsItsChildrenInOrderAndDestroysThemWithItself)
{
    int destroyed = 0;
    // Created first but appended second. The contents follow the order of the appendChild calls,
    // so this item ends up at index 1.
    auto first = std::make_unique<CountedItem>(toolbar.get(), &destroyed);
    Item* second = toolbar->appendChild(olta::MakeOwner<CountedItem>(toolbar.get(), &destroyed));
    // appendChild takes ownership and returns the plain pointer, which stays usable for as long as
    // the parent keeps the item.
    Item* firstRaw = toolbar->appendChild(olta::OwnerPtr<Item>(first.release()));
    EXPECT_EQ(toolbar->appendChild(olta::OwnerPtr<Item>()), nullptr) << "an empty owner adds nothing";

    ASSERT_EQ(toolbar->rawContents().size(), 2u);
    EXPECT_EQ(toolbar->rawContents()[0].get(), second);
    EXPECT_EQ(toolbar->rawContents()[1].get(), firstRaw);
    EXPECT_EQ(second->parent(), toolbar.get());
    EXPECT_EQ(second->root(), toolbar.get());

    // Removing a child destroys it at once, so the counter stands at 1 before the toolbar goes.
    EXPECT_TRUE(toolbar->removeChild(second));
    EXPECT_EQ(destroyed, 1);
    // The item behind this pointer no longer exists, so removeChild may compare the address but
    // must not follow it.
    EXPECT_FALSE(toolbar->removeChild(second)) << "no longer a child";
    EXPECT_FALSE(toolbar->removeChild(nullptr));
    toolbar.reset();
    // The toolbar takes the remaining child with it, which brings the count to 2. The counter is a
    // local of the test, so the items can still write to it while they die.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ItemTreeTest, ClearingDestroysEveryChildAndForgetsTheOnesItPointsAt)
{
    int destroyed = 0;
    for (int i = 0; i < 3; ++i)
        toolbar->appendChild(olta::MakeOwner<CountedItem>(toolbar.get(), &destroyed));
    toolbar->clearContents();
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(toolbar->rawContents().empty());

    // Items that point at a child of their own drop the pointer when it goes.
    auto* combo = appendChildItem<ComboBoxButton>(toolbar.get());
    // A combo box creates its board itself and holds it both as an owned child and through a
    // direct pointer. Clearing the children has to reset that pointer too.
    ASSERT_NE(combo->dropDownBoard(), nullptr);
    combo->clearContents();
    EXPECT_EQ(combo->dropDownBoard(), nullptr);

    // The pair names the toolbar as its parent but is never appended, so it belongs to this scope
    // and not to the toolbar.
    NameValuePair pair(toolbar.get(), Info(L"名称"), Text::Type, false);
    ASSERT_NE(pair.name(), nullptr);
    ASSERT_NE(pair.value(), nullptr);
    // Removing one of the two parts clears the pointer to that part only; the name is still there
    // until clearContents.
    pair.removeChild(pair.value());
    EXPECT_EQ(pair.value(), nullptr);
    EXPECT_NE(pair.name(), nullptr);
    pair.clearContents();
    EXPECT_EQ(pair.name(), nullptr);
}

TEST_F(ItemTreeTest, EveryKindAnswersForItselfAndTheKindsItDerivesFrom)
{
    struct Case {
        const char* what;
        std::unique_ptr<Item> item;
        // The class's own kind has to come first, because type() is compared with the front entry.
        // The kinds it derives from follow.
        std::vector<std::uint8_t> is;
        // Includes near relations, such as ToolButton for a PushButton, so that a shared base is
        // not mistaken for the same kind.
        std::vector<std::uint8_t> isNot;
    };
    Item* parent = toolbar.get();
    Case cases[] = {
        {"Text", std::make_unique<Text>(parent), {Text::Type, Item::Type}, {ButtonEx::Type, Block::Type}},
        {"Block", std::make_unique<Block>(parent), {Block::Type}, {Text::Type, NameValuePairs::Type}},
        {"PushButton", std::make_unique<PushButton>(parent), {PushButton::Type, ButtonEx::Type}, {ToolButton::Type}},
        {"MenuItem", std::make_unique<MenuItem>(parent), {MenuItem::Type, ButtonEx::Type}, {PushButton::Type}},
        {"ToolButton", std::make_unique<ToolButton>(parent), {ToolButton::Type, ButtonEx::Type}, {ComboBoxButton::Type}},
        {"ComboBoxButton",
         std::make_unique<ComboBoxButton>(parent),
         {ComboBoxButton::Type, ToolButton::Type, ButtonEx::Type, Item::Type},
         {PushButton::Type}},
        {"DropDownBoard", std::make_unique<DropDownBoard>(parent), {DropDownBoard::Type}, {ButtonEx::Type}},
        {"NameValuePairs", std::make_unique<NameValuePairs>(parent), {NameValuePairs::Type}, {NameValuePairBlock::Type}},
        {"NameValuePairBlock",
         std::make_unique<NameValuePairBlock>(parent),
         {NameValuePairBlock::Type},
         {NameValuePairs::Type}},
        {"Toolbar", std::make_unique<Toolbar>(key("Kinds")), {Toolbar::Type, RootItem::Type, Item::Type}, {Block::Type}},
    };
    std::vector<std::uint8_t> kinds;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item->type(), c.is.front()) << "the kind byte is the class's own";
        kinds.push_back(c.item->type());
        // isItemOf also copes with a null item, as checked at the end, while onIsA is called on an
        // item that exists.
        for (std::uint8_t kind : c.is)
            EXPECT_TRUE(isItemOf(c.item.get(), kind)) << int(kind);
        for (std::uint8_t kind : c.isNot)
            EXPECT_FALSE(c.item->onIsA(kind)) << int(kind);
    }
    EXPECT_EQ(MenuItem::Type, 2) << "the drop-down menu entry that add-ins ask ButtonEx::make for";
    std::sort(kinds.begin(), kinds.end());
    // After sorting, equal bytes would lie side by side, so finding no equal neighbours means that
    // no two classes in the table share a kind.
    EXPECT_EQ(std::adjacent_find(kinds.begin(), kinds.end()), kinds.end()) << "every kind has a byte of its own";
    EXPECT_FALSE(isItemOf(nullptr, Item::Type));
}

TEST_F(ItemTreeTest, ButtonExMakesTheButtonsOfTheKindAskedForAndNothingElse)
{
    // The kind is a run-time byte, so what make returns is checked through type(). The button gets
    // its parent but stays with the returned owner and is destroyed at the end of each round.
    for (std::uint8_t kind : {ButtonEx::Type, MenuItem::Type, PushButton::Type, ToolButton::Type, ComboBoxButton::Type}) {
        SCOPED_TRACE(int(kind));
        olta::OwnerPtr<ButtonEx> button = ButtonEx::make(kind, toolbar.get());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->type(), kind);
        EXPECT_EQ(button->parent(), toolbar.get());
    }
    // Kinds of items that are no buttons, and a bare number, give an empty owner instead of some
    // default button.
    for (std::uint8_t kind : {Text::Type, Block::Type, Toolbar::Type, DropDownBoard::Type, std::uint8_t(200)})
        EXPECT_FALSE(ButtonEx::make(kind, toolbar.get())) << int(kind);
}

TEST_F(ItemTreeTest, AppendChildItemHandsTheNewItemToItsParent)
{
    // The helper constructs the item with its parent, appends it there and returns a typed plain
    // pointer. The parent owns the item.
    auto* pairs = appendChildItem<NameValuePairs>(toolbar.get());
    auto* button = appendChildItem<PushButton>(toolbar.get());
    ASSERT_EQ(toolbar->rawContents().size(), 2u);
    EXPECT_EQ(toolbar->rawContents()[0].get(), pairs);
    EXPECT_EQ(toolbar->rawContents()[1].get(), button);
    EXPECT_EQ(button->parent(), toolbar.get());

    // The text sits two levels down, so root() has to climb through the block to reach the
    // toolbar.
    auto* text = appendChildItem<Text>(appendChildItem<Block>(toolbar.get()));
    EXPECT_EQ(text->root(), toolbar.get());

    // The mark remembers how many warnings exist so far, so that the checks look only at those
    // raised by the next call.
    const std::size_t mark = warningMark();
    EXPECT_EQ(appendChildItem<Text>(nullptr), nullptr);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"parent is nullptr"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest::appendChildItem"});
}

TEST_F(ItemTreeTest, AddItemAppendsARowWhoseNameShowsTheCaptionAndWhoseValueIsOfTheKindAsked)
{
    auto* form = appendChildItem<NameValuePairs>(toolbar.get());
    // The template argument decides the kind of the value, and the returned pointer is that value,
    // not the row around it. The row is looked up in the form's contents below.
    Text* value = form->addItem<Text>(Info(L"工作单元名称", L"提示"));
    auto* combo = form->addItem<ComboBoxButton>(Info(L"所属子项"));
    auto* block = form->addItem<Block>(Info(L"块"));
    ASSERT_NE(value, nullptr);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(block, nullptr);

    const auto& rows = form->rawContents();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(isItemOf(rows[0].get(), NameValuePair::Type));
    // The cast relies on the kind check above; static_cast itself would not notice a wrong item.
    auto* pair = static_cast<NameValuePair*>(rows[0].get());
    EXPECT_EQ(pair->parent(), form) << "the group's item owns the rows";
    EXPECT_EQ(pair->value(), value);
    EXPECT_EQ(value->parent(), pair);
    ASSERT_NE(pair->name(), nullptr);
    EXPECT_EQ(pair->name()->text(), L"工作单元名称");
    ASSERT_TRUE(pair->m_info);
    // The pair keeps the whole info, tooltip included, although its name shows just the caption.
    EXPECT_EQ(*pair->m_info, Info(L"工作单元名称", L"提示"));
    EXPECT_FALSE(pair->isValueBelowName());
    pair->setDescription(L"说明");
    EXPECT_EQ(pair->description(), L"说明");
    EXPECT_EQ(static_cast<NameValuePair*>(rows[1].get())->value(), combo);

    // The group reached through its base sees the same rows.
    NameValuePairGroup& group = *form;
    // Compares addresses, so both ways of access must return the very same list and not a copy of
    // it.
    EXPECT_EQ(&group.rawContents(), &form->rawContents());
    // The block variant is filled through the same group interface as NameValuePairs, although
    // neither kind answers for the other.
    auto* block2 = appendChildItem<NameValuePairBlock>(toolbar.get());
    EXPECT_NE(block2->addItem<Text>(Info(L"参数")), nullptr);
    EXPECT_EQ(static_cast<NameValuePairGroup&>(*block2).rawContents().size(), 1u);
}

TEST_F(ItemTreeTest, AddItemWithoutAValueOfTheKindWarnsAndAddsNothing)
{
    struct Case {
        const char* what;
        int made;  // the kind the pair makes when asked for a text, -1 for none
        const wchar_t* warning;
    };
    // The two warnings tell the failures apart: "value is null" when the pair made no value at
    // all, "val is null" when it made one of a different kind than the template asked for.
    const Case cases[] = {
        {"no value", -1, L"value is null"},
        {"another kind", Block::Type, L"val is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameValuePairs form(toolbar.get());
        // From here on a pair that is asked for a text makes the given kind instead, or nothing
        // for -1.
        sandbox::setPairValueKind(Text::Type, c.made);
        const std::size_t mark = warningMark();
        EXPECT_EQ(form.addItem<Text>(Info(L"名称")), nullptr);
        // The caller gets null, so the half-built row must not remain in the form either.
        EXPECT_TRUE(form.rawContents().empty());
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{c.warning});
        // The mark equals the number of warnings before the call, so mark + 1 means that exactly
        // one was raised and that back() is that one.
        ASSERT_EQ(olta::sandbox::warnings().size(), mark + 1);
        EXPECT_EQ(olta::sandbox::warnings().back().function, "kest::NameValuePairGroup::addItem");
        EXPECT_EQ(olta::sandbox::warnings().back().file, "KEST\\Varnel\\Base\\Items\\NameValuePairs");
    }
    // A kind that no value can be: the pair itself, a root.
    sandbox::reset();
    // The reset has removed the switched value kind, so the failures below come from the kinds
    // that are asked for.
    NameValuePairs form(toolbar.get());
    const std::size_t mark = warningMark();
    EXPECT_EQ(form.addItem<Toolbar>(Info(L"名称")), nullptr);
    EXPECT_EQ(form.addItem<NameValuePair>(Info(L"名称")), nullptr);
    EXPECT_EQ(warningsSince(mark), (std::vector<std::wstring>{L"value is null", L"value is null"}));
}

TEST_F(ItemTreeTest, ATextsInfoCaptionIsItsText)
{
    Text text(toolbar.get());
    ASSERT_TRUE(text.m_info);
    // The info exists from the start with an empty caption, so a reader needs no special case for
    // a text that was never set.
    EXPECT_EQ(text.m_info->caption(), L"");
    text.setText(L"未命名工作单元", false);
    EXPECT_EQ(text.text(), L"未命名工作单元");
    // Reading the caption of the info is a second way to the value, and it has to follow setText
    // even when nobody is told about the change.
    EXPECT_EQ(text.m_info->caption(), L"未命名工作单元");
    text.setError(L"名称已存在");
    EXPECT_EQ(text.error(), L"名称已存在");
    EXPECT_EQ(text.m_info->caption(), L"未命名工作单元") << "an error is not the value";
}

// Writes the events it receives into a log, in order, so that a test can compare a whole sequence
// at once. The using declarations keep the base's other overloads visible, which the overrides
// below would otherwise hide.
struct Recorder : IItemEventHandler {
    using IItemEventHandler::onClicked;
    using IItemEventHandler::onCurrentIndexChanged;
    using IItemEventHandler::onTextChanged;
    std::vector<std::wstring> log;
    void onTextChanged(Text* text) override { log.push_back(L"text:" + text->text()); }
    void onClicked(Item*) override { log.push_back(L"clicked"); }
    void onCurrentIndexChanged(DropDownBoard*, int index, Item*) override
    {
        log.push_back(L"index:" + std::to_wstring(index));
    }
};

TEST_F(ItemTreeTest, ATextTellsTheRootsHandlerOnlyWhenAskedTo)
{
    Recorder handler;
    toolbar->setEventHandler(&handler);
    // The text is nested in a block, so the event has to find the handler at the root and not at
    // the direct parent.
    auto* text = appendChildItem<Text>(appendChildItem<Block>(toolbar.get()));
    text->setText(L"a", false);
    // The flag alone decides whether the handler is told. "a" is set silently, and "b" is reported
    // twice although the second call changes nothing.
    text->setText(L"b", true);
    text->setText(L"b", true);
    EXPECT_EQ(handler.log, (std::vector<std::wstring>{L"text:b", L"text:b"}));
}

TEST_F(ItemTreeTest, AComboBoxHoldsTheCaptionOfItsCurrentEntry)
{
    auto* combo = appendChildItem<ComboBoxButton>(toolbar.get());
    DropDownBoard* board = combo->dropDownBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->parent(), combo);
    ASSERT_TRUE(combo->m_info);
    EXPECT_EQ(combo->m_info->caption(), L"") << "no entry is current";

    // Any index is taken, on an empty board too.
    for (int index : {-1, 0, 5, -7}) {
        // An index without an entry is taken without complaint and becomes -1, so currentIndex()
        // never answers a position that does not exist.
        board->setCurrentIndex(index);
        EXPECT_EQ(board->currentIndex(), -1) << index;
        EXPECT_EQ(board->currentItem(), nullptr);
    }
    for (const wchar_t* caption : {L"1#", L"2#", L"地库"}) {
        // Entries are made with the board as their parent and handed over as plain items, so
        // reading one back as a button takes the cast used further down.
        olta::OwnerPtr<ButtonEx> entry = ButtonEx::make(MenuItem::Type, board);
        entry->assignInfo(Info(caption));
        board->addMenuItem(olta::OwnerPtr<Item>(std::move(entry)));
    }
    EXPECT_EQ(combo->m_info->caption(), L"") << "adding entries makes none current";
    board->setCurrentIndex(0);
    EXPECT_EQ(combo->m_info->caption(), L"1#");
    // The board has three entries at indexes 0 to 2, so this selects the last one.
    board->setCurrentIndex(2);
    EXPECT_EQ(combo->m_info->caption(), L"地库");
    // Changes the entry itself without selecting anything anew. The combo box must not be left
    // with the caption it had at the time of the selection.
    static_cast<ButtonEx*>(board->menuItem(2))->assignInfo(Info(L"地下室"));
    EXPECT_EQ(combo->m_info->caption(), L"地下室") << "the current entry's caption, as it changes";
    // One past the last entry. The selection is cleared instead of staying at 2 or being limited
    // to it, and the caption empties with it.
    board->setCurrentIndex(3);
    EXPECT_EQ(board->currentIndex(), -1);
    EXPECT_EQ(combo->m_info->caption(), L"");
    // Makes an entry current first, so that clearing the board has a selection to lose.
    board->setCurrentIndex(1);
    board->clearContents();
    EXPECT_EQ(board->currentIndex(), -1) << "entries gone leave none current";
    EXPECT_EQ(combo->m_info->caption(), L"");
    // As with appendChild, an empty owner adds nothing.
    board->addMenuItem(olta::OwnerPtr<Item>());
    EXPECT_EQ(board->menuItemCount(), 0);
}

TEST_F(ItemTreeTest, AButtonShowsItsInfoWithOrWithoutAnImage)
{
    auto* button = appendChildItem<PushButton>(toolbar.get());
    // Unlike a text, a new button has no info at all, so the info has to be tested before it is
    // read.
    EXPECT_FALSE(button->m_info) << "nothing shown yet";
    button->assignInfo(Info(L"石膏板", L"石膏板", L""), L"image");
    EXPECT_EQ(*button->m_info, Info(L"石膏板", L"石膏板", L""));
    EXPECT_EQ(button->image(), L"image");
    // The call without an image also drops the one set earlier; it does not merely leave it
    // unchanged.
    button->assignInfo(Info(L"混凝土"));
    EXPECT_EQ(button->m_info->caption(), L"混凝土");
    EXPECT_EQ(button->image(), L"") << "the info alone shows no image";
}

TEST_F(ItemTreeTest, ItemsCarryUserDataVisibilityAndAQtObjectName)
{
    auto* text = appendChildItem<Text>(toolbar.get());
    EXPECT_TRUE(text->userData().empty());
    // User data can hold any type. The reader has to ask for the exact type that was stored, here
    // ItemInfo.
    text->setUserData(olta::Any(ItemInfo(olta::ElementId(7), 1, 42)));
    const ItemInfo& info = olta::any_cast<ItemInfo>(text->userData());
    EXPECT_EQ(info.m_elementId, olta::ElementId(7));
    EXPECT_EQ(info.m_flag, 1);
    EXPECT_EQ(info.m_id, 42);
    // Asking for another type throws; no conversion is attempted and no empty value is returned.
    EXPECT_THROW(olta::any_cast<std::wstring>(text->userData()), olta::anyimpl::bad_any_cast);

    EXPECT_TRUE(text->isVisible());
    text->setVisible(false);
    EXPECT_FALSE(text->isVisible());

    toolbar->setQtObjectName("KestFormPallet");
    // The name was given as narrow text and is read back as wide text.
    EXPECT_EQ(toolbar->qtObjectName(), L"KestFormPallet");
    // Names may contain characters beyond ASCII as well as / and $, and they come back unchanged.
    text->setQtObjectName(L"块/参数$名称");
    EXPECT_EQ(text->qtObjectName(), L"块/参数$名称");
    EXPECT_EQ(toolbar->key(), key("ItemTreeTest"));
    // The toolbar was built with a key, this text was not, and it does not inherit one from its
    // root.
    EXPECT_EQ(text->key(), nullptr);
}

TEST_F(ItemTreeTest, TheRootsHandlerIsFollowedWeakly)
{
    auto handler = std::make_unique<Recorder>();
    toolbar->setEventHandler(handler.get());
    EXPECT_EQ(toolbar->eventHandler(), handler.get());
    // The handler is destroyed without being unregistered. The root has to notice this by itself
    // and answer null from then on.
    handler.reset();
    EXPECT_EQ(toolbar->eventHandler(), nullptr);
    auto* text = appendChildItem<Text>(toolbar.get());
    // Asks for a notification on purpose. A root that kept the plain pointer would call into the
    // destroyed handler here.
    text->setText(L"x", true);  // nobody to tell, nothing to reach
}

TEST_F(ItemTreeTest, TheRootOwnsTheStyleEveryItemOfTheTreeReads)
{
    auto* text = appendChildItem<Text>(appendChildItem<Block>(toolbar.get()));
    // The text is created before the style is set and still finds it later, so items look the
    // style up through the root instead of keeping what they saw at creation.
    EXPECT_EQ(text->appearanceSetting(), nullptr);
    auto setting = olta::MakeOwner<AppearanceSetting>(eStylePallet);
    // Remembers the address before ownership moves to the toolbar, for the comparisons below.
    AppearanceSetting* kept = setting.get();
    toolbar->setAppearanceSetting(std::move(setting));
    EXPECT_EQ(toolbar->appearanceSetting(), kept);
    EXPECT_EQ(text->appearanceSetting(), kept);
    const Text& constText = *text;
    EXPECT_EQ(constText.appearanceSetting(), kept);
    // This item is the top of its own tree but a plain Item, so it has nowhere to keep a style and
    // its child gets null.
    Item plain(key("Plain"));
    EXPECT_EQ(Item(&plain).appearanceSetting(), nullptr) << "a root that is no RootItem has no style";

    int calls = 0;
    toolbar->setQtObjectName("KestFormPallet");
    // The callback receives the root's own setting and runs before changeAppearanceSetting
    // returns, so its edit can be read from kept right away.
    toolbar->changeAppearanceSetting([&](AppearanceSetting* changed) {
        ++calls;
        EXPECT_EQ(changed, kept);
        changed->m_horizontalSpacing = 10;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kept->m_horizontalSpacing, 10);

    Toolbar bare(key("Bare"));
    // Without a setting there is nothing to pass, so the callback is skipped. The attempt is
    // recorded all the same, as the second record shows.
    bare.changeAppearanceSetting([&](AppearanceSetting*) { ++calls; });
    EXPECT_EQ(calls, 1) << "no setting, no call";

    const auto& changes = sandbox::appearanceChanges().records();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].key, "ItemTreeTest");
    EXPECT_EQ(changes[0].qtObjectName, L"KestFormPallet");
    // hadSetting tells a change that ran its callback from one that found nothing to change.
    EXPECT_TRUE(changes[0].hadSetting);
    EXPECT_EQ(changes[1].key, "Bare");
    EXPECT_FALSE(changes[1].hadSetting);
}

TEST_F(ItemTreeTest, AppearanceSettingsOfferTheirPartsUnlessASwitchTakesOneAway)
{
    {
        AppearanceSetting setting(eStylePallet);
        EXPECT_NE(setting.buttonAppearanceSetting(), nullptr);
        EXPECT_NE(setting.textAppearanceSetting(), nullptr);
        EXPECT_NE(setting.listAppearanceSetting(), nullptr);
        EXPECT_NE(setting.colorControlAppearanceSetting(), nullptr);
        ASSERT_NE(setting.dropDownBoardAppearanceSetting(), nullptr);
        EXPECT_NE(setting.dropDownBoardAppearanceSetting()->menuItemAppearanceSetting(), nullptr);
        EXPECT_EQ(setting.style(), eStylePallet);
        EXPECT_TRUE(setting.m_fillBackground);
        ASSERT_TRUE(setting.m_backgroundColor);
    }
    struct Case {
        sandbox::AppearancePart part;
        // Answers true when the part is gone. It takes the setting as an argument, so the same
        // test serves with the switch on and off.
        std::function<bool(const AppearanceSetting&)> missing;
    };
    const Case cases[] = {
        {sandbox::AppearancePart::Button, [](const AppearanceSetting& s) { return !s.buttonAppearanceSetting(); }},
        {sandbox::AppearancePart::Text, [](const AppearanceSetting& s) { return !s.textAppearanceSetting(); }},
        {sandbox::AppearancePart::List, [](const AppearanceSetting& s) { return !s.listAppearanceSetting(); }},
        {sandbox::AppearancePart::DropDownBoard,
         [](const AppearanceSetting& s) { return !s.dropDownBoardAppearanceSetting(); }},
        {sandbox::AppearancePart::MenuItem,
         [](const AppearanceSetting& s) { return !s.dropDownBoardAppearanceSetting()->menuItemAppearanceSetting(); }},
        {sandbox::AppearancePart::ColorControl,
         [](const AppearanceSetting& s) { return !s.colorControlAppearanceSetting(); }},
    };
    // One switch is on at a time. The menu item case depends on this, because it goes through the
    // drop-down board's setting, which must exist then.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        sandbox::setAppearancePartAbsent(c.part, true);
        AppearanceSetting setting(eStylePallet);
        EXPECT_TRUE(c.missing(setting));
        // Turned off before the second check, which shows on a fresh setting that the part is
        // available again and leaves the next case undisturbed.
        sandbox::setAppearancePartAbsent(c.part, false);
        EXPECT_FALSE(c.missing(AppearanceSetting(eStylePallet)));
    }
}

TEST_F(ItemTreeTest, AButtonStyleHasTheMembersAddInsWriteInDeclarationOrder)
{
    ButtonAppearanceSetting button;
    // The first 32 bits hold the icon's width and height, 16 bits each.
    auto* base = reinterpret_cast<const char*>(&button);
    // Add-ins write these members directly, so their positions are part of the contract: the width
    // at byte 0 and the height at byte 2, right behind its 16 bits.
    EXPECT_EQ(reinterpret_cast<const char*>(&button.m_iconWidth) - base, 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&button.m_iconHeight) - base, 2);
    // Lists the addresses in the expected order of declaration. A member that is moved, or
    // inserted in the wrong place of this list, breaks the sorting.
    const char* order[] = {
        reinterpret_cast<const char*>(&button.m_imageExtent), reinterpret_cast<const char*>(&button.m_width),
        reinterpret_cast<const char*>(&button.m_height),      reinterpret_cast<const char*>(&button.m_spacing),
        reinterpret_cast<const char*>(&button.m_borderWidth), reinterpret_cast<const char*>(&button.m_borderRadius),
        reinterpret_cast<const char*>(&button.m_sizeConstraint),
        reinterpret_cast<const char*>(&button.m_textAlignment),
        reinterpret_cast<const char*>(&button.m_disabledAlpha),
    };
    // Checks the order and not the exact distances, so padding between members is allowed.
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    button.setPadding(Region(5, 5, 5, 5));
    EXPECT_EQ(button.padding(), Region(5, 5, 5, 5));
    button.setSelectedBorderColor(Color(1, 2, 3));
    EXPECT_EQ(button.selectedBorderColor(), Color(1, 2, 3));
    // 132 is 0x84, the value of Qt::AlignCenter: 0x80 for the vertical centre plus 0x04 for the
    // horizontal one.
    EXPECT_EQ(button.m_textAlignment, 132) << "centred both ways";
}

} // namespace
} // namespace kest
