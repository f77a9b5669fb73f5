/*
 * Implements the application window interface with fixed answers, so a test can supply a window
 * without creating a widget. The two names are stored at construction and returned whatever
 * document or view is passed, null included; both default to empty.
 */
#pragma once
#include <olta/IApplicationWindow.h>
#include <string>

namespace kest::test {

// An application window that is not the library's: it does nothing, and names every document as it is told.
class StubApplicationWindow : public olta::IApplicationWindow {
public:
    explicit StubApplicationWindow(std::wstring documentName = {}, std::wstring viewTypeName = {})
        : m_documentName(std::move(documentName)), m_viewTypeName(std::move(viewTypeName))
    {
    }
    void Show() override {}
    void Hide() override {}
    void ShowMaximized() override {}
    void ShowMinimized() override {}
    // Instances share the id 0, so it cannot tell two stubs apart.
    std::uint64_t GetApplicationWindowId() const override { return 0; }
    void ActivateWindow() override {}
    void ShowApplyOrCancelGui(const std::wstring&, const std::wstring&, const std::wstring&) override {}
    void HideApplyOrCancelGui() override {}
    bool Initialize() override { return true; }
    // Null here and from QueryObject: a caller must check the result before using it.
    olta::IPlatformUiRefreshedEvent* GetPlatformUiRefreshedEvent() const override { return nullptr; }
    const char* ObjectKind() const override { return "test.StubApplicationWindow"; }
    void* QueryObject(const char*) const override { return nullptr; }
    std::wstring GetDocumentName(const olta::IUiDocument*) override { return m_documentName; }
    std::wstring GetViewTypeDisplayName(const olta::IModelView*) override { return m_viewTypeName; }

private:
    std::wstring m_documentName;
    std::wstring m_viewTypeName;
};

} // namespace kest::test
