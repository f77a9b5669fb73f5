/*
 * Brackets each test with a reset of both sandboxes, and compares the top-level widgets left at
 * the end with a snapshot taken at the start. Teardown closes first, checks next and resets last,
 * because the checks read the records that the reset is there to drop.
 */
#include "SandboxTest.h"

#include <kest/sandbox/Control.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace kest::test {

void SandboxTest::SetUp()
{
    olta::sandbox::reset();
    kest::sandbox::reset();
    m_topLevelsBefore.clear();
    // A QPointer turns null when its widget is destroyed, so a later widget at the same address is
    // not mistaken for a known one.
    for (QWidget* widget : QApplication::topLevelWidgets())
        m_topLevelsBefore.emplace_back(widget);
}

void SandboxTest::TearDown()
{
    olta::sandbox::closeEverything();
    // Widgets released with deleteLater go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        bool before = false;
        for (const QPointer<QWidget>& known : m_topLevelsBefore)
            before = before || known == widget;
        EXPECT_TRUE(before) << "top-level window left behind: " << widget->metaObject()->className() << " \""
                            << widget->objectName().toStdString() << "\"";
    }
    // The match is exact: an expected assertion that was not recorded fails the test too.
    EXPECT_EQ(olta::sandbox::assertions().size(), m_expectedAssertions) << "unexpected assertion records";
    // Records name source files relative to the project, never by the build machine's paths.
    for (const olta::sandbox::WarningRecord& warning : olta::sandbox::warnings())
        EXPECT_NE(warning.file.substr(0, 1), "/") << "warning record with an absolute path: " << warning.file;
    for (const olta::sandbox::AssertRecord& assertion : olta::sandbox::assertions())
        EXPECT_NE(assertion.file.substr(0, 1), "/") << "assertion record with an absolute path: " << assertion.file;
    olta::sandbox::reset();
    kest::sandbox::reset();
}

} // namespace kest::test
