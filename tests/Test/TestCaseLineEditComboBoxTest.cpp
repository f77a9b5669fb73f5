// The line-edit combo-box test: its own toolbar and windows, the ten entries of each run, the 0 to 1000
// input check and the pick report.
#include "Test/TestCase/DropDownMenu/TestCase_LineEditComboBoxCommand.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/DropDownBoard.h>
#include <kest/LineEditComboBox.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/ComboBoxes.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using kest_test::TestCase_LineEditComboBoxCommand;

const std::wstring kRefused = L"请输入0~1000以内的数值";

// The windows the command opened and that still show.
std::vector<kest::QtToolbar*> toolbarWindows()
{
    std::vector<kest::QtToolbar*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<kest::QtToolbar*>(widget); window && window->isVisible())
            windows.push_back(window);
    }
    return windows;
}

// The toolbar that the newest window shows (an earlier window keeps what it showed, unlinked).
kest::Toolbar* shownToolbar()
{
    for (kest::QtToolbar* window : toolbarWindows()) {
        kest::Item* item = window->item();
        if (item && kest::isItemOf(item, kest::Toolbar::Type))
            return static_cast<kest::Toolbar*>(item);
    }
    return nullptr;
}

std::vector<std::wstring> entriesOf(const kest::LineEditComboBox* combo)
{
    std::vector<std::wstring> captions;
    for (const olta::OwnerPtr<kest::Item>& entry : combo->dropDownBoard()->rawContents())
        captions.push_back(entry->m_info ? entry->m_info->caption() : std::wstring());
    return captions;
}

const std::vector<std::wstring> kTen = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"};

class LineEditComboBoxTest : public kest::test::SandboxTest {
protected:
    void TearDown() override
    {
        command.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SandboxTest::TearDown();
    }
    kest::LineEditComboBox* run()
    {
        command->ExecuteCommand({});
        kest::Toolbar* toolbar = shownToolbar();
        const kest::Item* last = toolbar && !toolbar->rawContents().empty() ? toolbar->rawContents().back().get() : nullptr;
        return kest::isItemOf(last, kest::LineEditComboBox::Type)
                   ? static_cast<kest::LineEditComboBox*>(const_cast<kest::Item*>(last))
                   : nullptr;
    }
    std::unique_ptr<TestCase_LineEditComboBoxCommand> command = std::make_unique<TestCase_LineEditComboBoxCommand>();
};

// The whole text, blanks around it aside, must be an integer from 0 to 1000; nothing overflows.
TEST(LineEditComboBoxInput, AcceptsTheIntegersFromZeroToAThousandOnly)
{
    struct Case {
        const wchar_t* text;
        bool accepted;
    };
    const Case cases[] = {
        {L"0", true},      {L"1000", true},   {L" 12 ", true},  {L"\t7\n", true}, {L"007", true},
        {L"+5", true},     {L"-0", true},     {L"1001", false}, {L"-1", false},   {L"2.5", false},
        {L"abc", false},   {L"", false},      {L"   ", false},  {L"12abc", false}, {L"1 2", false},
        {L"+", false},     {L"-", false},     {L"99999999999999999999", false},   {L"00001000", true},
        {L"１２", false},  // full-width digits are not read as digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.text).toStdString());
        EXPECT_EQ(TestCase_LineEditComboBoxCommand::isAcceptedInput(c.text), c.accepted);
    }
}

// Each run adds one more combo box of ten entries to the same toolbar and opens one more window; the command is
// the toolbar's handler and on channel 0.
TEST_F(LineEditComboBoxTest, EachRunAddsAComboBoxOfTenEntriesInANewWindow)
{
    EXPECT_EQ(command->GetCommandId(), L"TestCase_LineEditComboBoxMenu");
    EXPECT_TRUE(kest::NotificationCenter::get()->isSubscribed(
        kest::NotificationChannel0, static_cast<kest::INotificationCenterEventHandler*>(command.get())));
    kest::LineEditComboBox* first = run();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(entriesOf(first), kTen);
    kest::LineEditComboBox* second = run();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(entriesOf(second), kTen);
    EXPECT_EQ(toolbarWindows().size(), 2u);
    kest::Toolbar* toolbar = shownToolbar();
    EXPECT_EQ(toolbar->rawContents().size(), 2u);
    EXPECT_EQ(toolbar->key()->GetContent(), std::string("Test_LineEditComboBox"));
    EXPECT_EQ(toolbar->eventHandler(), static_cast<kest::IItemEventHandler*>(command.get()));
    ASSERT_NE(toolbar->appearanceSetting(), nullptr);
    EXPECT_EQ(toolbar->appearanceSetting()->style(), static_cast<kest::EStyle>(5));
}

// Typed into the real box and confirmed: an accepted text becomes the current entry as typed; a refused one
// shows the error under the box and adds nothing.
TEST_F(LineEditComboBoxTest, ChecksWhatTheUserTypes)
{
    kest::LineEditComboBox* combo = run();
    ASSERT_NE(combo, nullptr);
    struct Case {
        const wchar_t* typed;
        bool accepted;
    };
    const Case cases[] = {{L"0", true}, {L"1001", false}, {L" 12 ", true}, {L"abc", false}, {L"1000", true}};
    std::vector<std::wstring> expected = kTen;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.typed).toStdString());
        const std::size_t mark = warningMark();
        ASSERT_TRUE(kest::sandbox::enterText(combo, c.typed));
        if (c.accepted)
            expected.push_back(c.typed);
        EXPECT_EQ(entriesOf(combo), expected);
        EXPECT_EQ(combo->errorInfo(), c.accepted ? L"" : kRefused);
        auto* error = kest::test::findChild<QLabel>(kest::sandbox::qtWidgetOf(combo), "kest.LineEditComboBox.error");
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text().toStdWString(), c.accepted ? L"" : kRefused);
        if (c.accepted) {
            EXPECT_EQ(combo->dropDownBoard()->currentIndex(), static_cast<int>(expected.size()) - 1);
        }
        EXPECT_TRUE(warningsSince(mark).empty()) << "a refusal is shown, not recorded";
    }
}

// Text changes of items of other kinds are not the test's.
TEST_F(LineEditComboBoxTest, IgnoresTextChangesOfOtherItems)
{
    kest::LineEditComboBox* combo = run();
    ASSERT_NE(combo, nullptr);
    kest::Toolbar* toolbar = shownToolbar();
    kest::Text text(toolbar);
    command->onTextChanged(&text, L"5");
    command->onTextChanged(nullptr, L"5");
    command->onTextChanged(toolbar, L"abc");
    EXPECT_EQ(entriesOf(combo), kTen);
    EXPECT_EQ(combo->errorInfo(), L"");
}

TEST_F(LineEditComboBoxTest, ReportsThePickedEntry)
{
    kest::LineEditComboBox* combo = run();
    ASSERT_NE(combo, nullptr);
    const std::size_t mark = warningMark();
    ASSERT_TRUE(kest::sandbox::pickEntry(combo, 9));
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L" index 9 item content is 10"});
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>{"kest_test::TestCase_LineEditComboBoxCommand::onCurrentIndexChanged"});
}

// Asked to restyle, the toolbar takes style 12 and keeps what its setting holds.
TEST_F(LineEditComboBoxTest, RestylesItsToolbarWhenAsked)
{
    command->onRefreshStyle();  // nothing to restyle before a run
    run();
    kest::Toolbar* toolbar = shownToolbar();
    toolbar->appearanceSetting()->m_horizontalMargin = 21;
    command->onRefreshStyle();
    EXPECT_EQ(toolbar->appearanceSetting()->style(), static_cast<kest::EStyle>(12));
    EXPECT_EQ(toolbar->appearanceSetting()->m_horizontalMargin, 21);
}

// No window outlives the toolbar it shows: those still open go with the command; one the user closed is gone.
TEST_F(LineEditComboBoxTest, TheWindowsGoWithTheCommand)
{
    run();
    run();
    run();
    std::vector<QPointer<kest::QtToolbar>> windows;
    for (kest::QtToolbar* window : toolbarWindows())
        windows.emplace_back(window);
    ASSERT_EQ(windows.size(), 3u);
    windows[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows[1].isNull()) << "a closed window goes";
    const kest::INotificationCenterEventHandler* subscriber = command.get();
    command.reset();
    for (const QPointer<kest::QtToolbar>& window : windows)
        EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(kest::NotificationCenter::get()->isSubscribed(kest::NotificationChannel0, subscriber));
}

} // namespace
