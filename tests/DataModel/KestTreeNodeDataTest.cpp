// Nodes of the tree model: identities, paths and the duplicate-path rule, keyed values with their two
// reserved keys, removal by identity and sorting; each refusal with its warning.
#include "TreeTestSupport.h"

#include <KestRootNodeData.h>
#include <KestTreeModelData.h>
#include <KestTreeNodeData.h>

#include "SandboxTest.h"

#include <olta/Any.h>
#include <olta/sandbox/Control.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kest::KestTreeNodeData;
using kest::test::childIdentities;
using kest::test::childPaths;
using kest::test::CountedNode;
using kest::test::expectWarnings;
using Owner = olta::OwnerPtr<KestTreeNodeData>;

class KestTreeNodeDataTest : public kest::test::SandboxTest {};

TEST_F(KestTreeNodeDataTest, AFreeNodeIsItsNameAndIsIdentifiedByItUnlessGivenAnIdentity)
{
    struct Case {
        std::wstring name;
        std::wstring identity;
        std::wstring expectedIdentity;
    };
    // An empty identity falls back to the name, so the first case expects the name twice. A given
    // identity is kept even beside an empty name. A name with a separator in it is not split: it
    // is the free node's whole path.
    const Case cases[] = {
        {L"墙", L"", L"墙"},
        {L"墙", L"wall-7", L"wall-7"},
        {L"", L"", L""},
        {L"", L"only-id", L"only-id"},
        {L"A\\B", L"", L"A\\B"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.expectedIdentity);
        const Owner node = KestTreeNodeData::make(testCase.name, testCase.identity);
        EXPECT_EQ(node->name(), testCase.name);
        EXPECT_EQ(node->identity(), testCase.expectedIdentity);
        EXPECT_EQ(node->path(), testCase.name);
        EXPECT_EQ(node->parent(), nullptr);
        EXPECT_FALSE(node->isRoot());
        EXPECT_TRUE(node->isLeaf());
        // Both reserved entries exist from construction on, even in the case where name and
        // identity are empty text.
        EXPECT_TRUE(node->isDataExist(L"KestTreeNodeKey"));
        EXPECT_TRUE(node->isDataExist(L"KestIdentityKey"));
    }
    expectWarnings({});
}

TEST_F(KestTreeNodeDataTest, AChildTakesItsPathFromItsParentAndASecondChildOfThatPathIsRefused)
{
    // The model owns the root and through it the children, so the raw pointers below are good only
    // as long as the model lives and the nodes stay in the tree.
    kest::KestTreeModelData model;
    kest::KestRootNodeData* root = model.make(L"R", L"");
    ASSERT_TRUE(root->addSubNode(L"A", L""));
    ASSERT_EQ(root->children().size(), 1u);
    KestTreeNodeData* child = root->children()[0].get();
    // The path is the parent's path, a backslash and the name: "R" and "A" give "R\A".
    EXPECT_EQ(child->path(), L"R\\A");
    EXPECT_EQ(child->identity(), L"A");
    EXPECT_EQ(child->parent(), root);
    EXPECT_FALSE(root->isLeaf());

    // A second A, whatever its identity, by either form of addSubNode: refused, and destroyed at once.
    for (const std::wstring identity : {L"", L"A", L"another"}) {
        SCOPED_TRACE(std::string(identity.begin(), identity.end()));
        // Each pass expects exactly two warnings, so those of the pass before must be gone first.
        olta::sandbox::reset();
        EXPECT_FALSE(root->addSubNode(L"A", identity));
        std::vector<std::wstring> destroyed;
        // The node writes its name into the list when it is destroyed, so the list is declared
        // first and outlives it.
        Owner offered = CountedNode::make(L"A", destroyed, identity);
        EXPECT_FALSE(root->addSubNode(std::move(offered)));
        // A refused node is not handed back. The owner is empty after the call, so a caller who
        // wants to try again has to make a new node.
        EXPECT_FALSE(offered);
        EXPECT_EQ(destroyed, std::vector<std::wstring>{L"A"});
        EXPECT_EQ(childPaths(*root), std::vector<std::wstring>{L"R\\A"});
        // One warning for each form of addSubNode; both forms report under the same function name.
        expectWarnings({{L"添加重复节点", "kest::KestTreeNodeData::addSubNode"},
                        {L"添加重复节点", "kest::KestTreeNodeData::addSubNode"}});
    }

    // The same name under another parent is another path.
    EXPECT_TRUE(child->addSubNode(L"A", L""));
    // The parent's full path goes in front, so "R\A" and "A" give "R\A\A", which does not clash
    // with "R\A".
    EXPECT_EQ(childPaths(*child), std::vector<std::wstring>{L"R\\A\\A"});
}

TEST_F(KestTreeNodeDataTest, TheDuplicateRuleComparesPathsNotNames)
{
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    ASSERT_TRUE(parent->addSubNode(L"A", L""));
    // Renamed, the child keeps its path: the old name is still taken and the new one is free.
    parent->children()[0]->setName(L"Z");
    EXPECT_EQ(parent->children()[0]->name(), L"Z");
    EXPECT_EQ(parent->children()[0]->path(), L"P\\A");
    EXPECT_FALSE(parent->addSubNode(L"A", L"x"));
    EXPECT_TRUE(parent->addSubNode(L"Z", L""));
    // A name with a separator in it makes a path that another child's may equal.
    ASSERT_TRUE(parent->addSubNode(L"B\\C", L""));
    const Owner b = KestTreeNodeData::make(L"B", L"");
    ASSERT_TRUE(b->addSubNode(L"C", L""));
    EXPECT_TRUE(parent->addSubNode(L"B", L""));
    // The first two children are both named Z by now, yet their paths differ, and that is enough.
    // "P\B\C" is a direct child here whose name holds the separator; it does not stop a child B
    // from being added beside it.
    EXPECT_EQ(childPaths(*parent), (std::vector<std::wstring>{L"P\\A", L"P\\Z", L"P\\B\\C", L"P\\B"}));
    expectWarnings({{L"添加重复节点", "kest::KestTreeNodeData::addSubNode"}});
}

TEST_F(KestTreeNodeDataTest, ManySiblingsKeepTheRuleForEveryOne)
{
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    constexpr int count = 500;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(parent->addSubNode(L"n" + std::to_wstring(i), L"")) << i;
    // The first, the last and two between are offered again. The new identity "other" does not
    // help, since only the path is compared.
    for (int i : {0, 1, 250, count - 1})
        EXPECT_FALSE(parent->addSubNode(L"n" + std::to_wstring(i), L"other")) << i;
    // Names that begin or extend a taken one are other paths.
    for (const wchar_t* name : {L"n", L"n5000", L"n0 ", L"n1\\"})
        EXPECT_TRUE(parent->addSubNode(name, L"")) << std::wstring(name).size();
    // The 500 first children and the four near names make 504; the four refused offers add no
    // child, only a warning each.
    EXPECT_EQ(parent->children().size(), std::size_t(count + 4));
    EXPECT_EQ(olta::sandbox::warningCount(L"添加重复节点"), 4u);
}

// The caller may change the children through the writable children(); the rule follows what they are now.
TEST_F(KestTreeNodeDataTest, TheRuleFollowsChildrenChangedByTheCaller)
{
    // Each case starts from a parent P with the children A, B and C, changes the vector, then
    // offers names in the order given. An accepted name counts for the later offers of its case:
    // after "cleared", the first A is taken and the second refused.
    struct Case {
        const char* name;
        std::function<void(std::vector<Owner>&)> change;
        std::vector<std::pair<std::wstring, bool>> additions;  // name offered, accepted
    };
    const Case cases[] = {
        {"cleared", [](std::vector<Owner>& children) { children.clear(); },
         {{L"A", true}, {L"B", true}, {L"A", false}}},
        {"last one erased", [](std::vector<Owner>& children) { children.pop_back(); },
         {{L"C", true}, {L"A", false}}},
        {"one moved out", [](std::vector<Owner>& children) { Owner taken = std::move(children[1]); },
         {{L"B", true}, {L"A", false}, {L"C", false}}},
        // A free node named "P\B" has the path a child B would get.
        {"one replaced in its place", [](std::vector<Owner>& children) {
             // The new node takes A's place, then the original B is erased from the second. What
             // is left is "P\B" and "P\C", so A is free while B stays taken, now by a node that
             // addSubNode never saw.
             children[0] = KestTreeNodeData::make(L"P\\B", L"");
             children.erase(children.begin() + 1);
         },
         {{L"A", true}, {L"B", false}}},
        {"one swapped with a free node", [](std::vector<Owner>& children) {
             // After the swap this local owner holds A and destroys it when the lambda ends. The
             // list keeps "P\X", "P\B" and "P\C", so A is free and X is taken.
             Owner outside = KestTreeNodeData::make(L"P\\X", L"");
             std::swap(children[0], outside);
         },
         {{L"A", true}, {L"X", false}, {L"B", false}}},
        {"one appended", [](std::vector<Owner>& children) { children.push_back(KestTreeNodeData::make(L"P\\D", L"")); },
         {{L"D", false}, {L"E", true}}},
        {"reversed", [](std::vector<Owner>& children) { std::swap(children[0], children[2]); },
         {{L"A", false}, {L"C", false}, {L"D", true}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Owner parent = KestTreeNodeData::make(L"P", L"");
        for (const wchar_t* name : {L"A", L"B", L"C"})
            ASSERT_TRUE(parent->addSubNode(name, L""));
        // The vector is changed directly and the node is not told. Anything addSubNode remembers
        // about its children from earlier calls therefore has to be checked against the vector
        // before it decides.
        testCase.change(parent->children());
        for (const auto& [name, accepted] : testCase.additions)
            EXPECT_EQ(parent->addSubNode(name, L""), accepted) << std::string(name.begin(), name.end());
    }
}

TEST_F(KestTreeNodeDataTest, AnEmptyNodeIsRefusedWithAWarning)
{
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    ASSERT_TRUE(parent->addSubNode(L"A", L""));
    // An owner that holds nothing is turned away with a warning text of its own, and no empty
    // entry is left in the list.
    EXPECT_FALSE(parent->addSubNode(Owner()));
    EXPECT_EQ(childPaths(*parent), std::vector<std::wstring>{L"P\\A"});
    expectWarnings({{L"TreeNode 为空", "kest::KestTreeNodeData::addSubNode"}});
}

// setParent is the node's protected hook; the probe reaches it through a pointer to the base.
struct ParentProbe : KestTreeNodeData {
    static bool offerParent(KestTreeNodeData& node, KestTreeNodeData* parent)
    {
        // Naming the protected member is allowed only through ParentProbe, but setParent belongs
        // to the base, so the pointer fits a node of any derived type. The call through it is
        // still virtual, which is how the root's own refusal is reached.
        return (node.*(&ParentProbe::setParent))(parent);
    }
};

TEST_F(KestTreeNodeDataTest, ARootRefusesAParentAndAPlainNodeTakesOne)
{
    kest::KestTreeModelData model;
    kest::KestRootNodeData* root = model.make(L"R", L"");
    const Owner other = KestTreeNodeData::make(L"O", L"");
    EXPECT_FALSE(ParentProbe::offerParent(*root, other.get()));
    EXPECT_EQ(root->parent(), nullptr);
    expectWarnings({{L"this is a root node. it is not allowed to add in another tree",
                     "kest::KestRootNodeData::setParent", kest::test::rootSourceFile}});

    const Owner plain = KestTreeNodeData::make(L"N", L"");
    EXPECT_TRUE(ParentProbe::offerParent(*plain, other.get()));
    EXPECT_EQ(plain->parent(), other.get());
    // Still just the root's warning: a plain node takes its parent without one.
    EXPECT_EQ(olta::sandbox::warnings().size(), 1u);
}

TEST_F(KestTreeNodeDataTest, DeletingByIdentityRemovesEveryChildOfThatIdentityWithItsSubtree)
{
    std::vector<std::wstring> destroyed;
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    Owner first = CountedNode::make(L"A", destroyed, L"same");
    // The child is attached while first is still held here; the move on the next line takes the
    // whole subtree along.
    ASSERT_TRUE(first->addSubNode(CountedNode::make(L"A1", destroyed)));
    ASSERT_TRUE(parent->addSubNode(std::move(first)));
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"K", destroyed)));
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"B", destroyed, L"same")));
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"L", destroyed)));
    EXPECT_EQ(childIdentities(*parent), (std::vector<std::wstring>{L"same", L"K", L"same", L"L"}));

    EXPECT_TRUE(parent->deleteSubNode(L"same"));
    EXPECT_EQ(childPaths(*parent), (std::vector<std::wstring>{L"P\\K", L"P\\L"}));
    // Matches go in list order, and each node is recorded before its own children: A, then A1
    // below it, then B.
    EXPECT_EQ(destroyed, (std::vector<std::wstring>{L"A", L"A1", L"B"}));
    // Their paths are free again.
    EXPECT_TRUE(parent->addSubNode(L"A", L""));

    // No match still answers true; a grandchild is not a child.
    destroyed.clear();
    // The answer true does not mean that something was removed, so a caller who needs to know must
    // compare the children before and after.
    EXPECT_TRUE(parent->deleteSubNode(L"nothing"));
    EXPECT_TRUE(parent->deleteSubNode(L"A1"));
    // K, L and the A added again above.
    EXPECT_EQ(parent->children().size(), 3u);
    EXPECT_TRUE(destroyed.empty());
    expectWarnings({});
}

TEST_F(KestTreeNodeDataTest, DeletingANodeRemovesTheChildrenOfItsIdentity)
{
    std::vector<std::wstring> destroyed;
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"A", destroyed, L"id")));
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"B", destroyed, L"id")));
    ASSERT_TRUE(parent->addSubNode(CountedNode::make(L"C", destroyed)));

    // The node itself, one of those that go.
    EXPECT_TRUE(parent->deleteSubNode(parent->children()[1].get()));
    // Only B was passed, but A has the same identity and goes too. B is destroyed during the call,
    // so deleteSubNode must not depend on the node it was given, or on text inside it, once it has
    // begun to remove children.
    EXPECT_EQ(destroyed, (std::vector<std::wstring>{L"A", L"B"}));
    // A node that is no child of this one, but has a child's identity.
    const Owner stranger = KestTreeNodeData::make(L"S", L"C");
    EXPECT_TRUE(parent->deleteSubNode(stranger.get()));
    EXPECT_TRUE(parent->children().empty());
    // The stranger only lends its identity. It is owned here, so it is still alive after the child
    // C has gone.
    EXPECT_EQ(stranger->identity(), L"C");

    // Null answers false with a warning, unlike an identity that matches nothing, which answers
    // true without one.
    EXPECT_FALSE(parent->deleteSubNode(static_cast<const KestTreeNodeData*>(nullptr)));
    expectWarnings({{L"待删除的treeNodeData为空", "kest::KestTreeNodeData::deleteSubNode"}});
}

TEST_F(KestTreeNodeDataTest, AnEmptyEntryLeftByTheCallerIsPassedByWhenDeleting)
{
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    for (const wchar_t* name : {L"A", L"B", L"C"})
        ASSERT_TRUE(parent->addSubNode(name, L""));
    // The move leaves a null owner in the first place and does not shorten the vector; A itself
    // lives on in taken.
    Owner taken = std::move(parent->children()[0]);
    EXPECT_TRUE(parent->deleteSubNode(L"B"));
    // The null entry is neither read nor cleared away: empty, B, C becomes empty, C.
    EXPECT_EQ(childPaths(*parent), (std::vector<std::wstring>{L"<empty>", L"P\\C"}));
    expectWarnings({});
}

TEST_F(KestTreeNodeDataTest, RenamingChangesTheNameButNotThePath)
{
    const Owner parent = KestTreeNodeData::make(L"P", L"");
    ASSERT_TRUE(parent->addSubNode(L"A", L""));
    KestTreeNodeData& child = *parent->children()[0];
    child.setName(L"新名");
    EXPECT_EQ(child.name(), L"新名");
    // From here on the name and the last part of the path differ, so neither can be worked out
    // from the other.
    EXPECT_EQ(child.path(), L"P\\A");
    // The identity was the first name and stays it.
    EXPECT_EQ(child.identity(), L"A");
}

TEST_F(KestTreeNodeDataTest, TheReservedKeysAreRefusedBySetDataButReachedThroughTheWritableData)
{
    for (const wchar_t* key : {L"KestTreeNodeKey", L"KestIdentityKey"}) {
        SCOPED_TRACE(std::wstring(key).size());
        olta::sandbox::reset();
        const Owner node = KestTreeNodeData::make(L"N", L"id");
        // The refusal shows only in the warning and in the values staying as they were.
        node->setData(key, olta::Any(std::wstring(L"changed")));
        EXPECT_EQ(node->name(), L"N");
        EXPECT_EQ(node->identity(), L"id");
        expectWarnings({{L"不允许使用内置key", "kest::KestTreeNodeData::setData"}});
    }
    // Keys that only look like them are ordinary.
    const Owner node = KestTreeNodeData::make(L"N", L"id");
    node->setData(L"kestTreeNodeKey", olta::Any(1));
    // Keys are compared exactly: the one above differs by the case of its first letter, this one
    // by a space at its end.
    node->setData(L"KestTreeNodeKey ", olta::Any(2));
    EXPECT_TRUE(node->isDataExist(L"kestTreeNodeKey"));
    EXPECT_TRUE(node->isDataExist(L"KestTreeNodeKey "));
    // This is the warning of the loop's last pass, which began with a reset; the two ordinary keys
    // add none.
    EXPECT_EQ(olta::sandbox::warnings().size(), 1u);

    // Pairs each reserved key with the getter that reads its entry and the function name that
    // getter must give in its warning.
    struct Case {
        const wchar_t* key;
        std::function<std::wstring(const KestTreeNodeData&)> read;
        const char* function;
    };
    const Case cases[] = {
        {L"KestTreeNodeKey", [](const KestTreeNodeData& n) { return n.name(); }, "kest::KestTreeNodeData::name"},
        {L"KestIdentityKey", [](const KestTreeNodeData& n) { return n.identity(); },
         "kest::KestTreeNodeData::identity"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.function);
        olta::sandbox::reset();
        const Owner written = KestTreeNodeData::make(L"N", L"id");
        written->data(testCase.key) = olta::Any(std::wstring(L"写入"));
        EXPECT_EQ(testCase.read(*written), L"写入");
        // The getters expect wide text in their entry. With a number there they answer empty text
        // and warn; they do not throw.
        written->data(testCase.key) = olta::Any(42);
        EXPECT_EQ(testCase.read(*written), L"");
        // One warning, from reading the 42. The text written before it was read without any.
        expectWarnings({{L"TreeNodeData 发生未知错误", testCase.function}});
    }
}

TEST_F(KestTreeNodeDataTest, TheConstDataCreatesNoEntryAndTheWritableOneDoes)
{
    const Owner node = KestTreeNodeData::make(L"N", L"");
    node->setData(L"长度", olta::Any(1200));
    // Constness picks the form of data(). The owner is const but the node it points to is not, so
    // node->data() is the writable form and only this reference gives the reading one.
    const KestTreeNodeData& reader = *node;
    EXPECT_EQ(olta::any_cast<int>(reader.data(L"长度")), 1200);

    const olta::Any& missing = reader.data(L"宽度");
    EXPECT_TRUE(missing.empty());
    // This has to come before the writable call below, which creates this very key.
    EXPECT_FALSE(node->isDataExist(L"宽度"));
    // The empty value handed out is empty again at the next such call, whatever was done to it.
    const_cast<olta::Any&>(missing) = olta::Any(5);
    EXPECT_TRUE(reader.data(L"高度").empty());

    // The reference is to the node's own entry, so the assignment through it below stores the
    // value without a call to setData.
    olta::Any& created = node->data(L"宽度");
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(node->isDataExist(L"宽度"));
    created = olta::Any(std::wstring(L"900"));
    EXPECT_EQ(olta::any_cast<std::wstring>(reader.data(L"宽度")), L"900");
    expectWarnings({});
}

TEST_F(KestTreeNodeDataTest, SettingAValueFromItsOwnEntryKeepsIt)
{
    const Owner node = KestTreeNodeData::make(L"N", L"");
    // A value held in place and one held on the heap.
    node->setData(L"small", olta::Any(7));
    node->setData(L"large", olta::Any(std::wstring(L"一个不短的文字")));
    // The argument may refer to the very entry being replaced. If setData dropped the old value
    // before taking the new one, it would read what it had just destroyed; the text value shows
    // this, as its storage would already be freed.
    node->setData(L"small", node->data(L"small"));
    node->setData(L"large", node->data(L"large"));
    const KestTreeNodeData& reader = *node;
    node->setData(L"large", reader.data(L"large"));
    EXPECT_EQ(olta::any_cast<int>(reader.data(L"small")), 7);
    EXPECT_EQ(olta::any_cast<std::wstring>(reader.data(L"large")), L"一个不短的文字");

    // An ordinary replacement, also by a value of another type.
    node->setData(L"small", olta::Any(std::wstring(L"x")));
    EXPECT_EQ(olta::any_cast<std::wstring>(reader.data(L"small")), L"x");
}

TEST_F(KestTreeNodeDataTest, NodesOrderByIdentityAsText)
{
    // Names and identities run in opposite orders here, Z with a and A with b, so a comparison by
    // name would fail the first check.
    const Owner a = KestTreeNodeData::make(L"Z", L"a");
    const Owner b = KestTreeNodeData::make(L"A", L"b");
    const Owner upper = KestTreeNodeData::make(L"x", L"B");
    EXPECT_TRUE(*a < *b);
    EXPECT_FALSE(*b < *a);
    // Text is compared by character code, so the capital B (66) comes before the small a (97).
    EXPECT_TRUE(*upper < *a);
    // A node is not less than itself, as sorting requires of a strict order.
    EXPECT_FALSE(*a < *a);
}

// A parent with three children, the first with three children of its own, identities out of order.
Owner unsortedTree()
{
    Owner parent = KestTreeNodeData::make(L"P", L"");
    // As added the children are m, k, l; by identity they become l, m, k, and by name, last first,
    // m, l, k. The three orders differ, so a sort that did nothing or used the wrong key would
    // show.
    parent->addSubNode(L"m", L"2");
    parent->addSubNode(L"k", L"3");
    parent->addSubNode(L"l", L"1");
    // Each pair deduces to two wide character pointers, so the three share one type and can stand
    // in one braced list. The children go below m, the first child.
    for (const auto& [name, identity] : {std::pair{L"c1", L"z"}, std::pair{L"c2", L"x"}, std::pair{L"c3", L"y"}})
        parent->children()[0]->addSubNode(name, identity);
    return parent;
}

TEST_F(KestTreeNodeDataTest, SortingOrdersEveryLevelByIdentityOrByTheComparisonGiven)
{
    const Owner byIdentity = unsortedTree();
    byIdentity->sort();
    EXPECT_EQ(childIdentities(*byIdentity), (std::vector<std::wstring>{L"1", L"2", L"3"}));
    // m has identity 2 and moved from the first place to the second, with its children; they are
    // sorted in their turn, from z, x, y.
    EXPECT_EQ(childIdentities(*byIdentity->children()[1]), (std::vector<std::wstring>{L"x", L"y", L"z"}));

    // By name, last first.
    const Owner byName = unsortedTree();
    // Captured by reference, so calls made through copies of the comparison still add to this one
    // total.
    int comparisons = 0;
    byName->sort([&comparisons](const Owner& first, const Owner& second) {
        ++comparisons;
        return first->name() > second->name();
    });
    EXPECT_EQ(childPaths(*byName), (std::vector<std::wstring>{L"P\\m", L"P\\l", L"P\\k"}));
    // Sorting moves the nodes but leaves their paths as they were.
    EXPECT_EQ(childPaths(*byName->children()[0]), (std::vector<std::wstring>{L"P\\m\\c3", L"P\\m\\c2", L"P\\m\\c1"}));
    // How many calls a sort makes depends on its algorithm, so only the use of the given
    // comparison is checked.
    EXPECT_GT(comparisons, 0);
    expectWarnings({});
}

TEST_F(KestTreeNodeDataTest, SortingKeepsTheOrderOfALevelWithAnEmptyEntry)
{
    struct Case {
        const char* name;
        std::function<void(KestTreeNodeData&)> sort;
        std::vector<std::wstring> grandchildren;  // identities, sorted
    };
    // By name, last first, the grandchildren are c3, c2, c1, whose identities are y, x, z; this is
    // the second case's list.
    const Case cases[] = {
        {"by identity", [](KestTreeNodeData& node) { node.sort(); }, {L"x", L"y", L"z"}},
        {"by a comparison that reads the nodes",
         [](KestTreeNodeData& node) { node.sort([](const Owner& a, const Owner& b) { return a->name() > b->name(); }); },
         {L"y", L"x", L"z"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        olta::sandbox::reset();
        const Owner parent = unsortedTree();
        // Empties the place of k, in the middle. The second case's comparison reads both nodes
        // without a check, so sort must not call it for a level that has a null entry.
        Owner taken = std::move(parent->children()[1]);
        testCase.sort(*parent);
        // Either sort would otherwise have changed this level: by identity l (1) comes before m
        // (2). It stays m, empty, l, so the level was left alone as a whole.
        EXPECT_EQ(childPaths(*parent), (std::vector<std::wstring>{L"P\\m", L"<empty>", L"P\\l"}));
        // The other children are still sorted.
        EXPECT_EQ(childIdentities(*parent->children()[0]), testCase.grandchildren);
        // One warning for the one level concerned. The levels below the remaining children have no
        // empty entry and add none.
        expectWarnings({{L"TreeNode 为空", "kest::KestTreeNodeData::sort"}});
    }
}

} // namespace
