// Fill patterns cut for real into a region, the hatch-pattern elements that carry them, and the journal's hold
// on popups.
#include "OltaSandboxTest.h"

#include <olta/BuiltInCategory.h>
#include <olta/IFillPattern.h>
#include <olta/IGenericElement.h>
#include <olta/IJournalManager.h>
#include <olta/IPolygon.h>
#include <olta/QueryObjectCast.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace olta {
namespace {

using sandbox::FillPatternData;
using Kind = FillPatternData::Kind;

OwnerPtr<IPolygon> rectangle(double left, double bottom, double right, double top)
{
    OwnerPtr<IPolygon> region = IPolygon::Create();
    region->AddPolyCurve(IPolyCurve::Create(
        {Vector2d(left, bottom), Vector2d(right, bottom), Vector2d(right, top), Vector2d(left, top), Vector2d(left, bottom)}));
    return region;
}

struct Cut {
    bool cut = false;
    std::vector<Vector3d> triangles, lines, points;
};

Cut cutOf(const FillPatternData& pattern, const IPolygon* region, double scale)
{
    Cut result;
    result.cut = pattern.Discretize(region, scale, result.triangles, result.lines, result.points);
    return result;
}

bool inside(const Vector3d& entry, double left, double bottom, double right, double top)
{
    constexpr double eps = 1e-9;
    return entry.X() >= left - eps && entry.X() <= right + eps && entry.Y() >= bottom - eps && entry.Y() <= top + eps;
}

using FillPatternTest = test::OltaSandboxTest;

TEST_F(FillPatternTest, ParallelLinesLieInTheRegionAtTheirAngleAndScaledSpacing)
{
    struct Case {
        double angle, spacing, scale;
        std::size_t segments;  // lines of the family that cross the 20 x 10 rectangle
    };
    const Case cases[] = {
        {0.0, 2.0, 1.0, 6},    // y = 0, 2, ..., 10
        {90.0, 5.0, 1.0, 5},   // x = 0, 5, ..., 20 (as n·p = -x)
        {0.0, 1.0, 2.5, 5},    // the scale multiplies the spacing: y = 0, 2.5, ..., 10
        {45.0, 100.0, 0.04, 0}, // 100 at 0.04 lies 4 apart: only the direction is checked
    };
    const OwnerPtr<IPolygon> region = rectangle(0, 0, 20, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const FillPatternData pattern(L"P", Kind::Lines, c.angle, c.spacing);
        const Cut cut = cutOf(pattern, region.get(), c.scale);
        ASSERT_TRUE(cut.cut);
        EXPECT_TRUE(cut.triangles.empty());
        EXPECT_TRUE(cut.points.empty());
        ASSERT_EQ(cut.lines.size() % 2, 0u);
        if (c.segments) {
            EXPECT_EQ(cut.lines.size() / 2, c.segments);
        }
        for (std::size_t i = 0; i + 1 < cut.lines.size(); i += 2) {
            EXPECT_TRUE(inside(cut.lines[i], 0, 0, 20, 10));
            EXPECT_TRUE(inside(cut.lines[i + 1], 0, 0, 20, 10));
            const double dx = cut.lines[i + 1].X() - cut.lines[i].X();
            const double dy = cut.lines[i + 1].Y() - cut.lines[i].Y();
            const double angle = c.angle * 3.14159265358979323846 / 180.0;
            // Parallel to the direction: the cross product vanishes.
            EXPECT_NEAR(dx * std::sin(angle) - dy * std::cos(angle), 0.0, 1e-9);
        }
        EXPECT_EQ(pattern.lastScale(), c.scale);
    }
}

TEST_F(FillPatternTest, EachKindCutsItsOwnPieces)
{
    const OwnerPtr<IPolygon> region = rectangle(2, 2, 22, 14);
    const Cut cross = cutOf(FillPatternData(L"X", Kind::CrossHatch, 0.0, 4.0), region.get(), 1.0);
    // y = 4, 8, 12 and x = 4, 8, ..., 20.
    EXPECT_EQ(cross.lines.size() / 2, 3u + 5u);
    const Cut solid = cutOf(FillPatternData(L"S", Kind::Solid), region.get(), 1.0);
    ASSERT_EQ(solid.triangles.size(), 6u);
    EXPECT_EQ(solid.triangles[0], Vector3d(2, 2, 0));
    EXPECT_EQ(solid.triangles[2], Vector3d(22, 14, 0));
    EXPECT_TRUE(solid.lines.empty());
    const Cut dots = cutOf(FillPatternData(L"D", Kind::Dots, 0.0, 5.0), region.get(), 1.0);
    // x = 5, 10, 15, 20 and y = 5, 10.
    EXPECT_EQ(dots.points.size(), 8u);
    for (const Vector3d& point : dots.points)
        EXPECT_TRUE(inside(point, 2, 2, 22, 14));
}

TEST_F(FillPatternTest, APatternThatCannotBeCutAppendsNothing)
{
    const OwnerPtr<IPolygon> region = rectangle(0, 0, 20, 10);
    OwnerPtr<IPolygon> open = IPolygon::Create();
    open->AddPolyCurve(IPolyCurve::Create({Vector2d(0, 0), Vector2d(10, 0), Vector2d(10, 10)}));
    FillPatternData failing(L"F", Kind::Lines);
    failing.setCutFails(true);
    struct Case {
        const char* what;
        const FillPatternData* pattern;
        const IPolygon* region;
        double scale;
    };
    const FillPatternData lines(L"L", Kind::Lines, 30.0, 1.0);
    const FillPatternData dense(L"D", Kind::Dots, 0.0, 1.0);
    const OwnerPtr<IPolygon> huge = rectangle(0, 0, 1000, 1000);
    const Case cases[] = {
        {"no region", &lines, nullptr, 1.0},
        {"no closed loop", &lines, open.get(), 1.0},
        {"a scale of 0", &lines, region.get(), 0.0},
        {"a negative scale", &lines, region.get(), -1.0},
        {"too many pieces", &dense, huge.get(), 0.001},
        {"a failing cut", &failing, region.get(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3d> triangles{Vector3d(1, 1, 1)}, segments, points;
        EXPECT_FALSE(c.pattern->Discretize(c.region, c.scale, triangles, segments, points));
        EXPECT_EQ(triangles.size(), 1u);
        EXPECT_TRUE(segments.empty());
        EXPECT_TRUE(points.empty());
    }
}

TEST_F(FillPatternTest, AScriptedCutAnswersItsListsAndKeepsWhatItWasAsked)
{
    FillPatternData pattern(L"S", Kind::Lines);
    pattern.scriptCut({}, {Vector3d(1, 2, 0), Vector3d(3, 4, 0)}, {Vector3d(5, 3, 0)});
    const OwnerPtr<IPolygon> region = rectangle(2, 2, 22, 14);
    const Cut cut = cutOf(pattern, region.get(), 0.5);
    ASSERT_TRUE(cut.cut);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_EQ(cut.points.size(), 1u);
    EXPECT_EQ(pattern.cutCount(), 1);
    EXPECT_EQ(pattern.lastScale(), 0.5);
    ASSERT_EQ(pattern.lastRegion().size(), 1u);
    EXPECT_EQ(pattern.lastRegion()[0].size(), 5u);
    EXPECT_EQ(pattern.lastRegion()[0][2], Vector2d(22, 14));
}

TEST_F(FillPatternTest, AHatchPatternIsAGenericElementOfItsCategoryLeadingToItsData)
{
    sandbox::Document* document = sandbox::createDocument(L"D");
    FillPatternData* first = sandbox::addHatchPattern(document, L"ANSI31");
    FillPatternData* second = sandbox::addHatchPattern(document, L"GRASS", Kind::Dots);
    const std::vector<IElement*> elements =
        document->GetElementsByCategory(BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN);
    ASSERT_EQ(elements.size(), 2u);
    const FillPatternData* expected[] = {first, second};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto* generic = QueryObjectCast<IGenericElement>(elements[i]);
        ASSERT_NE(generic, nullptr);
        EXPECT_EQ(document->GetElement(generic->GetElementId()), elements[i]);
        auto* pattern = QueryObjectCast<IFillPattern>(generic->GetExternalObject());
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->GetFillPatternData(), expected[i]);
    }
    // A plain element is no generic element; no object is no pattern.
    EXPECT_EQ(QueryObjectCast<IGenericElement>(document->addElement()), nullptr);
    EXPECT_EQ(QueryObjectCast<IFillPattern>(nullptr), nullptr);
}

TEST_F(FillPatternTest, TheJournalTakesAPopupOnlyWhenItWantsOne)
{
    IJournalManager* journal = IJournalManager::Get();
    ASSERT_NE(journal, nullptr);
    EXPECT_FALSE(journal->PopupHookCondition());
    int hooked = 0;
    sandbox::setPopupHook([&hooked] { ++hooked; });
    sandbox::setPopupHookCondition(true);
    EXPECT_TRUE(journal->PopupHookCondition());
    journal->PopupHook();
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(sandbox::popupHookCalls(), 1);
    sandbox::setServiceAbsent(sandbox::Service::JournalManager, true);
    EXPECT_EQ(IJournalManager::Get(), nullptr);
    sandbox::reset();
    EXPECT_NE(IJournalManager::Get(), nullptr);
    EXPECT_FALSE(IJournalManager::Get()->PopupHookCondition());
    EXPECT_EQ(sandbox::popupHookCalls(), 0);
}

} // namespace
} // namespace olta
