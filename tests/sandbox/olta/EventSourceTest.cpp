/*
 * Checks how an event source keeps its handlers and calls them, above all when a handler changes
 * the source in the middle of a Raise. Each handler writes its name into a log shared by the test,
 * so the log shows who was called and in which order. The source holds plain pointers and the test
 * owns the handlers, so a handler must be deleted from the source before it is destroyed. The
 * tests need no sandbox fixture, as each makes a source of its own.
 */
#include <olta/IUiDocumentViewManager.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using olta::IUiViewEvent;
using olta::IUiViewEventArgs;

// Keeps a reference to the log, which must therefore outlive the handler; the tests declare the
// log first.
class Handler : public olta::IUiViewEventHandler {
public:
    Handler(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void On(IUiViewEventArgs*) override
    {
        // Logged before the action runs, because the action may destroy this handler and its
        // members with it.
        m_log.push_back(m_name);
        if (onEvent) {
            // Moving the action to a local also keeps the closure alive while it runs: a reset of
            // the owning pointer inside it would otherwise destroy the function being executed.
            auto action = std::move(onEvent);  // once; the handler may be gone afterwards
            action();
        }
    }
    std::function<void()> onEvent;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(EventSourceTest, AddsOnceAndDeliversInOrder)
{
    std::vector<std::string> log;
    Handler a("a", log), b("b", log);
    IUiViewEvent source;
    // b joins before a, so the expected order can only come from the order of adding.
    EXPECT_TRUE(source.Add(&b));
    EXPECT_TRUE(source.Add(&a));
    EXPECT_FALSE(source.Add(&a));
    EXPECT_FALSE(source.Add(nullptr));
    EXPECT_FALSE(source.Delete(nullptr));

    IUiViewEventArgs args(2, nullptr);
    source.Raise(&args);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    EXPECT_TRUE(source.Delete(&b));
    EXPECT_FALSE(source.Delete(&b));
    EXPECT_FALSE(source.Contains(&b));
    log.clear();
    source.Raise(&args);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// The second of three handlers changes the source while an event is raised.
enum class Change { DeleteItself, DeleteTheNext, DeleteThePrevious, AddANew };

// firstRaise is the log of the raise during which b acts, secondRaise that of the next one, when
// the change is complete.
struct ChangeCase {
    const char* name;
    Change change;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

TEST(EventSourceTest, HandlersMayChangeTheSourceWhileAnEventIsRaised)
{
    // A handler deleted before its turn is skipped at once: with c deleted by b, the first raise
    // logs only a and b. Deleting an entry already passed must not make the source skip c. A
    // handler added during a raise waits for the next one, so d shows up only in the second log.
    const ChangeCase cases[] = {
        {"delete itself", Change::DeleteItself, {"a", "b", "c"}, {"a", "c"}},
        {"delete the next", Change::DeleteTheNext, {"a", "b"}, {"a", "b"}},
        {"delete the previous", Change::DeleteThePrevious, {"a", "b", "c"}, {"b", "c"}},
        {"add a new one", Change::AddANew, {"a", "b", "c"}, {"a", "b", "c", "d"}},
    };
    for (const ChangeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> log;
        IUiViewEvent source;
        auto a = std::make_unique<Handler>("a", log);
        auto b = std::make_unique<Handler>("b", log);
        auto c = std::make_unique<Handler>("c", log);
        auto d = std::make_unique<Handler>("d", log);
        source.Add(a.get());
        source.Add(b.get());
        source.Add(c.get());
        // The handlers are destroyed for real, so that a call on a deleted one shows under the sanitizer.
        switch (testCase.change) {
        case Change::DeleteItself:
            // The order matters: the source has to let go of the pointer before the handler is
            // destroyed.
            b->onEvent = [&] { source.Delete(b.get()); b.reset(); };
            break;
        case Change::DeleteTheNext:
            b->onEvent = [&] { source.Delete(c.get()); c.reset(); };
            break;
        case Change::DeleteThePrevious:
            b->onEvent = [&] { source.Delete(a.get()); a.reset(); };
            break;
        case Change::AddANew:
            b->onEvent = [&] { source.Add(d.get()); };
            break;
        }
        IUiViewEventArgs args(0, nullptr);
        source.Raise(&args);
        EXPECT_EQ(log, testCase.firstRaise);
        log.clear();
        source.Raise(&args);
        EXPECT_EQ(log, testCase.secondRaise);
    }
}

} // namespace
