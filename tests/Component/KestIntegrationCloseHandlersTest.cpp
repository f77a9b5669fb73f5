// The bridge asks the close handlers before it closes a UI document; a handler may close that document itself
// while it is asked.
#include "IntegrationTestSupport.h"

#include <functional>

using kest::test::ReadingCloseHandler;
using kest::test::SampleDocument;
using kest::test::WindowBridgeTest;
using kest::test::isOpen;
using kest::test::platform;
using kest::test::viewAt;

namespace {

class KestIntegrationCloseHandlersTest : public WindowBridgeTest {};

TEST_F(KestIntegrationCloseHandlersTest, AHandlerThatClosesTheDocumentWhileAskedIsTheLastOneAsked)
{
    struct Case {
        const char* name;
        bool closerAllows;  // what the handler answers once it closed the document
        std::function<void(olta::IUiDocument*)> request;
    };
    const Case cases[] = {
        {"closing the only tab", true, [](olta::IUiDocument* uiDocument) { requestView(7, viewAt(uiDocument, 0)); }},
        {"closing the only tab, the closer says no", false,
         [](olta::IUiDocument* uiDocument) { requestView(7, viewAt(uiDocument, 0)); }},
        {"closing the document", true, [](olta::IUiDocument* uiDocument) { requestDocument(4, uiDocument->GetId()); }},
        {"closing the document, the closer says no", false,
         [](olta::IUiDocument* uiDocument) { requestDocument(4, uiDocument->GetId()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        sample.document->setModified(true);
        ReadingCloseHandler closer(c.closerAllows);
        closer.closesIt = true;
        ReadingCloseHandler after;

        c.request(uiDocument);

        EXPECT_EQ(closer.concernedFor, std::vector<int>{id});
        EXPECT_EQ(closer.allowsAsked, 1);
        EXPECT_TRUE(after.concernedFor.empty());
        EXPECT_EQ(after.allowsAsked, 0);
        EXPECT_FALSE(isOpen(id));
        EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
        olta::sandbox::closeEverything();
    }
}

} // namespace
