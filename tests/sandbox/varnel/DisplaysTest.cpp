/*
 * Checks the display interfaces, the event records about displays and preferences, and the theme
 * with its colour palette. Kinds are identified by the address of an interned name, which is how a
 * receiver finds out what it was handed. The event tests build their arguments, send them through
 * the notification centre and read back the summaries the sandbox recorded. The theme is shared
 * state that decides what a colour code means, so the colour tests set it before asking for
 * colours.
 */
#include <kest/BaseUtil.h>
#include <kest/Color.h>
#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Displays.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"

#include <QColor>

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::sentRecords;

class DisplaysTest : public test::SandboxTest {};

// A display manager is also a receiver of the centre: one override answers through both interfaces.
class Manager : public IDisplayManager, public INotificationCenterEventHandler {
public:
    // Interning gives one address per text, so every call returns the same pointer and kinds can
    // be compared without looking at the characters.
    static const char* ClassType() { return olta::UniqueString::Find("test::Manager")->GetContent(); }
    const char* ObjectKind() const override { return ClassType(); }
    // Answers for its own kind first and leaves the rest to IDisplayManager, which is how the
    // manager can also be found under its base's name. An unknown or null kind ends as null.
    void* QueryObject(const char* kind) const override
    {
        // Compares addresses, not characters, so a kind has to come from a ClassType() call or
        // from the interned string itself.
        if (kind && kind == ClassType())
            return const_cast<Manager*>(this);
        return IDisplayManager::QueryObject(kind);
    }
    void onSetShowingAll(bool showingAll) override { m_showingAll = showingAll; }
    bool onIsShowingAll() const override { return m_showingAll; }
    std::list<IProjectDisplay*> onGetAllProjectDisplays() override { return {}; }
    void onEvent(INotificationCenterEventArgs*) override {}

private:
    bool m_showingAll = false;
};

TEST_F(DisplaysTest, EachInterfaceAnswersForItsOwnInternedNameOnly)
{
    struct Case {
        const char* name;
        const char* (*classType)();
    };
    const Case cases[] = {{"kest::IAssetDisplay", &IAssetDisplay::ClassType},
                          {"kest::IProjectDisplay", &IProjectDisplay::ClassType},
                          {"kest::IDisplayManager", &IDisplayManager::ClassType}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(each.classType(), olta::UniqueString::Find(each.name)->GetContent());
        EXPECT_EQ(each.classType(), each.classType());
    }

    Manager manager;
    const IDisplayManager& asManager = manager;
    const INotificationCenterEventHandler& asReceiver = manager;
    EXPECT_EQ(asManager.ObjectKind(), Manager::ClassType());
    EXPECT_EQ(asReceiver.ObjectKind(), Manager::ClassType());
    EXPECT_EQ(asReceiver.QueryObject(Manager::ClassType()), &manager);
    // The answer is an untyped pointer, so it is compared with the address of the IDisplayManager
    // part of the object, the one a caller would cast it back to.
    EXPECT_EQ(asReceiver.QueryObject(IDisplayManager::ClassType()), static_cast<const IDisplayManager*>(&manager));
    // By address, not by text: an equal text elsewhere is another kind.
    const std::string copy = "kest::IDisplayManager";
    EXPECT_EQ(asManager.QueryObject(copy.c_str()), nullptr);
    EXPECT_EQ(asManager.QueryObject(IAssetDisplay::ClassType()), nullptr);
    EXPECT_EQ(asManager.QueryObject(nullptr), nullptr);
}

TEST_F(DisplaysTest, DisplayRecordsCarryTheirTypeAndSubjectAndAreSummarised)
{
    Manager manager;
    // Set before sending, because the summary checked below reports the manager's state as
    // showingAll=true.
    manager.onSetShowingAll(true);
    DisplayManagerEventArgs showingAll(DisplayManagerEventArgs::ShowingAllChanged, &manager);
    EXPECT_EQ(showingAll.type(), 1);
    EXPECT_EQ(showingAll.displayManager(), &manager);
    NotificationCenter::get()->send(NotificationChannel0, &showingAll);

    ProjectDisplayEventArgs closing(ProjectDisplayEventArgs::ClosingStarted, nullptr);
    EXPECT_EQ(closing.type(), 4);
    NotificationCenter::get()->send(NotificationChannel1, &closing);
    AssetDisplayEventArgs caption(AssetDisplayEventArgs::CaptionChanged, nullptr);
    EXPECT_EQ(caption.type(), 5);
    // The type numbers belong to their own event class, so a receiver has to settle the kind by
    // QueryObject before it reads type(). Asking for another class gives null.
    EXPECT_EQ(caption.QueryObject(ProjectDisplayEventArgs::ClassType()), nullptr);
    NotificationCenter::get()->send(NotificationChannel0, &caption);

    ASSERT_EQ(sentRecords().size(), 3u);
    EXPECT_EQ(sentRecords()[0].kind, "kest::DisplayManagerEventArgs");
    EXPECT_EQ(sentRecords()[0].summary, L"type=1; showingAll=true");
    EXPECT_EQ(sentRecords()[1].channel, 1);
    EXPECT_EQ(sentRecords()[1].summary, L"type=4");
    EXPECT_EQ(sentRecords()[2].summary, L"type=5");
}

TEST_F(DisplaysTest, PreferencesReportOnlyTheEntriesThatChanged)
{
    Preferences preferences;
    EXPECT_EQ(preferences.changedEntryBy(0), nullptr);
    preferences.setChangedEntry(3, olta::Any(std::wstring(L"毫米")));
    preferences.setChangedEntry(0, olta::Any(0));
    // Setting an entry again replaces its value and keeps its place. The entries are listed in the
    // order they were first set, here 3 and then 0, and entry 0 holds 1.
    preferences.setChangedEntry(0, olta::Any(1));
    EXPECT_EQ(preferences.changedEntries(), (std::vector<int>{3, 0}));
    ASSERT_NE(preferences.changedEntryBy(0), nullptr);
    EXPECT_EQ(olta::any_cast<int>(*preferences.changedEntryBy(0)), 1);
    EXPECT_EQ(preferences.changedEntryBy(1), nullptr);

    PreferencesChangedEventArgs args(preferences);
    NotificationCenter::get()->send(NotificationChannel1, &args);
    ASSERT_EQ(sentRecords(1, "kest::PreferencesChangedEventArgs").size(), 1u);
    EXPECT_EQ(sentRecords()[0].summary, L"changedEntries=3, 0");
}

TEST_F(DisplaysTest, TheThemeIsDarkAfterResetAndAChangeOfItIsAnnounced)
{
    EXPECT_EQ(BaseUtil::currentTheme(), 1);
    // setCurrentTheme switches silently; changeTheme, used below, also sends the preferences
    // event.
    sandbox::setCurrentTheme(0);
    EXPECT_EQ(BaseUtil::currentTheme(), 0);
    EXPECT_TRUE(sentRecords().empty()) << "setting the theme announces nothing";

    // Neither theme has the number -1, so the value also reveals whether the receiver ran at all.
    int themeSeen = -1;
    sandbox::Receiver receiver(NotificationChannel1, [&](INotificationCenterEventArgs* args) {
        auto* changed = static_cast<PreferencesChangedEventArgs*>(
            args->QueryObject(PreferencesChangedEventArgs::ClassType()));
        // An ASSERT inside the lambda leaves only the lambda. The test continues, but themeSeen
        // stays -1 and the check after changeTheme fails too.
        ASSERT_NE(changed, nullptr);
        ASSERT_NE(changed->preferences().changedEntryBy(0), nullptr);
        EXPECT_EQ(olta::any_cast<int>(*changed->preferences().changedEntryBy(0)), 1);
        // Read while the event is being delivered, which is what proves that the theme was already
        // switched by then.
        themeSeen = BaseUtil::currentTheme();
    });
    sandbox::changeTheme(1);
    EXPECT_EQ(themeSeen, 1) << "the theme is set before the change is announced";
    EXPECT_EQ(sentRecords(1).size(), 1u);

    // Moves away from the default first, so that the reset has something to undo.
    sandbox::setCurrentTheme(0);
    sandbox::reset();
    EXPECT_EQ(BaseUtil::currentTheme(), 1);
}

TEST_F(DisplaysTest, EveryCodeHasAColourOfItsOwnInEachThemeAndAHalfTransparentDisabledOne)
{
    std::vector<Color> dark;
    // Theme 1 has to come first: its pass fills the dark list, which the pass for theme 0 indexes
    // by code.
    for (int theme : {1, 0}) {
        SCOPED_TRACE(theme);
        sandbox::setCurrentTheme(theme);
        std::set<std::string> names;
        for (int code = 0; code < Color::paletteSize(); ++code) {
            SCOPED_TRACE(code);
            const Color colour = Color::fromCode(code);
            const Color disabled = Color::fromCode(code, true);
            EXPECT_EQ(colour.alpha(), 255);
            // A disabled colour keeps red, green and blue and changes only the alpha, from 255 to
            // 0x80, which is 128.
            EXPECT_EQ(disabled, Color(colour.red(), colour.green(), colour.blue(), 0x80));
            EXPECT_EQ(Color::fromCode(code, false), colour);
            for (const Color& each : {colour, disabled}) {
                QColor parsed;
                parsed.setNamedColor(QString::fromStdString(each.hex(true)));
                ASSERT_TRUE(parsed.isValid());
                EXPECT_EQ(parsed, QColor(each.red(), each.green(), each.blue(), each.alpha()));
                names.insert(each.hex(true));
            }
            if (theme == 1)
                dark.push_back(colour);
            else
                EXPECT_NE(colour, dark[static_cast<std::size_t>(code)]) << "the themes differ";
        }
        // Every code adds two texts, the normal and the disabled one, and a set drops duplicates.
        // The full count is reached only when no two of them are equal.
        EXPECT_EQ(names.size(), 2u * Color::paletteSize()) << "no two codes or flags share a colour";
    }
    // The text colour reads against the background in both themes.
    for (int theme : {0, 1}) {
        SCOPED_TRACE(theme);
        sandbox::setCurrentTheme(theme);
        const QColor text(QString::fromStdString(Color::fromCode(0).hex(true)));
        const QColor background(QString::fromStdString(Color::fromCode(4).hex(true)));
        // Lightness runs from 0 to 255. The absolute difference allows light text on a dark
        // background as well as the reverse.
        EXPECT_GT(std::abs(text.lightness() - background.lightness()), 100);
    }
    // Valid codes run from 0 to paletteSize() - 1. Codes just outside either end give the default
    // colour, which is fully transparent.
    EXPECT_EQ(Color::fromCode(-1), Color());
    EXPECT_EQ(Color::fromCode(Color::paletteSize()), Color());
    EXPECT_EQ(Color().alpha(), 0);
}

TEST_F(DisplaysTest, HexTextIsAQtColourName)
{
    struct Case {
        Color colour;
        bool sign;
        const char* text;
    };
    // Alpha is written only when it is not 255, and then in front, as Qt reads #AARRGGBB. White
    // with alpha 0x80 becomes "#80ffffff", while the opaque 12ab00 has six digits.
    const Case cases[] = {{Color(0x12, 0xab, 0x00), true, "#12ab00"},
                          {Color(0x12, 0xab, 0x00), false, "12ab00"},
                          {Color(0xff, 0xff, 0xff, 0x80), true, "#80ffffff"},
                          {Color(), true, "#00000000"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(each.colour.hex(each.sign), each.text);
        // Only the form with the sign is a colour name for Qt, so the text without it is not
        // parsed back.
        if (each.sign) {
            const QColor parsed(QString::fromStdString(each.colour.hex(true)));
            ASSERT_TRUE(parsed.isValid());
            EXPECT_EQ(parsed, QColor(each.colour.red(), each.colour.green(), each.colour.blue(), each.colour.alpha()));
        }
    }
}

} // namespace
} // namespace kest
