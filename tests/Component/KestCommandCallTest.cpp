// Every road on which the library runs a platform command from a Qt or framework callback, driven through the
// real widget with a command that throws: nothing comes back out of Qt's event dispatch, the caller writes a
// warning record, and the state is the one a refused command leaves.
#include "IntegrationTestSupport.h"

#include <kest/GraphicsCanvas.h>
#include <olta/StringUtil.h>

#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <ostream>
#include <stdexcept>

namespace kest {
namespace {

using test::SampleDocument;
using test::platform;
namespace osb = olta::sandbox;

enum class Road {
    Ok,                     // the canvas's OK button runs the prompt's apply command
    Cancel,                 // its Cancel button runs the cancel command
    OkThatHidesThePrompt,   // the apply command hides the prompt before it throws
    NewDocument,            // the welcome page's new-document button
    OpenDocument,           // its open-local-document button
    CloseByDisplayManager,  // the work bench closes in the host's configuration: the display manager runs it
    CloseByBridge,          // the work bench closes with the bridge alone
};

enum class Thrown { StdException, Other };

struct RoadCase {
    const char* name;
    Road road;
    Thrown thrown;
};

// The command each road runs, and the function that must name it in the warning.
struct RoadEnd {
    const char* name;
    const wchar_t* command;
    const char* caller;
};

// In the order of Road.
const RoadEnd kRoadEnds[] = {
    {"OK", L"Test.Apply", "kest::ApplyOrCancel::processCommand"},
    {"Cancel", L"Test.Cancel", "kest::ApplyOrCancel::processCommand"},
    {"OK, the prompt hidden first", L"Test.Apply", "kest::ApplyOrCancel::processCommand"},
    {"new document", L"zvNewProjectCmd", "kest::KestMainWindowImpl::onWelcomePanelClicked"},
    {"open document", L"zvOpenProjectCmd", "kest::KestMainWindowImpl::onWelcomePanelClicked"},
    {"close, display manager", L"dovCloseApplication", "kest::KestDisplayManager::onEvent"},
    {"close, bridge", L"dovCloseApplication", "kest::KestIntegration::onEvent"},
};

const RoadEnd& endOf(Road road)
{
    return kRoadEnds[static_cast<int>(road)];
}

void PrintTo(const RoadCase& c, std::ostream* out)
{
    *out << "{" << endOf(c.road).name << ", throws "
         << (c.thrown == Thrown::StdException ? "a std::exception" : "something else") << "}";
}

struct NotAStdException {};

const wchar_t* const kPrompt = L"选择墙";

// The host as the road needs it, with the bridge joined as the host joins it.
class ThrowingCommandTest : public test::BridgeTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void makeHost() override
    {
        if (GetParam().road == Road::CloseByBridge) {
            bareBench = std::make_unique<WorkBench>();
            return;
        }
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
    }
    void dismantleHost() override
    {
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
        bareBench.reset();
    }

    static WorkBench* bench() { return WorkBench::get(); }
    static QPushButton* button(QObject* parent, const char* objectName)
    {
        auto* found = test::findChild<QPushButton>(parent, objectName);
        EXPECT_TRUE(found && found->isVisible()) << objectName;
        return found;
    }

    // Brings the road to the point where the user acts; answers the widget the user clicks, or null for the
    // work bench's close.
    QPushButton* arrange(Road road)
    {
        bench()->show();
        switch (road) {
        case Road::Ok:
        case Road::Cancel:
        case Road::OkThatHidesThePrompt:
            bench()->setWorkStage(EWorkStage::Working);
            window->ShowApplyOrCancelGui(kPrompt, L"Test.Apply", L"Test.Cancel");
            return button(bench()->graphicsCanvas()->qtWidget(),
                          road == Road::Cancel ? "kest.GraphicsCanvas.cancel" : "kest.GraphicsCanvas.ok");
        case Road::NewDocument:
        case Road::OpenDocument:
            bench()->setWorkStage(EWorkStage::Welcome);
            return button(bench()->qtWidget(), road == Road::NewDocument ? "kest.WelcomePanel.newDocument"
                                                                         : "kest.WelcomePanel.openLocalDocument");
        case Road::CloseByDisplayManager:
        case Road::CloseByBridge:
            sample.emplace(L"项目一");
            EXPECT_NE(sample->openAll(), nullptr);
            return nullptr;
        }
        return nullptr;
    }

    // What the user does; answers whether the work bench closed.
    bool act(QPushButton* target)
    {
        if (target) {
            QTest::mouseClick(target, Qt::LeftButton);
            return false;
        }
        return bench()->qtWidget()->close();
    }

    std::unique_ptr<KestMainWindow> window;
    std::unique_ptr<WorkBench> bareBench;
    std::optional<SampleDocument> sample;
};

TEST_P(ThrowingCommandTest, NothingLeavesIntoQtsDispatchAndTheCallerWarns)
{
    const RoadCase& c = GetParam();
    const RoadEnd& end = endOf(c.road);
    int runs = 0;
    osb::registerCommand(end.command, [&](const olta::CommandParameters&) -> olta::OwnerPtr<olta::IAction> {
        ++runs;
        if (c.road == Road::OkThatHidesThePrompt)
            window->HideApplyOrCancelGui();
        if (c.thrown == Thrown::StdException)
            throw std::runtime_error("命令失败");
        throw NotAStdException{};
    });
    QPushButton* target = arrange(c.road);
    if (::testing::Test::HasFailure())
        return;
    const std::size_t warnings = test::warningMark();
    const std::size_t stages = kest::sandbox::workStageHistory().size();

    bool escaped = false;
    bool closed = false;
    try {
        closed = act(target);
    } catch (...) {
        escaped = true;
    }

    EXPECT_FALSE(escaped) << "the exception came out of Qt's event dispatch";
    EXPECT_EQ(runs, 1);
    const std::wstring expected = std::wstring(L"The command ") + end.command + L" failed" +
                                  (c.thrown == Thrown::StdException ? L": 命令失败" : L"");
    const auto& records = osb::warnings();
    ASSERT_EQ(records.size(), warnings + 1) << "one warning, of the caller";
    EXPECT_EQ(records.back().message, expected);
    EXPECT_EQ(records.back().function, end.caller);

    // What a refused command leaves.
    switch (c.road) {
    case Road::Ok:
    case Road::Cancel:
        EXPECT_TRUE(bench()->graphicsCanvas()->areOkCancelButtonsShown()) << "only the platform hides the prompt";
        EXPECT_EQ(bench()->graphicsCanvas()->prompt(), kPrompt);
        break;
    case Road::OkThatHidesThePrompt:
        EXPECT_FALSE(bench()->graphicsCanvas()->areOkCancelButtonsShown());
        break;
    case Road::NewDocument:
        EXPECT_EQ(test::stagesSince(stages), std::vector<EWorkStage>{});
        break;
    case Road::OpenDocument:
        EXPECT_EQ(test::stagesSince(stages), std::vector<EWorkStage>{EWorkStage::Welcome})
            << "nothing was opened: back to the welcome page";
        break;
    case Road::CloseByDisplayManager:
    case Road::CloseByBridge:
        EXPECT_TRUE(closed) << "the desktop closes as after a refused command";
        EXPECT_TRUE(platform()->GetAllUiDocuments().empty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ThrowingCommandTest,
    ::testing::Values(RoadCase{"okStd", Road::Ok, Thrown::StdException}, RoadCase{"okOther", Road::Ok, Thrown::Other},
                      RoadCase{"cancelStd", Road::Cancel, Thrown::StdException},
                      RoadCase{"cancelOther", Road::Cancel, Thrown::Other},
                      RoadCase{"okHidingStd", Road::OkThatHidesThePrompt, Thrown::StdException},
                      RoadCase{"okHidingOther", Road::OkThatHidesThePrompt, Thrown::Other},
                      RoadCase{"newDocumentStd", Road::NewDocument, Thrown::StdException},
                      RoadCase{"newDocumentOther", Road::NewDocument, Thrown::Other},
                      RoadCase{"openDocumentStd", Road::OpenDocument, Thrown::StdException},
                      RoadCase{"openDocumentOther", Road::OpenDocument, Thrown::Other},
                      RoadCase{"closeByDisplayManagerStd", Road::CloseByDisplayManager, Thrown::StdException},
                      RoadCase{"closeByDisplayManagerOther", Road::CloseByDisplayManager, Thrown::Other},
                      RoadCase{"closeByBridgeStd", Road::CloseByBridge, Thrown::StdException},
                      RoadCase{"closeByBridgeOther", Road::CloseByBridge, Thrown::Other}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace kest
