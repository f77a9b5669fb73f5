#pragma once
// What the bridge's tests share: the bridge joined as the host joins it, its notices copied in full, sample
// documents, scripted close handlers, components and arrangement-area contents.
#include "KestIntegration.h"
#include "KestMainWindow.h"
#include "KestDisplayManager.h"
#include "SampleDocument.h"
#include "SandboxTest.h"
#include "TestHelpers.h"
#include "ScriptedCloseHandler.h"

#include <kest/ArrangementArea.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kest::test {

// ---- notices --------------------------------------------------------------------------------------------

struct ViewNotice {
    int type = 0;
    int uiDocumentId = 0;
    int uiViewId = 0;
    std::uint64_t windowId = 0;
    std::wstring caption;
    std::wstring tooltip;
};

inline bool operator==(const ViewNotice& a, const ViewNotice& b)
{
    return a.type == b.type && a.uiDocumentId == b.uiDocumentId && a.uiViewId == b.uiViewId &&
           a.windowId == b.windowId && a.caption == b.caption && a.tooltip == b.tooltip;
}

inline std::string narrow(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

inline void PrintTo(const ViewNotice& notice, std::ostream* out)
{
    *out << "{type " << notice.type << ", doc " << notice.uiDocumentId << ", view " << notice.uiViewId
         << ", window " << notice.windowId << ", caption \"" << narrow(notice.caption) << "\", tooltip \""
         << narrow(notice.tooltip) << "\"}";
}

struct DocumentNotice {
    int type = 0;
    int uiDocumentId = 0;
    std::wstring documentName;
};

inline bool operator==(const DocumentNotice& a, const DocumentNotice& b)
{
    return a.type == b.type && a.uiDocumentId == b.uiDocumentId && a.documentName == b.documentName;
}

inline void PrintTo(const DocumentNotice& notice, std::ostream* out)
{
    *out << "{type " << notice.type << ", doc " << notice.uiDocumentId << ", name \""
         << narrow(notice.documentName) << "\"}";
}

// Copies every view and document notice on channel 0 while the record is alive (the sandbox's own summary
// leaves out the window id).
class NoticeRecorder {
public:
    NoticeRecorder()
        : m_receiver(NotificationChannel0, [this](INotificationCenterEventArgs* args) { record(args); })
    {
    }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    void clear()
    {
        views.clear();
        documents.clear();
    }

    std::vector<ViewNotice> views;
    std::vector<DocumentNotice> documents;

private:
    void record(INotificationCenterEventArgs* args)
    {
        if (auto* view = static_cast<UiViewEventArgs*>(args->QueryObject(UiViewEventArgs::ClassType())))
            views.push_back({view->type(), view->uiDocumentId(), view->uiViewId(), view->windowId(), view->caption(),
                             view->tooltip()});
        else if (auto* document =
                     static_cast<UiDocumentEventArgs*>(args->QueryObject(UiDocumentEventArgs::ClassType())))
            documents.push_back({document->type(), document->uiDocumentId(), document->documentName()});
    }

    kest::sandbox::Receiver m_receiver;
};

// The notice the bridge is expected to send for a view.
inline ViewNotice noticeOf(int type, olta::IUiView* view, std::wstring caption = {}, std::wstring tooltip = {})
{
    return {type, view->GetUiDocument()->GetId(), view->GetId(), view->GetWindowId(), std::move(caption),
            std::move(tooltip)};
}

inline std::vector<int> typesOf(const std::vector<ViewNotice>& notices)
{
    std::vector<int> types;
    for (const ViewNotice& notice : notices)
        types.push_back(notice.type);
    return types;
}

inline std::vector<EWorkStage> stagesSince(std::size_t from)
{
    const auto& history = kest::sandbox::workStageHistory();
    return std::vector<EWorkStage>(history.begin() + static_cast<long>(std::min(from, history.size())),
                                   history.end());
}

inline std::vector<std::wstring> journalNames()
{
    std::vector<std::wstring> names;
    for (const olta::sandbox::JournalRecord& record : olta::sandbox::journalRecords())
        names.push_back(record.commandName);
    return names;
}

inline int launchesOf(const std::wstring& commandId)
{
    const auto& calls = olta::sandbox::commandCalls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const olta::sandbox::CommandCall& call) {
        return call.kind == olta::sandbox::CommandCall::Kind::Send && call.commandId == commandId;
    }));
}

inline olta::IUiDocumentViewManager* platform()
{
    return olta::IUiDocumentViewManager::Get();
}

inline bool isOpen(int uiDocumentId)
{
    return platform()->GetUiDocumentById(uiDocumentId) != nullptr;
}

// ---- platform objects -----------------------------------------------------------------------------------


inline olta::IUiView* viewAt(const olta::IUiDocument* uiDocument, std::size_t index)
{
    const std::vector<olta::IUiView*> views = uiDocument->GetAllUiViews();
    return index < views.size() ? views[index] : nullptr;
}

// A view of the test's own: a real parentless window, any UI document, any model view (also none).
class StandaloneView : public olta::IUiView {
public:
    StandaloneView(int id, std::wstring name, olta::IUiDocument* uiDocument, olta::IModelView* modelView)
        : m_id(id), m_name(std::move(name)), m_uiDocument(uiDocument), m_modelView(modelView)
    {
        m_window.setObjectName(QStringLiteral("test.StandaloneView"));
    }
    int GetId() const override { return m_id; }
    std::wstring GetName() const override { return m_name; }
    std::wstring GetTag() const override { return {}; }
    olta::IUiDocument* GetUiDocument() const override { return m_uiDocument; }
    olta::IModelView* GetModelView() const override { return m_modelView; }
    // Zero, which finds no widget, once the view is made windowless.
    std::uint64_t GetWindowId() const override
    {
        return windowless ? 0 : static_cast<std::uint64_t>(m_window.winId());
    }
    olta::ICanvas* GetCanvas() const override { return nullptr; }
    void ApplyActionText(const std::wstring&) override {}
    std::vector<const olta::IGraphicsElementShape*> GetVisibleGreps() const override { return {}; }
    int GetWindowWidth() const override { return m_window.width(); }
    int GetWindowHeight() const override { return m_window.height(); }
    void SetWindowWidth(int width) override { m_window.resize(width, m_window.height()); }
    void SetWindowHeight(int height) override { m_window.resize(m_window.width(), height); }
    bool IsMaximized() const override { return false; }
    bool SetModifyActionCommand(const std::wstring&) override { return false; }

    bool windowless = false;

private:
    int m_id;
    std::wstring m_name;
    olta::IUiDocument* m_uiDocument;
    olta::IModelView* m_modelView;
    mutable QWidget m_window;
};

// ---- arrangement areas and components -------------------------------------------------------------------

class TestContent : public ArrangementAreaContent {
public:
    explicit TestContent(const std::wstring& name) : ArrangementAreaContent(name) {}
};

class TestComponent final : public IKestIntergrationComponent {
public:
    explicit TestComponent(ArrangementAreaContent* content = nullptr) : m_content(content) {}
    void onActiveUiDocumentChanged(olta::IUiDocument* uiDocument) override
    {
        changes.push_back(uiDocument);
        if (reaction)
            reaction(uiDocument);
    }
    const wchar_t* componentName() const override { return L"test"; }
    ArrangementAreaContent* arrangementAreaContent() override { return m_content; }

    std::vector<olta::IUiDocument*> changes;
    // What the host's component does when it hears of a change (it may throw, or close the document).
    std::function<void(olta::IUiDocument*)> reaction;

private:
    ArrangementAreaContent* m_content;
};

inline EKestIntergrationComponentType componentType(std::uint8_t value)
{
    return static_cast<EKestIntergrationComponentType>(value);
}

// ---- fixtures -------------------------------------------------------------------------------------------

// The bridge joined to channel 1 and the platform's UI-document and UI-view sources, as the host joins it.
// The bridge is a process-wide singleton: each test starts it from the state it had at load, so that a binary
// run whole behaves like one test per process.
class BridgeTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        restorePristineBridge();
        makeHost();
        join();
    }

    void TearDown() override
    {
        leave();
        olta::sandbox::closeEverything();
        dismantleHost();
        restorePristineBridge();
        SandboxTest::TearDown();
    }

    // What the host builds before it joins the bridge.
    virtual void makeHost() {}
    virtual void dismantleHost() {}

    static KestIntegration* bridge() { return KestIntegration::get(); }

    static void join()
    {
        NotificationCenter::get()->subscribe(NotificationChannel1, bridge());
        platform()->GetUiDocumentEvent()->Add(bridge());
        platform()->GetUiViewEvent()->Add(bridge());
    }

    static void leave()
    {
        NotificationCenter::get()->unsubscribe(NotificationChannel1, bridge());
        platform()->GetUiDocumentEvent()->Delete(bridge());
        platform()->GetUiViewEvent()->Delete(bridge());
    }

    // The framework's requests on channel 1.
    static void requestView(int type, const olta::IUiView* view)
    {
        UiViewEventArgs request(type, view->GetUiDocument()->GetId(), view->GetId());
        NotificationCenter::get()->send(NotificationChannel1, &request);
    }
    static void requestView(int type, int uiDocumentId, int uiViewId)
    {
        UiViewEventArgs request(type, uiDocumentId, uiViewId);
        NotificationCenter::get()->send(NotificationChannel1, &request);
    }
    static void requestDocument(int type, int uiDocumentId)
    {
        UiDocumentEventArgs request(type, uiDocumentId);
        NotificationCenter::get()->send(NotificationChannel1, &request);
    }
    // Answers whether the request was answered with "close".
    static bool requestCloseDesktop()
    {
        CloseDesktopEventArgs request;
        NotificationCenter::get()->send(NotificationChannel1, &request);
        return request.wantToCloseDesktop();
    }

    NoticeRecorder notices;

    // The bridge as it was at load: no components, no active document, no requested view.
    static void restorePristineBridge()
    {
        // Taken before any test touched the bridge; copies only leak (the destructor is private), so it stays.
        static const KestIntegration* const s_pristine = new KestIntegration(*KestIntegration::get());
        *KestIntegration::get() = *s_pristine;
    }
};

// With a bare work bench: its view tab bar and canvas follow the bridge's notices.
class BenchBridgeTest : public BridgeTest {
protected:
    void makeHost() override { bench = std::make_unique<WorkBench>(); }
    void dismantleHost() override { bench.reset(); }

    std::unique_ptr<WorkBench> bench;
};

// With the host's main window, handed to the platform as its application window. Its display manager is
// taken out of the platform's sources, so that only the bridge answers the platform's events.
class WindowBridgeTest : public BridgeTest {
protected:
    void makeHost() override
    {
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        platform()->GetUiDocumentEvent()->Delete(KestMainWindow::displayManager());
        platform()->GetUiViewEvent()->Delete(KestMainWindow::displayManager());
    }
    void dismantleHost() override
    {
        platform()->GetUiDocumentEvent()->Add(KestMainWindow::displayManager());
        platform()->GetUiViewEvent()->Add(KestMainWindow::displayManager());
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
    }

    std::unique_ptr<KestMainWindow> window;
};

} // namespace kest::test
