#pragma once
// The host as kest-sandbox starts it, without its tour, for tests that use its controls as a person does; after
// each test the drivers are let go and everything the test opened is closed.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/WorkBench.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QMainWindow>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

namespace host::test {

class HostTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        host::registerProjectCommands();
        host::registerToolCommands();
        window->Initialize();
        host::placeTools();
        window->Show();
    }

    void TearDown() override
    {
        kest::sandbox::setMessageBoardDriver({});
        kest::sandbox::setPalletDriver({});
        olta::sandbox::closeEverything();
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
        SandboxTest::TearDown();
    }

    static QMainWindow* bench() { return kest::KestMainWindow::workBench()->qtWidget(); }
    static QToolButton* tool(const char* objectName) { return kest::test::findChild<QToolButton>(bench(), objectName); }

    // The tools show their commands' state once the refresh that follows a change has run.
    static bool enabledSoon(const char* objectName, bool enabled)
    {
        return kest::test::waitFor([&] { return tool(objectName) && tool(objectName)->isEnabled() == enabled; });
    }

    // The sample project, opened with the welcome page's button.
    static void openProject()
    {
        QTest::mouseClick(kest::test::findChild<QWidget>(bench(), "kest.WelcomePanel.newDocument"), Qt::LeftButton);
    }

    // The title bar's workspace tab of that index, clicked.
    static void chooseWorkspaceTab(int index)
    {
        auto* tabs = kest::test::findChild<QTabBar>(bench(), "kest.MainTitleBar.workspaceTabs");
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }

    std::unique_ptr<kest::KestMainWindow> window;
};

} // namespace host::test
