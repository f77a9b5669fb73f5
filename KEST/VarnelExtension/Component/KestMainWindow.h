#pragma once
#include "VarnelExtensionExport.h"

#include <olta/IApplicationWindow.h>
#include <olta/OwnerPtr.h>
#include <string>

namespace kest {

class WorkBench;
class KestDisplayManager;
class KestMainWindowImpl;

// The editor's application window. The host makes exactly one and hands it to the platform; a later one
// stays inert.
class VARNELEXTENSION_EXPORT KestMainWindow : public olta::IApplicationWindow {
public:
    // The first and third paths are relative to the host executable's directory; the second is kept only.
    KestMainWindow(const wchar_t* configurationsDirectory, const wchar_t* secondPath,
                   const wchar_t* productDirectory);
    ~KestMainWindow() override;
    KestMainWindow(const KestMainWindow&) = delete;
    KestMainWindow& operator=(const KestMainWindow&) = delete;

    void Show() override;
    void Hide() override;
    void ShowMaximized() override;
    void ShowMinimized() override;
    std::uint64_t GetApplicationWindowId() const override;
    void ActivateWindow() override;
    void ShowApplyOrCancelGui(const std::wstring& prompt, const std::wstring& applyCommandId,
                              const std::wstring& cancelCommandId) override;
    void HideApplyOrCancelGui() override;
    bool Initialize() override;
    olta::IPlatformUiRefreshedEvent* GetPlatformUiRefreshedEvent() const override;
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;
    std::wstring GetDocumentName(const olta::IUiDocument* uiDocument) override;
    std::wstring GetViewTypeDisplayName(const olta::IModelView* modelView) override;

    // The registered window; warns and answers null before one exists.
    static KestMainWindow* get();
    // Null, without a warning, while no window is registered or it is still being built.
    static WorkBench* workBench();
    static KestDisplayManager* displayManager();
    static bool kestEnabled();
    static bool inHourseMode();
    static const char* ClassType();

    // Edit mode: the toolbar shows the breadcrumb and the workspace, and the commit and cancel tools run the
    // two commands until leaveEditMode gives them back their own.
    static void enterEditMode(const std::wstring& breadcrumb, const std::wstring& workspace,
                              const std::wstring& commitCommandId, const std::wstring& cancelCommandId);
    static void leaveEditMode();

private:
    olta::OwnerPtr<KestMainWindowImpl> m_impl;
};

} // namespace kest
