// The factory: the four kinds it makes and copies, the document it is bound to and lets go (another document,
// the last UI document of its document closing), the lists that change nothing, line types by name, and the
// width pictures that follow the line types.
#include "LineStyleTestSupport.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <olta/BuiltInCategory.h>
#include <olta/IUiDocumentViewManager.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace kest {
namespace {

using test::captionsOf;
using test::entriesOf;
using test::inkAt;
using test::inkRows;
using test::LineStyleEntry;
using test::warningFunctionsSince;
using test::warningMark;
using test::warningsSince;
using Type = LineStyleButtonModelFactory::LineStyleButtonModelType;

class LineStyleButtonModelFactoryTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        project = std::make_unique<test::LineStyleDocument>();
        factory = project->bindFactory();
    }

    std::vector<std::wstring> captionsMade(Type type) const { return captionsOf(entriesOf(factory->make(type))); }

    std::unique_ptr<test::LineStyleDocument> project;
    LineStyleButtonModelFactory* factory = nullptr;
};

const std::vector<std::wstring> kStyleCaptions{L"墙", L"门", L"隐藏线", L"窗"};
const std::vector<std::wstring> kPatternCaptions{L"StraightLine", L"Dash", L"DashDot"};
const std::vector<std::wstring> kWidthCaptions{L"1 px", L"2 px", L"3 px", L"4 px", L"5 px",
                                               L"6 px", L"7 px", L"8 px", L"9 px", L"10 px"};
const std::vector<std::wstring> kCadCaptions{L"0.18 mm", L"0.35 mm", L"0.50 mm", L"0.70 mm", L"0.80 mm", L"0.90 mm",
                                             L"1.00 mm", L"1.06 mm", L"1.20 mm", L"1.40 mm", L"1.58 mm", L"2.00 mm"};

TEST_F(LineStyleButtonModelFactoryTest, MakeHandsOutANewCopyOfThePrototypeOfEachKind)
{
    const struct {
        Type type;
        const std::type_info& model;
        const std::vector<std::wstring>& captions;
    } kinds[] = {
        {LineStyleButtonModelFactory::LineStyle, typeid(LineStyleButtonModel), kStyleCaptions},
        {LineStyleButtonModelFactory::LinePattern, typeid(LinePatternButtonModel), kPatternCaptions},
        {LineStyleButtonModelFactory::LineWidth, typeid(LineWidthButtonModel), kWidthCaptions},
        {LineStyleButtonModelFactory::CadLineWidth, typeid(CadLineWidthButtonModel), kCadCaptions},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        const olta::OwnerPtr<CommonLineStyleButtonModel> first = factory->make(kind.type);
        const olta::OwnerPtr<CommonLineStyleButtonModel> second = factory->make(kind.type);
        ASSERT_TRUE(first);
        const CommonLineStyleButtonModel& made = *first;
        EXPECT_EQ(typeid(made), kind.model);
        EXPECT_NE(first.get(), second.get());
        EXPECT_EQ(captionsOf(entriesOf(first)), kind.captions);
    }
    for (int other : {4, 255}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(factory->make(static_cast<Type>(other)));
    }
    EXPECT_EQ(LineStyleButtonModelFactory::getInstance(nullptr), factory);
}

TEST_F(LineStyleButtonModelFactoryTest, GettingTheFactoryWithoutADocumentKeepsTheOneItIsBoundTo)
{
    const std::uint64_t serial = factory->documentSerial();
    EXPECT_EQ(LineStyleButtonModelFactory::getInstance(nullptr), factory);
    EXPECT_EQ(LineStyleButtonModelFactory::getInstance(project->document), factory);
    EXPECT_EQ(factory->document(), project->document);
    EXPECT_EQ(factory->documentSerial(), serial);
    EXPECT_EQ(factory->getLineTypeDataByName(L"Dash"), project->dash);
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineStyle), kStyleCaptions);
}

TEST_F(LineStyleButtonModelFactoryTest, AnotherDocumentEmptiesTheListsAndTheStyleAndPatternModelsOnly)
{
    const olta::OwnerPtr<CommonLineStyleButtonModel> madeBefore = factory->make(LineStyleButtonModelFactory::LineStyle);
    const std::uint64_t serial = factory->documentSerial();
    test::LineStyleDocument other(L"另一个项目");
    EXPECT_EQ(LineStyleButtonModelFactory::getInstance(other.document), factory);
    EXPECT_EQ(factory->document(), other.document);
    EXPECT_NE(factory->documentSerial(), serial);
    EXPECT_EQ(factory->getLineTypeDataByName(L"StraightLine"), nullptr);
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LineStyle)).empty());
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LinePattern)).empty());
    // The width models point into the factory's own tables.
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineWidth), kWidthCaptions);
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::CadLineWidth), kCadCaptions);
    // A model made before is the caller's and stays as it was.
    EXPECT_EQ(captionsOf(entriesOf(madeBefore)), kStyleCaptions);

    other.bindFactory();
    EXPECT_EQ(factory->getLineTypeDataByName(L"StraightLine"), other.straight);
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineStyle), kStyleCaptions);
}

TEST_F(LineStyleButtonModelFactoryTest, TheFactoryLetsGoOfItsDocumentWhenTheLastUiDocumentShowingItCloses)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::sandbox::ModelView* elevation =
        project->document->addModelView(L"东", olta::BuiltInViewType::Elevation, L"立面");
    olta::sandbox::UiDocument* second = olta::sandbox::openUiDocument(project->document, elevation);
    test::LineStyleDocument other(L"另一个项目");
    ASSERT_TRUE(second && other.uiDocument);
    const std::uint64_t serial = factory->documentSerial();

    ASSERT_TRUE(manager->CloseUiDocument(other.uiDocument->GetId()));
    ASSERT_TRUE(manager->CloseUiDocument(project->uiDocument->GetId()));
    EXPECT_EQ(factory->document(), project->document) << "another UI document still shows it";
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineStyle), kStyleCaptions);
    EXPECT_EQ(factory->documentSerial(), serial);

    ASSERT_TRUE(manager->CloseUiDocument(second->GetId()));
    EXPECT_EQ(factory->document(), nullptr);
    EXPECT_NE(factory->documentSerial(), serial);
    EXPECT_EQ(factory->getLineTypeDataByName(L"Dash"), nullptr);
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LineStyle)).empty());
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LinePattern)).empty());
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineWidth), kWidthCaptions);

    // A document at the address of one the factory let go of is another document: it is bound afresh.
    const std::uint64_t letGo = factory->documentSerial();
    EXPECT_EQ(LineStyleButtonModelFactory::getInstance(project->document), factory);
    EXPECT_EQ(factory->document(), project->document);
    EXPECT_NE(factory->documentSerial(), letGo);
}

TEST_F(LineStyleButtonModelFactoryTest, AHandlerOfTheSameCloseMayAskTheFactoryForModelsAgain)
{
    // A holder of models made earlier hears of the close too, and makes its models again at once.
    struct Holder : olta::IUiDocumentEventHandler {
        void On(olta::IUiDocumentEventArgs* args) override
        {
            if (args->GetType() != 5)
                return;
            LineStyleButtonModelFactory* made = LineStyleButtonModelFactory::getInstance(nullptr);
            serial = made->documentSerial();
            styles = entriesOf(made->make(LineStyleButtonModelFactory::LineStyle)).size();
        }
        std::uint64_t serial = 0;
        std::size_t styles = 99;
    } holder;
    olta::IUiDocumentEvent* source = olta::IUiDocumentViewManager::Get()->GetUiDocumentEvent();
    source->Add(&holder);
    const std::uint64_t before = factory->documentSerial();
    olta::IUiDocumentViewManager::Get()->CloseUiDocument(project->uiDocument->GetId());
    source->Delete(&holder);
    EXPECT_NE(holder.serial, before);
    EXPECT_EQ(holder.styles, 0u);
}

TEST_F(LineStyleButtonModelFactoryTest, EmptyListsChangeNothing)
{
    const std::vector<olta::ElementId> noIds;
    const std::vector<const olta::ILineTypeData*> noLineTypes;
    const std::vector<const olta::ILineTypeData*> onlyNulls{nullptr, nullptr};
    olta::sandbox::LineType replacement(nullptr, olta::ElementId(), L"StraightLine", {1.0, -1.0});
    const struct {
        const char* name;
        const std::vector<olta::ElementId>& ids;
        const std::vector<const olta::ILineTypeData*>& lineTypes;
    } cases[] = {
        {"no styles", noIds, {&replacement}},
        {"no line types", project->styleIds(), noLineTypes},
        {"only null line types", project->styleIds(), onlyNulls},
    };
    const std::vector<LineStyleEntry> widthsBefore = entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory->setGraphicsStyleIds(c.ids, c.lineTypes);
        EXPECT_EQ(factory->getLineTypeDataByName(L"StraightLine"), project->straight);
        EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LinePattern), kPatternCaptions);
        EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineStyle), kStyleCaptions);
        EXPECT_EQ(entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth))[0].picture, widthsBefore[0].picture);
    }
    EXPECT_EQ(replacement.discretizeCalls(), 0);
}

TEST_F(LineStyleButtonModelFactoryTest, ALineTypeIsFoundByItsWholeNameTheFirstOfTwoNamedAlike)
{
    olta::sandbox::LineType twin(nullptr, olta::ElementId(), L"Dash", {2.0, -2.0});
    factory->setGraphicsStyleIds(project->styleIds(), {nullptr, project->straight, project->dash, &twin, nullptr});
    EXPECT_EQ(factory->getLineTypeDataByName(L"Dash"), project->dash);
    EXPECT_EQ(factory->getLineTypeDataByName(L"StraightLine"), project->straight);
    for (const wchar_t* name : {L"dash", L"Dash ", L"Das", L"", L"DashDot"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_EQ(factory->getLineTypeDataByName(name), nullptr);
    }
    // The null entries are left out of the pattern model as well.
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LinePattern),
              (std::vector<std::wstring>{L"StraightLine", L"Dash", L"Dash"}));
}

TEST_F(LineStyleButtonModelFactoryTest, WidthPicturesAreDrawnAgainWhenTheLineTypesChange)
{
    factory->setGraphicsStyleIds(project->styleIds(), {project->dash});
    std::vector<LineStyleEntry> widths = entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth));
    ASSERT_EQ(widths.size(), 10u);
    EXPECT_TRUE(widths[2].picture.isNull()) << "no StraightLine to draw with";
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::CadLineWidth))[2].picture.isNull());

    factory->setGraphicsStyleIds(project->styleIds(), {project->dash, project->straight});
    widths = entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth));
    EXPECT_EQ(inkRows(widths[2].picture, 35), 3);
    EXPECT_EQ(inkRows(entriesOf(factory->make(LineStyleButtonModelFactory::CadLineWidth))[2].picture, 35), 3);

    // Another line type under that name, in a list of the same length.
    olta::sandbox::LineType dotted(nullptr, olta::ElementId(), L"StraightLine", {2.0, -8.0});
    factory->setGraphicsStyleIds(project->styleIds(), {project->dash, &dotted});
    widths = entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth));
    EXPECT_TRUE(inkAt(widths[0].picture, 1, 12));
    EXPECT_FALSE(inkAt(widths[0].picture, 6, 12));
}

TEST_F(LineStyleButtonModelFactoryTest, WithoutADocumentTheStylesAreLeftOutWithAWarning)
{
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(project->uiDocument->GetId()));
    ASSERT_EQ(factory->document(), nullptr);
    const std::size_t mark = warningMark();
    factory->setGraphicsStyleIds(project->styleIds(), project->lineTypes());
    EXPECT_EQ(warningsSince(mark), (std::vector<std::wstring>{L"no document is given: the graphics styles are left out"}));
    EXPECT_EQ(warningFunctionsSince(mark), (std::vector<std::string>{"kest::LineStyleButtonModelFactory::setGraphicsStyleIds"}));
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LineStyle)).empty());
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LinePattern), kPatternCaptions);
    EXPECT_EQ(inkRows(entriesOf(factory->make(LineStyleButtonModelFactory::LineWidth))[4].picture, 20), 5);
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::CadLineWidth), kCadCaptions);
}

TEST_F(LineStyleButtonModelFactoryTest, IdsWithoutAnElementOrOfAnElementThatIsNoStyleAreLeftOut)
{
    const olta::ElementId plan = project->document->GetModelViews().front()->GetElementId();
    const olta::ElementId missing(987654321);
    factory->setGraphicsStyleIds({missing, project->door->GetElementId(), plan, project->straight->GetElementId(),
                                  project->wall->GetElementId()},
                                 project->lineTypes());
    EXPECT_EQ(captionsMade(LineStyleButtonModelFactory::LineStyle), (std::vector<std::wstring>{L"门", L"墙"}));
    // A list of ids none of which is a style leaves no style.
    factory->setGraphicsStyleIds({missing, plan}, project->lineTypes());
    EXPECT_TRUE(entriesOf(factory->make(LineStyleButtonModelFactory::LineStyle)).empty());
}

} // namespace
} // namespace kest
