// The host's dialog base: a frameless one draws its edge in the framework's border colour of the theme at
// the time of the paint; one with a frame paints what any dialog paints.
#include <QtDialog.h>

#include "SandboxTest.h"

#include <kest/Color.h>
#include <kest/sandbox/Displays.h>

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

const QSize dialogSize(200, 100);

class QtDialogTest : public kest::test::SandboxTest {};

QImage painted(QWidget& dialog)
{
    dialog.resize(dialogSize);
    return dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a plain dialog of these flags paints.
QImage paintedByQDialog(Qt::WindowFlags flags)
{
    QDialog plain(nullptr, flags);
    return painted(plain);
}

bool onEdge(int x, int y)
{
    return x == 0 || y == 0 || x == dialogSize.width() - 1 || y == dialogSize.height() - 1;
}

QRgb borderColour()
{
    const kest::Color colour = kest::Color::fromCode(13, false);
    return qRgb(colour.red(), colour.green(), colour.blue());
}

// Empty when the picture is the plain one with its outermost pixels in that colour; else the first pixel that
// is not.
std::string framedDifference(const QImage& image, const QImage& plain, QRgb edge)
{
    if (image.size() != dialogSize || plain.size() != dialogSize)
        return "wrong size";
    for (int y = 0; y < dialogSize.height(); ++y) {
        for (int x = 0; x < dialogSize.width(); ++x) {
            const QRgb expected = onEdge(x, y) ? edge : plain.pixel(x, y);
            if (image.pixel(x, y) != expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QColor(image.pixel(x, y)).name().toStdString() + ", not " +
                       QColor(expected).name().toStdString();
        }
    }
    return {};
}

TEST_F(QtDialogTest, IsADialogWithItsOwnClassName)
{
    kest::QtDialog dialog;
    EXPECT_STREQ(dialog.metaObject()->className(), "kest::QtDialog");
    QObject* object = &dialog;
    EXPECT_EQ(qobject_cast<kest::QtDialog*>(object), &dialog);
    EXPECT_NE(dialog.qt_metacast("kest::QtDialog"), nullptr);
    EXPECT_TRUE(dialog.inherits("QDialog"));
}

TEST_F(QtDialogTest, AFramelessDialogDrawsItsEdgeInTheBorderColourOfTheThemeAtEachPaint)
{
    for (const Qt::WindowFlags flags : {Qt::WindowFlags(Qt::FramelessWindowHint),
                                        Qt::Dialog | Qt::FramelessWindowHint,
                                        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint}) {
        SCOPED_TRACE(static_cast<int>(flags));
        kest::QtDialog dialog(nullptr, flags);
        const QImage plain = paintedByQDialog(flags);
        // One dialog through a change of theme and back: the colour is looked up again at each paint.
        QRgb previous = 0;
        for (const int theme : {0, 1, 0}) {
            SCOPED_TRACE(theme == 0 ? "light" : "dark");
            kest::sandbox::setCurrentTheme(theme);
            const QRgb edge = borderColour();
            EXPECT_NE(edge, previous) << "the themes' border colours differ";
            previous = edge;
            EXPECT_EQ(framedDifference(painted(dialog), plain, edge), "");
        }
    }
}

TEST_F(QtDialogTest, ADialogWithAFramePaintsWhatAPlainDialogPaints)
{
    for (const Qt::WindowFlags flags : {Qt::WindowFlags(), Qt::WindowFlags(Qt::Dialog),
                                        Qt::Tool | Qt::WindowStaysOnTopHint,
                                        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint}) {
        SCOPED_TRACE(static_cast<int>(flags));
        for (const int theme : {0, 1}) {
            kest::sandbox::setCurrentTheme(theme);
            kest::QtDialog dialog(nullptr, flags);
            EXPECT_EQ(painted(dialog), paintedByQDialog(flags));
        }
    }
}

} // namespace
