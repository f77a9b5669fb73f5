/*
 * The interface through which the main window is shown, hidden, activated and asked for display
 * names of documents and views. Its operations are pure virtual, so the implementing window
 * supplies all the behaviour.
 */
#pragma once
#include <cstdint>
#include <string>

namespace olta {

// Declarations are enough here because these types appear only as pointers, which spares includers
// the document and event headers.
class IUiDocument;
class IModelView;
class IPlatformUiRefreshedEvent;

// The application window that the host hands to the platform.
class IApplicationWindow {
public:
    virtual ~IApplicationWindow() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowMaximized() = 0;
    virtual void ShowMinimized() = 0;
    virtual std::uint64_t GetApplicationWindowId() const = 0;
    virtual void ActivateWindow() = 0;
    // Both choices are passed as command ids, not as callbacks.
    virtual void ShowApplyOrCancelGui(const std::wstring& prompt, const std::wstring& applyCommandId,
                                      const std::wstring& cancelCommandId) = 0;
    virtual void HideApplyOrCancelGui() = 0;
    virtual bool Initialize() = 0;
    virtual IPlatformUiRefreshedEvent* GetPlatformUiRefreshedEvent() const = 0;
    virtual const char* ObjectKind() const = 0;
    virtual void* QueryObject(const char* kind) const = 0;
    virtual std::wstring GetDocumentName(const IUiDocument* uiDocument) = 0;
    virtual std::wstring GetViewTypeDisplayName(const IModelView* modelView) = 0;
};

} // namespace olta
