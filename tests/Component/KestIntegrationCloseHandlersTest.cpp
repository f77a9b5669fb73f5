// The bridge asks the close handlers before it closes a UI document; a handler may close that document itself
// while it is asked.
#include "IntegrationTestSupport.h"

#include <kest/sandbox/Displays.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

using kest::test::ReadingCloseHandler;
using kest::test::RemovingCloseHandler;
using kest::test::ScriptedCloseHandler;
using kest::test::ThrowingCloseHandler;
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
        olta::sandbox::UiDocument* uiDocument = sample.openModifiedPlan();
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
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

// The handlers are the host's: one that throws, asked from the close button of a document's only tab, keeps the
// modified document open (a veto) and the bridge says why; nothing leaves into Qt's dispatch.
TEST_F(KestIntegrationCloseHandlersTest, AHandlerThatThrowsVetoesTheCloseWithAWarning)
{
    using Question = ThrowingCloseHandler::Question;
    const struct {
        const char* name;
        Question question;
        bool throwsStd;
        const wchar_t* message;
    } cases[] = {
        {"IsConcerned, std", Question::IsConcerned, true, L"A close handler failed: 保存失败"},
        {"AllowsClose, std", Question::AllowsClose, true, L"A close handler failed: 保存失败"},
        {"ContinueAsking, other", Question::ContinueAsking, false, L"A close handler failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openModifiedPlan();
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        ThrowingCloseHandler failing(c.question, c.throwsStd);
        ScriptedCloseHandler after;
        const std::size_t warnings = kest::test::warningMark();

        bool escaped = false;
        try {
            ASSERT_TRUE(kest::sandbox::clickViewTabCloseButton(0));
            QCoreApplication::processEvents();
        } catch (...) {
            escaped = true;
        }

        EXPECT_FALSE(escaped);
        EXPECT_TRUE(isOpen(id)) << "a failing handler vetoes";
        EXPECT_EQ(after.concernedAsked, 0) << "the walk ends at the failure";
        const std::vector<std::wstring> written = kest::test::warningsSince(warnings);
        EXPECT_EQ(written, std::vector<std::wstring>{c.message});
        EXPECT_TRUE(olta::sandbox::hasWarning(c.message, "kest::allowToClose"));
        olta::sandbox::closeEverything();
        QCoreApplication::processEvents();  // the closed view's tab goes
    }
}

// A handler may remove another while it is asked: the removed one is not asked, and nothing touches it.
TEST_F(KestIntegrationCloseHandlersTest, AHandlerRemovedByAnEarlierOneIsNotAsked)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openModifiedPlan();
    ASSERT_NE(uiDocument, nullptr);
    const int id = uiDocument->GetId();
    RemovingCloseHandler remover;
    remover.victim = std::make_unique<ScriptedCloseHandler>(false);  // would veto, were it asked
    ScriptedCloseHandler after;

    requestDocument(4, id);

    EXPECT_EQ(remover.allowsAsked, 1);
    EXPECT_EQ(remover.victim, nullptr);
    EXPECT_EQ(after.allowsAsked, 1) << "the walk goes on past the removed handler";
    EXPECT_FALSE(isOpen(id));
}

} // namespace
