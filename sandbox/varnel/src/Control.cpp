#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>

#include "SandboxState.h"

#include <kest/AppearanceSetting.h>
#include <kest/Displays.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/sandbox/Displays.h>

#include <utility>

namespace kest::sandbox {

namespace detail {

State& state()
{
    static auto* const s_state = new State();
    return *s_state;
}

namespace {

class Summary {
public:
    Summary& field(const wchar_t* name, const std::wstring& value)
    {
        if (!m_text.empty())
            m_text += L"; ";
        m_text += name;
        m_text += L'=';
        m_text += value;
        return *this;
    }
    Summary& field(const wchar_t* name, int value) { return field(name, std::to_wstring(value)); }
    Summary& field(const wchar_t* name, bool value) { return field(name, std::wstring(value ? L"true" : L"false")); }
    Summary& field(const wchar_t* name, const std::vector<std::wstring>& values)
    {
        std::wstring joined;
        for (const std::wstring& value : values)
            joined += (joined.empty() ? L"" : L", ") + value;
        return field(name, joined);
    }
    std::wstring text() const { return m_text; }

private:
    std::wstring m_text;
};

std::wstring payloadText(const olta::Any* payload)
{
    if (!payload || payload->empty())
        return L"(none)";
    if (payload->holds<std::wstring>())
        return olta::any_cast<std::wstring>(*payload);
    return L"(not text)";
}

template <class T>
T* as(INotificationCenterEventArgs* args)
{
    return static_cast<T*>(args->QueryObject(T::ClassType()));
}

// The subject is alive while its notice is sent: the sender holds the record on its stack.
std::wstring summarizeAssetDisplay(const AssetDisplayEventArgs& args)
{
    Summary summary;
    summary.field(L"type", static_cast<int>(args.type()));
    if (const IAssetDisplay* display = args.assetDisplay()) {
        const std::string& id = display->onGetId();
        summary.field(L"id", std::wstring(id.begin(), id.end()))
            .field(L"caption", display->onGetCaption())
            .field(L"fullCaption", display->onGetFullCaption());
    }
    return summary.text();
}

std::wstring summarizeProjectDisplay(const ProjectDisplayEventArgs& args)
{
    Summary summary;
    summary.field(L"type", static_cast<int>(args.type()));
    if (const IProjectDisplay* display = args.projectDisplay())
        summary.field(L"caption", display->onGetCaption());
    return summary.text();
}

std::wstring summarize(INotificationCenterEventArgs* args)
{
    if (auto* welcome = as<WelcomePanelEventArgs>(args))
        return Summary().field(L"payload", payloadText(welcome->payload())).text();
    if (auto* configurations = as<ConfigurationsEventArgs>(args))
        return Summary()
            .field(L"answered", configurations->isAnswered())
            .field(L"configurationsDirectory", configurations->configurationsDirectory())
            .text();
    FileCollectingEventArgs* files = as<ProductConfigurationsEventArgs>(args);
    if (!files)
        files = as<ProductDesktopLayoutConfigurationsEventArgs>(args);
    if (!files)
        files = as<MinorConfigurationsEventArgs>(args);
    if (files)
        return Summary().field(L"kind", files->m_kind).field(L"filePaths", files->filePaths()).text();
    if (auto* panels = as<GetDynamicPanelEventArgs>(args)) {
        // The panels can only be reached by taking them; they go back in the same order.
        std::vector<olta::OwnerPtr<DynamicPanel>> taken = panels->takePanels();
        std::vector<std::wstring> names;
        for (olta::OwnerPtr<DynamicPanel>& panel : taken) {
            names.push_back(panel->name());
            panels->add(std::move(panel));
        }
        return Summary().field(L"panels", names).text();
    }
    if (auto* stage = as<WorkStagePostSwitchedEventArgs>(args))
        return Summary().field(L"stage", static_cast<int>(stage->workStage())).text();
    if (auto* okCancel = as<OkCancelEventArgs>(args))
        return Summary().field(L"ok", okCancel->isOk()).text();
    if (auto* view = as<UiViewEventArgs>(args))
        return Summary()
            .field(L"type", view->type())
            .field(L"uiDocumentId", view->uiDocumentId())
            .field(L"uiViewId", view->uiViewId())
            .field(L"caption", view->caption())
            .field(L"tooltip", view->tooltip())
            .text();
    if (auto* document = as<UiDocumentEventArgs>(args))
        return Summary()
            .field(L"type", document->type())
            .field(L"uiDocumentId", document->uiDocumentId())
            .field(L"documentName", document->documentName())
            .text();
    if (auto* seeker = as<UiViewSeekerEventArgs>(args))
        return Summary()
            .field(L"windowId", std::to_wstring(seeker->windowId()))
            .field(L"answered", seeker->holder() ? 1 : 0)
            .text();
    if (auto* closeDesktop = as<CloseDesktopEventArgs>(args))
        return Summary().field(L"wantToCloseDesktop", closeDesktop->wantToCloseDesktop()).text();
    if (auto* asset = as<AssetDisplayEventArgs>(args))
        return summarizeAssetDisplay(*asset);
    if (auto* project = as<ProjectDisplayEventArgs>(args))
        return summarizeProjectDisplay(*project);
    if (auto* manager = as<DisplayManagerEventArgs>(args)) {
        IDisplayManager* subject = manager->displayManager();
        Summary summary;
        summary.field(L"type", static_cast<int>(manager->type()));
        if (subject)
            summary.field(L"showingAll", subject->onIsShowingAll());
        return summary.text();
    }
    if (auto* preferences = as<PreferencesChangedEventArgs>(args)) {
        std::vector<std::wstring> entries;
        for (int entry : preferences->preferences().changedEntries())
            entries.push_back(std::to_wstring(entry));
        return Summary().field(L"changedEntries", entries).text();
    }
    return {};
}

} // namespace

void recordSent(int channel, INotificationCenterEventArgs* args)
{
    const char* kind = args->ObjectKind();
    state().sentRecords.push_back(SentRecord{channel, kind ? kind : "", summarize(args)});
}

} // namespace detail

const std::vector<SentRecord>& sentRecords()
{
    return detail::state().sentRecords;
}

std::vector<SentRecord> sentRecords(int channel, const std::string& kind)
{
    std::vector<SentRecord> matching;
    for (const SentRecord& record : detail::state().sentRecords) {
        if (record.channel == channel && (kind.empty() || record.kind == kind))
            matching.push_back(record);
    }
    return matching;
}

const std::vector<EWorkStage>& workStageHistory()
{
    return detail::state().workStageHistory;
}

const FrameworkCalls& frameworkCalls()
{
    return detail::state().calls;
}

void setTitleBarAbsent(bool absent)
{
    detail::state().titleBarAbsent = absent;
}

void setProjectDropdownAbsent(bool absent)
{
    detail::state().projectDropdownAbsent = absent;
}

Receiver::Receiver(int channel, Answer answer) : m_channel(channel), m_answer(std::move(answer))
{
    NotificationCenter::get()->subscribe(m_channel, this);
}

Receiver::~Receiver()
{
    NotificationCenter::get()->unsubscribe(m_channel, this);
}

void Receiver::onEvent(INotificationCenterEventArgs* args)
{
    const char* kind = args ? args->ObjectKind() : nullptr;
    m_kinds.emplace_back(kind ? kind : "");
    if (m_answer)
        m_answer(args);
}

void reset()
{
    detail::State& state = detail::state();
    state.sentRecords.clear();
    state.workStageHistory.clear();
    state.calls = FrameworkCalls{};
    state.titleBarAbsent = false;
    state.projectDropdownAbsent = false;
    AppearanceSetting::s_fontSize = 12;
    AppearanceSetting::s_isInReplay = false;
    AppearanceSetting::setFontFamilyId(-1);
    resetTools();
    resetDisplays();
}

} // namespace kest::sandbox
