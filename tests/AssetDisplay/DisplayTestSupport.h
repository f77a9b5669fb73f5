#pragma once
// What the display tests share: a road through a real main window and the platform sandbox, the displays'
// notices in a compact form, and a scripted asset display for the protocol alone.
#include "KestAssetDisplay.h"
#include "KestDisplayManager.h"
#include "KestMainWindow.h"
#include "KestProjectDisplay.h"
#include "SampleDocument.h"
#include "SandboxTest.h"
#include "TestHelpers.h"
#include "ScriptedCloseHandler.h"

#include <kest/EventArgs.h>
#include <kest/sandbox/Control.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QWidget>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kest::test {

// ---- notices --------------------------------------------------------------------------------------------

// Marks the records sent so far, so that a check sees only what followed.
inline std::size_t noticeMark()
{
    return kest::sandbox::sentRecords().size();
}

inline std::map<std::wstring, std::wstring> fieldsOf(const std::wstring& summary)
{
    std::map<std::wstring, std::wstring> fields;
    std::size_t start = 0;
    while (start < summary.size()) {
        std::size_t end = summary.find(L"; ", start);
        if (end == std::wstring::npos)
            end = summary.size();
        const std::wstring field = summary.substr(start, end - start);
        const std::size_t equals = field.find(L'=');
        if (equals != std::wstring::npos)
            fields[field.substr(0, equals)] = field.substr(equals + 1);
        start = end + 2;
    }
    return fields;
}

// The displays' notices on a channel since the mark: "asset 2 1-3" (type, display id), "project 4 项目一"
// (type, caption), "manager 1".
inline std::vector<std::wstring> displayNotices(int channel, std::size_t from = 0)
{
    std::vector<std::wstring> notices;
    const auto& records = kest::sandbox::sentRecords();
    for (std::size_t i = from; i < records.size(); ++i) {
        const kest::sandbox::SentRecord& record = records[i];
        if (record.channel != channel)
            continue;
        const auto fields = fieldsOf(record.summary);
        auto field = [&fields](const wchar_t* name) {
            const auto found = fields.find(name);
            return found == fields.end() ? std::wstring() : found->second;
        };
        if (record.kind == AssetDisplayEventArgs::ClassType())
            notices.push_back(L"asset " + field(L"type") + L" " + field(L"id"));
        else if (record.kind == ProjectDisplayEventArgs::ClassType())
            notices.push_back(L"project " + field(L"type") + L" " + field(L"caption"));
        else if (record.kind == DisplayManagerEventArgs::ClassType())
            notices.push_back(L"manager " + field(L"type"));
    }
    return notices;
}

// "<UI-document id>-<UI-view id>", the id of a view's tab.
inline std::wstring idOf(const olta::IUiView* view)
{
    return std::to_wstring(view->GetUiDocument()->GetId()) + L"-" + std::to_wstring(view->GetId());
}

inline std::wstring assetNotice(int type, const olta::IUiView* view)
{
    return L"asset " + std::to_wstring(type) + L" " + idOf(view);
}

inline std::wstring assetNotice(int type, const std::string& id)
{
    return L"asset " + std::to_wstring(type) + L" " + std::wstring(id.begin(), id.end());
}

inline std::wstring projectNotice(int type, const std::wstring& caption)
{
    return L"project " + std::to_wstring(type) + L" " + caption;
}

// ---- displays -------------------------------------------------------------------------------------------

inline KestAssetDisplay* asKest(IAssetDisplay* display)
{
    return display ? static_cast<KestAssetDisplay*>(display->QueryObject(KestAssetDisplay::ClassType())) : nullptr;
}

inline std::vector<KestAssetDisplay*> assetDisplaysOf(KestProjectDisplay* project)
{
    std::vector<KestAssetDisplay*> displays;
    if (project) {
        for (IAssetDisplay* display : project->onGetAllAssetDisplays())
            displays.push_back(asKest(display));
    }
    return displays;
}

// The tab of a view in its project display, or null.
inline KestAssetDisplay* displayOf(const olta::IUiView* view)
{
    KestDisplayManager* manager = KestMainWindow::displayManager();
    KestProjectDisplay* project = manager ? manager->projectDisplayById(view->GetUiDocument()->GetId()) : nullptr;
    if (!project)
        return nullptr;
    const std::wstring id = idOf(view);
    return asKest(project->onGetAssetDisplayById(std::string(id.begin(), id.end())));
}

// An asset display whose hooks answer as a test scripts them; the protected operations are reached here.
class TestAssetDisplay : public KestAssetDisplay {
public:
    explicit TestAssetDisplay(std::string id, std::wstring caption = L"test")
        : m_id(std::move(id)), m_caption(std::move(caption))
    {
    }
    TestAssetDisplay(const TestAssetDisplay& other) = default;
    ~TestAssetDisplay() override
    {
        if (destroyed)
            *destroyed = true;
    }

    using KestAssetDisplay::cancelClosing;
    using KestAssetDisplay::endActivating;
    using KestAssetDisplay::endClosing;
    using KestAssetDisplay::endCreating;
    using KestAssetDisplay::endDeactivating;
    using KestAssetDisplay::holder;
    using KestAssetDisplay::notify;
    using KestAssetDisplay::setHolder;

    const std::string& onGetId() const override { return m_id; }
    const std::wstring& onGetCaption() const override { return m_caption; }
    const std::wstring& onGetFullCaption() const override { return m_caption; }
    QWidget* onGetWidget() const override { return nullptr; }

    // The answers of the hooks, and what each does before it answers.
    bool activateAnswer = true;
    bool deactivateAnswer = true;
    bool closeAnswer = true;
    bool continueToClose = true;
    bool canDeactivateProgrammatically = true;
    std::function<void(TestAssetDisplay&)> whileActivating;
    std::function<void(TestAssetDisplay&)> whileDeactivating;
    std::function<void(TestAssetDisplay&)> whileClosing;

    int doActivateCalls = 0;
    int doDeactivateCalls = 0;
    int doCloseCalls = 0;
    int holdenCalls = 0;
    int unholdenCalls = 0;
    int captionUpdates = 0;
    int backgroundUpdates = 0;
    bool* destroyed = nullptr;

protected:
    void onUpdateCaption(bool) override { ++captionUpdates; }
    void onUpdateBackground() override { ++backgroundUpdates; }
    void onPostHolden() override { ++holdenCalls; }
    void onPostUnholden() override { ++unholdenCalls; }
    bool onDoesContinueToClose() const override { return continueToClose; }
    bool onCanDeactivateProgrammatically() const override { return canDeactivateProgrammatically; }
    bool onDoActivate() override
    {
        ++doActivateCalls;
        if (whileActivating)
            whileActivating(*this);
        return activateAnswer;
    }
    bool onDoDeactivate() override
    {
        ++doDeactivateCalls;
        if (whileDeactivating)
            whileDeactivating(*this);
        return deactivateAnswer;
    }
    bool onDoClose() override
    {
        ++doCloseCalls;
        if (whileClosing)
            whileClosing(*this);
        return closeAnswer;
    }

private:
    std::string m_id;
    std::wstring m_caption;
};

// A widget of the host's in which a view is embedded.
class EmbeddingPane : public QWidget, public olta::IUiViewParent {
public:
    EmbeddingPane() { setObjectName(QStringLiteral("test.EmbeddingPane")); }
    std::uint64_t GetWindowId() const override
    {
        return static_cast<std::uint64_t>(const_cast<EmbeddingPane*>(this)->winId());
    }
    bool IsTemporary() const override { return false; }
    bool IsSubView() const override { return true; }
};

// ---- the road -------------------------------------------------------------------------------------------


// A main window, as the host makes it, whose display manager follows the sandbox platform.
class DisplayRoadTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        window->Initialize();
    }
    void TearDown() override
    {
        // What is open closes while the window still follows it; then the window goes.
        olta::sandbox::reset();
        window.reset();
        SandboxTest::TearDown();
    }

    static KestDisplayManager* manager() { return KestMainWindow::displayManager(); }
    // What the framework enumerates, the most recently activated last.
    static std::list<IProjectDisplay*> allProjectDisplays()
    {
        return static_cast<IDisplayManager*>(manager())->onGetAllProjectDisplays();
    }
    static KestProjectDisplay* projectOf(const olta::IUiDocument* uiDocument)
    {
        return manager()->projectDisplayById(uiDocument->GetId());
    }

    // Opens a document with its plan view, then its elevation and 3D views; answers the UI document.
    olta::sandbox::UiDocument* openWithThreeViews(const SampleDocument& sample)
    {
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        if (uiDocument) {
            olta::sandbox::openUiView(uiDocument, sample.elevation);
            olta::sandbox::openUiView(uiDocument, sample.view3D);
        }
        return uiDocument;
    }

    std::unique_ptr<KestMainWindow> window;
};

// A handler of the platform's own, joined after the library's: it sees each event once the displays have.
template <class Handler, class Args>
class PlatformListener : public Handler {
public:
    using Source = olta::EventSource<Handler, Args>;
    PlatformListener(Source* source, std::function<void(Args*)> body) : m_source(source), m_body(std::move(body))
    {
        m_source->Add(this);
    }
    ~PlatformListener() override { m_source->Delete(this); }
    void On(Args* args) override { m_body(args); }

private:
    Source* m_source;
    std::function<void(Args*)> m_body;
};
using UiDocumentListener = PlatformListener<olta::IUiDocumentEventHandler, olta::IUiDocumentEventArgs>;
using UiViewListener = PlatformListener<olta::IUiViewEventHandler, olta::IUiViewEventArgs>;

} // namespace kest::test
