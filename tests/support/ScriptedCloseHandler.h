#pragma once
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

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

} // namespace kest::test
