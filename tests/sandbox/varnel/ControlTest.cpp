/*
 * Checks that sandbox::reset() returns the state shared by the tests to its defaults. The single
 * test dirties records, counters, switches and the static appearance values, resets, and compares
 * them with their starting values. A fresh bench then shows that recording works again.
 */
#include <kest/AppearanceSetting.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>

#include "SandboxTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace kest {
namespace {

class KestControlTest : public test::SandboxTest {};

TEST_F(KestControlTest, ResetClearsRecordsCountersSwitchesAndAppearance)
{
    EXPECT_EQ(AppearanceSetting::s_fontSize, 12);
    EXPECT_FALSE(AppearanceSetting::s_isInReplay);
    EXPECT_EQ(AppearanceSetting::fontFamilyId(), -1);

    // Subscribed before the reset and alive until the end, so the test can see that a reset leaves
    // subscriptions in place.
    sandbox::Receiver receiver(1);
    {
        // The bench ends with this scope, but the stage change it recorded remains for the checks
        // below.
        WorkBench bench;
        bench.setWorkStage(EWorkStage::Welcome);
    }
    Utility::refreshStatus();
    Utility::refreshStatus();
    EXPECT_EQ(sandbox::frameworkCalls().refreshStatus, 2);
    AppearanceSetting::s_fontSize = 20;
    AppearanceSetting::s_isInReplay = true;
    AppearanceSetting::setFontFamilyId(3);
    EXPECT_EQ(AppearanceSetting::fontFamilyId(), 3);
    sandbox::setTitleBarAbsent(true);
    sandbox::setProjectDropdownAbsent(true);
    ASSERT_FALSE(sandbox::sentRecords().empty());
    ASSERT_FALSE(sandbox::workStageHistory().empty());
    // Set last, after the records have been seen to exist. Unless the reset also lifted this
    // limit, the closing checks would find no records.
    sandbox::setRecordLimit(0);

    sandbox::reset();
    EXPECT_TRUE(sandbox::sentRecords().empty());
    EXPECT_TRUE(sandbox::workStageHistory().empty());
    EXPECT_EQ(sandbox::frameworkCalls().refreshStatus, 0);
    EXPECT_EQ(AppearanceSetting::s_fontSize, 12);
    EXPECT_FALSE(AppearanceSetting::s_isInReplay);
    EXPECT_EQ(AppearanceSetting::fontFamilyId(), -1);
    EXPECT_TRUE(NotificationCenter::get()->isSubscribed(1, &receiver)) << "subscriptions are not records";
    WorkBench bench;
    ASSERT_NE(bench.windowTitleBar(), nullptr);
    EXPECT_TRUE(bench.windowTitleBar()->hasProjectDropdown());
    // The records are kept again.
    bench.setWorkStage(EWorkStage::Welcome);
    EXPECT_FALSE(sandbox::sentRecords().empty());
    EXPECT_FALSE(sandbox::workStageHistory().empty());
}

} // namespace
} // namespace kest
