#pragma once
#include "VarnelExtensionExport.h"

#include <kest/NotificationCenter.h>

namespace olta {
class DebugMode;
// While on, the framework is offered the developer tests' title bar and toolbar.
VARNELEXTENSION_EXPORT extern DebugMode DEBUG_MODE_Family_KestTestCase;
} // namespace olta

namespace kest_test {

// Hands the framework the test title bar and toolbar while the test switch is on. One instance exists, a
// static object of the library, on channel 1 for its whole life.
class VARNELEXTENSION_EXPORT TestCaseExtension : public kest::INotificationCenterEventHandler {
public:
    TestCaseExtension();
    ~TestCaseExtension() override;
    TestCaseExtension(const TestCaseExtension&) = delete;
    TestCaseExtension& operator=(const TestCaseExtension&) = delete;

    // Answers the framework's request for further title-bar (kind 0) and toolbar (kind 1) files.
    void onEvent(kest::INotificationCenterEventArgs* args) override;
};

} // namespace kest_test
