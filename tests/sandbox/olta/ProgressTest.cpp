// Progress reporting: what the reporters are asked, and the manager's notices to its observers, which may
// leave, destroy one another or join while they are told.
#include "OltaSandboxTest.h"

#include <olta/IProgressReporter.h>
#include <olta/sandbox/Control.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace olta::sandbox;

class OltaProgressTest : public olta::test::OltaSandboxTest {};

// Writes what it hears into a shared log, then runs what the test gave it.
class Observer : public olta::IProgressObserver {
public:
    // The log is held by reference and shared between observers, so it must outlive them all.
    Observer(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void ProgressChanged(olta::IProgressReporter* reporter) override
    {
        // A null reporter is a valid notice and is logged as such. Values go through
        // std::to_string, which writes six decimals: 7.5 becomes "7.500000". The entry is written
        // before onChange runs, since that may destroy this observer.
        m_log.push_back(m_name + (reporter ? " " + std::to_string(reporter->GetValue()) : " null"));
        if (onChange)
            onChange();
    }

    // Runs at each notice until the test clears it; empty means that the observer only logs.
    std::function<void()> onChange;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST_F(OltaProgressTest, AReporterIsRecordedFromCreationToDeletion)
{
    olta::OwnerPtr<olta::IProgressReporter> reporter =
        olta::IProgressReporter::CreateProgressReporter(L"KestProgressBar", true);
    ASSERT_TRUE(reporter);
    ASSERT_EQ(progressReporters().size(), 1u);
    EXPECT_EQ(progressReporters()[0].name, L"KestProgressBar");
    EXPECT_TRUE(progressReporters()[0].topLevel);
    // The index is that of the record. It gives the live reporter, or null when there is no such
    // record or its reporter has been deleted.
    EXPECT_EQ(progressReporter(0), reporter.get());
    EXPECT_EQ(progressReporter(1), nullptr);

    EXPECT_EQ(reporter->GetValue(), 0.0);
    setProgressValue(reporter.get(), 42.9);
    EXPECT_EQ(reporter->GetValue(), 42.9);
    // Ranges are recorded as given and in call order, a negative start included.
    reporter->SetRange(0.0, 100.0);
    reporter->SetRange(-1.0, 5.0);
    reporter->Finish();
    reporter->Close();
    // The second Close is counted as well, so a caller that closes twice shows up in the record.
    reporter->Close();
    // Last used before the second reporter is made; from there on the records are fetched by index
    // again, as adding one may move the others.
    const ProgressReporterRecord& record = progressReporters()[0];
    EXPECT_EQ(record.ranges, (std::vector<std::pair<double, double>>{{0.0, 100.0}, {-1.0, 5.0}}));
    EXPECT_EQ(record.finishCalls, 1);
    EXPECT_EQ(record.closeCalls, 2);
    EXPECT_FALSE(record.deleted);

    // A second reporter has a record of its own; the first one's deletion is written into the first.
    olta::OwnerPtr<olta::IProgressReporter> second = olta::IProgressReporter::CreateProgressReporter(L"other", false);
    // Deleted while the second reporter exists, so a deletion written into the newest record
    // instead of the reporter's own would show.
    reporter.reset();
    ASSERT_EQ(progressReporters().size(), 2u);
    EXPECT_TRUE(progressReporters()[0].deleted);
    EXPECT_FALSE(progressReporters()[1].deleted);
    EXPECT_FALSE(progressReporters()[1].topLevel);
    // The record of a deleted reporter stays in place, so indices do not shift: the second
    // reporter is still number 1.
    EXPECT_EQ(progressReporter(0), nullptr);
    EXPECT_EQ(progressReporter(1), second.get());
    EXPECT_EQ(progressReporters()[1].finishCalls, 0);
}

TEST_F(OltaProgressTest, ACreationThatFailsGivesAnEmptyOwnerAndNoRecord)
{
    setProgressReporterCreationFails(true);
    EXPECT_FALSE(olta::IProgressReporter::CreateProgressReporter(L"KestProgressBar", true));
    // A failed creation takes up no index.
    EXPECT_TRUE(progressReporters().empty());
    setProgressReporterCreationFails(false);
    // The reporter is a temporary and gone at the end of this statement, yet its record remains
    // and is counted next.
    EXPECT_TRUE(olta::IProgressReporter::CreateProgressReporter(L"KestProgressBar", true));
    EXPECT_EQ(progressReporters().size(), 1u);
}

TEST_F(OltaProgressTest, ObserversAreToldInTheOrderTheyJoined)
{
    std::vector<std::string> log;
    Observer first("first", log);
    Observer second("second", log);
    olta::IProgressReporterManager* manager = olta::IProgressReporterManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->AddObserver(nullptr));
    // second joins before first, so the expected order follows the joining and not the names or
    // the declarations.
    EXPECT_TRUE(manager->AddObserver(&second));
    EXPECT_TRUE(manager->AddObserver(&first));
    EXPECT_FALSE(manager->AddObserver(&second));
    EXPECT_EQ(progressObservers(), (std::vector<olta::IProgressObserver*>{&second, &first}));

    olta::OwnerPtr<olta::IProgressReporter> reporter = olta::IProgressReporter::CreateProgressReporter(L"r", true);
    setProgressValue(reporter.get(), 7.5);
    notifyProgressObservers(reporter.get());
    notifyProgressObservers(nullptr);
    // Two notices to two observers make four entries; all observers hear one notice before the
    // next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"second 7.500000", "first 7.500000", "second null", "first null"}));

    EXPECT_TRUE(manager->DeleteObserver(&second));
    EXPECT_FALSE(manager->DeleteObserver(&second));
    EXPECT_FALSE(manager->DeleteObserver(nullptr));
    log.clear();
    notifyProgressObservers(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first null"}));

    // Only changes that took effect are written down: two joins and one leave. The null pointers,
    // the repeated join and the repeated leave add nothing.
    ASSERT_EQ(subscriptionChanges().size(), 3u);
    EXPECT_EQ(subscriptionChanges()[0].what, "+ProgressObserver");
    EXPECT_EQ(subscriptionChanges()[0].subscriber, static_cast<const void*>(&second));
    EXPECT_EQ(subscriptionChanges()[1].subscriber, static_cast<const void*>(&first));
    EXPECT_EQ(subscriptionChanges()[2].what, "-ProgressObserver");
    EXPECT_EQ(subscriptionChanges()[2].subscriber, static_cast<const void*>(&second));
    // Taken out before the observer goes out of scope, and after the checks above, because it adds
    // a fourth change.
    manager->DeleteObserver(&first);
}

TEST_F(OltaProgressTest, ANoticeSurvivesObserversThatActWhileTheyAreTold)
{
    olta::IProgressReporterManager* manager = olta::IProgressReporterManager::Get();
    std::vector<std::string> log;
    // These three end during the test or are removed by another, so they live on the heap where
    // their end can be chosen; the rest stay on the stack.
    auto leaving = std::make_unique<Observer>("leaving", log);
    auto destroyed = std::make_unique<Observer>("destroyed", log);
    auto selfDestroying = std::make_unique<Observer>("self", log);
    Observer actor("actor", log);
    Observer last("last", log);
    Observer joining("joining", log);
    // The actor, told first, takes one observer out, lets a newcomer join and destroys another (without its
    // leaving); the self-destroying observer ends itself while it is told.
    actor.onChange = [&] {
        // leaving is taken out but stays alive, while destroyed is destroyed without being taken
        // out. The manager must skip both, the second without touching the dead object.
        manager->DeleteObserver(leaving.get());
        manager->AddObserver(&joining);
        destroyed.reset();
    };
    selfDestroying->onChange = [&] { selfDestroying.reset(); };
    // The actor has to join first, so that the observers it removes have not been told yet. The
    // list type is spelled out because the entries mix Observer* and unique_ptr::get() results and
    // are to be added as the interface type.
    for (olta::IProgressObserver* observer : std::initializer_list<olta::IProgressObserver*>{
             &actor, leaving.get(), destroyed.get(), selfDestroying.get(), &last})
        manager->AddObserver(observer);

    // Five observers are held when the notice begins; two drop out before their turn, so three are
    // told.
    notifyProgressObservers(nullptr);
    // The newcomer was not held when the notice began.
    EXPECT_EQ(log, (std::vector<std::string>{"actor null", "self null", "last null"}));
    EXPECT_EQ(selfDestroying, nullptr);
    // Of the five, leaving, destroyed and the self-destroying one are gone, and joining stands at
    // the end: 5 - 3 + 1 = 3.
    EXPECT_EQ(progressObservers(), (std::vector<olta::IProgressObserver*>{&actor, &last, &joining}));

    log.clear();
    // Cleared so that the second notice changes nothing and shows only who is held now.
    actor.onChange = nullptr;
    notifyProgressObservers(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"actor null", "last null", "joining null"}));
    for (olta::IProgressObserver* observer : {&actor, &last, &joining})
        manager->DeleteObserver(observer);
}

TEST_F(OltaProgressTest, ResetForgetsObserversAndRecordsAndTheReportersMadeBefore)
{
    std::vector<std::string> log;
    Observer observer("observer", log);
    olta::IProgressReporterManager::Get()->AddObserver(&observer);
    olta::OwnerPtr<olta::IProgressReporter> old = olta::IProgressReporter::CreateProgressReporter(L"old", true);
    // Left on deliberately: the creation after reset() succeeds only if reset() turns this off
    // again.
    setProgressReporterCreationFails(true);

    // Runs while the observer and the old reporter are still alive, so neither can have
    // disappeared by its own destruction.
    reset();
    EXPECT_TRUE(progressObservers().empty());
    EXPECT_TRUE(progressReporters().empty());
    olta::OwnerPtr<olta::IProgressReporter> fresh = olta::IProgressReporter::CreateProgressReporter(L"new", true);
    ASSERT_TRUE(fresh);
    // The reporter made before the reset is not the new record's, and writes nothing into it.
    EXPECT_EQ(progressReporter(0), fresh.get());
    // The new reporter's record has index 0, as the old one's had. A late call or deletion that
    // went by index alone would end up in it.
    old->Finish();
    old.reset();
    EXPECT_EQ(progressReporters()[0].finishCalls, 0);
    EXPECT_FALSE(progressReporters()[0].deleted);
    notifyProgressObservers(nullptr);
    // The observer still exists and would have logged the notice had the manager kept it.
    EXPECT_TRUE(log.empty());
}

} // namespace
