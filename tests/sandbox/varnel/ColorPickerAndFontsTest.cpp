// The framework's colour picker, the fonts add-ins load, and what the tools hold of their controls: the
// control kind and the check state that code sets.
#include <kest/ColorPicker.h>
#include <kest/ToolDefinition.h>
#include <kest/Utility.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pickers.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using kest::Color;
using kest::ColorPicker;

class ColorPickerTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        picker = ColorPicker::getInstance();
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(Color(255, 255, 255));
    }
    void TearDown() override
    {
        kest::sandbox::setModalDriver({});
        picker->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SandboxTest::TearDown();
    }
    ColorPicker* picker = nullptr;
};

// Not modal: one window beside the desktop, which a second show brings forward; it goes once answered.
TEST_F(ColorPickerTest, ShownWithoutModalityItStaysOpenUntilAnswered)
{
    picker->show(false);
    QPointer<QDialog> window = picker->qtWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), QStringLiteral("kest.ColorPicker"));
    EXPECT_FALSE(picker->isShowingModally());
    picker->show(false);
    EXPECT_EQ(picker->qtWidget(), window.data()) << "one window for the application";

    ASSERT_TRUE(kest::sandbox::chooseColor(*picker, Color(200, 100, 50)));
    EXPECT_EQ(picker->currentColor(), Color(200, 100, 50));
    EXPECT_FALSE(picker->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the closed window goes";
    EXPECT_EQ(picker->qtWidget(), nullptr);
    EXPECT_EQ(kest::sandbox::colorPickerShows().records().size(), 2u);
}

// Modal: show returns once the user answered in the window's own loop; Cancel keeps the colour, OK takes the
// new one, and a modal show from inside the modal one is refused.
TEST_F(ColorPickerTest, ShownModallyItReturnsOnceAnsweredAndKeepsWhatWasAccepted)
{
    struct Case {
        const char* name;
        bool accept;
        Color expected;
    };
    const Case cases[] = {{"cancelled", false, Color(255, 255, 255)}, {"accepted", true, Color(0, 128, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int depth = 0;
        bool refusedAgain = false;
        kest::sandbox::setModalDriver([&](kest::sandbox::ModalWindow& window) {
            depth = window.depth;
            const std::size_t mark = kest::test::warningMark();
            picker->show(true);
            refusedAgain = kest::test::warningsSince(mark) ==
                           std::vector<std::wstring>{L"The colour picker is showing modally already"};
            if (c.accept)
                kest::sandbox::chooseColor(*window.colorPicker, Color(0, 128, 255));
            else
                kest::sandbox::cancelColorPicker(*window.colorPicker);
        });
        picker->show(true);
        EXPECT_EQ(depth, 1);
        EXPECT_TRUE(refusedAgain);
        EXPECT_FALSE(picker->isShowingModally());
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(picker->currentColor(), c.expected);
    }
}

// Nobody can answer offscreen without a driver: the modal picker says so and closes at once.
TEST_F(ColorPickerTest, ShownModallyWithNobodyToAnswerItClosesAtOnce)
{
    picker->show(true);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"No one can answer the colour picker: it closed at once", "kest::ColorPicker::show"));
    EXPECT_EQ(picker->qtWidget(), nullptr);
    const auto& shows = kest::sandbox::colorPickerShows().records();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_TRUE(shows[0].modal);
    EXPECT_FALSE(shows[0].driven);
}

TEST_F(ColorPickerTest, AnAbsentPickerIsNullUntilReset)
{
    kest::sandbox::setColorPickerAbsent(true);
    EXPECT_EQ(ColorPicker::getInstance(), nullptr);
    kest::sandbox::reset();
    EXPECT_EQ(ColorPicker::getInstance(), picker);
}

using CustomizeFontTest = kest::test::SandboxTest;

// A font file that is there joins the application's fonts; one that is not is refused; both are recorded.
TEST_F(CustomizeFontTest, LoadsAFontFileIntoTheApplication)
{
    struct Case {
        std::wstring path;
        bool loads;
    };
    const Case cases[] = {
        {L"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", true},
        {L"/no/such/font.ttf", false},
        {LR"(C:\Windows\Fonts\EUDC.TTE)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.path).toStdString());
        const int id = kest::Utility::addApplicationCustomizeFont(c.path);
        EXPECT_EQ(id >= 0, c.loads);
        if (c.loads) {
            EXPECT_FALSE(QFontDatabase::applicationFontFamilies(id).isEmpty());
        }
        ASSERT_FALSE(kest::sandbox::customizeFonts().records().empty());
        EXPECT_EQ(kest::sandbox::customizeFonts().records().back().path, c.path);
        EXPECT_EQ(kest::sandbox::customizeFonts().records().back().fontId, id);
    }
}

using ToolControlTest = kest::test::SandboxTest;

struct Menu : kest::DropdownMenuToolDefinition {
    using DropdownMenuToolDefinition::DropdownMenuToolDefinition;
    void onMenuAboutToShow() override {}
};

TEST_F(ToolControlTest, EachToolHoldsTheKindOfItsControl)
{
    kest::ButtonToolDefinition button(L"ToolControlTest.button", false, kest::Info(L"按钮"), kest::Info(), false);
    Menu dropdown(L"ToolControlTest.dropdown", kest::Info(L"菜单"));
    kest::ToolDefinition plain(L"ToolControlTest.plain");
    EXPECT_EQ(button.controlType(), kest::ButtonControl::Type);
    EXPECT_EQ(dropdown.controlType(), kest::DropdownMenuControl::Type);
    EXPECT_EQ(plain.controlType(), 0);
    EXPECT_NE(kest::ButtonControl::Type, kest::DropdownMenuControl::Type);
}

// Code may check a button the user cannot toggle; its real buttons show the check, and its handler hears
// nothing of it.
TEST_F(ToolControlTest, CodeSetsTheCheckOfAnyButtonAndItsButtonsShowIt)
{
    struct Recorder : kest::ButtonToolDefinition {
        using ButtonToolDefinition::ButtonToolDefinition;
        void onChecked(bool) override { ++checks; }
        int checks = 0;
    } tool(L"ToolControlTest.check", false, kest::Info(L"勾选"), kest::Info(), false);
    auto button = std::make_unique<QToolButton>();
    tool.buttonControl()->attach(button.get());
    for (bool checked : {true, true, false}) {
        SCOPED_TRACE(checked);
        tool.buttonControl()->setChecked(checked, olta::UniqueString::Find("MainToolbar"));
        EXPECT_EQ(tool.buttonControl()->m_checked, checked);
        EXPECT_EQ(tool.buttonControl()->isChecked(), checked);
        EXPECT_EQ(button->property("kestSelected").toBool(), checked);
    }
    EXPECT_EQ(tool.checks, 0);
}

} // namespace
