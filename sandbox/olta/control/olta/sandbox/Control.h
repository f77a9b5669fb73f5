#pragma once
// Test and host control of the platform sandbox: what happened (records), what exists (builders) and
// what fails (fault switches). The library never includes this header.
#include <olta/Any.h>
#include <olta/Color.h>
#include <olta/ICommand.h>
#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/Journal.h>
#include <olta/sandbox/Elements.h>
#include <olta/sandbox/ModelViewShape.h>
#include <olta/sandbox/FillPatterns.h>
#include <olta/sandbox/JournalPopup.h>
#include <olta/sandbox/Progress.h>
#include <olta/sandbox/RecordLimit.h>
#include <olta/sandbox/Transactions.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QEvent;
class QWidget;

namespace olta {
class IApplicationWindow;
}

namespace olta::sandbox {

// ---- records --------------------------------------------------------------------------------------------
// Each list below keeps at most this many of its newest records (defaultRecordLimit unless set, and again after
// reset); 0 keeps none. The host, which reads no records, keeps none, so that a long run does not grow.
void setRecordLimit(std::size_t limit);

struct WarningRecord {
    std::string file;
    int line = 0;
    std::string function;
    std::wstring message;
    std::wstring author;
    std::wstring date;
};
const std::vector<WarningRecord>& warnings();
// Whether a warning with exactly this message was written (by this function, when one is given).
bool hasWarning(const std::wstring& message, const std::string& function = {});
std::size_t warningCount(const std::wstring& message);
// Prints every warning to stderr as it is written (the host sets it).
void setEchoWarnings(bool echo);

struct AssertRecord {
    std::string expression;
    std::string file;
    int line = 0;
    std::string function;
    bool throughHelper = false;  // AssertHelper (assertions enabled) rather than DumpAssertToLog
};
const std::vector<AssertRecord>& assertions();
void setAssertEnabled(bool enabled);  // false after reset

struct TranslationRecord {
    std::wstring domain;
    std::wstring text;
};
const std::vector<TranslationRecord>& translations();
// Translations that Translate gives for a domain from now on (replaces the domain's table).
void loadTranslationTable(const std::wstring& domain, const std::map<std::wstring, std::wstring>& table);

struct CommandCall {
    enum class Kind { Find, Send, SendWithParameters };
    Kind kind = Kind::Find;
    std::wstring commandId;
    CommandParameters parameters;
    bool found = false;  // the command was registered
};
const std::vector<CommandCall>& commandCalls();
// Commands that really ran (ExecuteCommand called), in order, with their parameters.
const std::vector<CommandCall>& commandsExecuted();

// A command whose execution runs a function of the test or the host.
class FunctionCommand : public CommandBase {
public:
    using Body = std::function<OwnerPtr<IAction>(const CommandParameters&)>;
    FunctionCommand(const std::wstring& id, Body body);
    OwnerPtr<IAction> ExecuteCommand(const CommandParameters& parameters) override;
    bool IsEnabled() const override { return enabled; }
    bool IsVisible() const override { return visible; }
    bool HasCommandData() const override { return hasCommandData; }

    bool enabled = true;
    bool visible = true;
    bool hasCommandData = false;

private:
    Body m_body;
};
// Registers a FunctionCommand with the command manager and answers it (null when the id is taken).
FunctionCommand* registerCommand(const std::wstring& id, FunctionCommand::Body body = {});

// An action that the tests make current.
class TestAction : public IAction {
public:
    TestAction(std::wstring commandId, std::wstring textForView)
        : m_commandId(std::move(commandId)), m_text(std::move(textForView)) {}
    std::wstring GetCommandId() const override { return m_commandId; }
    std::wstring GetTextForView() const override { return m_text; }

private:
    std::wstring m_commandId;
    std::wstring m_text;
};
// The current action (IActionManager::CurrentAction); null clears it. Also set by a command that returns one.
void setCurrentAction(OwnerPtr<IAction> action);

struct JournalRecord {
    std::wstring commandName;
    CommandParameters parameters;
    bool started = false;  // StartRecordCommand rather than RecordCommand
};
const std::vector<JournalRecord>& journalRecords();
const std::vector<IJournalRecordEventReceiver*>& journalReceivers();
void setInReplay(bool inReplay);

// The journal's recording of user-interface events: while on, every mouse, key and focus event reaching a
// widget is offered to the registered receivers and recorded unless one of them leaves it out.
struct UiEventRecord {
    std::string objectName;
    std::string className;
    int eventType = 0;
};
void setUiRecording(bool on);
const std::vector<UiEventRecord>& uiEventRecords();

// Wraps a Qt object or event, or any other value, as the journal hands it to its receiver.
class UIObject : public IUIObject {
public:
    explicit UIObject(Any value) : m_value(std::move(value)) {}
    Any GetObject() const override { return m_value; }

private:
    Any m_value;
};
class UIEvent : public IUIEvent {
public:
    explicit UIEvent(Any value) : m_value(std::move(value)) {}
    Any GetEvent() const override { return m_value; }

private:
    Any m_value;
};

// Calls on platform services that the library makes and that have no other visible effect.
struct PlatformCalls {
    int documentManagerApplicationEvent2 = 0;
    std::vector<int> uiManagerApplicationEvent3;     // the arguments
    std::vector<IUiDocument*> editModeUiDocumentEvent4;
    std::vector<IUiDocument*> editModeUiDocumentEvent6;
    int commandLineArgumentReads = 0;
    std::vector<bool> updateViewArguments;           // IUiDocument::UpdateView
    std::vector<int> activateUiViewRequests;         // view ids
    std::vector<std::pair<int, int>> activateUiDocumentRequests;
    std::vector<int> closeUiViewRequests;
    std::vector<int> closeUiDocumentRequests;
    // The four kinds of requests above and the journal's records, in the order they came:
    // "ActivateUiView 3 false" (view id, the second argument), "ActivateUiDocument 1 -1", "CloseUiView 3",
    // "CloseUiDocument 1", "journal dov.view.activated" (the command name).
    std::vector<std::wstring> inOrder;
};
const PlatformCalls& platformCalls();

// ---- builders -------------------------------------------------------------------------------------------
class Document;
class ModelView;
class UiDocument;
class UiView;

class BasicInformation : public IElementBasicInformation {
public:
    explicit BasicInformation(std::wstring name) : m_name(std::move(name)) {}
    std::wstring GetName() const override { return m_name; }
    void setName(std::wstring name) { m_name = std::move(name); }

private:
    std::wstring m_name;
};

// A model view and the element that stands for it in its document (category BICU_MODEL_VIEW).
class ModelView : public IModelView, public IElement {
public:
    ModelView(Document* document, ElementId id, std::wstring name, BuiltInViewType type, std::wstring typeName);
    void* QueryObject(const char* kind) const override;
    IElementParameters* GetElementParameters() override { return nullptr; }
    const IElementParameters* GetElementParameters() const override { return nullptr; }
    ElementId GetElementId() const override { return m_id; }
    std::wstring GetName() const override { return m_name; }
    std::wstring GetViewTypeName() const override { return m_typeName; }
    BuiltInViewType GetViewType() const override { return m_type; }
    const IElementBasicInformation* GetBasicInformation() const override { return m_basic.get(); }
    IDocument* GetDocument() const override;
    IModelViewEvent* GetModelViewEvent() override { return m_eventAbsent ? nullptr : &m_event; }
    Vector3d GetOrigin() const override { return m_shape.origin; }
    void SetViewTypeName(const std::wstring& typeName) override { m_typeName = typeName; }
    void ApplyPresetNumber1(double value, bool relative) override;
    void ApplyPresetNumber2(double value, bool relative) override;
    void ApplyPresetNumber3(double value) override;
    void ApplyPresetNumber4(double value) override;

    // Raises model-view event 2 (renamed).
    void rename(std::wstring name);
    void setBasicInformation(std::unique_ptr<BasicInformation> info) { m_basic = std::move(info); }
    void setEventAbsent(bool absent) { m_eventAbsent = absent; }
    IModelViewEvent& event() { return m_event; }
    const ModelViewShape& shape() const { return m_shape; }
    void setShape(const ModelViewShape& shape) { m_shape = shape; }

private:
    friend class Document;  // its snapshots keep and restore what a view is
    ModelViewShape m_shape;
    Document* m_document;
    ElementId m_id;
    std::wstring m_name;
    BuiltInViewType m_type;
    std::wstring m_typeName;
    std::unique_ptr<BasicInformation> m_basic;
    IModelViewEvent m_event;
    bool m_eventAbsent = false;
};

class Document : public IDocument {
public:
    explicit Document(std::wstring name);
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    std::wstring GetName() const override { return m_name; }
    bool IsModified() const override { return m_modified; }
    std::vector<IModelView*> GetModelViews() const override;
    IModelView* GetModelViewById(const ElementId& id) const override;
    IElement* GetElement(const ElementId& id) const override;
    std::vector<IElement*> GetElementsByCategory(const UniIdentity& category) const override;

    // Basic information named like the view is made with it; listed under BICU_MODEL_VIEW.
    ModelView* addModelView(const std::wstring& name, BuiltInViewType type, const std::wstring& typeName);
    // An element of the document, with an id of its own, in no category; it lives as long as the document.
    Element* addElement();
    std::vector<Element*> elements() const;
    // Any element a builder made (fill patterns, graphics styles, ...): the document owns it from now on and
    // lists it under the category (the null identity lists it under none). Its id should come from
    // newElementId().
    IElement* adoptElement(std::unique_ptr<IElement> element, const UniIdentity& category);
    // A null entry at the end of the category's list, as the platform's lists may hold.
    void listNullEntry(const UniIdentity& category);
    // The next id of the one sequence that every element of every document takes its id from.
    static ElementId newElementId();
    // Raises document event 3 (renamed).
    void rename(std::wstring name);
    void setModified(bool modified) { m_modified = modified; }

    // What a transaction or a transaction group brings the document back to (Transactions.cpp): its name, its
    // modified flag, its elements and everything its model views are. Restoring one closes the UI views of the
    // model views that it removes before they go.
    struct Snapshot;
    std::shared_ptr<const Snapshot> snapshot() const;
    void restore(const Snapshot& snapshot);

private:
    friend std::wstring dumpDocument(const IDocument* document);
    std::wstring m_name;
    bool m_modified = false;
    void list(IElement* element, const UniIdentity& category);
    void unlist(const IElement* element);

    std::vector<std::unique_ptr<ModelView>> m_modelViews;
    std::vector<std::unique_ptr<Element>> m_elements;
    std::vector<std::unique_ptr<IElement>> m_adopted;
    std::map<ElementId, IElement*> m_byId;
    std::map<UniIdentity, std::vector<IElement*>> m_byCategory;
};

// Documents live until reset (or until the test destroys them with destroyDocument).
Document* createDocument(const std::wstring& name);
void destroyDocument(Document* document);
// Everything the document holds, one line a fact, in a fixed order: two documents that hold the same give the
// same text, and a document gives the same text after an aborted transaction group as before it.
std::wstring dumpDocument(const IDocument* document);

class CanvasOption : public ICanvasOption {
public:
    bool GetFlag() const override { return m_flag; }
    void SetFlag(bool value, bool notify) override;
    int setterCalls = 0;
    bool lastNotify = false;

private:
    bool m_flag = false;
};

class Canvas : public ICanvas {
public:
    void SetBackgroundColor(const Color& color) override { m_background = color; ++backgroundSets; }
    Color GetBackgroundColor() const override { return m_background; }
    ICanvasOption* GetCanvasOption() override { return m_optionAbsent ? nullptr : &m_option; }
    void MarkNeedRebuild(bool value) override { needsRebuild = value; ++rebuildMarks; }
    void Refresh() override;
    void ZoomAll() override { ++zoomAlls; }
    void setOptionAbsent(bool absent) { m_optionAbsent = absent; }
    CanvasOption& option() { return m_option; }
    int backgroundSets = 0;
    bool needsRebuild = false;
    int rebuildMarks = 0;
    int refreshes = 0;
    int zoomAlls = 0;
    // Set by the view that owns the canvas: a refresh redraws it.
    std::function<void()> redraw;

private:
    Color m_background;
    CanvasOption m_option;
    bool m_optionAbsent = false;
};

// The UI-document manager's objects. A UI view is a real widget, so that its native window id finds it.
class UiView;
class UiDocument : public IUiDocument {
public:
    UiDocument(int id, IDocument* document);
    ~UiDocument() override;
    int GetId() const override { return m_id; }
    IDocument* GetDocument() const override { return m_document; }
    std::vector<IUiView*> GetAllUiViews() const override;
    void UpdateView(bool force) override;

    std::vector<UiView*> views() const;

private:
    friend class UiDocumentViewManagerImpl;
    int m_id;
    IDocument* m_document;
    std::vector<UiView*> m_views;          // listed views, in creation order
    UiView* m_lastActiveView = nullptr;
};

// Opens a UI document of the document with a first view of the model view, as the platform does:
// UI-document 0, UI-view 0 (before the document lists it), then activation (UI-document 1, UI-view 2),
// after deactivating what was active. Null when the manager refuses.
UiDocument* openUiDocument(IDocument* document, IModelView* firstView, const std::wstring& tag = {});
// Opens another view of an open UI document (UI-view 0, then its activation).
IUiView* openUiView(IUiDocument* uiDocument, IModelView* modelView, const std::wstring& tag = {});
// The view's widget, as the manager made it.
QWidget* widgetOf(IUiView* view);
// A pane inside a view's window that is itself a UI view, with a canvas of its own unless withCanvas is
// false, as a view split in panes has them. It lies in the container (a widget inside the view's window, or
// the window itself when null), is neither listed by its document nor announced, and goes with the
// window. Null when the view is not a live one or the container is not inside its window.
IUiView* addChildCanvasView(IUiView* view, QWidget* container = nullptr, bool withCanvas = true);
Canvas* canvasOf(IUiView* view);
// The last text handed to the view's ApplyActionText (empty before any).
std::wstring actionTextOf(IUiView* view);
// The last command given to the view's SetModifyActionCommand (empty before any).
std::wstring modifyActionCommandOf(IUiView* view);
// What the view draws from now on (GetVisibleGreps); the shapes stay the caller's.
void setVisibleGreps(IUiView* view, const std::vector<const IGraphicsElementShape*>& greps);
// Closes every UI document, raising the events, and destroys every document.
void closeEverything();

void addCloseHandler(IUiDocumentCloseHandler* handler);  // not owned; null entries are kept
void removeCloseHandler(IUiDocumentCloseHandler* handler);

void setCommandLineArguments(const std::vector<std::wstring>& arguments);
void setBehaviorConfigValue(const std::wstring& recordName, const std::wstring& value);

// Raises an event on the platform's own sources (no-op when the source is absent).
void raiseApplicationEvent(int type);
void raiseDocumentEvent(int type, IDocument* document);
void raiseUiDocumentEvent(int type, IUiDocument* uiDocument);
void raiseUiViewEvent(int type, IUiView* uiView);
void raiseSelectionChange(int type = 0);

// ---- fault switches -------------------------------------------------------------------------------------
enum class Service {
    Application,
    DocumentManager,
    UiDocumentViewManager,
    UiManager,
    UiEditModeManager,
    Selection,
    CommandManager,
    ProgressReporterManager,
    JournalManager,
};
void setServiceAbsent(Service service, bool absent);

enum class EventSourceKind { Application, Document, UiDocument, UiView, SelectionChange };
void setEventSourceAbsent(EventSourceKind source, bool absent);
// Every join and leave of the platform's own event sources, of the journal's receivers and of the progress
// observers, in order: "+Application", "-Document", "+UiDocument", "+UiView", "+SelectionChange",
// "+JournalReceiver", "-ProgressObserver" ... (sources of model views are not listed). Cleared by reset.
struct SubscriptionChange {
    std::string what;
    const void* subscriber = nullptr;
};
const std::vector<SubscriptionChange>& subscriptionChanges();

// The handlers that a source holds now (empty when it is absent).
std::size_t handlerCount(EventSourceKind source);
bool hasHandler(EventSourceKind source, const void* handler);

enum class Request { CreateUiView, ActivateUiView, ActivateUiDocument, CloseUiView, CloseUiDocument, OpenUiDocument };
// A refused request answers failure (or null) and raises nothing.
void setRefused(Request request, bool refused);
void setJournalDataCreationFails(bool fails);
// Views created from now on get no canvas.
void setCanvasAbsent(bool absent);
// Canvases of views created from now on have no options.
void setCanvasOptionAbsent(bool absent);

// Clears every record and switch, closes what is open and forgets the current action and the window.
void reset();

} // namespace olta::sandbox
