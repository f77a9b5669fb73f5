#pragma once
// A widget that shows a temporary model view of a document: starting the preview opens a transaction group,
// makes the model view inside a user transaction and opens a UI view of it hosted by this widget; ending it
// closes the view and aborts the group, so that the document keeps nothing of the preview. One preview at a
// time. Exported for the tests; only QtKestPreviewSpacePallet makes it.
#include "VarnelExtensionExport.h"

#include "KestPreviewSpaceInput.h"

#include <olta/IUiDocumentViewManager.h>

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace olta {
class ICanvas;
class IDocument;
class IGraphicsElementShape;
class IModelView;
} // namespace olta

namespace kest {

class VARNELEXTENSION_EXPORT KestPreviewSpace : public olta::IUiViewParent, public QWidget {
public:
    explicit KestPreviewSpace(olta::IUiDocument* uiDocument);
    ~KestPreviewSpace() override;
    KestPreviewSpace(const KestPreviewSpace&) = delete;
    KestPreviewSpace& operator=(const KestPreviewSpace&) = delete;

    std::uint64_t GetWindowId() const override;
    bool IsTemporary() const override { return true; }
    bool IsSubView() const override { return true; }

    bool StartPreview(const KestPreviewSpaceInput& input);
    bool EndPreview();
    // A transaction group of a preview is open.
    bool isPreviewing() const { return m_transactionGroupId != -1; }
    olta::IDocument* GetDocument() const;

    olta::IModelView* GetModelView() const;
    std::vector<const olta::IGraphicsElementShape*> GetVisibleGreps() const;
    int GetWindowWidth() const;
    int GetWindowHeight() const;
    bool IsMaximized() const;
    void SetWindowWidth(int width);
    void SetWindowHeight(int height);
    bool SetPreviewSpcaeModifyActionCommand(const std::wstring& command);
    void MarkNeedRebuild(bool value);
    bool Refresh();
    bool ZoomAll();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The preview view's canvas, or null with the caller's warning.
    olta::ICanvas* canvas(const wchar_t* noViewWarning, const char* caller) const;

    std::int32_t m_transactionGroupId = -1;
    olta::IUiDocument* m_uiDocument;
    olta::IUiView* m_uiView = nullptr;
    olta::IUiView* m_currentUiView = nullptr;
    bool m_activatePreviewView = true;
    // The platform may close either view meanwhile: they are found again by id before they are used at the end.
    int m_uiViewId = -1;
    int m_currentUiViewId = -1;
};

} // namespace kest
