/*
 * Turns each notification that is sent into a record with a short text of its fields, and keeps it
 * in one process-wide sink. Records that receivers can answer are listed with an empty summary
 * when the send begins and filled in by finish() after the delivery. Other kinds are summarised at
 * once, while the objects they point at can still be read. The record's number links the two
 * steps, so the caller must construct the taking before the delivery and finish it afterwards.
 */
#include "SandboxState.h"

#include <kest/Announcement.h>
#include <kest/Displays.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>

#include <utility>

namespace kest::sandbox::detail {

State& state()
{
    // Built on the first call, so static objects of other translation units can use the sink
    // during their own start-up.
    static auto* const s_state = new State();
    return *s_state;
}

namespace {

// Builds text such as "type=2; caption=Plan" from successive field() calls. Values go in
// unescaped, so the text is for reading and comparing rather than for parsing back.
class Summary {
public:
    Summary& field(const wchar_t* name, const std::wstring& value)
    {
        // Any earlier field has left at least its equals sign, so the separator is right even
        // after an empty value.
        if (!m_text.empty())
            m_text += L"; ";
        m_text += name;
        m_text += L'=';
        m_text += value;
        return *this;
    }
    Summary& field(const wchar_t* name, int value) { return field(name, std::to_wstring(value)); }
    // The explicit wstring is essential: a bare wide literal converts to bool in preference to
    // std::wstring, and this overload would call itself without end.
    Summary& field(const wchar_t* name, bool value) { return field(name, std::wstring(value ? L"true" : L"false")); }
    Summary& field(const wchar_t* name, const std::vector<std::wstring>& values)
    {
        std::wstring joined;
        // The separator depends on the joined text, not on the position: {"a", "b"} gives "a, b",
        // but {"", "a"} gives just "a". An empty list leaves the field with an empty value.
        for (const std::wstring& value : values)
            joined += (joined.empty() ? L"" : L", ") + value;
        return field(name, joined);
    }
    std::wstring text() const { return m_text; }

private:
    std::wstring m_text;
};

// The type is tested before the cast, so a payload of another type yields a marker text instead of
// a failed cast.
std::wstring payloadText(const olta::Any* payload)
{
    if (!payload || payload->empty())
        return L"(none)";
    if (payload->holds<std::wstring>())
        return olta::any_cast<std::wstring>(*payload);
    return L"(not text)";
}

// Asks the record whether it is a T; callers read null as "some other kind". The cast itself
// checks nothing and relies on QueryObject answering for exactly the class type it was given.
template <class T>
T* as(INotificationCenterEventArgs& args)
{
    return static_cast<T*>(args.QueryObject(T::ClassType()));
}

FileCollectingEventArgs* fileCollecting(INotificationCenterEventArgs& args)
{
    // Each result converts to the common base, and null stays null, so the next kind is tried only
    // when the previous one did not match.
    FileCollectingEventArgs* files = as<ProductConfigurationsEventArgs>(args);
    if (!files)
        files = as<ProductDesktopLayoutConfigurationsEventArgs>(args);
    if (!files)
        files = as<MinorConfigurationsEventArgs>(args);
    return files;
}

// The records that receivers answer.
bool isAnswerable(INotificationCenterEventArgs& args)
{
    // Must agree with the branches of summarizeAnswers(). A kind named only here would end with an
    // empty summary, and one named only there would never get to that function.
    return as<ConfigurationsEventArgs>(args) || fileCollecting(args) || as<GetDynamicPanelEventArgs>(args) ||
           as<UiViewSeekerEventArgs>(args) || as<CloseDesktopEventArgs>(args);
}

// An answerable record's fields, read from the record alone.
std::wstring summarizeAnswers(INotificationCenterEventArgs& args)
{
    if (auto* configurations = as<ConfigurationsEventArgs>(args))
        return Summary()
            .field(L"answered", configurations->isAnswered())
            .field(L"configurationsDirectory", configurations->configurationsDirectory())
            .text();
    if (FileCollectingEventArgs* files = fileCollecting(args))
        return Summary().field(L"kind", files->m_kind).field(L"filePaths", files->filePaths()).text();
    if (auto* panels = as<GetDynamicPanelEventArgs>(args)) {
        // The panels can only be reached by taking them; they go back in the same order.
        std::vector<olta::OwnerPtr<DynamicPanel>> taken = panels->takePanels();
        std::vector<std::wstring> names;
        // The name is read before the move, which hands the panel back to the record and leaves
        // this pointer without it.
        for (olta::OwnerPtr<DynamicPanel>& panel : taken) {
            names.push_back(panel->name());
            panels->add(std::move(panel));
        }
        return Summary().field(L"panels", names).text();
    }
    // The conditional yields an int, so this field reads answered=1 or answered=0 rather than true
    // or false.
    if (auto* seeker = as<UiViewSeekerEventArgs>(args))
        return Summary()
            .field(L"windowId", std::to_wstring(seeker->windowId()))
            .field(L"answered", seeker->holder() ? 1 : 0)
            .text();
    if (auto* closeDesktop = as<CloseDesktopEventArgs>(args))
        return Summary().field(L"wantToCloseDesktop", closeDesktop->wantToCloseDesktop()).text();
    return {};
}

// Any other record, with what it points at, while the sender still vouches for it.
std::wstring summarizeAtSend(INotificationCenterEventArgs& args)
{
    // The first matching kind decides the text, so a type derived from another one listed here has
    // to be tested before its base.
    if (auto* welcome = as<WelcomePanelEventArgs>(args))
        return Summary().field(L"payload", payloadText(welcome->payload())).text();
    // Enumerations are recorded by number, since Summary has no overload for them.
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
    if (auto* asset = as<AssetDisplayEventArgs>(args)) {
        Summary summary;
        summary.field(L"type", static_cast<int>(asset->type()));
        // The display may be null; the summary then holds the type alone.
        if (const IAssetDisplay* display = asset->assetDisplay()) {
            // Widened one char at a time, which carries ASCII ids over as they are.
            const std::string& id = display->onGetId();
            summary.field(L"id", std::wstring(id.begin(), id.end()))
                .field(L"caption", display->onGetCaption())
                .field(L"fullCaption", display->onGetFullCaption());
        }
        return summary.text();
    }
    if (auto* project = as<ProjectDisplayEventArgs>(args)) {
        Summary summary;
        summary.field(L"type", static_cast<int>(project->type()));
        if (const IProjectDisplay* display = project->projectDisplay())
            summary.field(L"caption", display->onGetCaption());
        return summary.text();
    }
    if (auto* manager = as<DisplayManagerEventArgs>(args)) {
        Summary summary;
        summary.field(L"type", static_cast<int>(manager->type()));
        if (const IDisplayManager* subject = manager->displayManager())
            summary.field(L"showingAll", subject->onIsShowingAll());
        return summary.text();
    }
    if (auto* notice = as<AnnouncementEventArgs>(args)) {
        Summary summary;
        // With no announcement the summary stays empty, though the record itself is still listed.
        if (const Announcement* announcement = notice->announcement())
            summary.field(L"degree", announcement->degree())
                .field(L"caption", announcement->info().caption())
                .field(L"tooltip", announcement->info().tooltip())
                .field(L"icon", announcement->info().iconPath());
        return summary.text();
    }
    if (auto* preferences = as<PreferencesChangedEventArgs>(args)) {
        std::vector<std::wstring> entries;
        // Made into strings to use the list overload: entries 3 and 7 read "changedEntries=3, 7".
        for (int entry : preferences->preferences().changedEntries())
            entries.push_back(std::to_wstring(entry));
        return Summary().field(L"changedEntries", entries).text();
    }
    // An unlisted kind is no error: its record keeps channel and kind, with an empty summary.
    return {};
}

} // namespace

SentRecordTaking::SentRecordTaking(int channel, INotificationCenterEventArgs& args) : m_args(args)
{
    State& sink = state();
    // Nothing kept: the record is not even made.
    if (sink.recordLimit == 0) {
        // Drops what was kept under an earlier, higher limit. Since m_answerable is still false,
        // finish() then does nothing.
        sink.sentRecords.clear();
        return;
    }
    m_answerable = isAnswerable(args);
    // May be null, which a string cannot be built from, so the record gets an empty kind instead.
    const char* kind = args.ObjectKind();
    // The number is kept rather than a pointer or index, because sends nested in the delivery can
    // add records and push old ones out.
    m_number = sink.sentRecords.keep(
        sink.recordLimit, SentRecord{channel, kind ? kind : "", m_answerable ? std::wstring() : summarizeAtSend(args)});
}

// Reads the referenced arguments again, so they must outlive the delivery and this call.
void SentRecordTaking::finish()
{
    if (!m_answerable)
        return;
    // Gone when the records were cleared during the delivery, or made room for newer ones.
    if (SentRecord* record = state().sentRecords.find(m_number))
        record->summary = summarizeAnswers(m_args);
}

} // namespace kest::sandbox::detail
