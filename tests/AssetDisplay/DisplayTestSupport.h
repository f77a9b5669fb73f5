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
#include <kest/sandbox/Displays.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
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

// ---- receivers that act on what they are told ------------------------------------------------------------

// What a receiver of a display notice does from inside it, to the notice's tab: an asset notice's own display,
// a project notice's top display (its document either way).
enum class ReceiverAct { CloseTab, CloseViewThroughPlatform, CloseDocument, CheckOut };

inline const char* nameOf(ReceiverAct act)
{
    switch (act) {
    case ReceiverAct::CloseTab:
        return "closes the tab";
    case ReceiverAct::CloseViewThroughPlatform:
        return "closes the view through the platform";
    case ReceiverAct::CloseDocument:
        return "closes the document through the platform";
    case ReceiverAct::CheckOut:
        return "checks the display out";
    }
    return "";
}

// The platform's view of a model display's tab, found by the tab's id; null for other tabs.
inline olta::IUiView* viewOfTab(const KestAssetDisplay* tab)
{
    olta::IUiDocumentViewManager* platform = olta::IUiDocumentViewManager::Get();
    const std::string& id = tab->onGetId();
    const std::size_t dash = id.find('-');
    if (!platform || dash == std::string::npos || id.find_first_not_of("0123456789-") != std::string::npos)
        return nullptr;
    return platform->GetUiViewById(std::stoi(id.substr(dash + 1)));
}

inline void actOn(ReceiverAct act, KestAssetDisplay* tab, int uiDocumentId)
{
    olta::IUiDocumentViewManager* platform = olta::IUiDocumentViewManager::Get();
    switch (act) {
    case ReceiverAct::CloseTab:
        tab->onClose();
        break;
    case ReceiverAct::CloseViewThroughPlatform:
        if (olta::IUiView* view = viewOfTab(tab))
            platform->CloseUiView(view);
        break;
    case ReceiverAct::CloseDocument:
        platform->CloseUiDocument(uiDocumentId);
        break;
    case ReceiverAct::CheckOut:
        tab->checkOut();
        break;
    }
}

// The display notice a receiver acts on: an asset notice of that type for the display of that id, or a
// project notice of that type for the document of that caption.
struct NoticeToActOn {
    bool asset = true;
    int type = 0;
    std::string assetId;
    std::wstring projectCaption;
};

// Acts once, from inside the first notice that matches (channel 0, and channel 1 for "closing started").
class ActingReceiver {
public:
    ActingReceiver(NoticeToActOn notice, ReceiverAct act)
        : m_notice(std::move(notice)), m_act(act), m_channel0(0, answer()), m_channel1(1, answer())
    {
    }
    bool acted() const { return m_acted; }
    // Where the records stood when the act began: what the act set off, and the rest of the road, come after.
    std::size_t mark() const { return m_mark; }

private:
    sandbox::Receiver::Answer answer()
    {
        return [this](INotificationCenterEventArgs* args) {
            if (m_acted)
                return;
            KestAssetDisplay* tab = nullptr;
            int uiDocumentId = -1;
            if (!matches(args, tab, uiDocumentId))
                return;
            m_acted = true;
            m_mark = noticeMark();
            if (tab || m_act == ReceiverAct::CloseDocument)
                actOn(m_act, tab, uiDocumentId);
        };
    }

    bool matches(INotificationCenterEventArgs* args, KestAssetDisplay*& tab, int& uiDocumentId) const
    {
        if (m_notice.asset) {
            auto* notice = static_cast<AssetDisplayEventArgs*>(args->QueryObject(AssetDisplayEventArgs::ClassType()));
            KestAssetDisplay* display = notice ? asKest(notice->assetDisplay()) : nullptr;
            if (!display || notice->type() != m_notice.type || display->onGetId() != m_notice.assetId)
                return false;
            tab = display;
            const auto* project = static_cast<const KestProjectDisplay*>(display->onGetProjectDisplay());
            uiDocumentId = project ? project->uiDocumentId() : -1;
            return true;
        }
        auto* notice = static_cast<ProjectDisplayEventArgs*>(args->QueryObject(ProjectDisplayEventArgs::ClassType()));
        auto* project = notice ? static_cast<KestProjectDisplay*>(notice->projectDisplay()) : nullptr;
        if (!project || notice->type() != m_notice.type || project->caption() != m_notice.projectCaption)
            return false;
        const std::vector<KestAssetDisplay*> displays = assetDisplaysOf(project);
        tab = displays.empty() ? nullptr : displays.back();
        uiDocumentId = project->uiDocumentId();
        return true;
    }

    NoticeToActOn m_notice;
    ReceiverAct m_act;
    bool m_acted = false;
    std::size_t m_mark = 0;
    sandbox::Receiver m_channel0;
    sandbox::Receiver m_channel1;
};

// Whether the notices come in this order among the others.
inline bool comeInOrder(const std::vector<std::wstring>& notices, const std::vector<std::wstring>& expected)
{
    auto next = notices.begin();
    for (const std::wstring& wanted : expected) {
        next = std::find(next, notices.end(), wanted);
        if (next == notices.end())
            return false;
        ++next;
    }
    return true;
}

inline std::vector<std::string> allAssetDisplayIds(KestDisplayManager* manager)
{
    std::vector<std::string> ids;
    if (!manager)
        return ids;
    for (IProjectDisplay* project : static_cast<IDisplayManager*>(manager)->onGetAllProjectDisplays()) {
        for (KestAssetDisplay* display : assetDisplaysOf(static_cast<KestProjectDisplay*>(project)))
            ids.push_back(display->onGetId());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What holds whatever a receiver did: a project display per open document and none of a closed one, no display
// of a closed view, no step left pending, one tab per display but those whose close was announced (a finished
// close of another add-in's display leaves it listed), the active display's tab current, and each display that
// was there at the mark, or came since, and went, announced its close (or its document's).
inline void expectDisplaysFollowThePlatform(KestDisplayManager* manager, std::vector<std::string> idsBefore,
                                            std::size_t mark)
{
    olta::IUiDocumentViewManager* platform = olta::IUiDocumentViewManager::Get();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(manager, nullptr);
    const std::vector<std::wstring> notices = displayNotices(0, mark);
    auto announced = [&notices](int type, const std::string& id) {
        return std::find(notices.begin(), notices.end(), assetNotice(type, id)) != notices.end();
    };
    std::set<int> documents;
    for (const olta::IUiDocument* document : platform->GetAllUiDocuments())
        documents.insert(document->GetId());
    std::set<int> projects;
    std::vector<IAssetDisplay*> tabbed;
    for (IProjectDisplay* listed : static_cast<IDisplayManager*>(manager)->onGetAllProjectDisplays()) {
        auto* project = static_cast<KestProjectDisplay*>(listed);
        projects.insert(project->uiDocumentId());
        EXPECT_FALSE(project->isClosing() || project->isActivating() || project->isDeactivating())
            << "document " << project->uiDocumentId() << " left with a step pending";
        for (KestAssetDisplay* display : assetDisplaysOf(project)) {
            const std::string& id = display->onGetId();
            EXPECT_FALSE(display->isClosing() || display->isActivating() || display->isDeactivating())
                << id << " left with a step pending";
            if (!announced(4, id))
                tabbed.push_back(display);
            if (std::isdigit(static_cast<unsigned char>(id.front()))) {
                const olta::IUiView* view = viewOfTab(display);
                EXPECT_TRUE(view && view->GetUiDocument()->GetId() == project->uiDocumentId())
                    << id << " shows a closed view";
            }
        }
    }
    EXPECT_EQ(projects, documents) << "project displays and open documents";
    std::vector<IAssetDisplay*> tabs;
    for (const sandbox::ViewTab& tab : sandbox::viewTabs())
        tabs.push_back(tab.display);
    std::sort(tabs.begin(), tabs.end());
    std::sort(tabbed.begin(), tabbed.end());
    EXPECT_EQ(tabs, tabbed) << "one tab per display";
    const KestProjectDisplay* active = manager->activeProjectDisplay();
    const KestAssetDisplay* shown = active ? active->activeAssetDisplay() : nullptr;
    if (shown && !announced(4, shown->onGetId())) {
        for (const sandbox::ViewTab& tab : sandbox::viewTabs()) {
            EXPECT_EQ(tab.current, tab.display == shown) << "the active display's tab is current";
        }
    }
    const bool aDocumentClosed = std::any_of(notices.begin(), notices.end(),
                                             [](const std::wstring& n) { return n.rfind(L"project 5 ", 0) == 0; });
    for (const std::wstring& notice : notices) {
        if (notice.rfind(L"asset 1 ", 0) == 0)
            idsBefore.push_back(QString::fromStdWString(notice.substr(8)).toStdString());
    }
    const std::vector<std::string> idsAfter = allAssetDisplayIds(manager);
    for (const std::string& id : idsBefore) {
        if (std::find(idsAfter.begin(), idsAfter.end(), id) == idsAfter.end()) {
            EXPECT_TRUE(announced(4, id) || aDocumentClosed) << id << " went without a closed notice";
        }
    }
}

// ---- the receivers' tables ------------------------------------------------------------------------------

class ReceiverRoadTest;

// A road that sends the notice a receiver acts on.
struct ReceiverRoad {
    const char* name;
    NoticeToActOn notice;
    bool mainDocumentOpen;  // 项目二 is open with its three views before the road starts
    std::function<void(ReceiverRoadTest&)> drive;
};

struct ReceiverCase {
    const char* road;
    ReceiverAct act;
    std::vector<std::string> remaining;  // the ids of the displays left, of all documents
    std::vector<std::wstring> follow;    // channel-0 notices that must still come once the act began, in order
};

inline void PrintTo(const ReceiverCase& c, std::ostream* out)
{
    *out << c.road << ", the receiver " << nameOf(c.act);
}

// "activated, first view" and CloseTab -> "ActivatedFirstView_ClosesTheTab".
inline std::string receiverCaseName(const ::testing::TestParamInfo<ReceiverCase>& info)
{
    auto camel = [](const std::string& text) {
        std::string name;
        bool upper = true;
        for (char c : text) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    };
    return camel(info.param.road) + "_" + camel(nameOf(info.param.act));
}

// The documents of the tables: 项目一 with its plan view (1-1) and, unless a road opens it itself, 项目二 with its
// plan, elevation and 3D views (2-2, 2-3, 2-4), the 3D view active. A receiver acts from inside the road's
// notice; then the displays must still follow the platform, and the rest of the road must still come.
class ReceiverRoadTest : public DisplayRoadTest, public ::testing::WithParamInterface<ReceiverCase> {
public:
    void SetUp() override
    {
        DisplayRoadTest::SetUp();
        background = std::make_unique<SampleDocument>(L"项目一");
        main = std::make_unique<SampleDocument>(L"项目二");
    }

    void run(const std::vector<ReceiverRoad>& roads)
    {
        const ReceiverCase& c = GetParam();
        const auto road = std::find_if(roads.begin(), roads.end(),
                                       [&c](const ReceiverRoad& r) { return std::string(r.name) == c.road; });
        ASSERT_NE(road, roads.end()) << "no road " << c.road;
        backgroundDocument = olta::sandbox::openUiDocument(background->document, background->plan);
        ASSERT_NE(backgroundDocument, nullptr);
        if (road->mainDocumentOpen) {
            mainDocument = openWithThreeViews(*main);
            ASSERT_NE(mainDocument, nullptr);
        }
        const std::size_t mark = noticeMark();
        const std::vector<std::string> before = allAssetDisplayIds(manager());
        ActingReceiver receiver(road->notice, c.act);

        road->drive(*this);

        ASSERT_TRUE(receiver.acted()) << "the road sent no such notice";
        EXPECT_EQ(allAssetDisplayIds(manager()), c.remaining);
        const std::vector<std::wstring> followed = displayNotices(0, receiver.mark());
        EXPECT_TRUE(comeInOrder(followed, c.follow)) << ::testing::PrintToString(followed);
        expectDisplaysFollowThePlatform(manager(), before, mark);
    }

    using DisplayRoadTest::projectOf;
    KestProjectDisplay* mainProject() { return mainDocument ? projectOf(mainDocument) : nullptr; }
    KestAssetDisplay* mainTab(std::size_t index) { return displayOf(mainDocument->GetAllUiViews().at(index)); }

    // Checks a display of another add-in's in; the answer must be null exactly when the display went meanwhile.
    void checkIn(const std::string& id, bool agreesToBeDeactivated = true)
    {
        auto* display = new TestAssetDisplay(id);
        display->canDeactivateProgrammatically = agreesToBeDeactivated;
        bool destroyed = false;
        display->destroyed = &destroyed;
        olta::OwnerPtr<KestAssetDisplay> owner(display);
        KestAssetDisplay* taken = KestAssetDisplay::checkIn(owner);
        EXPECT_EQ(taken == nullptr, destroyed) << "checkIn answers the display while it is there";
        if (!destroyed)
            display->destroyed = nullptr;
    }

    std::unique_ptr<SampleDocument> background;
    std::unique_ptr<SampleDocument> main;
    olta::sandbox::UiDocument* backgroundDocument = nullptr;
    olta::sandbox::UiDocument* mainDocument = nullptr;
};

} // namespace kest::test
