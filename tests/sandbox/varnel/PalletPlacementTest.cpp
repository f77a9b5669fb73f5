// Where a pallet opens and whether it draws itself as a pallet; the framework's icons and the style sheets it
// writes for plain Qt widgets.
#include <kest/BaseUtil.h>
#include <kest/Color.h>
#include <kest/Icon.h>
#include <kest/Pallet.h>
#include <kest/StyleSheetToQ.h>
#include <kest/sandbox/Pallets.h>

#include "SandboxTest.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace kest {
namespace {

class PalletPlacementTest : public test::SandboxTest {};

TEST_F(PalletPlacementTest, APalletOpensWhereItWasMovedToAndItsFieldsFollowItsWindow)
{
    Pallet pallet(false);
    pallet.m_caption = L"位置";
    pallet.moveTo(40, 60);
    EXPECT_EQ(pallet.m_x, 40);
    EXPECT_EQ(pallet.m_y, 60);
    pallet.show(false);
    sandbox::PalletView view = sandbox::palletView(pallet);
    EXPECT_EQ(view.x, 40);
    EXPECT_EQ(view.y, 60);

    pallet.moveTo(100, 120);
    view = sandbox::palletView(pallet);
    EXPECT_EQ(view.x, 100);
    EXPECT_EQ(view.y, 120);
    // Moved by someone else (its header dragged): the fields say where it is.
    pallet.qtWidget()->move(10, 20);
    EXPECT_EQ(pallet.m_x, 10);
    EXPECT_EQ(pallet.m_y, 20);
    pallet.hide(true);
}

TEST_F(PalletPlacementTest, AnUnplacedPalletOpensCentredAndTellsWhere)
{
    Pallet pallet(false);
    pallet.m_width = 300;
    pallet.m_height = 200;
    pallet.show(false);
    const sandbox::PalletView view = sandbox::palletView(pallet);
    EXPECT_EQ(pallet.m_x, view.x);
    EXPECT_EQ(pallet.m_y, view.y);
    pallet.hide(true);
}

TEST_F(PalletPlacementTest, APlainWindowShowsItsContentOnly)
{
    for (const bool isPallet : {true, false}) {
        SCOPED_TRACE(isPallet);
        Pallet pallet(false);
        pallet.m_isPallet = isPallet;
        pallet.m_caption = L"标题";
        pallet.rHeader().addButton(Info(L"关闭", L"关闭", L":/images/Close"));
        pallet.rFooter().m_captions = {L"确定"};
        auto* content = new QLabel(QStringLiteral("content"));
        pallet.m_qtContent = content;
        pallet.m_ownsQtContent = true;
        pallet.show(false);
        const sandbox::PalletView view = sandbox::palletView(pallet);
        EXPECT_EQ(view.headerShown, isPallet);
        EXPECT_EQ(view.content, content);
        QWidget* footer = pallet.qtWidget()->findChild<QWidget*>(QStringLiteral("kest.Pallet.footer"));
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->isVisibleTo(pallet.qtWidget()), isPallet);
        pallet.hide(true);
    }
}

TEST_F(PalletPlacementTest, TheFrameworksIconsAreDrawnAtTheSizeAskedFor)
{
    struct Case {
        const wchar_t* path;
        bool found;
    };
    const Case cases[] = {
        {L":/images/Announcement/LowWarning", true},
        {L":images/Announcement/Close", true},
        {L":/images/Close", true},
        {L":/images/NoSuchIcon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QString::fromWCharArray(c.path).toStdString());
        const Icon icon(c.path);
        EXPECT_EQ(icon.isNull(), !c.found);
        const QPixmap pixmap = icon.get(16, 0, true);
        EXPECT_EQ(pixmap.isNull(), !c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(pixmap.size(), QSize(16, 16));
        EXPECT_EQ(icon.get(32, 0, true).size(), QSize(32, 32));
        // Something is drawn, not an empty square.
        const QImage image = pixmap.toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        EXPECT_GT(opaque, 10);
    }
    EXPECT_TRUE(Icon(L":/images/Close").get(0, 0, true).isNull());
}

TEST_F(PalletPlacementTest, StyleSheetsTakeThePalettesColoursOrTheOnesGiven)
{
    const Color red(255, 0, 0);
    const QString text = QString::fromStdString(Color::fromCode(0).hex(true));
    EXPECT_TRUE(StyleSheetToQLabel(nullptr).toString().contains(text));
    EXPECT_TRUE(StyleSheetToQLabel(&red).toString().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(StyleSheetToQCheckBox(nullptr).toString().startsWith(QStringLiteral("QCheckBox")));
    EXPECT_TRUE(StyleSheetToQCheckBox(&red).toString().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(
        StyleSheetToQScrollBar(nullptr).toString().contains(QString::fromStdString(Color::fromCode(25).hex(true))));
    EXPECT_TRUE(StyleSheetToQTreeView(&red).toString().contains(QStringLiteral("QTreeView { background: #ff0000")));
    // Each is a sheet Qt takes.
    QLabel label;
    label.setStyleSheet(StyleSheetToQLabel(nullptr).toString());
    label.ensurePolished();
    EXPECT_EQ(label.palette().color(QPalette::WindowText).name(), text);
}

} // namespace
} // namespace kest
