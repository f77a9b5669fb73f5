// Line types cut lines into real dashes and dots; graphics styles carry their data; documents list both.
#include "OltaSandboxTest.h"

#include <olta/BuiltInCategory.h>
#include <olta/IGraphicsStyle.h>
#include <olta/ILine3d.h>
#include <olta/ILineType.h>
#include <olta/StringUtil.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/LineStyles.h>

#include <locale>
#include <string>
#include <vector>

namespace {

using namespace olta::sandbox;
using olta::Vector3d;

class OltaLineStylesTest : public olta::test::OltaSandboxTest {};

std::vector<double> xs(const std::vector<Vector3d>& points)
{
    std::vector<double> values;
    for (const Vector3d& point : points)
        values.push_back(point.X());
    return values;
}

struct CutCase {
    const char* name;
    std::vector<double> pattern;
    double scale;
    double length;  // of the line from (0, 5, 0) along x
    std::vector<double> segmentXs;
    std::vector<double> dotXs;
};

TEST_F(OltaLineStylesTest, ALineTypeCutsALineIntoItsDashesAndDotsFromTheStart)
{
    const CutCase cases[] = {
        {"solid", {}, -1.0, 200.0, {0.0, 200.0}, {}},
        {"dash and gap repeated, the last dash cut at the end", {30.0, -20.0}, -1.0, 120.0,
         {0.0, 30.0, 50.0, 80.0, 100.0, 120.0}, {}},
        {"a dot between dashes", {10.0, -5.0, 0.0, -5.0}, -1.0, 45.0, {0.0, 10.0, 20.0, 30.0, 40.0, 45.0},
         {15.0, 35.0}},
        {"scaled twice as long", {30.0, -20.0}, 2.0, 150.0, {0.0, 60.0, 100.0, 150.0}, {}},
        {"a scale of 0 is the pattern's own size", {30.0, -20.0}, 0.0, 60.0, {0.0, 30.0, 50.0, 60.0}, {}},
        {"dots only fall on the start", {0.0}, -1.0, 100.0, {}, {0.0}},
        {"a line of no length has no dash", {30.0, -20.0}, -1.0, 0.0, {}, {}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineType lineType(nullptr, olta::ElementId(), L"T", c.pattern);
        const olta::OwnerPtr<olta::ILine3d> line =
            olta::ILine3d::Create(Vector3d(0.0, 5.0, 0.0), Vector3d(c.length, 5.0, 0.0));
        std::vector<Vector3d> segments;
        std::vector<Vector3d> dots;
        EXPECT_TRUE(lineType.Discretize(line.get(), c.scale, segments, dots));
        EXPECT_EQ(xs(segments), c.segmentXs);
        EXPECT_EQ(xs(dots), c.dotXs);
        for (const Vector3d& point : segments)
            EXPECT_EQ(point.Y(), 5.0);
        EXPECT_EQ(lineType.discretizeCalls(), 1);
        EXPECT_EQ(lineType.lastScale(), c.scale);
    }
}

TEST_F(OltaLineStylesTest, ALineTypeCutsALineAlongItsOwnDirection)
{
    LineType lineType(nullptr, olta::ElementId(), L"T", {5.0, -5.0});
    const olta::OwnerPtr<olta::ILine3d> line = olta::ILine3d::Create(Vector3d(0.0, 0.0, 0.0), Vector3d(0.0, 0.0, 20.0));
    std::vector<Vector3d> segments;
    std::vector<Vector3d> dots;
    lineType.Discretize(line.get(), -1.0, segments, dots);
    EXPECT_EQ(segments, (std::vector<Vector3d>{{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}}));
    EXPECT_EQ(line->GetLength(), 20.0);
    EXPECT_FALSE(lineType.Discretize(nullptr, -1.0, segments, dots));
    EXPECT_EQ(segments.size(), 4u);
}

TEST_F(OltaLineStylesTest, DocumentsListTheirLineTypesAndGraphicsStylesByCategory)
{
    Document* document = createDocument(L"项目");
    LineType* straight = addLineType(document, L"StraightLine");
    LineType* dashed = addLineType(document, L"Dash", {6.0, -3.0});
    GraphicsStyle* style = addGraphicsStyle(document, L"墙", GraphicsStyleData({1, 2, 3}, true, L"Dash", 2.5));
    EXPECT_EQ(document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_LINE_TYPE),
              (std::vector<olta::IElement*>{straight, dashed}));
    EXPECT_EQ(document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE),
              (std::vector<olta::IElement*>{style}));
    EXPECT_EQ(addLineType(nullptr, L"x"), nullptr);
    EXPECT_EQ(addGraphicsStyle(nullptr, L"x", {}), nullptr);

    olta::IElement* element = document->GetElement(style->GetElementId());
    ASSERT_EQ(element, style);
    const auto* asStyle =
        static_cast<const olta::IGraphicsStyle*>(element->QueryObject(olta::IGraphicsStyle::ClassType()));
    ASSERT_EQ(asStyle, style);
    EXPECT_EQ(element->QueryObject(olta::ILineType::ClassType()), nullptr);
    EXPECT_EQ(asStyle->GetBasicInformation()->GetName(), L"墙");
    const olta::OwnerPtr<olta::IGraphicsStyleData> data = asStyle->GetGraphicsStyleData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetColor(), olta::Color(1, 2, 3));
    EXPECT_TRUE(data->IsColorFollowingTheme());
    EXPECT_EQ(data->GetLineTypeName(), L"Dash");
    EXPECT_EQ(data->GetLineWidth(), 2.5);

    const auto* asLineType = static_cast<const olta::ILineType*>(
        document->GetElement(dashed->GetElementId())->QueryObject(olta::ILineType::ClassType()));
    ASSERT_EQ(asLineType, dashed);
    EXPECT_EQ(asLineType->GetLineTypeData()->GetName(), L"Dash");
    EXPECT_EQ(static_cast<const olta::IElement*>(dashed)->QueryObject(olta::IGraphicsStyle::ClassType()), nullptr);
}

TEST_F(OltaLineStylesTest, FaultSwitchesTakeAStylesNameOrDataAndALineTypesDataAway)
{
    Document* document = createDocument(L"项目");
    GraphicsStyle* style = addGraphicsStyle(document, L"墙", {});
    LineType* lineType = addLineType(document, L"StraightLine");
    style->setBasicInformationAbsent(true);
    style->setDataAbsent(true);
    lineType->setDataAbsent(true);
    EXPECT_EQ(style->GetBasicInformation(), nullptr);
    EXPECT_FALSE(style->GetGraphicsStyleData());
    EXPECT_EQ(lineType->GetLineTypeData(), nullptr);
    // The data handed out is a copy: later changes reach only later copies.
    style->setDataAbsent(false);
    const olta::OwnerPtr<olta::IGraphicsStyleData> before = style->GetGraphicsStyleData();
    style->data().lineWidth = 7.0;
    EXPECT_EQ(before->GetLineWidth(), 1.0);
    EXPECT_EQ(style->GetGraphicsStyleData()->GetLineWidth(), 7.0);
}

// A user's locale that writes a decimal comma and groups thousands.
class CommaPoint : public std::numpunct<wchar_t> {
protected:
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(OltaLineStylesTest, ANumberIsWrittenWithThatManyDigitsWhateverTheLocale)
{
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const struct {
        double value;
        int precision;
        const wchar_t* text;
    } cases[] = {{0.18, 2, L"0.18"}, {2.0, 2, L"2.00"}, {1.06, 2, L"1.06"}, {1.005, 1, L"1.0"}, {12.5, 0, L"12"},
                 {3.25, -1, L"3"}, {1234.5, 1, L"1234.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(olta::StringUtil::ToWString(c.value, c.precision), c.text);
    }
    std::locale::global(before);
}

} // namespace
