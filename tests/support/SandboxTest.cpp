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
    EXPECT_EQ(olta::sandbox::assertions().size(), m_expectedAssertions) << "unexpected assertion records";
    olta::sandbox::reset();
    kest::sandbox::reset();
}

} // namespace kest::test
