// Progress reporters and the manager that tells its observers of their progress.
#include "SandboxState.h"

#include <olta/IProgressReporter.h>

#include <memory>

namespace olta {

namespace {

using sandbox::ProgressReporterRecord;
using sandbox::Service;

// Declared ahead because ProgressState lists pointers to reporters, while the reporter's own
// inline methods already call progress().
class ProgressReporter;

// Records and reporters have separate lifetimes: a record stays after its reporter is deleted,
// with its deleted flag set, and a reset drops the records while the reporters stay with their
// owners.
struct ProgressState {
    std::vector<ProgressReporterRecord> records;
    // resetProgress() leaves this list alone, so reporters from before a reset stay here until
    // they are deleted. Lookups that want the present generation must ask current().
    std::vector<ProgressReporter*> live;  // reporters of this generation that are not deleted yet
    // A reporter made before the last reset writes no record any more.
    unsigned generation = 0;
    bool creationFails = false;
};

ProgressState& progress()
{
    static auto* s_progress = new ProgressState;
    return *s_progress;
}

class ProgressReporter final : public IProgressReporter {
public:
    // The record at index must exist already. The generation is taken once, here, and ties the
    // reporter to the records of that time.
    explicit ProgressReporter(std::size_t index) : m_index(index), m_generation(progress().generation)
    {
        progress().live.push_back(this);
    }
    // Marks the record while it can still be reached, then leaves the live list. Leaving is
    // unconditional, since a reporter from before a reset is still listed.
    ~ProgressReporter() override
    {
        if (ProgressReporterRecord* own = record())
            own->deleted = true;
        sandbox::detail::eraseAll(progress().live, this);
    }
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    void SetRange(double minimum, double maximum) override
    {
        if (ProgressReporterRecord* own = record())
            own->ranges.emplace_back(minimum, maximum);
    }
    double GetValue() const override { return m_value; }
    void Finish() override
    {
        if (ProgressReporterRecord* own = record())
            ++own->finishCalls;
    }
    void Close() override
    {
        if (ProgressReporterRecord* own = record())
            ++own->closeCalls;
    }

    std::size_t index() const { return m_index; }
    bool current() const { return m_generation == progress().generation; }
    void setValue(double value) { m_value = value; }

private:
    // Null once a reset has passed. A reporter with index 0 from generation 0 must not touch
    // records[0] in generation 1, which may be absent or belong to a newer reporter. Use the
    // pointer at once, because creating another reporter may move the records.
    ProgressReporterRecord* record() const { return current() ? &progress().records[m_index] : nullptr; }

    std::size_t m_index;
    unsigned m_generation;
    double m_value = 0.0;
};

// Observers are followed by weak pointers: one destroyed without leaving is skipped, never called.
struct HeldObserver {
    IProgressObserver* observer;
    WeakPtr<IProgressObserver> life;
};

class ProgressReporterManager final : public IProgressReporterManager {
public:
    bool AddObserver(IProgressObserver* observer) override
    {
        // Pruning comes first, or a new observer built at a destroyed one's address would be
        // refused as a duplicate.
        prune();
        if (!observer || holds(observer))
            return false;
        m_observers.push_back({observer, WeakPtr<IProgressObserver>(observer)});
        // Noted after the checks, so a null or repeated observer leaves no entry.
        sandbox::detail::state().subscriptionChanges.push_back({"+ProgressObserver", observer});
        return true;
    }
    bool DeleteObserver(IProgressObserver* observer) override
    {
        // A destroyed observer is dropped here, so deleting it afterwards returns false and notes
        // nothing.
        prune();
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
            if (it->observer == observer) {
                m_observers.erase(it);
                sandbox::detail::state().subscriptionChanges.push_back({"-ProgressObserver", observer});
                return true;
            }
        }
        return false;
    }

    std::vector<IProgressObserver*> observers()
    {
        prune();
        std::vector<IProgressObserver*> observers;
        for (const HeldObserver& held : m_observers)
            observers.push_back(held.observer);
        return observers;
    }

    // Walks a copy, because a callback may add or delete observers. One added during the round
    // waits for the next. If A's callback deletes B, B is still in the copy and alive, but holds()
    // is false and B is skipped.
    void notify(IProgressReporter* reporter)
    {
        prune();
        const std::vector<HeldObserver> snapshot = m_observers;
        for (const HeldObserver& held : snapshot) {
            // Still held and still alive: an earlier observer may have deleted or destroyed it.
            IProgressObserver* alive = held.life.Get();
            if (alive && holds(alive))
                alive->ProgressChanged(reporter);
        }
    }

    void clear() { m_observers.clear(); }

private:
    bool holds(const IProgressObserver* observer) const
    {
        for (const HeldObserver& held : m_observers) {
            if (held.observer == observer)
                return true;
        }
        return false;
    }
    // Forgets destroyed observers, whose addresses a new observer may take.
    void prune()
    {
        std::vector<HeldObserver> alive;
        for (const HeldObserver& held : m_observers) {
            if (held.life.Get())
                alive.push_back(held);
        }
        m_observers.swap(alive);
    }

    std::vector<HeldObserver> m_observers;
};

ProgressReporterManager& manager()
{
    static auto* s_manager = new ProgressReporterManager;
    return *s_manager;
}

// Compares addresses without following the argument, so a pointer to a deleted reporter simply
// finds nothing.
ProgressReporter* liveReporter(const IProgressReporter* reporter)
{
    for (ProgressReporter* live : progress().live) {
        if (live == reporter)
            return live;
    }
    return nullptr;
}

} // namespace

OwnerPtr<IProgressReporter> IProgressReporter::CreateProgressReporter(const std::wstring& name, bool topLevel)
{
    ProgressState& state = progress();
    if (state.creationFails)
        return OwnerPtr<IProgressReporter>();
    // The record goes in before the reporter is built, so its index is size - 1: the first
    // reporter after a reset gets 0.
    state.records.push_back({name, topLevel, {}, 0, 0, false});
    return OwnerPtr<IProgressReporter>(new ProgressReporter(state.records.size() - 1));
}

IProgressReporterManager* IProgressReporterManager::Get()
{
    return sandbox::detail::serviceAbsent(Service::ProgressReporterManager) ? nullptr : &manager();
}

namespace sandbox {

const std::vector<ProgressReporterRecord>& progressReporters() { return progress().records; }

// Finds a reporter by the position of its record. Null when the index is unknown or that reporter
// has been deleted, even though its record remains.
IProgressReporter* progressReporter(std::size_t index)
{
    for (ProgressReporter* live : progress().live) {
        if (live->current() && live->index() == index)
            return live;
    }
    return nullptr;
}

// Works for reporters from before a reset too, as the value lives in the reporter and not in a
// record. Observers are not told; that takes a call to notifyProgressObservers().
void setProgressValue(IProgressReporter* reporter, double value)
{
    if (ProgressReporter* live = liveReporter(reporter))
        live->setValue(value);
}

void setProgressReporterCreationFails(bool fails) { progress().creationFails = fails; }

std::vector<IProgressObserver*> progressObservers() { return manager().observers(); }

void notifyProgressObservers(IProgressReporter* reporter) { manager().notify(reporter); }

namespace detail {

// Raising the generation cuts surviving reporters off from the cleared records. Observers are
// dropped without "-ProgressObserver" entries.
void resetProgress()
{
    ProgressState& state = progress();
    state.records.clear();
    state.creationFails = false;
    ++state.generation;
    manager().clear();
}

} // namespace detail
} // namespace sandbox
} // namespace olta
