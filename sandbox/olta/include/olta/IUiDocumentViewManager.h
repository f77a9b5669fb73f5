#pragma once
// UI documents (an open document in the editor) and UI views (a window on one of its model views).
#include <olta/Color.h>
#include <olta/ElementId.h>
#include <olta/Event.h>
#include <olta/WeakReferenceable.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace olta {

class IDocument;
class IGraphicsElementShape;
class IModelView;
class IUiDocument;

class ICanvasOption {
public:
    virtual ~ICanvasOption() = default;
    virtual bool GetFlag() const = 0;
    virtual void SetFlag(bool value, bool notify) = 0;
};

class ICanvas {
public:
    virtual ~ICanvas() = default;
    virtual void SetBackgroundColor(const Color& color) = 0;
    virtual Color GetBackgroundColor() const = 0;
    // Null when the canvas has no options.
    virtual ICanvasOption* GetCanvasOption() = 0;
    // The canvas rebuilds its graphics at the next refresh (true) or keeps them (false).
    virtual void MarkNeedRebuild(bool value) = 0;
    virtual void Refresh() = 0;
    // Fits everything the view shows into its window.
    virtual void ZoomAll() = 0;
};

// A widget of the caller's in which a UI view is embedded.
class IUiViewParent {
public:
    virtual ~IUiViewParent() = default;
    virtual std::uint64_t GetWindowId() const = 0;
    virtual bool IsTemporary() const = 0;
    virtual bool IsSubView() const = 0;
};

class IUiView {
public:
    virtual ~IUiView() = default;
    virtual int GetId() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual IUiDocument* GetUiDocument() const = 0;
    virtual IModelView* GetModelView() const = 0;
    // The native id of the view's window.
    virtual std::uint64_t GetWindowId() const = 0;
    virtual ICanvas* GetCanvas() const = 0;
    virtual void ApplyActionText(const std::wstring& text) = 0;
    // What the view draws now, owned by the view.
    virtual std::vector<const IGraphicsElementShape*> GetVisibleGreps() const = 0;
    // The size of the view's window, in pixels.
    virtual int GetWindowWidth() const = 0;
    virtual int GetWindowHeight() const = 0;
    virtual void SetWindowWidth(int width) = 0;
    virtual void SetWindowHeight(int height) = 0;
    virtual bool IsMaximized() const = 0;
    // The command that runs when the user modifies what the view shows; false when the id is empty.
    virtual bool SetModifyActionCommand(const std::wstring& commandId) = 0;
};

class IUiDocument {
public:
    virtual ~IUiDocument() = default;
    virtual int GetId() const = 0;
    virtual IDocument* GetDocument() const = 0;
    virtual std::vector<IUiView*> GetAllUiViews() const = 0;
    virtual void UpdateView(bool force) = 0;
};

// Asked before a modified document is closed.
class IUiDocumentCloseHandler {
public:
    virtual ~IUiDocumentCloseHandler() = default;
    virtual bool IsConcerned(const IUiDocument* uiDocument) const = 0;
    virtual bool AllowsClose(const IUiDocument* uiDocument) = 0;
    virtual bool ContinueAsking() const = 0;
};

// UI-document event types: 0 created, 1 activated, 2 (unused), 3 deactivated, 4 and 6 edit-mode notices,
// 5 closed (the document is still listed).
class IUiDocumentEventArgs {
public:
    IUiDocumentEventArgs(int type, IUiDocument* uiDocument) : m_type(type), m_uiDocument(uiDocument) {}
    virtual ~IUiDocumentEventArgs() = default;
    virtual int GetType() const { return m_type; }
    virtual IUiDocument* GetUiDocument() const { return m_uiDocument; }

private:
    int m_type;
    IUiDocument* m_uiDocument;
};

class IUiDocumentEventHandler : public IObject {
public:
    virtual void On(IUiDocumentEventArgs* args) = 0;
};

class IUiDocumentEvent : public EventSource<IUiDocumentEventHandler, IUiDocumentEventArgs> {};

// UI-view event types: 0 created (before its document lists it), 2 activated, 4 deactivated,
// 6 about to close, 7 closed (no longer listed by its document).
class IUiViewEventArgs {
public:
    IUiViewEventArgs(int type, IUiView* uiView) : m_type(type), m_uiView(uiView) {}
    virtual ~IUiViewEventArgs() = default;
    virtual int GetType() const { return m_type; }
    virtual IUiView* GetUiView() const { return m_uiView; }

private:
    int m_type;
    IUiView* m_uiView;
};

class IUiViewEventHandler : public IObject {
public:
    virtual void On(IUiViewEventArgs* args) = 0;
};

class IUiViewEvent : public EventSource<IUiViewEventHandler, IUiViewEventArgs> {};

// Every request raises its events before it returns.
class IUiDocumentViewManager {
public:
    static IUiDocumentViewManager* Get();
    virtual ~IUiDocumentViewManager() = default;

    virtual IUiDocument* GetCurrentUiDocument() const = 0;
    virtual IUiView* GetCurrentUiView() const = 0;
    virtual std::vector<IUiDocument*> GetAllUiDocuments() const = 0;
    // How many UI documents GetAllUiDocuments lists, without listing them.
    virtual std::size_t GetUiDocumentCount() const = 0;
    virtual IUiDocument* GetUiDocumentById(int uiDocumentId) const = 0;
    virtual IUiView* GetUiViewById(int uiViewId) const = 0;

    virtual IUiView* CreateUiView(int uiDocumentId, const ElementId& modelViewId, const std::wstring& tag,
                                  IUiViewParent* parent) = 0;
    virtual bool ActivateUiView(IUiView* uiView, bool force) = 0;
    // A view id of -1 activates the document's last active view.
    virtual bool ActivateUiDocument(int uiDocumentId, int uiViewId) = 0;
    virtual bool CloseUiView(IUiView* uiView) = 0;
    // Closes the document's views, then the document; refused for a document that is closing already.
    virtual bool CloseUiDocument(int uiDocumentId) = 0;
    // True while the platform carries out the close of that UI document, until its closed event was raised.
    virtual bool IsUiDocumentClosing(int uiDocumentId) const = 0;

    virtual std::vector<IUiDocumentCloseHandler*> GetUiDocumentCloseHandlers() const = 0;
    virtual IUiDocumentEvent* GetUiDocumentEvent() = 0;
    virtual IUiViewEvent* GetUiViewEvent() = 0;
};

} // namespace olta
