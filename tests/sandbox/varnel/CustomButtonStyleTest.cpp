// A button's own style: drawn by the button's widget in place of the tree's button style, and given up again.
#include <kest/AppearanceSetting.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kest {
namespace {

class CustomButtonStyleTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("CustomButtonStyleTest", true));
        toolbar->setAppearanceSetting(olta::OwnerPtr<AppearanceSetting>(new AppearanceSetting()));
        button = appendChildItem<PushButton>(toolbar.get());
        button->assignInfo(Info(L"Button"));
        widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Horizontal);
    }
    void TearDown() override
    {
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }
    QPushButton* shown() const { return qobject_cast<QPushButton*>(sandbox::qtWidgetOf(button)); }

    std::unique_ptr<Toolbar> toolbar;
    PushButton* button = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(CustomButtonStyleTest, TheButtonDrawsItsOwnStyleUntilItIsGivenUp)
{
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->styleSheet().isEmpty()) << "the tree's style by default";

    olta::OwnerPtr<ButtonAppearanceSetting> own(new ButtonAppearanceSetting());
    own->setBackgroundColor(Color(231, 242, 255, 255));
    own->setDisabledColor(Color(250, 250, 250, 255));
    own->m_disabledAlpha = 76;
    own->m_iconWidth = 12;
    own->m_iconHeight = 10;
    const ButtonAppearanceSetting* kept = own.get();
    button->assignCustomizeAppearanceSetting(std::move(own));
    EXPECT_EQ(button->customizeAppearanceSetting(), kept);
    const QString sheet = shown()->styleSheet();
    EXPECT_TRUE(sheet.contains(QStringLiteral("background: #e7f2ff"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral(":disabled { background: #4cfafafa"))) << "drawn with the disabled alpha";
    EXPECT_EQ(shown()->iconSize(), QSize(12, 10));

    button->assignCustomizeAppearanceSetting(olta::OwnerPtr<ButtonAppearanceSetting>());
    EXPECT_EQ(button->customizeAppearanceSetting(), nullptr);
    EXPECT_TRUE(shown()->styleSheet().isEmpty());
    EXPECT_EQ(shown()->iconSize(), QSize(16, 16)) << "the tree's style again";
}

} // namespace
} // namespace kest
