// The line-style models: captions and pictures of each kind (a line as thick as its width, in its colour, cut
// by its line type and shown from the left edge), the theme's colours, lists that change nothing, captions met
// twice, boards that take no entries, and items that are missing or incomplete.
#include "LineStyleTestSupport.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Color.h>
#include <kest/sandbox/Displays.h>
#include <olta/StringUtil.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace kest {
namespace {

using test::colourOf;
using test::entriesOf;
using test::inkAt;
using test::inkRows;
using test::LineStyleEntry;
using test::Open;
using test::warningFunctionsSince;
using test::warningMark;
using test::warningsSince;

class LineStyleButtonModelTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        project = std::make_unique<test::LineStyleDocument>();
        factory = project->bindFactory();
    }

    std::unique_ptr<test::LineStyleDocument> project;
    LineStyleButtonModelFactory* factory = nullptr;
};

TEST_F(LineStyleButtonModelTest, WidthEntriesAreOneToTenPixelsEachAStraightLineAsThickAsItsWidth)
{
    const std::vector<LineStyleEntry> entries =
        entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth));
    ASSERT_EQ(entries.size(), 10u);
    for (int width = 1; width <= 10; ++width) {
        SCOPED_TRACE(width);
        const LineStyleEntry& entry = entries[static_cast<std::size_t>(width - 1)];
        EXPECT_EQ(entry.caption, std::to_wstring(width) + L" px");
        ASSERT_EQ(entry.picture.size(), QSize(40, 24));
        for (int x : {0, 20, 39})
            EXPECT_EQ(inkRows(entry.picture, x), width) << "at x = " << x;
        // Through the middle, in the theme's text colour.
        EXPECT_TRUE(inkAt(entry.picture, 20, 12));
        EXPECT_FALSE(inkAt(entry.picture, 20, 12 - width / 2 - 1));
        EXPECT_FALSE(inkAt(entry.picture, 20, 12 + (width + 1) / 2));
        EXPECT_EQ(QColor(entry.picture.pixel(20, 12)), colourOf(Color::fromCode(0)));
    }
}

TEST_F(LineStyleButtonModelTest, CadEntriesShowTheirMillimetresAndAPenAsWideAsTheirIndex)
{
    const std::vector<LineStyleEntry> entries =
        entriesOf(factory->make(LineStyleButtonModelFactory::CadLineWidth));
    const double millimetres[] = {0.18, 0.35, 0.5, 0.7, 0.8, 0.9, 1.0, 1.06, 1.2, 1.4, 1.58, 2.0};
    ASSERT_EQ(entries.size(), 12u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].caption, olta::StringUtil::ToWString(millimetres[i], 2) + L" mm");
        EXPECT_EQ(inkRows(entries[i].picture, 20), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(entries[0].caption, L"0.18 mm");
    EXPECT_EQ(entries[11].caption, L"2.00 mm");
}

TEST_F(LineStyleButtonModelTest, APatternIsShownFromTheLeftEdgeForTheFirstFortyPixels)
{
    const std::vector<LineStyleEntry> entries =
        entriesOf(factory->make(LineStyleButtonModelFactory::LinePattern));
    ASSERT_EQ(test::captionsOf(entries), (std::vector<std::wstring>{L"StraightLine", L"Dash", L"DashDot"}));
    const QImage& dash = entries[1].picture;
    ASSERT_EQ(dash.size(), QSize(40, 24));
    // The line type was asked to cut the line through the middle of a canvas 200 pixels wide.
    EXPECT_EQ(project->dash->lastStart(), olta::Vector3d(0.0, 12.0, 0.0));
    EXPECT_EQ(project->dash->lastEnd(), olta::Vector3d(200.0, 12.0, 0.0));
    EXPECT_EQ(project->dash->lastScale(), -1.0);
    // The dash runs over 0 to 30 (its square caps one pixel beyond), the gap over the rest: the next dash, at
    // 50, lies outside the picture.
    for (int x = 0; x <= 30; ++x)
        EXPECT_TRUE(inkAt(dash, x, 12)) << "x = " << x;
    for (int x = 32; x < 40; ++x)
        EXPECT_FALSE(inkAt(dash, x, 12)) << "x = " << x;
    EXPECT_EQ(inkRows(dash, 15), 2);
    EXPECT_EQ(QColor(dash.pixel(15, 12)), colourOf(Color::fromCode(0)));
    // Dashes of 12 with a dot in the middle of each gap of 8.
    const QImage& dashDot = entries[2].picture;
    EXPECT_TRUE(inkAt(dashDot, 6, 12));
    EXPECT_TRUE(inkAt(dashDot, 16, 12));
    EXPECT_FALSE(inkAt(dashDot, 18, 12));
    EXPECT_TRUE(inkAt(dashDot, 26, 12));
    EXPECT_TRUE(inkAt(dashDot, 36, 12));
}

TEST_F(LineStyleButtonModelTest, AStyleIsDrawnInItsColourAndLineTypeAsWideAsItsWholePixels)
{
    const std::vector<LineStyleEntry> entries = entriesOf(factory->make(LineStyleButtonModelFactory::LineStyle));
    ASSERT_EQ(test::captionsOf(entries), (std::vector<std::wstring>{L"墙", L"门", L"隐藏线", L"窗"}));
    const QImage& wall = entries[0].picture;
    EXPECT_EQ(inkRows(wall, 39), 3);
    EXPECT_EQ(QColor(wall.pixel(20, 12)), QColor(255, 0, 0));
    const QImage& door = entries[1].picture;
    EXPECT_EQ(inkRows(door, 10), 2) << "2.7 pixels are drawn 2 wide";
    EXPECT_FALSE(inkAt(door, 35, 12)) << "its dashed line type";
    EXPECT_TRUE(entries[2].picture.isNull()) << "a line type the factory lacks: no picture";
    EXPECT_FALSE(inkAt(entries[3].picture, 14, 12));
    EXPECT_TRUE(inkAt(entries[3].picture, 16, 12));
    EXPECT_EQ(QColor(entries[3].picture.pixel(16, 12)), QColor(0, 128, 0));
}

TEST_F(LineStyleButtonModelTest, AStyleFollowingTheThemeIsDrawnInTheBackgroundColourOfTheOtherTheme)
{
    const struct {
        int theme;
        QColor colour;
    } cases[] = {
        {1, colourOf(olta::Color::LightBackGround)},
        {0, colourOf(olta::Color::DarkBackGround)},
        {2, QColor(9, 9, 9)},  // a theme of no known kind: the style's own colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        sandbox::setCurrentTheme(c.theme);
        LineStyleButtonModel model;
        model.setSourceData({project->door});
        const std::vector<LineStyleEntry> entries = entriesOf(&model);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(QColor(entries[0].picture.pixel(10, 12)), c.colour);
    }
}

TEST_F(LineStyleButtonModelTest, AnEmptyListOrTheSameListAgainLeavesEntriesAndPicturesAsTheyAre)
{
    olta::sandbox::LineType first(nullptr, olta::ElementId(), L"一", {5.0, -5.0});
    olta::sandbox::LineType second(nullptr, olta::ElementId(), L"二");
    LinePatternButtonModel model;
    model.setSourceData({&first, &second});
    EXPECT_EQ(test::captionsOf(entriesOf(&model)), (std::vector<std::wstring>{L"一", L"二"}));
    EXPECT_EQ(first.discretizeCalls(), 1);

    model.setSourceData({});
    model.setSourceData({&first, &second});
    model.setSourceData({nullptr, &first, &second, nullptr});
    EXPECT_EQ(test::captionsOf(entriesOf(&model)), (std::vector<std::wstring>{L"一", L"二"}));
    EXPECT_EQ(first.discretizeCalls(), 1) << "no picture drawn again";
    EXPECT_EQ(second.discretizeCalls(), 1);

    model.setSourceData({&second});
    EXPECT_EQ(test::captionsOf(entriesOf(&model)), (std::vector<std::wstring>{L"二"}));
    EXPECT_EQ(second.discretizeCalls(), 2);
    model.setSourceData({nullptr});
    EXPECT_EQ(test::captionsOf(entriesOf(&model)), (std::vector<std::wstring>{L"二"}));
}

TEST_F(LineStyleButtonModelTest, EntriesWithOneCaptionShareTheFirstPictureWithAWarningForEachRepetition)
{
    const std::size_t mark = warningMark();
    olta::sandbox::LineType solid(nullptr, olta::ElementId(), L"同名");
    olta::sandbox::LineType dashed(nullptr, olta::ElementId(), L"同名", {3.0, -3.0});
    LinePatternButtonModel patterns;
    patterns.setSourceData({&solid, &dashed});
    EXPECT_EQ(dashed.discretizeCalls(), 0);
    const std::vector<LineStyleEntry> entries = entriesOf(&patterns);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].picture, entries[1].picture);
    EXPECT_TRUE(inkAt(entries[1].picture, 4, 12)) << "the solid line's picture";

    const int one = 1;
    const int alsoOne = 1;
    LineWidthButtonModel widths;
    widths.setSourceData({&one, &alsoOne, &one});
    const std::pair<int, double> thin(1, 0.18);
    const std::pair<int, double> alsoThin(2, 0.18);
    CadLineWidthButtonModel weights;
    weights.setSourceData({&thin, &alsoThin});
    olta::sandbox::GraphicsStyle again(project->document, olta::ElementId(), L"墙", {});
    LineStyleButtonModel styles;
    styles.setSourceData({project->wall, &again});
    EXPECT_EQ(entriesOf(&widths).size(), 3u);

    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(5, L"the btn pixmap is already existed"));
    EXPECT_EQ(warningFunctionsSince(mark),
              (std::vector<std::string>{"kest::CommonLineSyleButtonModelWith<olta::ILineTypeData>::setSourceData",
                                        "kest::CommonLineSyleButtonModelWith<int>::setSourceData",
                                        "kest::CommonLineSyleButtonModelWith<int>::setSourceData",
                                        "kest::CommonLineSyleButtonModelWith<std::pair<int, double>>::setSourceData",
                                        "kest::CommonLineSyleButtonModelWith<olta::IGraphicsStyle>::setSourceData"}));
    EXPECT_EQ(olta::sandbox::warnings().back().file, "LineStyleButtonModel/LineStyleButtonModel.h");
}

TEST_F(LineStyleButtonModelTest, ABoardWithoutAMenuItemAppearanceTakesNoEntriesAndNoWarning)
{
    LineWidthButtonModel model;
    const int widths[] = {1, 2};
    model.setSourceData({&widths[0], &widths[1]});
    ASSERT_EQ(entriesOf(&model).size(), 2u);
    const std::size_t mark = warningMark();
    sandbox::setAppearancePartAbsent(sandbox::AppearancePart::MenuItem, true);
    EXPECT_TRUE(entriesOf(&model).empty());
    sandbox::setAppearancePartAbsent(sandbox::AppearancePart::MenuItem, false);
    sandbox::setAppearancePartAbsent(sandbox::AppearancePart::DropDownBoard, true);
    EXPECT_TRUE(entriesOf(&model).empty());
    // A board whose tree has no style at all.
    Toolbar bare(olta::UniqueString::Find("LineStyleButtonModelTest.bare", true));
    auto* button = appendChildItem<CommonLineStyleButton>(&bare);
    button->setModel(&model);
    EXPECT_EQ(button->dropDownBoard()->menuItemCount(), 0);
    EXPECT_TRUE(warningsSince(mark).empty());
}

TEST_F(LineStyleButtonModelTest, ANullBoardIsRefusedWithAWarningNamingTheInstance)
{
    Open<LineWidthButtonModel> widths;
    Open<LineStyleButtonModel> styles;
    const std::size_t mark = warningMark();
    widths.onPaintLineStyleItems(nullptr);
    styles.onPaintLineStyleItems(nullptr);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>(2, L"dropdownboard is nullptr"));
    EXPECT_EQ(warningFunctionsSince(mark),
              (std::vector<std::string>{"kest::CommonLineSyleButtonModelWith<int>::onPaintLineStyleItems",
                                        "kest::CommonLineSyleButtonModelWith<olta::IGraphicsStyle>::onPaintLineStyleItems"}));
}

TEST_F(LineStyleButtonModelTest, NullItemsAndStylesWithoutANameOrDataAreLeftOut)
{
    olta::sandbox::GraphicsStyle nameless(project->document, olta::ElementId(), L"无名", {});
    nameless.setBasicInformationAbsent(true);
    olta::sandbox::GraphicsStyle dataless(project->document, olta::ElementId(), L"无数据", {});
    dataless.setDataAbsent(true);
    Open<LineStyleButtonModel> styles;
    styles.setSourceData({nullptr, &nameless, project->wall, &dataless, nullptr});
    EXPECT_EQ(test::captionsOf(entriesOf(&styles)), (std::vector<std::wstring>{L"墙"}));
    EXPECT_FALSE(styles.onGetButtonInfo(nullptr));
    std::wstring image = L"unchanged";
    styles.onBuildLineSyleItem(nullptr, {40, 24}, image);
    styles.onBuildLineSyleItem(&dataless, {40, 24}, image);
    EXPECT_EQ(image, L"unchanged");

    Open<LinePatternButtonModel> patterns;
    EXPECT_FALSE(patterns.onGetButtonInfo(nullptr));
    patterns.onBuildLineSyleItem(nullptr, {40, 24}, image);
    Open<LineWidthButtonModel> widths;
    EXPECT_FALSE(widths.onGetButtonInfo(nullptr));
    widths.onBuildLineSyleItem(nullptr, {40, 24}, image);
    Open<CadLineWidthButtonModel> weights;
    EXPECT_FALSE(weights.onGetButtonInfo(nullptr));
    weights.onBuildLineSyleItem(nullptr, {40, 24}, image);
    EXPECT_EQ(image, L"unchanged");
    // A picture of no size is none.
    const int three = 3;
    widths.onBuildLineSyleItem(&three, {0, 24}, image);
    EXPECT_EQ(image, L"");
}

TEST_F(LineStyleButtonModelTest, AWidthBelowZeroOrBeyondAnIntIsDrawnAsZero)
{
    Open<LineWidthButtonModel> widths;
    const auto widthPicture = [&widths](int width) {
        std::wstring image;
        widths.onBuildLineSyleItem(&width, {40, 24}, image);
        return sandbox::imageOf(image);
    };
    const QImage zero = widthPicture(0);
    ASSERT_FALSE(zero.isNull());
    EXPECT_EQ(widthPicture(-4), zero);
    EXPECT_NE(widthPicture(3), zero);

    Open<LineStyleButtonModel> styles;
    for (double width : {-3.5, std::nan(""), 1e300, 0.4}) {
        SCOPED_TRACE(width);
        project->wall->data().lineWidth = width;
        std::wstring image;
        styles.onBuildLineSyleItem(project->wall, {40, 24}, image);
        QImage red = zero;
        // The same line, in the style's red.
        for (int y = 0; y < red.height(); ++y)
            for (int x = 0; x < red.width(); ++x)
                if (qAlpha(red.pixel(x, y)))
                    red.setPixel(x, y, qRgb(255, 0, 0));
        EXPECT_EQ(sandbox::imageOf(image), red);
    }
}

TEST_F(LineStyleButtonModelTest, CopiesTakeItemsAndPicturesAlongAndMovesLeaveTheSourceEmpty)
{
    const std::vector<std::wstring> captions{L"StraightLine", L"Dash"};
    LinePatternButtonModel original;
    original.setSourceData({project->straight, project->dash});
    const std::vector<LineStyleEntry> entries = entriesOf(&original);
    const int drawn = project->dash->discretizeCalls();

    LinePatternButtonModel copied(original);
    LinePatternButtonModel assigned;
    assigned = original;
    for (LinePatternButtonModel* model : {&original, &copied, &assigned}) {
        const std::vector<LineStyleEntry> now = entriesOf(model);
        ASSERT_EQ(test::captionsOf(now), captions);
        EXPECT_EQ(now[1].picture, entries[1].picture);
    }
    EXPECT_EQ(project->dash->discretizeCalls(), drawn) << "copies draw nothing";

    LinePatternButtonModel moved(std::move(copied));
    EXPECT_EQ(test::captionsOf(entriesOf(&moved)), captions);
    EXPECT_TRUE(entriesOf(&copied).empty());
    LinePatternButtonModel moveAssigned;
    moveAssigned = std::move(assigned);
    EXPECT_EQ(test::captionsOf(entriesOf(&moveAssigned)), captions);
    EXPECT_EQ(entriesOf(&moveAssigned)[1].picture, entries[1].picture);
    EXPECT_TRUE(entriesOf(&assigned).empty());
    // The source left empty takes a list again.
    assigned.setSourceData({project->dash});
    EXPECT_EQ(test::captionsOf(entriesOf(&assigned)), (std::vector<std::wstring>{L"Dash"}));
}

} // namespace
} // namespace kest
