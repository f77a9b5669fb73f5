// Input controls bound to items: the binding on both sides, the order in which a click is told (the bound
// control, then the tree's handler unless the click was taken), and items or controls that go meanwhile;
// also where an item sits in its tree (Item::path).
#include <kest/IItemEventHandler.h>
#include <kest/InputControl.h>
#include <kest/ItemEvent.h>
#include <kest/ItemPath.h>
#include <kest/List.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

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

const olta::UniqueString* key(const char* text)
{
    return olta::UniqueString::Find(text, true);
}

// An item that takes a list control, as a list does.
class ListLike : public Item, public ListControlAdpatation {
public:
    explicit ListLike(Item* parent) : Item(parent) {}
};

// A control of buttons that notes each click with the event current then, and may act on it.
class ClickControl : public InputControl {
public:
    ClickControl(std::vector<std::wstring>* log) : InputControl(InputControlAdpatation::Kind::Button), m_log(log) {}
    std::function<void()> then;
    Item* sender = nullptr;

protected:
    void onAdaptationClicked() override
    {
        ItemEvent* event = ItemEvent::current();
        sender = event ? event->sender() : nullptr;
        m_log->push_back(L"control");
        if (then)
            then();
    }

private:
    std::vector<std::wstring>* m_log;
};

class TreeHandler : public IItemEventHandler {
public:
    using IItemEventHandler::onClicked;
    using IItemEventHandler::onCurrentIndexChanged;
    explicit TreeHandler(std::vector<std::wstring>* log) : m_log(log) {}
    void onClicked(Item*) override { m_log->push_back(L"tree"); }
    void onCurrentIndexChanged(List*, int index) override { m_log->push_back(L"tree " + std::to_wstring(index)); }

private:
    std::vector<std::wstring>* m_log;
};

class ListHandler : public IListControlHandler {
public:
    int onGetListType() const override { return 0; }
    void onCurrentIndexChanged(int index) override
    {
        picks.push_back(index);
        if (log)
            log->push_back(L"control " + std::to_wstring(index));
        if (then)
            then();
    }
    std::vector<int> picks;
    std::vector<std::wstring>* log = nullptr;
    std::function<void()> then;
};

class InputControlTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        toolbar = std::make_unique<Toolbar>(key("InputControlTest"));
        toolbar->setEventHandler(&tree);
        button = appendChildItem<PushButton>(toolbar.get());
        widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Horizontal);
    }
    void TearDown() override
    {
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }

    std::vector<std::wstring> log;
    TreeHandler tree{&log};
    std::unique_ptr<Toolbar> toolbar;
    PushButton* button = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(InputControlTest, ABindingIsOneToOneAndARebindingUndoesWhatEitherSideHad)
{
    ClickControl first(&log);
    ClickControl second(&log);
    PushButton* other = appendChildItem<PushButton>(toolbar.get());

    ASSERT_TRUE(first.subscribe(button));
    EXPECT_EQ(first.adaptation(), button);
    EXPECT_EQ(button->inputControl(), &first);
    EXPECT_TRUE(first.subscribe(button)) << "binding again to the same item changes nothing";
    EXPECT_EQ(button->inputControl(), &first);

    ASSERT_TRUE(second.subscribe(button));
    EXPECT_EQ(button->inputControl(), &second);
    EXPECT_EQ(first.adaptation(), nullptr) << "the item's earlier control lost it";

    ASSERT_TRUE(second.subscribe(other));
    EXPECT_EQ(button->inputControl(), nullptr) << "the control's earlier item lost it";
    EXPECT_EQ(other->inputControl(), &second);

    second.unsubscribe();
    EXPECT_EQ(other->inputControl(), nullptr);
    EXPECT_EQ(second.adaptation(), nullptr);
    second.unsubscribe();
}

TEST_F(InputControlTest, AControlRefusesNoItemAndItemsOfTheOtherKindWithAWarning)
{
    ListHandler handler;
    ListControl list(&handler, false, {}, Info(L"列表"));
    ClickControl click(&log);
    ListLike listItem(toolbar.get());
    ASSERT_TRUE(click.subscribe(button));

    const std::size_t mark = warningMark();
    EXPECT_FALSE(list.subscribe(button));
    EXPECT_FALSE(click.subscribe(&listItem));
    EXPECT_FALSE(click.subscribe(nullptr));
    EXPECT_EQ(warningsSince(mark), (std::vector<std::wstring>{L"the item does not take this kind of control",
                                                              L"the item does not take this kind of control",
                                                              L"adaptation is nullptr"}));
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>(3, "kest::InputControl::subscribe"));
    EXPECT_EQ(click.adaptation(), button) << "a refused binding leaves the earlier one";
    EXPECT_EQ(button->inputControl(), &click);
    EXPECT_TRUE(list.subscribe(&listItem));
    EXPECT_EQ(listItem.inputControl(), &list);
}

TEST_F(InputControlTest, TheBindingGoesWithEitherSide)
{
    auto control = std::make_unique<ClickControl>(&log);
    ASSERT_TRUE(control->subscribe(button));
    control.reset();
    EXPECT_EQ(button->inputControl(), nullptr);
    ASSERT_TRUE(test::waitFor([&] { return sandbox::clickItem(button); }));
    EXPECT_EQ(log, std::vector<std::wstring>{L"tree"}) << "a control that went hears nothing";

    ClickControl kept(&log);
    ASSERT_TRUE(kept.subscribe(button));
    ASSERT_TRUE(toolbar->removeChild(button));
    EXPECT_EQ(kept.adaptation(), nullptr) << "the item went: the control is bound to nothing";
    kept.unsubscribe();
}

struct ClickCase {
    const char* name;
    bool bound;
    bool handled;               // the control marks the event handled
    bool destroyItem;           // the control destroys the button
    bool throws;                // the control fails
    std::vector<std::wstring> told;
};

TEST_F(InputControlTest, AClickReachesTheBoundControlFirstThenTheTreeUnlessTakenOrGone)
{
    const ClickCase cases[] = {
        {"unbound", false, false, false, false, {L"tree"}},
        {"bound", true, false, false, false, {L"control", L"tree"}},
        {"taken", true, true, false, false, {L"control"}},
        {"button destroyed", true, false, true, false, {L"control"}},
        {"control fails", true, false, false, true, {L"control", L"tree"}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        if (!button)
            button = appendChildItem<PushButton>(toolbar.get());
        ClickControl control(&log);
        if (c.bound) {
            ASSERT_TRUE(control.subscribe(button));
        }
        control.then = [&] {
            if (c.handled)
                ItemEvent::current()->m_isHandled = true;
            if (c.destroyItem) {
                toolbar->removeChild(button);
                button = nullptr;
            }
            if (c.throws)
                throw std::runtime_error("broken");
        };
        const std::size_t mark = warningMark();
        ASSERT_TRUE(sandbox::clickItem(button));
        EXPECT_EQ(log, c.told);
        if (c.bound) {
            EXPECT_NE(control.sender, nullptr) << "the control hears the click inside the item's event";
        }
        EXPECT_EQ(ItemEvent::current(), nullptr);
        EXPECT_EQ(warningsSince(mark).size(), c.throws ? 1u : 0u);
        if (c.throws) {
            EXPECT_EQ(warningsSince(mark)[0], L"An input control failed: broken");
        }
    }
}

TEST_F(InputControlTest, TheEventTheControlMarksIsTheOneTheTreeHandlerHears)
{
    // The tree's handler looks at the event after the control: an unmarked event reaches it unmarked, sent by
    // the button.
    struct Looking : IItemEventHandler {
        using IItemEventHandler::onClicked;
        void onClicked(Item* item) override
        {
            ItemEvent* event = ItemEvent::current();
            sender = event ? event->sender() : nullptr;
            handled = event && event->m_isHandled;
            clicked = item;
        }
        Item* sender = nullptr;
        Item* clicked = nullptr;
        bool handled = true;
    } looking;
    toolbar->setEventHandler(&looking);
    ClickControl control(&log);
    ASSERT_TRUE(control.subscribe(button));
    ASSERT_TRUE(sandbox::clickItem(button));
    EXPECT_EQ(control.sender, button);
    EXPECT_EQ(looking.sender, button);
    EXPECT_EQ(looking.clicked, button);
    EXPECT_FALSE(looking.handled);
}

TEST_F(InputControlTest, AListControlKeepsWhatItWasMadeWithAndAReadOnlyOneHearsNoPick)
{
    ListHandler handler;
    ListControl control(&handler, true, {Info(L"一"), Info(L"二")}, Info(L"参数"));
    EXPECT_EQ(control.handler(), &handler);
    EXPECT_TRUE(control.isReadOnly());
    EXPECT_EQ(control.entries(), (std::vector<Info>{Info(L"一"), Info(L"二")}));
    EXPECT_EQ(control.info(), Info(L"参数"));
    EXPECT_EQ(control.listType(), 0);
    ListControl orphan(nullptr, false, {}, Info());
    EXPECT_EQ(orphan.listType(), 0) << "no handler to ask";
}

struct PickCase {
    const char* name;
    bool bound;
    bool readOnly;
    bool destroyList;  // the control's handler destroys the list
    bool handled;      // the control's handler marks the event handled: a pick goes on to the tree all the same
    std::vector<std::wstring> told;
};

TEST_F(InputControlTest, APickReachesTheBoundListControlFirstThenTheTreeUnlessTheListWent)
{
    const PickCase cases[] = {
        {"unbound", false, false, false, false, {L"tree 1"}},
        {"bound", true, false, false, false, {L"control 1", L"tree 1"}},
        {"read-only", true, true, false, false, {L"tree 1"}},
        {"list destroyed", true, false, true, false, {L"control 1"}},
        {"marked handled", true, false, false, true, {L"control 1", L"tree 1"}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        List* list = appendChildItem<List>(toolbar.get());
        list->AddItem(olta::OwnerPtr<Info>(new Info(L"一")));
        list->AddItem(olta::OwnerPtr<Info>(new Info(L"二")));
        ListHandler handler;
        handler.log = &log;
        ListControl control(&handler, c.readOnly, {}, Info());
        if (c.bound) {
            ASSERT_TRUE(control.subscribe(list));
        }
        Item* sender = nullptr;
        handler.then = [&] {
            sender = ItemEvent::current() ? ItemEvent::current()->sender() : nullptr;
            if (c.handled)
                ItemEvent::current()->m_isHandled = true;
            if (c.destroyList)
                toolbar->removeChild(list);
        };
        ASSERT_TRUE(kest::sandbox::pickListEntry(list, 1));
        EXPECT_EQ(log, c.told);
        if (c.bound && !c.readOnly) {
            EXPECT_EQ(sender, list) << "inside the list's event";
        }
        if (!c.destroyList) {
            EXPECT_EQ(list->selectedIndex(), 1);
            toolbar->removeChild(list);
        }
    }
}

// ---- item paths -----------------------------------------------------------------------------------------------

TEST(ItemPathTest, APathIsTheRootsKeyThenThePlaceAtEachLevel)
{
    Toolbar root(key("Palette"));
    Item* first = appendChildItem<Item>(&root);
    Item* second = appendChildItem<Item>(&root);
    Item* inner = appendChildItem<Item>(second);
    Item unlisted(second);
    Toolbar unkeyed(nullptr);
    Item* underUnkeyed = appendChildItem<Item>(&unkeyed);

    struct Case {
        const char* name;
        const Item* item;
        std::string str;
    };
    const Case cases[] = {
        {"root", &root, "Palette"},
        {"first child", first, "Palette/0"},
        {"second child", second, "Palette/1"},
        {"grandchild", inner, "Palette/1/0"},
        {"not handed to its parent yet", &unlisted, "Palette/1/-1"},
        {"root without a key", &unkeyed, ""},
        {"under a root without a key", underUnkeyed, "/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->path().str(), c.str);
    }
    EXPECT_EQ(inner->path().segments(), (std::vector<std::string>{"Palette", "1", "0"}));
    EXPECT_EQ(first->path(), ItemPath({"Palette", "0"}));
    root.removeChild(first);
    EXPECT_EQ(inner->path().str(), "Palette/0/0") << "the path follows the item's place";
}

} // namespace
} // namespace kest
