// The add-in's entry points, the silent switch, the executable's directory and wide-string payloads.
#include "KestExtensionUtils.h"

#include "SandboxTest.h"

#include <olta/Any.h>
#include <olta/DebugMode.h>
#include <olta/sandbox/Control.h>

#include <QFile>
#include <unistd.h>

namespace {

using ExtensionUtilsTest = kest::test::SandboxTest;

// Finding the switch by name must give the very object that code reaches directly, so a change
// through one is seen through the other.
TEST_F(ExtensionUtilsTest, TheSilentSwitchIsBuiltAtLoad)
{
    olta::DebugMode* mode = olta::DebugMode::Find(L"Family_application_is_silent");
    // A failed assertion ends the test here, before the pointer is dereferenced below.
    ASSERT_EQ(mode, &olta::DEBUG_MODE_Family_application_is_silent);
    EXPECT_EQ(mode->GetDescription(), L"设置程序处于静默模式");
    EXPECT_EQ(mode->GetDetails(), L"设置程序处于静默模式");
    EXPECT_EQ(static_cast<int>(mode->GetGroup()), 0);
}

// The rule under test is an OR: silent when the switch is on or the last flag set was true. The
// row {true, 0} shows that a false flag cannot overrule the switch.
TEST_F(ExtensionUtilsTest, SilenceFollowsTheSwitchOrElseTheLastFlag)
{
    struct Case {
        bool switchOn;
        int flag;  // -1: never set
        bool silent;
    };
    const Case cases[] = {{false, -1, false}, {false, 0, false}, {false, 1, true},
                          {true, -1, true},   {true, 0, true},   {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.switchOn << " flag " << c.flag);
        // The flag outlives a pass of the loop, so it is cleared first. Without this the row
        // {true, -1} would start with the true flag left by {false, 1}; a -1 row gets this reset
        // and nothing more.
        kest::KestExtensionUtils::setApplicationSilent(false);
        if (c.flag >= 0)
            kest::KestExtensionUtils::setApplicationSilent(c.flag == 1);
        olta::DEBUG_MODE_Family_application_is_silent.SetEnabled(c.switchOn);
        EXPECT_EQ(kest::KestExtensionUtils::isApplicationSilent(), c.silent);
        // The flag never touches the switch.
        EXPECT_EQ(olta::DEBUG_MODE_Family_application_is_silent.IsEnabled(), c.switchOn);
    }
    // Leaves the flag false, which EntryPointsChangeNothing expects to find.
    kest::KestExtensionUtils::setApplicationSilent(false);
}

TEST_F(ExtensionUtilsTest, EntryPointsChangeNothing)
{
    for (int i = 0; i < 3; ++i) {
        InitializeAddin();
        UnInitializeAddin();
    }
    // One call more than there were initialisations: a shutdown without a matching start must also
    // be harmless.
    UnInitializeAddin();
    EXPECT_TRUE(olta::sandbox::warnings().empty());
    EXPECT_FALSE(kest::KestExtensionUtils::isApplicationSilent());
}

// The separator stays part of the directory, so a file name can be appended directly. A path
// without a separator gives an empty string, and one that ends in a separator comes back whole.
TEST_F(ExtensionUtilsTest, TheDirectoryOfAPathEndsAtItsLastSeparator)
{
    struct Case {
        std::wstring path;
        std::wstring directory;
    };
    const Case cases[] = {
        {L"/opt/editor/bin/kest-sandbox", L"/opt/editor/bin/"},
        {L"/kest-sandbox", L"/"},
        {L"kest-sandbox", L""},
        {L"", L""},
        {L"/opt/编辑器/bin/", L"/opt/编辑器/bin/"},
        {L"relative/dir/exe", L"relative/dir/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kest::applicationDirectoryOf(c.path), c.directory) << QString::fromStdWString(c.path).toStdString();
}

TEST_F(ExtensionUtilsTest, TheApplicationDirectoryIsThatOfTheRunningExecutable)
{
    const std::wstring directory = kest::applicationDirectory();
    const std::wstring executable = QFile::symLinkTarget("/proc/self/exe").toStdWString();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), L'/');
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(executable.rfind(directory, 0), 0u);
    // No separator may follow the prefix. For /opt/bin/test the answer /opt/bin/ passes, while
    // /opt/ would fail on the separator at index 8.
    EXPECT_EQ(executable.find(L'/', directory.size()), std::wstring::npos);
}

TEST_F(ExtensionUtilsTest, AWideStringPayloadIsReadByReference)
{
    olta::Any value(std::wstring(L"zvNewProjectCmd"));
    std::wstring& held = olta::any_cast<std::wstring>(value);
    EXPECT_EQ(held, L"zvNewProjectCmd");
    held += L"!";
    EXPECT_EQ(olta::any_cast<std::wstring>(value), L"zvNewProjectCmd!");
    const olta::Any& constView = value;
    // Equal addresses show that the const cast also refers to the held string and not to a copy.
    EXPECT_EQ(&olta::any_cast<std::wstring>(constView), &held);

    // A copy holds a value of its own.
    olta::Any copy(value);
    olta::any_cast<std::wstring>(copy) = L"other";
    EXPECT_EQ(held, L"zvNewProjectCmd!");
}

// The cast wants the exact type: a narrow string with the same text is refused just like a number
// or an empty value.
TEST_F(ExtensionUtilsTest, AnyOtherValueIsABadCast)
{
    const olta::Any values[] = {olta::Any(42), olta::Any(), olta::Any(std::string("zvNewProjectCmd")),
                                olta::Any(3.5)};
    for (const olta::Any& value : values)
        EXPECT_THROW(olta::any_cast<std::wstring>(value), olta::anyimpl::bad_any_cast);
}

} // namespace
