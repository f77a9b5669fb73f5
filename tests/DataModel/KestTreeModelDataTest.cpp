// The model: its root, the searches by identity and by path, and its own keyed values.
#include "TreeTestSupport.h"

#include <KestRootNodeData.h>
#include <KestTreeModelData.h>
#include <KestTreeNodeData.h>

#include "SandboxTest.h"

#include <olta/Any.h>
#include <olta/sandbox/Control.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using kest::KestRootNodeData;
using kest::KestTreeModelData;
using kest::KestTreeNodeData;
using kest::test::childPaths;
using kest::test::CountedNode;
using kest::test::expectWarnings;
using Owner = olta::OwnerPtr<KestTreeNodeData>;

class KestTreeModelDataTest : public kest::test::SandboxTest {};

std::wstring nameOf(const KestTreeNodeData* node) { return node ? node->name() : L"<none>"; }
std::wstring identityOf(const KestTreeNodeData* node) { return node ? node->identity() : L"<none>"; }

TEST_F(KestTreeModelDataTest, AModelWithoutARootFindsNothing)
{
    KestTreeModelData model;
    const KestTreeModelData& reader = model;
    EXPECT_EQ(model.rootNode(), nullptr);
    EXPECT_EQ(reader.rootNode(), nullptr);
    EXPECT_EQ(model.find(L""), nullptr);
    EXPECT_EQ(reader.find(L"R"), nullptr);
    EXPECT_EQ(model.findByPath(L""), nullptr);
    EXPECT_EQ(reader.findByPath(L"R"), nullptr);
    expectWarnings({});
}

TEST_F(KestTreeModelDataTest, TheRootIsNeverALeafAndAPlainNodeIsOneWithoutChildren)
{
    KestTreeModelData model;
    KestRootNodeData* root = model.make(L"R", L"");
    EXPECT_EQ(model.rootNode(), root);
    EXPECT_TRUE(root->isRoot());
    EXPECT_FALSE(root->isLeaf());
    EXPECT_EQ(root->path(), L"R");
    EXPECT_EQ(root->identity(), L"R");
    ASSERT_TRUE(root->addSubNode(L"A", L""));
    KestTreeNodeData* child = root->children()[0].get();
    EXPECT_FALSE(child->isRoot());
    EXPECT_TRUE(child->isLeaf());
    ASSERT_TRUE(child->addSubNode(L"B", L""));
    EXPECT_FALSE(child->isLeaf());
    EXPECT_FALSE(root->isLeaf());
}

TEST_F(KestTreeModelDataTest, MakingARootAgainDestroysTheFormerTree)
{
    std::vector<std::wstring> destroyed;
    KestTreeModelData model;
    KestRootNodeData* first = model.make(L"R1", L"first");
    Owner branch = CountedNode::make(L"A", destroyed);
    ASSERT_TRUE(branch->addSubNode(CountedNode::make(L"B", destroyed)));
    ASSERT_TRUE(first->addSubNode(std::move(branch)));
    ASSERT_TRUE(first->addSubNode(CountedNode::make(L"C", destroyed)));

    KestRootNodeData* second = model.make(L"R2", L"");
    // Each node before its children, as destructors run.
    EXPECT_EQ(destroyed, (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(model.rootNode(), second);
    EXPECT_EQ(second->identity(), L"R2");
    EXPECT_TRUE(second->children().empty());
    EXPECT_EQ(model.find(L"first"), nullptr);
    EXPECT_EQ(model.findByPath(L"R1\\A"), nullptr);
    EXPECT_EQ(model.find(L"R2"), second);

    // The model's end takes its tree with it.
    {
        KestTreeModelData other;
        other.make(L"X", L"")->addSubNode(CountedNode::make(L"D", destroyed));
    }
    EXPECT_EQ(destroyed.back(), L"D");
}

// R
//   A (identity T)
//     X (identity T)
//   B
//     Y (identity U)
//   C (identity U)
//   D (identity T)
class SearchTree : public KestTreeModelDataTest {
protected:
    void SetUp() override
    {
        KestTreeModelDataTest::SetUp();
        KestRootNodeData* root = model.make(L"R", L"");
        root->addSubNode(L"A", L"T");
        root->addSubNode(L"B", L"");
        root->addSubNode(L"C", L"U");
        root->addSubNode(L"D", L"T");
        root->children()[0]->addSubNode(L"X", L"T");
        root->children()[1]->addSubNode(L"Y", L"U");
    }

    KestTreeModelData model;
};

struct Lookup {
    std::wstring key;     // identity or path
    const wchar_t* name;  // of the node found; null for none
};

// Each lookup finds the node of that name, through the const and the writable form alike.
void expectLookups(KestTreeModelData& model, bool byPath, const std::vector<Lookup>& lookups)
{
    const KestTreeModelData& reader = model;
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(std::string(lookup.key.begin(), lookup.key.end()));
        const KestTreeNodeData* found = byPath ? reader.findByPath(lookup.key) : reader.find(lookup.key);
        EXPECT_EQ(byPath ? model.findByPath(lookup.key) : model.find(lookup.key), found);
        EXPECT_EQ(nameOf(found), lookup.name ? lookup.name : L"<none>");
    }
}

TEST_F(SearchTree, FindTakesEachNodeBeforeItsChildrenAndTheChildrenInOrder)
{
    expectLookups(model, false,
                  {
                      {L"R", L"R"},
                      {L"T", L"A"},  // A before its child X and before D
                      {L"U", L"Y"},  // B's child before the later sibling C
                      {L"X", nullptr},  // X's identity is T
                      {L"B", L"B"},
                      {L"", nullptr},
                  });
    // After the first match goes, the next in that order is found.
    model.rootNode()->deleteSubNode(L"T");
    EXPECT_EQ(model.find(L"T"), nullptr);
    EXPECT_EQ(nameOf(model.find(L"U")), L"Y");
    model.rootNode()->children()[0]->deleteSubNode(L"U");
    EXPECT_EQ(nameOf(model.find(L"U")), L"C");
}

TEST_F(SearchTree, FindByPathWalksDownTheChildrenWhosePathsBeginIt)
{
    expectLookups(model, true,
                  {
                      {L"R", L"R"},
                      {L"R\\A", L"A"},
                      {L"R\\A\\X", L"X"},
                      {L"R\\B\\Y", L"Y"},
                      {L"R\\D", L"D"},
                      {L"R\\E", nullptr},
                      {L"R\\", nullptr},
                      {L"R\\A\\", nullptr},
                      {L"R\\AX", nullptr},
                      {L"A", nullptr},
                      {L"", nullptr},
                      {L"r\\a", nullptr},
                  });
    expectWarnings({});
}

TEST_F(KestTreeModelDataTest, ASubtreeAddedWholeKeepsItsInnerPaths)
{
    KestTreeModelData model;
    KestRootNodeData* root = model.make(L"R", L"");
    Owner b = KestTreeNodeData::make(L"B", L"");
    ASSERT_TRUE(b->addSubNode(L"C", L""));
    ASSERT_TRUE(root->addSubNode(std::move(b)));
    const KestTreeNodeData* added = root->children()[0].get();
    EXPECT_EQ(added->path(), L"R\\B");
    EXPECT_EQ(added->children()[0]->path(), L"B\\C");
    EXPECT_EQ(model.findByPath(L"R\\B"), added);
    EXPECT_EQ(model.findByPath(L"R\\B\\C"), nullptr);
    EXPECT_EQ(model.findByPath(L"B\\C"), nullptr);
    EXPECT_EQ(model.find(L"C"), added->children()[0].get());
}

// The beginning of a path is text: a child "R\A" is looked in for "R\AB", before a later child "R\AB".
TEST_F(KestTreeModelDataTest, FindByPathLooksInEveryChildWhosePathBeginsItAsText)
{
    KestTreeModelData model;
    KestRootNodeData* root = model.make(L"R", L"");
    ASSERT_TRUE(root->addSubNode(L"A", L""));
    ASSERT_TRUE(root->addSubNode(L"AB", L"direct"));
    ASSERT_TRUE(root->addSubNode(L"ABC", L""));
    EXPECT_EQ(identityOf(model.findByPath(L"R\\AB")), L"direct");

    // A node made with that path itself, put among A's children by hand.
    KestTreeNodeData* a = root->children()[0].get();
    a->children().push_back(KestTreeNodeData::make(L"R\\AB", L"inside A"));
    EXPECT_EQ(identityOf(model.findByPath(L"R\\AB")), L"inside A");
    EXPECT_EQ(nameOf(model.findByPath(L"R\\ABC")), L"ABC");

    // The children's order decides, not the length of their paths.
    KestTreeModelData reversed;
    KestRootNodeData* other = reversed.make(L"R", L"");
    ASSERT_TRUE(other->addSubNode(L"AB", L"direct"));
    ASSERT_TRUE(other->addSubNode(L"A", L""));
    other->children()[1]->children().push_back(KestTreeNodeData::make(L"R\\AB", L"inside A"));
    EXPECT_EQ(identityOf(reversed.findByPath(L"R\\AB")), L"direct");
    std::swap(other->children()[0], other->children()[1]);
    EXPECT_EQ(identityOf(reversed.findByPath(L"R\\AB")), L"inside A");

    // Without it, the search goes on to the next child that begins the path.
    a->children().clear();
    EXPECT_EQ(identityOf(model.findByPath(L"R\\AB")), L"direct");
    // A child moved out leaves an empty entry, which the search passes by.
    Owner taken = std::move(root->children()[1]);
    EXPECT_EQ(model.findByPath(L"R\\AB"), nullptr);
    EXPECT_EQ(nameOf(model.findByPath(L"R\\ABC")), L"ABC");
    expectWarnings({});
}

// The search follows the children as they are now, whatever changed them.
TEST_F(KestTreeModelDataTest, FindByPathFollowsChangesToTheChildren)
{
    KestTreeModelData model;
    KestRootNodeData* root = model.make(L"R", L"");
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(root->addSubNode(L"n" + std::to_wstring(i), L""));
    EXPECT_EQ(nameOf(model.findByPath(L"R\\n150")), L"n150");

    root->deleteSubNode(L"n150");
    EXPECT_EQ(model.findByPath(L"R\\n150"), nullptr);
    EXPECT_EQ(nameOf(model.findByPath(L"R\\n151")), L"n151");

    // Sorting by name, last first, moves every child; each is still found where it is now.
    root->sort([](const Owner& a, const Owner& b) { return a->name() > b->name(); });
    for (int i : {0, 9, 99, 151, 199})
        EXPECT_EQ(nameOf(model.findByPath(L"R\\n" + std::to_wstring(i))), L"n" + std::to_wstring(i)) << i;

    std::swap(root->children().front(), root->children().back());
    EXPECT_EQ(nameOf(model.findByPath(L"R\\n0")), L"n0");
    EXPECT_EQ(nameOf(model.findByPath(L"R\\n99")), L"n99");

    root->children().erase(root->children().begin(), root->children().begin() + 100);
    root->children()[0] = KestTreeNodeData::make(L"R\\swapped", L"");
    EXPECT_EQ(nameOf(model.findByPath(L"R\\swapped")), L"R\\swapped");
    ASSERT_TRUE(root->addSubNode(L"late", L""));
    EXPECT_EQ(nameOf(model.findByPath(L"R\\late")), L"late");
}

// Paths are looked up by a hash of their text; two paths of one hash are still two paths.
TEST_F(KestTreeModelDataTest, PathsOfOneHashAreToldApart)
{
    // Under "P", these two names give paths whose hashes are equal (found by a search over the second
    // name's units).
    const std::wstring first{L'A', L'B'};
    const std::wstring second{static_cast<wchar_t>(0xab000040u), static_cast<wchar_t>(0xad000391u)};
    KestTreeModelData model;
    KestRootNodeData* root = model.make(L"P", L"");
    ASSERT_TRUE(root->addSubNode(first, L"first"));
    EXPECT_EQ(model.findByPath(L"P\\" + second), nullptr);
    EXPECT_TRUE(root->addSubNode(second, L"second"));
    EXPECT_FALSE(root->addSubNode(first, L""));
    EXPECT_FALSE(root->addSubNode(second, L""));
    EXPECT_EQ(identityOf(model.findByPath(L"P\\" + first)), L"first");
    EXPECT_EQ(identityOf(model.findByPath(L"P\\" + second)), L"second");
    EXPECT_EQ(root->children().size(), 2u);
}

TEST_F(KestTreeModelDataTest, TheModelsOwnValuesHaveNoReservedKeys)
{
    KestTreeModelData model;
    const KestTreeModelData& reader = model;
    model.setData(L"KestTreeNodeKey", olta::Any(std::wstring(L"模型")));
    EXPECT_EQ(olta::any_cast<std::wstring>(reader.data(L"KestTreeNodeKey")), L"模型");
    EXPECT_TRUE(reader.data(L"missing").empty());
    EXPECT_TRUE(model.data(L"created").empty());
    model.data(L"created") = olta::Any(3);
    EXPECT_EQ(olta::any_cast<int>(reader.data(L"created")), 3);

    // Set from its own entry, a value is kept.
    model.setData(L"KestTreeNodeKey", model.data(L"KestTreeNodeKey"));
    model.setData(L"created", reader.data(L"created"));
    EXPECT_EQ(olta::any_cast<std::wstring>(reader.data(L"KestTreeNodeKey")), L"模型");
    EXPECT_EQ(olta::any_cast<int>(reader.data(L"created")), 3);

    // A missing key read through the const form is not created: the writable form later finds it empty.
    const olta::Any& none = reader.data(L"later");
    const_cast<olta::Any&>(none) = olta::Any(1);
    EXPECT_TRUE(reader.data(L"other").empty());
    EXPECT_TRUE(model.data(L"later").empty());
    // The values are the model's, not the root's.
    EXPECT_FALSE(model.make(L"R", L"")->isDataExist(L"created"));
    expectWarnings({});
}

} // namespace
