#pragma once
// Progress of long operations: reporters that an operation makes and advances, the manager that tells
// observers (a progress display) whenever a reporter's progress changed.
#include <olta/OwnerPtr.h>
#include <olta/WeakReferenceable.h>
#include <string>

namespace olta {

class IProgressReporter {
public:
    // A new reporter, or an empty owner when the platform cannot make one. The flag is kept with the
    // reporter; the sandbox gives it no further meaning.
    static OwnerPtr<IProgressReporter> CreateProgressReporter(const std::wstring& name, bool topLevel);
    virtual ~IProgressReporter() = default;
    virtual void SetRange(double minimum, double maximum) = 0;
    virtual double GetValue() const = 0;
    // The operation is done; the reporter is still there until Close.
    virtual void Finish() = 0;
    virtual void Close() = 0;
};

class IProgressObserver : public WeakReferenceable {
public:
    // The reporter whose progress changed; the platform may pass null.
    virtual void ProgressChanged(IProgressReporter* reporter) = 0;
    ~IProgressObserver() override = default;
};

class IProgressReporterManager {
public:
    // Null when the platform runs without one.
    static IProgressReporterManager* Get();
    virtual ~IProgressReporterManager() = default;
    // Observers are told in the order they were added; one that is added twice is told once. False when
    // nothing changed (null, or already added / not added).
    virtual bool AddObserver(IProgressObserver* observer) = 0;
    virtual bool DeleteObserver(IProgressObserver* observer) = 0;
};

} // namespace olta
