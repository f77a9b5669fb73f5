#pragma once
// The platform sandbox's own fixture: a fresh sandbox before each test; after it, nothing the test opened
// is left (no top-level window, no assertion record the test did not expect).
#include <olta/sandbox/Control.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace olta::test {

class OltaSandboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox::reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            m_topLevelsBefore.emplace_back(widget);
    }

    void TearDown() override
    {
        sandbox::closeEverything();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            bool before = false;
            for (const QPointer<QWidget>& known : m_topLevelsBefore)
                before = before || known == widget;
            EXPECT_TRUE(before) << "top-level window left behind: " << widget->objectName().toStdString();
        }
        EXPECT_EQ(sandbox::assertions().size(), m_expectedAssertions) << "unexpected assertion records";
        sandbox::reset();
    }

    void expectAssertions(std::size_t count) { m_expectedAssertions = count; }

private:
    std::vector<QPointer<QWidget>> m_topLevelsBefore;
    std::size_t m_expectedAssertions = 0;
};

} // namespace olta::test
