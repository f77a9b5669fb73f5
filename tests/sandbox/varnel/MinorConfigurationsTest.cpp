// The add-ins' further title-bar and toolbar files: the work bench places their workspaces and tools once.
#include <kest/EventArgs.h>
#include <kest/MainToolbar.h>
#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::findChild;
using kest::test::warningsSince;

struct Menu : kest::DropdownMenuToolDefinition {
    using DropdownMenuToolDefinition::DropdownMenuToolDefinition;
    void onMenuAboutToShow() override {}
};

class MinorConfigurationsTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(directory.isValid());
    }
    void TearDown() override
    {
        bench.reset();
        SandboxTest::TearDown();
    }

    std::wstring write(const char* name, const char* contents)
    {
        QFile file(directory.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName().toStdWString();
    }

    // A work bench whose add-in hands it these files of each kind.
    void initialize(const std::vector<std::wstring>& titleBars, const std::vector<std::wstring>& toolbars)
    {
        if (!bench)
            bench = std::make_unique<kest::WorkBench>();
        kest::sandbox::Receiver addIn(kest::NotificationChannel1, [&](kest::INotificationCenterEventArgs* args) {
            auto* minor = args ? static_cast<kest::MinorConfigurationsEventArgs*>(
                                     args->QueryObject(kest::MinorConfigurationsEventArgs::ClassType()))
                               : nullptr;
            for (const std::wstring& path : minor ? (minor->m_kind == 0 ? titleBars : toolbars)
                                                  : std::vector<std::wstring>{})
                minor->addFilePath(path);
        });
        bench->initialize();
    }

    QToolButton* toolButton(const char* toolId)
    {
        return findChild<QToolButton>(bench->qtWidget(), (std::string("kest.MainToolbar.tool.") + toolId).c_str());
    }

    QTemporaryDir directory;
    std::unique_ptr<kest::WorkBench> bench;
    kest::ButtonToolDefinition first{L"MinorTest.first", false, kest::Info(L"一"), kest::Info(), false};
    kest::ButtonToolDefinition second{L"MinorTest.second", false, kest::Info(L"二"), kest::Info(), false};
    Menu menu{L"MinorTest.menu", kest::Info(L"菜单")};
};

const char* const kTitleBar = R"(<?xml version="1.0" encoding="UTF-8"?>
<MainTitleBar><WorkspaceTab name="甲"/><WorkspaceTab name="乙"/><WorkspaceTab name="甲"/></MainTitleBar>)";
const char* const kToolbar = R"(<?xml version="1.0" encoding="UTF-8"?>
<MainToolBar>
  <Workspace name="甲"><Tool id="MinorTest.first"/></Workspace>
  <Workspace name="乙"><Tool id="MinorTest.second"/></Workspace>
</MainToolBar>)";

// The tabs come in the file's order, none twice; each tool shows in its own workspace only.
TEST_F(MinorConfigurationsTest, PlacesTheWorkspacesAndTheirToolsOfTheFiles)
{
    initialize({write("bar.xml", kTitleBar)}, {write("tools.xml", kToolbar)});
    EXPECT_EQ(bench->windowTitleBar()->workspaceTabNames(), (std::vector<std::wstring>{L"甲", L"乙"}));
    EXPECT_EQ(bench->mainToolbar()->toolButtonIds(), (std::vector<std::wstring>{L"MinorTest.first", L"MinorTest.second"}));
    bench->qtWidget()->show();
    for (const wchar_t* workspace : {L"甲", L"乙"}) {
        SCOPED_TRACE(QString::fromWCharArray(workspace).toStdString());
        bench->mainToolbar()->setWorkspaceSelected(workspace);
        EXPECT_EQ(toolButton("MinorTest.first")->isVisibleTo(bench->qtWidget()), workspace == std::wstring(L"甲"));
        EXPECT_EQ(toolButton("MinorTest.second")->isVisibleTo(bench->qtWidget()), workspace == std::wstring(L"乙"));
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// A second initialize that gets the same files again places nothing more.
TEST_F(MinorConfigurationsTest, PlacesEachFileOnce)
{
    const std::wstring titleBar = write("bar.xml", kTitleBar);
    const std::wstring toolbar = write("tools.xml", kToolbar);
    initialize({titleBar}, {toolbar});
    initialize({titleBar}, {toolbar});
    EXPECT_EQ(bench->windowTitleBar()->workspaceTabNames().size(), 2u);
    EXPECT_EQ(bench->mainToolbar()->toolButtonIds().size(), 2u);
}

// What cannot be placed is reported, file by file, and the rest is still placed.
TEST_F(MinorConfigurationsTest, ReportsWhatItCannotPlace)
{
    struct Case {
        const char* name;
        const char* contents;  // null: the file is not there
        std::wstring warning;  // after the path
        std::size_t placed;
    };
    const Case cases[] = {
        {"missing.xml", nullptr, L"", 0},
        {"other.xml", "<Layout/>", L" is neither a title bar nor a toolbar", 0},
        {"broken.xml", "<MainToolBar><Workspace name=\"甲\"><Tool id=\"MinorTest.first\"/>", L" is broken: ", 1},
        {"menu.xml", "<MainToolBar><Workspace name=\"甲\"><Tool id=\"MinorTest.menu\"/><Tool id=\"MinorTest.second\"/>"
                     "</Workspace></MainToolBar>", L"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench.reset();
        olta::sandbox::reset();
        const std::wstring path = c.contents ? write(c.name, c.contents)
                                             : directory.filePath(QString::fromLatin1(c.name)).toStdWString();
        initialize({}, {path});
        EXPECT_EQ(bench->mainToolbar()->toolButtonIds().size(), c.placed);
        const std::vector<std::wstring> warnings = warningsSince(0);
        ASSERT_EQ(warnings.size(), 1u);
        std::wstring expected;
        if (!c.contents)
            expected = L"Cannot read the configuration file " + path;
        else if (std::string(c.name) == "menu.xml")
            expected = L"No button tool MinorTest.menu to place from " + path;
        else
            expected = L"The configuration file " + path + c.warning;
        EXPECT_EQ(warnings[0].substr(0, expected.size()), expected);
        EXPECT_TRUE(olta::sandbox::hasWarning(warnings[0], "kest::WorkBench::initialize"));
    }
}

} // namespace
