// The demo's tour finishes and writes real pictures: the window's size and more than a flat colour. The host
// started for timing reports once it is idle and ends.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <iterator>

namespace {

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST(HostTour, WritesAPictureOfEachStep)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(QStringLiteral(KEST_SANDBOX_HOST), {QStringLiteral("--tour"), directory.path()});
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(host.waitForFinished(120000));
    ASSERT_EQ(host.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(host.exitCode(), 0);

    QSize firstSize;
    const char* const names[] = {"01-welcome.png", "02-new-project.png", "03-edit-mode.png",
                                 "04-edit-mode-applied.png", "05-second-view.png", "06-view-house.png",
                                 "07-welcome-after-close.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QImage picture(directory.filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), 800);
        EXPECT_GE(picture.height(), 500);
        if (firstSize.isEmpty())
            firstSize = picture.size();
        EXPECT_EQ(picture.size(), firstSize);
        EXPECT_GT(distinctColours(picture), 3);  // not one flat colour
    }
    // Each step changes what the window shows.
    for (std::size_t i = 1; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(QImage(directory.filePath(names[i - 1])), QImage(directory.filePath(names[i])));
    }
}

TEST(HostStart, ReportsIdleOnceShownAndEnds)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::SeparateChannels);
    host.start(QStringLiteral(KEST_SANDBOX_HOST), {QStringLiteral("--report-idle")});
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(host.waitForFinished(60000));
    ASSERT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(host.readAllStandardOutput(), QByteArray("idle\n"));
}

} // namespace
