// The drop-down list item: its entries, its selected index as given, its value caption, the handler's notice,
// its combo box, and what a disabled item's widget takes.
#include <kest/AppearanceSetting.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::wide;

class Picks : public IItemEventHandler {
public:
    using IItemEventHandler::onCurrentIndexChanged;
    void onCurrentIndexChanged(List* list, int index) override
    {
        seen.push_back({list, index, list->selectedIndex()});
        ItemEvent* event = ItemEvent::current();
        senders.push_back(event ? event->sender() : nullptr);
        if (then)
            then();
    }
    struct Seen {
        List* list;
        int index;
        int selectedWhenTold;
    };
    std::vector<Seen> seen;
    std::vector<Item*> senders;
    std::function<void()> then;
};

class ListTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("ListTest"));
        toolbar->setEventHandler(&handler);
        toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
        list = appendChildItem<List>(toolbar.get());
    }
    void TearDown() override
    {
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }
    void add(const std::wstring& caption, const std::wstring& tooltip = {})
    {
        list->AddItem(olta::MakeOwner<Info>(caption, tooltip));
    }
    QComboBox* show()
    {
        widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Horizontal);
        widget->show();
        return qobject_cast<QComboBox*>(sandbox::qtWidgetOf(list));
    }

    Picks handler;
    std::unique_ptr<Toolbar> toolbar;
    List* list = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(ListTest, AnIndexIsKeptAsGivenAndShowsOnceItsEntryExists)
{
    EXPECT_EQ(list->selectedIndex(), -1);
    list->SetSelectedIndex(1, false);
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->selectedItem(), nullptr);
    add(L"平面");
    EXPECT_EQ(list->selectedItem(), nullptr);
    EXPECT_EQ(list->m_info->caption(), L"");
    add(L"立面");
    ASSERT_NE(list->selectedItem(), nullptr);
    EXPECT_EQ(list->selectedItem()->caption(), L"立面");
    EXPECT_EQ(list->m_info->caption(), L"立面") << "the value of the list is its selected entry";
    list->ClearItem();
    EXPECT_EQ(list->selectedIndex(), 1) << "clearing keeps the index";
    EXPECT_EQ(list->itemCount(), 0);
    EXPECT_EQ(list->m_info->caption(), L"");
    list->AddItem({});
    EXPECT_EQ(list->itemCount(), 0) << "an empty owner adds nothing";
    EXPECT_TRUE(handler.seen.empty()) << "nothing was told";
}

TEST_F(ListTest, TheTextStandsForTheValueWhileNoEntryIsSelected)
{
    add(L"平面");
    list->SetText(L"请选择");
    EXPECT_EQ(list->m_info->caption(), L"请选择");
    QComboBox* box = show();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(wide(box->placeholderText()), L"请选择");
    list->SetSelectedIndex(0, false);
    EXPECT_EQ(list->m_info->caption(), L"平面");
    EXPECT_EQ(box->currentIndex(), 0) << "the combo box follows the list";
}

TEST_F(ListTest, ANotifiedIndexIsToldToTheHandlerAfterItIsSelected)
{
    add(L"平面");
    add(L"立面");
    list->SetSelectedIndex(1, true);
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].list, list);
    EXPECT_EQ(handler.seen[0].index, 1);
    EXPECT_EQ(handler.seen[0].selectedWhenTold, 1);
    list->SetSelectedIndex(1, true);
    EXPECT_EQ(handler.seen.size(), 2u) << "told again, also for the same index";
}

TEST_F(ListTest, TheComboBoxShowsTheEntriesAndThePickReachesTheHandler)
{
    add(L"平面", L"平面视图");
    add(L"三维", L"三维视图");
    list->SetSelectedIndex(0, false);
    QComboBox* box = show();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("kest.List"));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(wide(box->itemText(1)), L"三维");
    EXPECT_EQ(wide(box->itemData(1, Qt::ToolTipRole).toString()), L"三维视图");
    EXPECT_EQ(box->currentIndex(), 0);

    ASSERT_TRUE(sandbox::pickListEntry(list, 1));
    EXPECT_EQ(list->selectedIndex(), 1);
    ASSERT_EQ(handler.seen.size(), 1u);
    EXPECT_EQ(handler.seen[0].index, 1);
    EXPECT_EQ(handler.seen[0].selectedWhenTold, 1);
    EXPECT_EQ(handler.senders, std::vector<Item*>{list}) << "the list's event is current";
    EXPECT_FALSE(sandbox::pickListEntry(list, 2)) << "no such entry";

    add(L"剖面");
    EXPECT_EQ(box->count(), 3) << "entries added later are shown";
    EXPECT_EQ(box->currentIndex(), 1);
}

TEST_F(ListTest, AHandlerMayDestroyTheTreeWhileItHearsThePick)
{
    add(L"平面");
    add(L"立面");
    show();
    handler.then = [this] {
        widget.reset();
        toolbar.reset();
    };
    ASSERT_TRUE(sandbox::pickListEntry(list, 1));
    EXPECT_EQ(handler.seen.size(), 1u);
}

TEST_F(ListTest, ADisabledItemsWidgetTakesNoInputAndIsEnabledAgainWithTheItem)
{
    auto* form = appendChildItem<NameValuePairs>(toolbar.get());
    Text* text = form->addItem<Text>(Info(L"名称"));
    auto* button = appendChildItem<PushButton>(toolbar.get());
    button->assignInfo(Info(L"确定"));
    add(L"平面");
    QComboBox* box = show();
    ASSERT_NE(box, nullptr);
    for (Item* item : {static_cast<Item*>(list), static_cast<Item*>(text), static_cast<Item*>(button)}) {
        SCOPED_TRACE(item->type());
        EXPECT_TRUE(item->isEnabled());
        item->setEnabled(false);
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(sandbox::qtWidgetOf(item)->isEnabled());
    }
    EXPECT_FALSE(sandbox::pickListEntry(list, 0));
    EXPECT_FALSE(sandbox::typeText(text, L"x"));
    EXPECT_FALSE(sandbox::clickItem(button));
    EXPECT_TRUE(handler.seen.empty());
    for (Item* item : {static_cast<Item*>(list), static_cast<Item*>(text), static_cast<Item*>(button)}) {
        item->setEnabled(true);
        EXPECT_TRUE(sandbox::qtWidgetOf(item)->isEnabled());
    }
    EXPECT_TRUE(sandbox::pickListEntry(list, 0));
}

TEST_F(ListTest, AnItemDisabledBeforeItsWidgetIsBuiltShowsDisabled)
{
    list->setEnabled(false);
    QComboBox* box = show();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(ListTest, AFormRowCanHoldAList)
{
    auto* form = appendChildItem<NameValuePairs>(toolbar.get());
    List* types = form->addItem<List>(Info(L"类型"));
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(isItemOf(types, List::Type));
    EXPECT_FALSE(isItemOf(types, Text::Type));
}

} // namespace
} // namespace kest
