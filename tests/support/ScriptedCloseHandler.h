#pragma once
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kest::test {

// A close handler of the platform whose answers a test scripts; it counts what it is asked. It is listed with
// the platform's close handlers while it lives, after those made before it.
class ScriptedCloseHandler : public olta::IUiDocumentCloseHandler {
public:
    explicit ScriptedCloseHandler(bool allows = true, bool concerned = true, bool continueAsking = true)
        : allows(allows), concerned(concerned), continueAsking(continueAsking)
    {
        olta::sandbox::addCloseHandler(this);
    }
    ~ScriptedCloseHandler() override { olta::sandbox::removeCloseHandler(this); }
    ScriptedCloseHandler(const ScriptedCloseHandler&) = delete;
    ScriptedCloseHandler& operator=(const ScriptedCloseHandler&) = delete;

    bool IsConcerned(const olta::IUiDocument*) const override
    {
        ++concernedAsked;
        return concerned;
    }
    bool AllowsClose(const olta::IUiDocument*) override
    {
        ++allowsAsked;
        return allows;
    }
    bool ContinueAsking() const override
    {
        ++continueAsked;
        return continueAsking;
    }

    bool allows;
    bool concerned;
    bool continueAsking;
    mutable int concernedAsked = 0;
    int allowsAsked = 0;
    mutable int continueAsked = 0;
};

// A scripted handler that reads the document it is handed, as a real one does (a destroyed one shows under the
// sanitizer), and that may close it through the platform while it is asked whether it may close.
class ReadingCloseHandler : public ScriptedCloseHandler {
public:
    using ScriptedCloseHandler::ScriptedCloseHandler;

    bool IsConcerned(const olta::IUiDocument* uiDocument) const override
    {
        concernedFor.push_back(uiDocument->GetId());
        return ScriptedCloseHandler::IsConcerned(uiDocument);
    }
    bool AllowsClose(const olta::IUiDocument* uiDocument) override
    {
        const int uiDocumentId = uiDocument->GetId();
        const bool answer = ScriptedCloseHandler::AllowsClose(uiDocument);
        if (closesIt) {
            olta::IUiDocumentViewManager::Get()->CloseUiDocument(uiDocumentId);
            closeRequestsAfterItsClose = olta::sandbox::platformCalls().closeUiDocumentRequests.size();
        }
        return answer;
    }

    bool closesIt = false;
    // The ids it was asked about, and the platform's count of close requests once its own close returned.
    mutable std::vector<int> concernedFor;
    std::size_t closeRequestsAfterItsClose = 0;
};

// A host's close handler that fails: it throws from the question it is told to, a std::exception or not.
class ThrowingCloseHandler : public ScriptedCloseHandler {
public:
    enum class Question { IsConcerned, AllowsClose, ContinueAsking };
    ThrowingCloseHandler(Question question, bool throwsStd) : m_question(question), m_throwsStd(throwsStd) {}

    bool IsConcerned(const olta::IUiDocument* uiDocument) const override
    {
        const bool answer = ScriptedCloseHandler::IsConcerned(uiDocument);
        failIf(Question::IsConcerned);
        return answer;
    }
    bool AllowsClose(const olta::IUiDocument* uiDocument) override
    {
        const bool answer = ScriptedCloseHandler::AllowsClose(uiDocument);
        failIf(Question::AllowsClose);
        return answer;
    }
    bool ContinueAsking() const override
    {
        const bool answer = ScriptedCloseHandler::ContinueAsking();
        failIf(Question::ContinueAsking);
        return answer;
    }

private:
    void failIf(Question question) const
    {
        if (question != m_question)
            return;
        if (m_throwsStd)
            throw std::runtime_error("保存失败");
        throw 7;
    }

    Question m_question;
    bool m_throwsStd;
};

// A handler that, asked whether a document may close, removes and destroys the handler it was given.
class RemovingCloseHandler : public ScriptedCloseHandler {
public:
    bool AllowsClose(const olta::IUiDocument* uiDocument) override
    {
        victim.reset();
        return ScriptedCloseHandler::AllowsClose(uiDocument);
    }

    std::unique_ptr<ScriptedCloseHandler> victim;
};

} // namespace kest::test
