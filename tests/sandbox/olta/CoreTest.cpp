// Identity, diagnostics and the small helpers that the library's static objects use at load.
#include "OltaSandboxTest.h"

#include <olta/BehaviorConfig.h>
#include <olta/Color.h>
#include <olta/DebugMessageMgr.h>
#include <olta/DebugMode.h>
#include <olta/ElementId.h>
#include <olta/StringUtil.h>
#include <olta/TranslatorManager.h>
#include <olta/UniqueString.h>
#include <olta/WeakReferenceable.h>
#include <olta/sandbox/Control.h>

#include <QDir>

#include <cmath>
#include <limits>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace olta::sandbox;

class OltaCoreTest : public olta::test::OltaSandboxTest {};

TEST_F(OltaCoreTest, UniqueStringsAreOneObjectPerText)
{
    // With the default second argument a text not yet known is added, so the result is non-null
    // even on first use.
    const olta::UniqueString* first = olta::UniqueString::Find("kest.test.name");
    ASSERT_NE(first, nullptr);
    // Joining the text at run time gives it a buffer of its own, so the match must come from the
    // characters and not from the compiler merging equal literals.
    EXPECT_EQ(olta::UniqueString::Find(std::string("kest.test.") + "name"), first);
    EXPECT_EQ(olta::UniqueString::Find("kest.test.name", false), first);
    EXPECT_STREQ(first->GetContent(), "kest.test.name");
    // Passing false looks up without adding. The text must therefore be one that no earlier call
    // has asked for with the default argument.
    EXPECT_EQ(olta::UniqueString::Find("kest.test.never", false), nullptr);
    EXPECT_NE(olta::UniqueString::Find("kest.test.other"), first);
}

TEST_F(OltaCoreTest, AnObjectAnswersForItsOwnKindOnly)
{
    olta::IObject object;
    const char* kind = olta::IObject::ClassType();
    // Both sides are const char*, which EXPECT_EQ compares by address: ClassType() must hand out
    // the very buffer the interned string holds. QueryObject relies on this, since it matches
    // kinds by pointer.
    EXPECT_EQ(kind, olta::UniqueString::Find("olta::IObject")->GetContent());
    EXPECT_EQ(object.ObjectKind(), kind);
    EXPECT_EQ(object.QueryObject(kind), &object);
    // The identity is the interned address, not the text.
    const std::string sameText = "olta::IObject";
    EXPECT_EQ(object.QueryObject(sameText.c_str()), nullptr);
    EXPECT_EQ(object.QueryObject(nullptr), nullptr);
}

TEST_F(OltaCoreTest, WarningsAssertionsAndTranslationsAreRecorded)
{
    // Both warnings carry the same text and differ in file, line and function, so the checks below
    // can tell a match on text alone from one on text and function.
    olta::DebugMessageMgr::ShowDebugWarn("a.cpp", 12, "kest::A::run", L"缺少文档", L"author", L"2026-01-01");
    olta::DebugMessageMgr::ShowDebugWarn("b.cpp", 3, "kest::B::run", L"缺少文档", L"author", L"2026-01-01");
    ASSERT_EQ(warnings().size(), 2u);
    EXPECT_EQ(warnings()[0].file, "a.cpp");
    EXPECT_EQ(warnings()[0].line, 12);
    EXPECT_EQ(warnings()[0].function, "kest::A::run");
    EXPECT_TRUE(hasWarning(L"缺少文档"));
    EXPECT_TRUE(hasWarning(L"缺少文档", "kest::B::run"));
    EXPECT_FALSE(hasWarning(L"缺少文档", "kest::C::run"));
    // The whole text has to match: this is the beginning of a recorded warning and still does not
    // count.
    EXPECT_FALSE(hasWarning(L"缺少"));
    EXPECT_EQ(warningCount(L"缺少文档"), 2u);

    EXPECT_FALSE(olta::IsAssertEnabled());
    setAssertEnabled(true);
    EXPECT_TRUE(olta::IsAssertEnabled());
    // Both entry points only leave a record, in call order; throughHelper tells which one was
    // used.
    olta::AssertHelper("false", "c.cpp", 5, "kest::C::f");
    olta::DumpAssertToLog("x > 0", "d.cpp", 6, "kest::D::g");
    ASSERT_EQ(assertions().size(), 2u);
    EXPECT_TRUE(assertions()[0].throughHelper);
    EXPECT_EQ(assertions()[0].function, "kest::C::f");
    EXPECT_FALSE(assertions()[1].throughHelper);
    EXPECT_EQ(assertions()[1].expression, "x > 0");
    EXPECT_EQ(assertions()[1].line, 6);
    // TearDown compares the number of assertion records with this count, which starts at 0, so
    // without this line the two deliberate records would fail the test after its body has passed.
    expectAssertions(2);

    loadTranslationTable(L"Kest", {{L"Open", L"打开"}});
    EXPECT_EQ(olta::TranslatorManager::Translate(L"Kest", L"Open"), L"打开");
    // A text missing from the table and a domain without a table both fall back to the source
    // text.
    EXPECT_EQ(olta::TranslatorManager::Translate(L"Kest", L"Close"), L"Close");
    EXPECT_EQ(olta::TranslatorManager::Translate(L"Other", L"Open"), L"Open");
    // Each Translate call is recorded, including the two that found no translation, so the unknown
    // domain sits at index 2.
    ASSERT_EQ(translations().size(), 3u);
    EXPECT_EQ(translations()[2].domain, L"Other");
    EXPECT_EQ(translations()[2].text, L"Open");
}

TEST_F(OltaCoreTest, DebugModesAreFoundWhileTheyExistAndResetTurnsThemOff)
{
    const auto group = static_cast<olta::DebugModeGroup::EnDebugModeGroupType>(2);
    {
        // The mode can be found from its construction to its destruction. The inner block ends its
        // life early so that the last check can see it gone.
        olta::DebugMode mode(L"KestTestMode", L"描述", group, L"author", L"2026-01-01", L"details");
        EXPECT_EQ(olta::DebugMode::Find(L"KestTestMode"), &mode);
        EXPECT_EQ(mode.GetGroup(), group);
        const std::vector<olta::DebugMode*> all = olta::DebugMode::All();
        EXPECT_NE(std::find(all.begin(), all.end(), &mode), all.end());
        // Switched on first, so that the false read after reset() can only be the work of reset().
        mode.SetEnabled(true);
        reset();
        EXPECT_FALSE(mode.IsEnabled());
    }
    EXPECT_EQ(olta::DebugMode::Find(L"KestTestMode"), nullptr);
}

TEST_F(OltaCoreTest, StringsAndFilesAsThePlatformSeesThem)
{
    struct Prefix {
        const wchar_t* text;
        const wchar_t* prefix;
        bool starts;
    };
    // An empty prefix matches any text, even an empty one; a prefix longer than the text does not
    // match, and case counts.
    const Prefix prefixes[] = {
        {L"cmdOpen", L"cmd", true}, {L"cmdOpen", L"", true},   {L"cmd", L"cmdOpen", false},
        {L"CmdOpen", L"cmd", false}, {L"视图一", L"视图", true}, {L"", L"", true},
    };
    for (const Prefix& prefix : prefixes) {
        SCOPED_TRACE(olta::StringUtil::ToString(prefix.text) + " / " + olta::StringUtil::ToString(prefix.prefix));
        EXPECT_EQ(olta::StringUtil::StartWith(prefix.text, prefix.prefix), prefix.starts);
    }

    const std::wstring wide = L"楼层平面 Ä 1";
    // Written as bytes so that the expectation does not depend on how the compiler encodes narrow
    // literals. Each of the four Chinese characters takes three bytes and Ä two, which with two
    // spaces and the digit makes 12 + 2 + 3 = 17.
    const std::string utf8 = "\xE6\xA5\xBC\xE5\xB1\x82\xE5\xB9\xB3\xE9\x9D\xA2 \xC3\x84 1";
    EXPECT_EQ(olta::StringUtil::ToString(wide), utf8);
    EXPECT_EQ(olta::StringUtil::ToWString(utf8), wide);

    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    // A name outside ASCII makes the lookup depend on a correct conversion of the wide path.
    const QString filePath = QDir(directory.path()).filePath(QStringLiteral("样板.txt"));
    QFile file(filePath);
    // Opening for writing creates the file; it stays empty, as only its existence is tested.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Path {
        std::wstring path;
        bool exists;
        bool isDirectory;
    };
    const Path paths[] = {
        {directory.path().toStdWString(), true, true},
        {filePath.toStdWString(), true, false},
        {filePath.toStdWString() + L".missing", false, false},
        {L"", false, false},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(olta::StringUtil::ToString(path.path));
        const olta::FileInfo info(path.path);
        EXPECT_EQ(info.m_exists, path.exists);
        EXPECT_EQ(info.m_isDirectory, path.isDirectory);
        // The path is kept as given, even when nothing exists there.
        EXPECT_EQ(info.m_path, path.path);
    }
}

TEST_F(OltaCoreTest, ConstantsAndBehaviourConfiguration)
{
    EXPECT_FALSE(olta::ElementId::InvalidID.IsValid());
    EXPECT_EQ(olta::ElementId::InvalidID, olta::ElementId());
    EXPECT_NE(olta::Color::DarkBackGround, olta::Color::LightBackGround);
    EXPECT_EQ(olta::Color::DarkBackGround.A, 255);

    const std::wstring& record = olta::BehaviorConfigRecordNames::ProductType;
    EXPECT_EQ(olta::IBehaviorConfig::GetConfigRecordValueAsString(record), L"");
    // The first read shows that a record nobody has set gives an empty string, so the value read
    // next comes from this call, and the empty string after reset() shows that it was dropped.
    setBehaviorConfigValue(record, olta::ProductTypeRecordValues::InHourseMode);
    EXPECT_EQ(olta::IBehaviorConfig::GetConfigRecordValueAsString(record), L"InHourseMode");
    reset();
    EXPECT_EQ(olta::IBehaviorConfig::GetConfigRecordValueAsString(record), L"");
}

} // namespace

namespace {

TEST(OltaStringUtilTest, ANumberIsWrittenWithItsDigitsAfterThePoint)
{
    const struct {
        double value;
        int digits;
        const wchar_t* text;
    } cases[] = {
        {1.5, 3, L"1.500"},       {1200.0, 3, L"1200.000"}, {0.1234, 3, L"0.123"}, {0.1236, 3, L"0.124"},
        {0.18, 2, L"0.18"},       {2.0, 2, L"2.00"},        {-3.25, 1, L"-3.2"},   {12.5, 0, L"12"},
        {7.77, 0, L"8"},          {7.77, -2, L"8"},         {1e-9, 3, L"0.000"},
        {std::nan(""), 3, L"nan"}, {std::numeric_limits<double>::infinity(), 3, L"inf"},
        {-std::numeric_limits<double>::infinity(), 3, L"-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(olta::StringUtil::ToWString(c.value, c.digits), c.text);
    }
}

} // namespace
