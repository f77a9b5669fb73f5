// A category's list of a document may hold a null entry, where a test puts one.
#include "OltaSandboxTest.h"

#include <olta/BuiltInCategory.h>
#include <olta/sandbox/Control.h>

namespace {

using namespace olta::sandbox;
using Categories = olta::BuiltInCategoryUniIdentities;

class NullCategoryEntryTest : public olta::test::OltaSandboxTest {};

TEST_F(NullCategoryEntryTest, ANullEntryTakesItsPlaceInTheListOfItsCategoryOnly)
{
    Document* document = createDocument(L"项目");
    Element* before = document->addElement();
    olta::IElement* first =
        document->adoptElement(std::make_unique<Element>(document, Document::newElementId()), Categories::BICU_HATCH_PATTERN);
    document->listNullEntry(Categories::BICU_HATCH_PATTERN);
    olta::IElement* last =
        document->adoptElement(std::make_unique<Element>(document, Document::newElementId()), Categories::BICU_HATCH_PATTERN);
    document->listNullEntry(olta::UniIdentity());

    EXPECT_EQ(document->GetElementsByCategory(Categories::BICU_HATCH_PATTERN),
              (std::vector<olta::IElement*>{first, nullptr, last}));
    EXPECT_TRUE(document->GetElementsByCategory(olta::UniIdentity()).empty()) << "the null identity lists nothing";
    EXPECT_TRUE(document->GetElementsByCategory(Categories::BICU_GRAPHICS_STYLE).empty());
    EXPECT_EQ(document->GetElement(before->GetElementId()), before);
}

} // namespace
