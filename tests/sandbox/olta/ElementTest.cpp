// A document's elements and their parameters, as a customisation of the property palette reads them.
#include "OltaSandboxTest.h"

#include <olta/BuiltInCategory.h>
#include <olta/IElement.h>
#include <olta/IParameterValueStorage.h>
#include <olta/WeakReferenceable.h>
#include <olta/sandbox/Control.h>

namespace {

using namespace olta::sandbox;

class OltaElementTest : public olta::test::OltaSandboxTest {};

// Asks the storage for the string kind and casts only when it answers. Null and any other kind
// give a marker text instead of an empty string, so a missing value cannot pass for an empty one.
std::wstring stringValue(const olta::IParameterValueStorage* storage)
{
    const auto* text = storage ? static_cast<const olta::IParameterValueString*>(
                                     storage->QueryObject(olta::IParameterValueString::ClassType()))
                               : nullptr;
    return text ? text->GetValue() : L"<not a string value>";
}

TEST_F(OltaElementTest, ElementsBelongToTheirDocumentAndShareTheIdsOfItsViews)
{
    Document* document = createDocument(L"项目");
    // The view is made before the elements so that the ids can be compared across both: an
    // element's id must not repeat that of a view in the same document.
    olta::IModelView* view = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    Element* first = document->addElement();
    Element* second = document->addElement();
    EXPECT_EQ(document->elements(), (std::vector<Element*>{first, second}));
    EXPECT_EQ(first->GetDocument(), document);
    EXPECT_NE(first->GetElementId(), second->GetElementId());
    EXPECT_NE(first->GetElementId(), view->GetElementId());
    EXPECT_TRUE(first->GetElementId().IsValid());

    // The switch changes what this one element answers, not who owns it: it stays in the document,
    // and the second element still answers normally.
    first->setDocumentAbsent(true);
    EXPECT_EQ(first->GetDocument(), nullptr);
    EXPECT_EQ(second->GetDocument(), document);
    first->setParametersAbsent(true);
    EXPECT_EQ(first->GetElementParameters(), nullptr);
    // The const overload is a separate function, so it is checked on its own.
    EXPECT_EQ(static_cast<const Element*>(first)->GetElementParameters(), nullptr);
    EXPECT_NE(second->GetElementParameters(), nullptr);

    // Destroying the document destroys its elements and leaves first and second dangling. Only the
    // weak pointer, taken beforehand, may be asked afterwards.
    olta::WeakPtr<Element> life(first);
    destroyDocument(document);
    EXPECT_EQ(life.Get(), nullptr);
}

TEST_F(OltaElementTest, AParameterIsHandedOutWithACopyOfItsValue)
{
    Element* element = createDocument(L"项目")->addElement();
    element->parameters().setParameter(7, L"宽度", olta::IParameterValueString::Create(L"1200"));
    // An empty owner makes a parameter that exists without a value. Id 8 thus gives a parameter
    // whose storage is null, while the unknown id 9 gives no parameter at all.
    element->parameters().setParameter(8, L"无值", olta::OwnerPtr<olta::IParameterValueStorage>());
    const olta::IElementParameters* parameters = element->GetElementParameters();
    ASSERT_NE(parameters, nullptr);

    olta::OwnerPtr<olta::IParameter> first = parameters->GetParameterById(7);
    olta::OwnerPtr<olta::IParameter> second = parameters->GetParameterById(7);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetDisplayName(), L"宽度");
    EXPECT_EQ(stringValue(first->GetParameterValueStorage()), L"1200");
    // Two requests for the same id must not share a storage object, or a change through one would
    // show in the other.
    EXPECT_NE(first->GetParameterValueStorage(), second->GetParameterValueStorage());

    olta::OwnerPtr<olta::IParameter> empty = parameters->GetParameterById(8);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetDisplayName(), L"无值");
    EXPECT_EQ(empty->GetParameterValueStorage(), nullptr);
    EXPECT_FALSE(parameters->GetParameterById(9));

    // A replaced parameter is handed out anew; the one handed out before keeps its own copy.
    element->parameters().setParameter(7, L"长度", olta::IParameterValueString::Create(L"900"));
    // Setting id 7 again replaces both name and value: 宽度 with 1200 becomes 长度 with 900.
    olta::OwnerPtr<olta::IParameter> replaced = parameters->GetParameterById(7);
    EXPECT_EQ(replaced->GetDisplayName(), L"长度");
    EXPECT_EQ(stringValue(replaced->GetParameterValueStorage()), L"900");
    EXPECT_EQ(stringValue(first->GetParameterValueStorage()), L"1200");
}

TEST_F(OltaElementTest, AStringValueClonesItselfAndAnswersForItsKinds)
{
    // An empty string is still a value: stringValue must give back the empty text and not its
    // marker.
    olta::OwnerPtr<olta::IParameterValueString> value = olta::IParameterValueString::Create(L"");
    olta::OwnerPtr<olta::IParameterValueStorage> copy = value->Clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), static_cast<olta::IParameterValueStorage*>(value.get()));
    EXPECT_EQ(stringValue(copy.get()), L"");
    // The created value and its clone are temporaries that live until the end of this statement,
    // long enough because stringValue returns a copy of the text.
    EXPECT_EQ(stringValue(olta::IParameterValueString::Create(L"文字")->Clone().get()), L"文字");

    EXPECT_EQ(value->ObjectKind(), olta::IParameterValueString::ClassType());
    // The value answers for its own kind and both base kinds, each time with the same address,
    // which is what lets a caller cast the untyped result to the kind it asked for.
    for (const char* kind : {olta::IParameterValueString::ClassType(), olta::IParameterValueStorage::ClassType(),
                             olta::IObject::ClassType()})
        EXPECT_EQ(value->QueryObject(kind), static_cast<void*>(value.get())) << kind;
    EXPECT_EQ(value->QueryObject(olta::IElement::ClassType()), nullptr);
    EXPECT_EQ(value->QueryObject(nullptr), nullptr);

    Element* element = createDocument(L"项目")->addElement();
    EXPECT_EQ(element->ObjectKind(), olta::IElement::ClassType());
    // The inner cast picks the IElement part before the type is dropped. With more than one base
    // class, that address can differ from the address of the whole Element.
    EXPECT_EQ(element->QueryObject(olta::IElement::ClassType()), static_cast<void*>(static_cast<olta::IElement*>(element)));
    EXPECT_EQ(element->QueryObject(olta::IParameterValueStorage::ClassType()), nullptr);
}

} // namespace

// An element of another kind that a builder hands to its document.
class AdoptedElement : public Element {
public:
    using Element::Element;
};

TEST_F(OltaElementTest, ADocumentFindsItsElementsByIdAndListsThemByCategory)
{
    using Categories = olta::BuiltInCategoryUniIdentities;
    Document* document = createDocument(L"项目");
    Document* other = createDocument(L"另一个");
    olta::IModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    Element* plain = document->addElement();
    auto* first = static_cast<AdoptedElement*>(document->adoptElement(
        std::make_unique<AdoptedElement>(document, Document::newElementId()), Categories::BICU_HATCH_PATTERN));
    olta::IModelView* elevation = document->addModelView(L"东", olta::BuiltInViewType::Elevation, L"立面");
    olta::IElement* second = document->adoptElement(
        std::make_unique<AdoptedElement>(document, Document::newElementId()), Categories::BICU_HATCH_PATTERN);
    EXPECT_EQ(document->adoptElement(nullptr, Categories::BICU_HATCH_PATTERN), nullptr);

    EXPECT_EQ(document->GetElementsByCategory(Categories::BICU_HATCH_PATTERN),
              (std::vector<olta::IElement*>{first, second}));
    EXPECT_TRUE(document->GetElementsByCategory(Categories::BICU_GRAPHICS_STYLE).empty());
    EXPECT_TRUE(other->GetElementsByCategory(Categories::BICU_HATCH_PATTERN).empty());
    EXPECT_TRUE(document->GetElementsByCategory(olta::UniIdentity()).empty());

    // Model views are elements of their own category; the element is the model view by a type test.
    const std::vector<olta::IElement*> views = document->GetElementsByCategory(Categories::BICU_MODEL_VIEW);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->QueryObject(olta::IModelView::ClassType()), plan);
    EXPECT_EQ(views[1]->QueryObject(olta::IModelView::ClassType()), elevation);
    EXPECT_EQ(first->QueryObject(olta::IModelView::ClassType()), nullptr);
    EXPECT_EQ(views[0]->QueryObject(olta::IElement::ClassType()), views[0]);

    EXPECT_EQ(document->GetElement(plain->GetElementId()), plain);
    EXPECT_EQ(document->GetElement(second->GetElementId()), second);
    EXPECT_EQ(document->GetElement(elevation->GetElementId()), views[1]);
    EXPECT_EQ(other->GetElement(second->GetElementId()), nullptr);
    EXPECT_EQ(document->GetElement(olta::ElementId::InvalidID), nullptr);

    olta::WeakPtr<Element> life(first);
    destroyDocument(document);
    EXPECT_EQ(life.Get(), nullptr);
}
