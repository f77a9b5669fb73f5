// Identities of the platform's kinds: values that order and compare, so that they key a registry.
#include "OltaSandboxTest.h"

#include <olta/UniIdentity.h>

#include <map>

namespace {

class OltaUniIdentityTest : public olta::test::OltaSandboxTest {};

TEST_F(OltaUniIdentityTest, IdentitiesCompareAsValuesAndKeyAMap)
{
    const olta::UniIdentity none;
    const olta::UniIdentity first = olta::UniIdentity::Create();
    const olta::UniIdentity second = olta::UniIdentity::Create();
    EXPECT_EQ(none, olta::UniIdentity());
    EXPECT_NE(first, none);
    EXPECT_NE(first, second);
    const olta::UniIdentity copy = first;
    EXPECT_EQ(copy, first);
    EXPECT_FALSE(copy < first);
    EXPECT_FALSE(first < copy);
    // A strict order: of two different identities exactly one comes first.
    for (const auto& [a, b] : {std::pair{none, first}, std::pair{first, second}, std::pair{none, second}})
        EXPECT_NE(a < b, b < a);

    std::map<olta::UniIdentity, int> registry{{none, 0}, {first, 1}, {second, 2}};
    registry[copy] = 10;
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_EQ(registry.at(first), 10);
    EXPECT_EQ(registry.at(olta::UniIdentity()), 0);
    EXPECT_EQ(registry.count(olta::UniIdentity::Create()), 0u);
}

} // namespace
