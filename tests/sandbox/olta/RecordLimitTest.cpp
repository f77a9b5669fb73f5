/*
 * Checks that the sandbox's record lists stay bounded. keepRecord is first tried alone on a plain
 * vector, then warnings, journal commands and key events go through the olta calls and the lists
 * they fill are read back. That second test runs under a limit of 8, then 0, then the default that
 * reset() restores, and each stage starts from what the one before it left behind.
 */
#include "OltaSandboxTest.h"

#include <olta/DebugMessageMgr.h>
#include <olta/Journal.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/RecordLimit.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using namespace olta::sandbox;

class RecordLimitTest : public olta::test::OltaSandboxTest {};

TEST(KeepRecord, KeepsTheNewestWithinTheLimitAndCountsWhatWent)
{
    struct Case {
        std::size_t limit;
        int records;
    };
    const Case cases[] = {{0, 5}, {1, 5}, {2, 7}, {4, 4}, {4, 5}, {4, 23}, {100, 99}, {100, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", " + std::to_string(c.records) + " records");
        std::vector<int> kept;
        std::size_t gone = 0;
        for (int record = 0; record < c.records; ++record) {
            gone += keepRecord(kept, c.limit, record);
            ASSERT_LE(kept.size(), c.limit);
            // keepRecord returns how many records it dropped, and none may go uncounted: after
            // record 4 under a limit of 4, dropped and kept must add up to 5.
            ASSERT_EQ(gone + kept.size(), static_cast<std::size_t>(record) + 1);
            // What is kept is the newest run, the record just kept last.
            for (std::size_t i = 0; i < kept.size(); ++i)
                ASSERT_EQ(kept[i], static_cast<int>(gone + i));
        }
        // One trim may drop several records, but not too many: under a limit of 4 at least 3 must
        // remain. A limit of zero keeps nothing, so it is left out.
        if (c.limit > 0 && c.records > 0) {
            EXPECT_GT(kept.size(), c.limit / 2) << "a full list keeps most of what it holds";
        }
    }
}

void warn(int number)
{
    olta::DebugMessageMgr::ShowDebugWarn("f.cpp", number, "f", L"w" + std::to_wstring(number), L"", L"");
}

TEST_F(RecordLimitTest, EveryListKeepsAtMostTheLimitAndResetRestoresTheDefault)
{
    QWidget widget;
    widget.setObjectName(QStringLiteral("test.widget"));
    setUiRecording(true);
    auto writeRecords = [&widget](int count) {
        for (int i = 0; i < count; ++i) {
            warn(i);
            olta::OwnerPtr<olta::IJournalCommandData> data = olta::IJournalCommandData::Create();
            data->SetCommandName(L"cmd" + std::to_wstring(i));
            olta::JournalUtils::RecordCommand(std::move(data));
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
            QCoreApplication::sendEvent(&widget, &key);
        }
    };

    setRecordLimit(8);
    writeRecords(30);
    ASSERT_FALSE(warnings().empty());
    EXPECT_LE(warnings().size(), 8u);
    EXPECT_EQ(warnings().back().message, L"w29");
    EXPECT_LE(journalRecords().size(), 8u);
    EXPECT_EQ(journalRecords().back().commandName, L"cmd29");
    // The journal's record also goes into the ordered account of calls, which is bounded as well.
    EXPECT_LE(platformCalls().inOrder.size(), 8u);
    EXPECT_EQ(platformCalls().inOrder.back(), L"journal cmd29");
    EXPECT_LE(uiEventRecords().size(), 8u);

    setRecordLimit(0);
    writeRecords(3);
    // The lists still held records of the first stage when the limit fell to zero, so the old ones
    // must go along with the new.
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(journalRecords().empty());
    EXPECT_TRUE(platformCalls().inOrder.empty());
    EXPECT_TRUE(uiEventRecords().empty());

    reset();
    setUiRecording(true);
    writeRecords(30);
    // Thirty is well above the earlier limit of 8, so an exact count shows that the limit is
    // lifted and that no older record is left.
    EXPECT_EQ(warnings().size(), 30u);
    EXPECT_EQ(journalRecords().size(), 30u);
    EXPECT_EQ(uiEventRecords().size(), 30u);
}

} // namespace
