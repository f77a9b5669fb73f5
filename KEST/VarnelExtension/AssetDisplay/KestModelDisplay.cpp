/*
 * Backs a view tab with one UI view of the platform, keeping the ids of the view and its document
 * and asking the manager for the view when a request or an update needs it. Activating and closing
 * are only requested here: the hooks answer false and the platform's events finish the step, while
 * deactivation finishes at once. Closing a document's only view turns into closing the document,
 * and activating a view of an inactive document goes through the project display. Once
 * listenToModelViewEvent has joined the event source, model view events of type 2 refresh the
 * captions.
 */
#include "KestModelDisplay.h"

#include "KestDebug.h"
#include "KestMainWindow.h"
#include "KestProjectDisplay.h"
#include "toWString.h"

#include <kest/BaseUtil.h>
#include <olta/Color.h>
#include <olta/DebugMode.h>
#include <olta/ICommand.h>
#include <olta/Journal.h>
#include <olta/UniqueString.h>

#include <QList>
#include <QString>

namespace olta {
// While enabled, updateBackground colours the view's own canvas only; otherwise it goes on to the
// canvases of the child panes.
DebugMode DEBUG_MODE_Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround(
    L"Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround",
    L"深浅主题切换时，不采用“野路子”去主动设置视口背景", static_cast<DebugModeGroup::EnDebugModeGroupType>(25),
    kest::detail::warningAuthor, kest::detail::warningDate,
    L"深浅主题切换时，视口背景没有跟随视图一起刷新，所以不得不采用“野路子”去作主动刷新。");
} // namespace olta

namespace kest {

using detail::DisplayWatch;

// Empty when the view, its document or its widget is missing. The background is set here, but the
// captions are not: the full one needs the project's caption, and a new display has no holder yet.
olta::OwnerPtr<KestModelDisplay> KestModelDisplay::make(olta::IUiView* uiView)
{
    if (!uiView) {
        KEST_WARN(L"Invalid UiView!");
        return {};
    }
    const olta::IUiDocument* uiDocument = uiView->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"Invalid UiDocument!");
        return {};
    }
    // Qt finds only widgets of this process by window id, so an id it does not know gives null.
    QWidget* widget = QWidget::find(static_cast<WId>(uiView->GetWindowId()));
    if (!widget) {
        KEST_WARN(L"Invalid UiViewId!");
        return {};
    }
    olta::OwnerPtr<KestModelDisplay> display = olta::MakeOwner<KestModelDisplay>(uiView, uiDocument, widget);
    display->updateBackground(uiView);
    return display;
}

// m_id is built from the two stored ids. Members are initialised in the order of their
// declaration, so both have to be declared ahead of m_id.
KestModelDisplay::KestModelDisplay(const olta::IUiView* uiView, const olta::IUiDocument* uiDocument, QWidget* widget)
    : m_uiDocumentId(uiDocument->GetId()),
      m_uiViewId(uiView->GetId()),
      m_id(idOf(m_uiDocumentId, m_uiViewId)),
      m_widget(widget)
{
}

KestModelDisplay::~KestModelDisplay()
{
    // Without the platform's last notice for the view (a display destroyed with its project display, checked
    // out, or a view closed without it) the model view's event source must not keep this handler; it is
    // reached without the platform's manager, which may be missing by now.
    if (olta::IModelViewEvent* source = m_listenedSource.Get())
        source->Delete(this);
}

const char* KestModelDisplay::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("KestModelDisplay")->GetContent();
    return s_type;
}

const char* KestModelDisplay::ObjectKind() const
{
    return ClassType();
}

void* KestModelDisplay::QueryObject(const char* kind) const
{
    if (!kind)
        return nullptr;
    // The caller gets a void pointer and casts it straight to the kind it asked for. With several
    // base classes the addresses can differ, so each kind is answered with a pointer of exactly
    // that type.
    auto* self = const_cast<KestModelDisplay*>(this);
    if (kind == ClassType())
        return self;
    if (kind == KestAssetDisplay::ClassType())
        return static_cast<KestAssetDisplay*>(self);
    return IAssetDisplay::QueryObject(kind);
}

// Null for a null display and for one of another type, so callers need only one check.
KestModelDisplay* KestModelDisplay::from(const IAssetDisplay* display)
{
    return display ? static_cast<KestModelDisplay*>(display->QueryObject(ClassType())) : nullptr;
}

// The separator keeps pairs apart: document 1 with view 23 gives "1-23" and document 12 with view
// 3 gives "12-3", where bare digits would give "123" for both.
std::string KestModelDisplay::idOf(int uiDocumentId, int uiViewId)
{
    return std::to_string(uiDocumentId) + "-" + std::to_string(uiViewId);
}

// Null once the platform no longer knows the id. onUpdateCaption and onUpdateBackground pass that
// null on, and the methods they call check for it.
olta::IUiView* KestModelDisplay::uiView() const
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::IUiView* view = manager ? manager->GetUiViewById(m_uiViewId) : nullptr;
    if (!view)
        KEST_WARN(L"The programme should not reach here! Fix it, soon!");
    return view;
}

void KestModelDisplay::listenToModelViewEvent(const olta::IUiView* uiView, bool listen)
{
    if (!uiView) {
        KEST_WARN(L"Invalid UiView!");
        return;
    }
    olta::IModelView* modelView = uiView->GetModelView();
    olta::IModelViewEvent* source = modelView ? modelView->GetModelViewEvent() : nullptr;
    if (!source)
        return;
    auto* handler = static_cast<olta::IModelViewEventHandler*>(this);
    if (listen) {
        source->Add(handler);
        // Remembered for the destructor, which removes the handler from this source without
        // looking up the view.
        m_listenedSource = source;
    } else {
        source->Delete(handler);
        // Forgotten only if it is the source just left; another remembered source still has to be
        // left by the destructor.
        if (m_listenedSource.Get() == source)
            m_listenedSource.Reset();
    }
}

void KestModelDisplay::activateUiView()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"Invalid IUiDocumentViewManager!");
        return;
    }
    olta::IUiView* view = manager->GetUiViewById(m_uiViewId);
    if (!view) {
        KEST_WARN(L"Invalid IUiView!");
        return;
    }
    manager->ActivateUiView(view, false);
}

// False means that the request was not made or the platform turned it down; onDoClose then takes
// the closing flag back. All lookups come before the journal entry, so a close that fails one of
// them leaves no record.
bool KestModelDisplay::closeUiView()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"Invalid IUiDocumentViewManager!");
        return false;
    }
    olta::IUiView* view = manager->GetUiViewById(m_uiViewId);
    if (!view) {
        KEST_WARN(L"Invalid IUiView!");
        return false;
    }
    const olta::IModelView* modelView = view->GetModelView();
    if (!modelView) {
        KEST_WARN(L"Invalid IModelView!");
        return false;
    }
    const olta::IUiDocument* uiDocument = view->GetUiDocument();
    if (!uiDocument) {
        KEST_WARN(L"Invalid IUiDocument!");
        return false;
    }
    const olta::IDocument* document = uiDocument->GetDocument();
    if (!document) {
        KEST_WARN(L"Invalid IDocument!");
        return false;
    }
    olta::OwnerPtr<olta::IJournalCommandData> record = olta::IJournalCommandData::Create();
    if (!record) {
        KEST_WARN(L"Invalid IJournalCommandData!");
        return false;
    }
    // Missing information does not stop the close; the name is recorded as empty.
    const olta::IElementBasicInformation* information = modelView->GetBasicInformation();
    olta::CommandParameters parameters;
    parameters[L"ModelViewName"] = olta::CommandParameterValue(information ? information->GetName() : std::wstring());
    parameters[L"ModelViewType"] = olta::CommandParameterValue(toWString(static_cast<int>(modelView->GetViewType())));
    parameters[L"DocName"] = olta::CommandParameterValue(document->GetName());
    parameters[L"UiViewTag"] = olta::CommandParameterValue(view->GetTag());
    record->SetParameters(parameters);
    record->SetCommandName(L"dov.view.close");
    // Recorded before the request, because the view and its names may be gone when CloseUiView
    // returns.
    olta::JournalUtils::RecordCommand(std::move(record));
    return manager->CloseUiView(view);
}

void KestModelDisplay::updateBackground(const olta::IUiView* uiView)
{
    if (!uiView) {
        KEST_WARN(L"Failed to update the background!");
        return;
    }
    // Theme 1 takes the dark colour, every other value the light one.
    const olta::Color& colour =
        BaseUtil::currentTheme() == 1 ? olta::Color::DarkBackGround : olta::Color::LightBackGround;
    if (olta::ICanvas* canvas = uiView->GetCanvas())
        canvas->SetBackgroundColor(colour);
    if (olta::DEBUG_MODE_Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround.IsEnabled())
        return;
    // The panes of a split view are views of their own whose canvases do not follow the theme by themselves.
    const auto* widget = dynamic_cast<const QWidget*>(uiView);
    if (!widget)
        return;
    const QList<QWidget*> children = widget->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
    for (QWidget* child : children) {
        // A cast across to an unrelated base: children that are not views give null and are
        // skipped. The search is recursive, so panes nested in other widgets are reached too.
        const auto* pane = dynamic_cast<const olta::IUiView*>(child);
        if (olta::ICanvas* canvas = pane ? pane->GetCanvas() : nullptr)
            canvas->SetBackgroundColor(colour);
    }
}

void KestModelDisplay::updateCaption(const olta::IUiView* uiView, bool notify)
{
    // Without a view or model view the captions stay as they were and nothing is announced.
    const olta::IModelView* modelView = uiView ? uiView->GetModelView() : nullptr;
    if (!modelView)
        return;
    m_caption = uiView->GetName();
    if (m_caption.empty())
        m_caption = modelView->GetName();
    m_fullCaption = m_caption;
    // With the project caption "House", the type "Floor Plan" and the view "Level 1", the full
    // caption becomes "House - Floor Plan: Level 1". Without a holder it equals the short one.
    if (const KestProjectDisplay* project = holder()) {
        std::wstring typeName;
        if (KestMainWindow* window = KestMainWindow::get())
            typeName = window->GetViewTypeDisplayName(modelView);
        m_fullCaption = project->caption() + L" - " + typeName + L": " + m_caption;
    }
    // Qualified because the parameter notify hides the method of the same name.
    if (notify)
        KestAssetDisplay::notify(AssetDisplayEventArgs::CaptionChanged);
}

bool KestModelDisplay::onEqual(const IAssetDisplay* other) const
{
    const KestModelDisplay* display = from(other);
    // Both ids have to match, so two display objects for the same view count as equal.
    return display && display->m_uiDocumentId == m_uiDocumentId && display->m_uiViewId == m_uiViewId;
}

void KestModelDisplay::On(olta::IModelViewEventArgs* args)
{
    if (args && args->GetType() == 2)
        onUpdateCaption(true);
}

void KestModelDisplay::onUpdateCaption(bool notify)
{
    updateCaption(uiView(), notify);
}

void KestModelDisplay::onUpdateBackground()
{
    updateBackground(uiView());
}

// More than a question, although const: with two views in the document it answers true and only
// this view closes; with one it may close the whole document and answers false, so that onClose
// does not go on with the view.
bool KestModelDisplay::onDoesContinueToClose() const
{
    KestProjectDisplay* project = holder();
    if (!project)
        return true;
    // The document is already on its way out, so no separate close of this view is requested.
    if (project->isClosing())
        return false;
    if (!project->hasOnlyOneUiView())
        return true;
    // The document's only view: the whole document closes instead. A close handler may close it while it is
    // asked, and this display (held by the document's display) with it; either close leaves nothing to touch.
    DisplayWatch watch(life());
    if (project->allowToCloseUiDocument() && !watch.gone())
        project->onClose();
    return false;
}

bool KestModelDisplay::onDoClose()
{
    DisplayWatch watch(life());
    // Without this, m_closing would stay set after a refused request and every later onClose would
    // return at its first check. The watch is asked after the call, since its events may have
    // destroyed the display even when it answers false.
    if (!closeUiView() && !watch.gone())
        cancelClosing();
    return false;
}

// False even when the request succeeds: the platform's event is what calls endActivating. If that
// happened before the return, DisplayProtocol finds m_active set and counts the step as finished.
bool KestModelDisplay::onDoActivate()
{
    KestProjectDisplay* project = holder();
    if (!project)
        return false;
    if (!project->isActive()) {
        // The document activates with this display's view, which it takes from its top.
        project->setAtTheTop(this);
        project->onActivate();
    } else {
        activateUiView();
    }
    return false;
}

// True lets DisplayProtocol call endDeactivating at once, so only this display's state and its
// notice change, not the platform's view.
bool KestModelDisplay::onDoDeactivate()
{
    // The platform cannot deactivate a view by request.
    return true;
}

// Makes KestAssetDisplay::onActivate skip this display as a neighbour, so activating another tab
// does not first call onDeactivate here.
bool KestModelDisplay::onCanDeactivateProgrammatically() const
{
    // The platform's own view-deactivated event does it.
    return false;
}

} // namespace kest
