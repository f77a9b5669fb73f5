// The registry of parameter-display customisations (what it keeps, refuses and deletes) and the two lookups
// of an item by the id of its row record, in a block and in a name-value block.
#include <KestIParameterDisplayCustom.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Block.h>
#include <kest/Item.h>
#include <kest/ItemInfo.h>
#include <kest/NameValuePairs.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <olta/Any.h>
#include <olta/IParameterValueStorage.h>
#include <olta/UniIdentity.h>
#include <olta/UniqueString.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kest::IKestParameterDisplayCustom;
using kest::KestParameterDisplayCustomCreator;
using kest::KestParameterDisplayCustomFactory;
using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using Custom = olta::OwnerPtr<IKestParameterDisplayCustom>;

// The registry is a single object shared by the tests, so they keep apart by creating fresh
// identities and by unregistering what they register. The lookup fixture further down builds on
// this class too.
class KestIParameterDisplayCustomTest : public kest::test::SandboxTest {};

// Writes its name into a shared log when it is deleted.
class LoggedCustom : public IKestParameterDisplayCustom {
public:
    // The log is held by reference and written to in the destructor, so it must outlive the
    // customisation. As the registry outlives a test's local log, a test has to unregister its
    // logged customisations before it ends.
    LoggedCustom(std::string name, std::vector<std::string>& deleted) : m_name(std::move(name)), m_deleted(deleted) {}
    ~LoggedCustom() override { m_deleted.push_back(m_name); }
    using IKestParameterDisplayCustom::OnDisplay;
    // Overriding one overload hides the base class's others of the same name; the using
    // declaration above keeps them visible.
    kest::Item* OnDisplay(kest::NameValuePairBlock*, olta::IElement*, int) override { return nullptr; }
    olta::OwnerPtr<olta::IParameterValueStorage> GetValueStorage() override
    {
        // Widens the name character by character, which is right for plain ASCII names such as
        // those used here.
        return olta::IParameterValueString::Create(std::wstring(m_name.begin(), m_name.end()));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_deleted;
};

Custom logged(const std::string& name, std::vector<std::string>& deleted)
{
    return Custom(new LoggedCustom(name, deleted));
}

// The log of deletions is compared in full after each step, so it proves both which object was
// deleted and when.
TEST_F(KestIParameterDisplayCustomTest, TheRegistryKeepsTheFirstCustomisationOfAnIdentityUntilItIsUnregistered)
{
    KestParameterDisplayCustomFactory* registry = KestParameterDisplayCustomFactory::Get();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(KestParameterDisplayCustomFactory::Get(), registry) << "one registry";
    const olta::UniIdentity id = olta::UniIdentity::Create();
    const olta::UniIdentity other = olta::UniIdentity::Create();
    std::vector<std::string> deleted;

    Custom first = logged("first", deleted);
    // Taken before the move, since the owner pointer gives its object away. The raw pointer stays
    // valid as long as the registry keeps the customisation, that is, up to UnRegister below.
    IKestParameterDisplayCustom* kept = first.get();
    EXPECT_TRUE(registry->Register(id, std::move(first)));
    EXPECT_EQ(registry->Find(id), kept);
    EXPECT_EQ(registry->Find(other), nullptr);
    // LoggedCustom overrides the single-element overload only, so this call with a list gets the
    // base class's own answer.
    EXPECT_EQ(kept->OnDisplay(nullptr, std::vector<olta::IElement*>{nullptr}, 3), nullptr)
        << "several elements at once show nothing unless a customisation says otherwise";

    // A taken identity: the offered one is deleted before Register answers, the first one stays.
    bool registered = true;
    // The comma reads the log's size within the same full expression, before the temporary owner
    // pointer of the call is destroyed. A size of 1 therefore means that Register itself deleted
    // the refused object; had it left the object with the caller, the size would still be 0 here.
    const std::size_t deletedWhenAnswered =
        (registered = registry->Register(id, logged("second", deleted)), deleted.size());
    EXPECT_FALSE(registered);
    EXPECT_EQ(deletedWhenAnswered, 1u);
    EXPECT_EQ(deleted, std::vector<std::string>{"second"});
    EXPECT_EQ(registry->Find(id), kept);

    // The registrar ignores the answer: refused, its customisation is deleted; on a free identity it is kept.
    { KestParameterDisplayCustomCreator refused(id, logged("third", deleted)); }
    EXPECT_EQ(deleted, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(registry->Find(id), kept);
    { KestParameterDisplayCustomCreator accepted(other, logged("other", deleted)); }
    // The registrar has already gone out of scope, so its destruction does not undo the
    // registration.
    ASSERT_NE(registry->Find(other), nullptr);
    EXPECT_NE(registry->Find(other)->GetValueStorage(), nullptr);

    EXPECT_TRUE(registry->UnRegister(id));
    // "first" joins the log during UnRegister, so the registry deletes at once and does not wait
    // for unload.
    EXPECT_EQ(deleted, (std::vector<std::string>{"second", "third", "first"}));
    EXPECT_EQ(registry->Find(id), nullptr);
    // A second attempt finds nothing under the identity and answers false, without a warning, as
    // the check at the end confirms.
    EXPECT_FALSE(registry->UnRegister(id));
    EXPECT_NE(registry->Find(other), nullptr) << "another identity's customisation stays";

    // A free identity again takes a new customisation.
    EXPECT_TRUE(registry->Register(id, logged("again", deleted)));
    EXPECT_TRUE(registry->UnRegister(id));
    EXPECT_TRUE(registry->UnRegister(other));
    // Both remaining customisations are gone before the local log is. The order follows the
    // UnRegister calls, not the registrations: "again" was registered after "other" but is deleted
    // before it.
    EXPECT_EQ(deleted, (std::vector<std::string>{"second", "third", "first", "again", "other"}));
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// Tells on the error stream that it is deleted.
class AnnouncedCustom : public IKestParameterDisplayCustom {
public:
    // Written to the error stream because a death test matches its pattern against what the child
    // process prints there.
    ~AnnouncedCustom() override { std::fputs("the customisation is deleted\n", stderr); }
    using IKestParameterDisplayCustom::OnDisplay;
    kest::Item* OnDisplay(kest::NameValuePairBlock*, olta::IElement*, int) override { return nullptr; }
    olta::OwnerPtr<olta::IParameterValueStorage> GetValueStorage() override { return {}; }
};

TEST_F(KestIParameterDisplayCustomTest, WhatIsStillRegisteredIsDeletedWithTheRegistryAtUnload)
{
    // In this style the child runs the test binary anew instead of carrying on from a fork, so
    // threads of the parent cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, so the parent's registry never sees this
    // customisation. Leaving through std::exit matters: it runs the destructors of static objects,
    // which an abort or _exit would skip, and the expected text comes from such a destruction.
    EXPECT_EXIT(
        {
            KestParameterDisplayCustomFactory::Get()->Register(olta::UniIdentity::Create(),
                                                               Custom(new AnnouncedCustom));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "the customisation is deleted");
}

TEST_F(KestIParameterDisplayCustomTest, AnEmptyCustomisationIsRefusedWithAWarningAndLeavesTheIdentityFree)
{
    KestParameterDisplayCustomFactory* registry = KestParameterDisplayCustomFactory::Get();
    const olta::UniIdentity id = olta::UniIdentity::Create();
    const std::size_t mark = warningMark();
    EXPECT_FALSE(registry->Register(id, Custom()));
    { KestParameterDisplayCustomCreator registrar(id, Custom()); }
    // One warning comes from the direct call and one from the registrar.
    EXPECT_EQ(warningsSince(mark),
              std::vector<std::wstring>(2, L"No customisation was offered: nothing is registered"));
    // Both warnings name Register, which shows that the registrar goes through it and adds no
    // check of its own.
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>(2, "kest::KestParameterDisplayCustomFactory::Register"));
    EXPECT_EQ(registry->Find(id), nullptr);
    EXPECT_FALSE(registry->UnRegister(id));

    std::vector<std::string> deleted;
    // Had a refused attempt left an empty entry behind, the identity would count as taken and this
    // would answer false.
    EXPECT_TRUE(registry->Register(id, logged("real", deleted)));
    EXPECT_NE(registry->Find(id), nullptr);
    EXPECT_TRUE(registry->UnRegister(id));
}

// ---- the lookups --------------------------------------------------------------------------------------------

constexpr int kAsked = 7;

// What an entry of a block is, and what user data it carries.
enum class Kind {
    Plain,         // an item that is not a pair, carrying the data itself
    Pair,          // a pair whose value item carries the data
    ValuelessPair, // a pair that has no value item (the data goes nowhere)
    PairItself,    // a pair that carries the data itself, its value item nothing
};
// None means that no user data is set at all, while EmptyAny sets a value that holds nothing. A
// lookup has to get past both.
enum class Data { None, Id, OtherId, ForeignText, ForeignNumber, EmptyAny };

struct Entry {
    Kind kind;
    Data data;
};

olta::Any userDataOf(Data data)
{
    switch (data) {
    case Data::Id:
        // The id asked for, 7, is the third argument. OtherId puts 8 there but keeps the same
        // element id, so a match on the element id alone would show up as a wrong find.
        return kest::ItemInfo(olta::ElementId(4), 1, kAsked);
    case Data::OtherId:
        return kest::ItemInfo(olta::ElementId(4), 0, kAsked + 1);
    case Data::ForeignText:
        return std::wstring(L"another add-in's");
    case Data::ForeignNumber:
        // The same number as kAsked, but as a bare int: a lookup must check the type of the user
        // data and not just find a 7 in it.
        return 7;
    case Data::EmptyAny:
        return olta::Any();
    case Data::None:
        break;
    }
    return olta::Any();
}

// Appends the entry to the parent and answers the item a lookup should find for it.
kest::Item* append(kest::Item* parent, const Entry& entry)
{
    if (entry.kind == Kind::Plain) {
        kest::Text* plain = kest::appendChildItem<kest::Text>(parent);
        if (entry.data != Data::None)
            plain->setUserData(userDataOf(entry.data));
        return plain;
    }
    // The value kind is a sandbox setting read while a pair is built, not a property of one pair,
    // so it has to be in place before the constructor runs. The value -1 yields a pair without a
    // value item.
    kest::sandbox::setPairValueKind(kest::Text::Type, entry.kind == Kind::ValuelessPair ? -1 : kest::Text::Type);
    auto pair = olta::MakeOwner<kest::NameValuePair>(parent, kest::Info(L"参数"), kest::Text::Type, false);
    // Put back at once, or the pairs built after a valueless one would lack their value items too.
    kest::sandbox::setPairValueKind(kest::Text::Type, kest::Text::Type);
    // Taken before the move below empties the owner pointer; the parent then owns the pair.
    kest::NameValuePair* row = pair.get();
    parent->appendChild(olta::OwnerPtr<kest::Item>(std::move(pair)));
    if (entry.data != Data::None) {
        // Only Kind::Pair puts the data on the value item; for the other pair kinds it goes on the
        // pair itself, where a lookup must not find it.
        kest::Item* carrier = entry.kind == Kind::Pair ? row->value() : row;
        if (carrier)
            carrier->setUserData(userDataOf(entry.data));
    }
    // A lookup answers the value item and not the pair. For a valueless pair there is none, so no
    // case names such an entry as the one to be found.
    return row->value();
}

// The expected results are zero-based positions in entries. They differ between the two lookups
// only where an item that is not a pair carries the id.
struct LookupCase {
    const char* what;
    std::vector<Entry> entries;
    int foundInBlock;       // the entry found in a block, -1 for none
    int foundInPairBlock;   // the entry found in a name-value block, -1 for none
};

// In the case of a plain item before a pair, the block lookup stops at entry 0, which carries the
// id itself. The name-value lookup passes over entries 0 and 1 because they are not pairs, and
// finds the value item of entry 2.
const LookupCase lookupCases[] = {
    {"an item that is not a pair is found itself in a block only", {{Kind::Plain, Data::Id}}, 0, -1},
    {"a pair is found through its value item", {{Kind::Pair, Data::Id}}, 0, 0},
    {"another id is no match", {{Kind::Plain, Data::OtherId}, {Kind::Pair, Data::OtherId}}, -1, -1},
    {"a value without user data is passed over for a later pair",
     {{Kind::Pair, Data::None}, {Kind::Pair, Data::EmptyAny}, {Kind::Pair, Data::Id}}, 2, 2},
    {"foreign user data is passed over",
     {{Kind::Pair, Data::ForeignText}, {Kind::Plain, Data::ForeignNumber}, {Kind::Pair, Data::ForeignNumber},
      {Kind::Plain, Data::ForeignText}, {Kind::Pair, Data::Id}},
     4, 4},
    {"only foreign user data", {{Kind::Plain, Data::ForeignText}, {Kind::Pair, Data::ForeignNumber}}, -1, -1},
    {"two items with the id: the first",
     {{Kind::Pair, Data::OtherId}, {Kind::Pair, Data::Id}, {Kind::Plain, Data::Id}, {Kind::Pair, Data::Id}}, 1, 1},
    {"an item that is not a pair before a pair with the id",
     {{Kind::Plain, Data::Id}, {Kind::Plain, Data::None}, {Kind::Pair, Data::Id}}, 0, 2},
    {"a pair without a value item is passed over", {{Kind::ValuelessPair, Data::Id}, {Kind::Pair, Data::Id}}, 1, 1},
    {"a pair's own user data does not count", {{Kind::PairItself, Data::Id}}, -1, -1},
    {"an empty block", {}, -1, -1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out)
{
    *out << c.what;
}

class FindItemInCurrentBlockTest : public KestIParameterDisplayCustomTest,
                                   public ::testing::WithParamInterface<LookupCase> {
protected:
    // Builds the case's entries into a new block of that kind, looks the id up in it and checks the item
    // found against the entry expected (-1 for none); answers the warning mark taken before the lookup.
    template <class BlockKind>
    std::size_t expectFound(int expectedEntry)
    {
        // The pointer keeps the static type BlockKind, and that type picks the overload of
        // FindItemInCurrentBlock called below.
        auto* block = kest::appendChildItem<BlockKind>(&m_root);
        std::vector<kest::Item*> items;
        for (const Entry& entry : GetParam().entries)
            items.push_back(append(block, entry));
        // Taken after the block is built, so that only warnings of the lookup itself are counted.
        const std::size_t mark = warningMark();
        kest::Item* found = nullptr;
        // A wrong cast of foreign user data would throw. Here that fails the expectation and
        // leaves found null, and the checks after it still run.
        EXPECT_NO_THROW(found = IKestParameterDisplayCustom::FindItemInCurrentBlock(block, kAsked));
        // The items stand in the order of the entries, so the expected position serves for both. A
        // position beyond the end throws from at() instead of reading stray memory.
        EXPECT_EQ(found, expectedEntry < 0 ? nullptr : items.at(static_cast<std::size_t>(expectedEntry)));
        return mark;
    }

    // A member, so the blocks appended below it are still there when the test body inspects the
    // results.
    kest::Toolbar m_root{olta::UniqueString::Find("KestIParameterDisplayCustomTest", true)};
};

// An ordinary block may hold items of any kind, so even foreign user data is passed over silently.
TEST_P(FindItemInCurrentBlockTest, InABlock)
{
    SCOPED_TRACE(GetParam().what);
    const std::size_t mark = expectFound<kest::Block>(GetParam().foundInBlock);
    EXPECT_TRUE(warningsSince(mark).empty());
}

TEST_P(FindItemInCurrentBlockTest, InANameValueBlockWhereEachItemThatIsNotAPairIsAWarning)
{
    const LookupCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const std::size_t mark = expectFound<kest::NameValuePairBlock>(c.foundInPairBlock);
    // The search goes on past each of them, up to the match.
    std::size_t passed = 0;
    // A match at position 4 means that entries 0 to 4, five in all, were looked at; without a
    // match all of them were.
    const std::size_t searched = c.foundInPairBlock < 0 ? c.entries.size() : c.foundInPairBlock + 1u;
    for (std::size_t i = 0; i < searched; ++i)
        passed += c.entries[i].kind == Kind::Plain ? 1 : 0;
    // For the foreign data case the five entries searched include two plain items, at 1 and 3, so
    // exactly two warnings are due. With none passed the expected list is empty.
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(passed, L"A name-value not existed!"));
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>(passed, "kest::IKestParameterDisplayCustom::FindItemInCurrentBlock"));
    for (std::size_t i = mark; i < olta::sandbox::warnings().size(); ++i)
        EXPECT_EQ(olta::sandbox::warnings()[i].file, "KEST\\VarnelExtension\\KestIParameterDisplayCustom");
}

// Test names may hold only letters, digits and underscores, so the position is used instead of the
// case's text, which the scoped trace shows on failure.
INSTANTIATE_TEST_SUITE_P(Lookups, FindItemInCurrentBlockTest, ::testing::ValuesIn(lookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& param) {
                             return "Case" + std::to_string(param.index);
                         });

TEST_F(KestIParameterDisplayCustomTest, ANullBlockIsAWarningAndFindsNothing)
{
    const std::size_t mark = warningMark();
    // The cast selects the overload, since a bare nullptr would not say which block type is meant.
    EXPECT_EQ(IKestParameterDisplayCustom::FindItemInCurrentBlock(static_cast<kest::Block*>(nullptr), kAsked),
              nullptr);
    EXPECT_EQ(
        IKestParameterDisplayCustom::FindItemInCurrentBlock(static_cast<kest::NameValuePairBlock*>(nullptr), kAsked),
        nullptr);
    // One warning from each overload, so neither leaves the check for null to the other.
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(2, L"The block to search is null"));
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>(2, "kest::IKestParameterDisplayCustom::FindItemInCurrentBlock"));
}

} // namespace
