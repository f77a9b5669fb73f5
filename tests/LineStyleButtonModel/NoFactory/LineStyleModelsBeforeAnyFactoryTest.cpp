// Models made before anything asked for the factory (the host may build them directly): their entries have no
// pictures where a picture needs the factory's line types, and nothing fails. Then the first factory: its
// models are empty until it is given lists. Run in this order, in a binary of their own.
#include "LineStyleTestSupport.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

using test::captionsOf;
using test::entriesOf;
using test::LineStyleEntry;

class LineStyleModelsBeforeAnyFactoryTest : public test::SandboxTest {};

TEST_F(LineStyleModelsBeforeAnyFactoryTest, ModelsMadeDirectlyHaveTheirCaptionsAndNoPictureThatNeedsTheFactory)
{
    test::LineStyleDocument project;
    const int width = 3;
    LineWidthButtonModel widths;
    widths.setSourceData({&width});
    const std::pair<int, double> weight(2, 0.35);
    CadLineWidthButtonModel weights;
    weights.setSourceData({&weight});
    LineStyleButtonModel styles;
    styles.setSourceData({project.wall});
    LinePatternButtonModel patterns;
    patterns.setSourceData({project.dash});

    const struct {
        const char* name;
        CommonLineStyleButtonModel* model;
        std::wstring caption;
        bool picture;
    } cases[] = {
        {"width", &widths, L"3 px", false},
        {"CAD width", &weights, L"0.35 mm", false},
        {"style", &styles, L"墙", false},
        {"pattern: its own line type", &patterns, L"Dash", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LineStyleEntry> entries = entriesOf(c.model);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].caption, c.caption);
        EXPECT_EQ(!entries[0].picture.isNull(), c.picture);
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(LineStyleModelsBeforeAnyFactoryTest, TheFirstFactoryMakesEmptyModelsUntilItIsGivenLists)
{
    LineStyleButtonModelFactory* factory = LineStyleButtonModelFactory::getInstance(nullptr);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->document(), nullptr);
    for (int type = 0; type <= 3; ++type) {
        SCOPED_TRACE(type);
        const olta::OwnerPtr<CommonLineStyleButtonModel> model =
            factory->make(static_cast<LineStyleButtonModelFactory::LineStyleButtonModelType>(type));
        ASSERT_TRUE(model);
        EXPECT_TRUE(entriesOf(model).empty());
    }
    test::LineStyleDocument project;
    project.bindFactory();
    const std::vector<LineStyleEntry> weights = entriesOf(factory->make(LineStyleButtonModelFactory::CadLineWidth));
    EXPECT_EQ(captionsOf(weights),
              (std::vector<std::wstring>{L"0.18 mm", L"0.35 mm", L"0.50 mm", L"0.70 mm", L"0.80 mm", L"0.90 mm",
                                         L"1.00 mm", L"1.06 mm", L"1.20 mm", L"1.40 mm", L"1.58 mm", L"2.00 mm"}));
    EXPECT_FALSE(weights[0].picture.isNull());
}

} // namespace
} // namespace kest
