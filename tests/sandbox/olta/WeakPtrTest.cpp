// Weak pointers: a handler follows an object it must reach later (an event source it joined) without
// keeping it, and without a service to find it again.
#include "OltaSandboxTest.h"

#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/WeakReferenceable.h>
#include <olta/sandbox/Control.h>

#include <memory>

namespace {

using namespace olta::sandbox;

class OltaWeakPtrTest : public olta::test::OltaSandboxTest {};

TEST_F(OltaWeakPtrTest, FollowsItsObjectUntilItIsDestroyed)
{
    olta::WeakPtr<olta::IUiViewEvent> none;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(olta::WeakPtr<olta::IUiViewEvent>(nullptr).Get(), nullptr);

    auto source = std::make_unique<olta::IUiViewEvent>();
    olta::WeakPtr<olta::IUiViewEvent> first(source.get());
    olta::WeakPtr<olta::IUiViewEvent> second = first;
    olta::WeakPtr<olta::IUiViewEvent> third(source.get());
    EXPECT_EQ(first.Get(), source.get());
    EXPECT_EQ(third.Get(), source.get());

    // A copy of the object is another object: the original's weak pointers end with the original.
    auto copy = std::make_unique<olta::IUiViewEvent>(*source);
    olta::WeakPtr<olta::IUiViewEvent> ofCopy(copy.get());
    source.reset();
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(third.Get(), nullptr);
    EXPECT_EQ(ofCopy.Get(), copy.get());

    ofCopy.Reset();
    EXPECT_EQ(ofCopy.Get(), nullptr);
}

TEST_F(OltaWeakPtrTest, AModelViewsSourceEndsWithItsDocument)
{
    Document* document = createDocument(L"项目一");
    ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    olta::WeakPtr<olta::IModelViewEvent> source(plan->GetModelViewEvent());
    ASSERT_NE(source.Get(), nullptr);
    // Hiding the source hides it from the getter only.
    plan->setEventAbsent(true);
    EXPECT_EQ(source.Get(), &plan->event());

    destroyDocument(document);
    EXPECT_EQ(source.Get(), nullptr);
}

} // namespace
