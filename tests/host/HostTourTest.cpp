// The demo's tour finishes and writes real pictures (the window's size, more than a flat colour, each step
// changing what the window shows), offscreen as the demo runs it without a display, and on a real X server
// with a window manager, where Qt must print no warning either.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kPictures[] = {"01-welcome.png",         "02-new-project.png",      "03-edit-mode.png",
                                 "04-edit-mode-applied.png", "05-second-view.png",      "06-view-house.png",
                                 "07-project-info.png",      "08-project-renamed.png",  "09-light-theme.png",
                                 "10-close-question.png",    "11-welcome-after-close.png", "12-hatch-pattern-picked.png",
                                 "13-hatch-pattern-board.png", "14-line-style-dropdown.png", "15-preview-pallet.png",
                                 "15-preview-ended.png",     "16-upload-selector.png",  "16-upload-announced.png",
                                 "17-view-templates.png"};

// What Qt may print on a real display without anything being wrong: nothing so far. Each entry is a regular
// expression for one line, with the reason it is harmless.
const std::vector<const char*> kAllowedOnX = {};

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

struct TourRun {
    bool finished = false;
    int exitCode = -1;
    QString output;  // standard error and output, as the user sees them
};

TourRun runTour(const QProcessEnvironment& environment, const QString& directory)
{
    QProcess host;
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(KEST_SANDBOX_HOST), {QStringLiteral("--tour"), directory});
    TourRun run;
    run.finished = host.waitForStarted() && host.waitForFinished(120000) && host.exitStatus() == QProcess::NormalExit;
    run.exitCode = host.exitCode();
    run.output = QString::fromLocal8Bit(host.readAll());
    return run;
}

void expectPictures(const QTemporaryDir& directory)
{
    QSize firstSize;
    for (const char* name : kPictures) {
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
    for (std::size_t i = 1; i < std::size(kPictures); ++i) {
        SCOPED_TRACE(kPictures[i]);
        EXPECT_NE(QImage(directory.filePath(kPictures[i - 1])), QImage(directory.filePath(kPictures[i])));
    }
}

// The lines the tour printed that are neither the pictures it names nor allowed, one a line.
std::string unexpectedLines(const TourRun& run, const QTemporaryDir& directory, bool onX)
{
    QStringList unexpected;
    for (const QString& line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(directory.path()) && line.endsWith(QLatin1String(".png")))
            continue;
        bool allowed = false;
        for (const char* pattern : kAllowedOnX)
            allowed = allowed || (onX && QRegularExpression(QString::fromLatin1(pattern)).match(line).hasMatch());
        if (!allowed)
            unexpected << line;
    }
    return unexpected.join(QLatin1Char('\n')).toStdString();
}

// A private runtime directory, so that Qt finds the one it wants. In a sanitized build the leak checker
// keeps its list of suppressions to itself: it is not what the user reads.
QProcessEnvironment environmentWith(const QTemporaryDir& runtime, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("print_suppressions=0"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return environment;
}

TEST(HostTour, WritesAPictureOfEachStepOffscreen)
{
    QTemporaryDir directory;
    QTemporaryDir runtime;
    ASSERT_TRUE(directory.isValid() && runtime.isValid());
    const TourRun run = runTour(environmentWith(runtime, QStringLiteral("offscreen")), directory.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    expectPictures(directory);
    EXPECT_EQ(unexpectedLines(run, directory, false), "") << "the log holds what a user needs only";
}

// With the developer tests' switch on (as KEST_TEST_CASES=1 starts the host), the same tour goes on through
// the tests' workspace, the colour picker, the check buttons, the line-edit combo box, a high-degree notice,
// the form-pallet test and the fill-pattern board test; the third check button's report and the submitted
// form's rows are what the host prints besides the pictures.
TEST(HostTour, RunsTheDeveloperTestsTourWithTheirSwitchOn)
{
    QTemporaryDir directory;
    QTemporaryDir runtime;
    ASSERT_TRUE(directory.isValid() && runtime.isValid());
    QProcessEnvironment environment = environmentWith(runtime, QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KEST_TEST_CASES"), QStringLiteral("1"));
    const TourRun run = runTour(environment, directory.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    expectPictures(directory);
    const char* const testPictures[] = {"18-test-workspace.png", "19-color-picker.png",
                                        "20-check-button-3-checked.png", "21-line-edit-refuses-1001.png",
                                        "22-high-degree-announcement.png", "23-form-pallet-test.png",
                                        "24-fill-pattern-board-test.png", "25-table-test.png"};
    const QImage last(directory.filePath(QString::fromLatin1(kPictures[std::size(kPictures) - 1])));
    QImage previous = last;
    for (const char* name : testPictures) {
        SCOPED_TRACE(name);
        const QImage picture(directory.filePath(QString::fromLatin1(name)));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), last.size());
        EXPECT_NE(picture, previous);
        previous = picture;
    }
    const QRegularExpression report(QStringLiteral(
        R"(^Test\\TestCase\\DropDownMenu\\TestCase_MenuItemCommand:\d+: kest_test::TestCase_CheckButtonCommand_3::ExecuteCommand: checked$)"));
    // The form-pallet test, submitted unchanged, prints its rows by label.
    const QStringList formLines = {QStringLiteral("工作单元名称 未命名工作单元"), QStringLiteral("所属团队 建筑团队"),
                                   QStringLiteral("所属子项 1#"), QStringLiteral("所属项目 新建项目")};
    QStringList unexpected;
    QStringList form;
    int reports = 0;
    const QString printed = QString::fromStdString(unexpectedLines(run, directory, false));
    for (const QString& line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (report.match(line).hasMatch())
            ++reports;
        else if (formLines.contains(line))
            form << line;
        else
            unexpected << line;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(form, formLines);
    EXPECT_EQ(unexpected.join(QLatin1Char('\n')).toStdString(), "");
}

// An X server of the test's own, with a window manager, for as long as the test runs.
class RealDisplay {
public:
    RealDisplay()
    {
        // The server picks a free display and names it on its standard output.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-screen"), QStringLiteral("0"),
                                                QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"),
                                                QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000)) {
            m_problem = QStringLiteral("Xvfb cannot start: ") + m_server.errorString();
            return;
        }
        QDeadlineTimer deadline(10000);
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running && !deadline.hasExpired())
            m_server.waitForReadyRead(100);
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (number.isEmpty()) {
            m_problem = QStringLiteral("Xvfb started but named no display: ") +
                        QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
        m_display = QLatin1Char(':') + number;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        m_windowManagerStarted = m_windowManager.waitForStarted(10000);
    }
    ~RealDisplay()
    {
        for (QProcess* process : {&m_windowManager, &m_server}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
    RealDisplay(const RealDisplay&) = delete;
    RealDisplay& operator=(const RealDisplay&) = delete;

    // Empty when the server runs.
    const QString& problem() const { return m_problem; }
    const QString& display() const { return m_display; }
    bool windowManagerStarted() const { return m_windowManagerStarted; }

    // The window manager announces itself on the root window once it manages the screen. On a loaded machine it
    // may take its time, or quit before it takes the screen (it is then started again, twice at most).
    bool windowManagerReady()
    {
        QDeadlineTimer deadline(20000);
        int restarts = 0;
        while (!deadline.hasExpired()) {
            if (m_windowManager.state() == QProcess::NotRunning && restarts < 2) {
                ++restarts;
                m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
                m_windowManager.waitForStarted(10000);
            }
            QProcess probe;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), m_display);
            probe.setProcessEnvironment(environment);
            probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            if (probe.waitForFinished(5000) && probe.readAll().contains("window id"))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QString m_problem;
    bool m_windowManagerStarted = false;
};

TEST(HostTour, RunsOnARealXServerWithAWindowManager)
{
    RealDisplay x;
    if (!x.problem().isEmpty())
        GTEST_SKIP() << x.problem().toStdString() << " (scripts/install-deps installs xvfb)";
    ASSERT_TRUE(x.windowManagerStarted()) << "openbox cannot start (scripts/install-deps installs it)";
    ASSERT_TRUE(x.windowManagerReady()) << "openbox does not manage the screen within 20 s";

    QTemporaryDir directory;
    QTemporaryDir runtime;
    ASSERT_TRUE(directory.isValid() && runtime.isValid());
    QProcessEnvironment environment = environmentWith(runtime, QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), x.display());
    // The X platform's own libraries (D-Bus, plugins unloaded at exit) keep memory to the end; the offscreen
    // tour is the one whose leaks are checked.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    const TourRun run = runTour(environment, directory.path());
    ASSERT_TRUE(run.finished) << run.output.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    expectPictures(directory);
    EXPECT_EQ(unexpectedLines(run, directory, true), "") << "Qt and the host print no warning";
}

// The host started for timing reports once it is idle, and ends.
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
