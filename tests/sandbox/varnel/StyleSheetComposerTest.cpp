// The work bench's style sheets for plain Qt widgets: the kinds asked for, once each, in the theme of the moment.
#include <kest/AppearanceSetting.h>
#include <kest/StyleSheetComposer.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>

#include "SandboxTest.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kest {
namespace {

class StyleSheetComposerTest : public test::SandboxTest {};

TEST_F(StyleSheetComposerTest, EachKindIsAddedOnceInTheOrderFirstAsked)
{
    StyleSheetComposer composer;
    EXPECT_EQ(composer.toString(), "");
    composer.addStyleSheet(eStyleSheetTable, nullptr);
    composer.addStyleSheet(eStyleSheetItemList, nullptr);
    composer.addStyleSheet(eStyleSheetTable, nullptr);
    composer.addStyleSheet(99, nullptr);
    EXPECT_EQ(composer.kinds(), (std::vector<std::int32_t>{15, 5, 99}));
    const QString sheet = QString::fromStdString(composer.toString());
    EXPECT_EQ(sheet.count(QStringLiteral("QHeaderView::section {")), 1) << sheet.toStdString();
    EXPECT_EQ(sheet.count(QStringLiteral("QListWidget, QListView {")), 1);
    EXPECT_LT(sheet.indexOf(QStringLiteral("QTableWidget")), sheet.indexOf(QStringLiteral("QListWidget")));
    composer.clear();
    EXPECT_TRUE(composer.kinds().empty());
    EXPECT_EQ(composer.toString(), "");
}

TEST_F(StyleSheetComposerTest, TheSheetFollowsTheThemeAndASettingsListColours)
{
    StyleSheetComposer composer;
    composer.addStyleSheet(eStyleSheetItemList, nullptr);
    sandbox::setCurrentTheme(1);
    const std::string dark = composer.toString();
    sandbox::setCurrentTheme(0);
    const std::string light = composer.toString();
    EXPECT_NE(dark, light) << "composed in the theme current when asked";

    AppearanceSetting setting(eStylePallet);
    ASSERT_NE(setting.listAppearanceSetting(), nullptr);
    setting.listAppearanceSetting()->m_backgroundColor = makeOwnedColor(Color(1, 2, 3, 255));
    composer.addStyleSheet(eStyleSheetItemList, &setting);
    const QString themed = QString::fromStdString(composer.toString());
    EXPECT_TRUE(themed.contains(QString::fromStdString(Color(1, 2, 3, 255).hex(true)))) << themed.toStdString();
}

TEST_F(StyleSheetComposerTest, AWorkBenchHasOneForItsLife)
{
    auto bench = std::make_unique<WorkBench>();
    StyleSheetComposer* composer = bench->styleSheetComposer();
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(WorkBench::get()->styleSheetComposer(), composer);
    bench.reset();
}

} // namespace
} // namespace kest
