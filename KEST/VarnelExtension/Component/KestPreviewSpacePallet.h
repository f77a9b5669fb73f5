#pragma once
// The host's way to show a preview (KestPreviewSpace): constructed from its input, it starts the preview at
// once and presents it in a framework pallet, which the host then shows, moves, resizes and closes; ending the
// preview, or destroying this object, leaves the document as it was.
#include "VarnelExtensionExport.h"

#include "Kernel/PreviewSpace/KestPreviewSpaceInput.h"

#include <olta/OwnerPtr.h>
#include <olta/Vector2i.h>

#include <string>
#include <vector>

namespace olta {
class IGraphicsElementShape;
class IModelView;
} // namespace olta

namespace kest {

class Pallet;
class QtKestPreviewSpacePallet;

class VARNELEXTENSION_EXPORT KestPreviewSpacePallet {
public:
    explicit KestPreviewSpacePallet(const KestPreviewSpaceInput& input);
    virtual ~KestPreviewSpacePallet();
    KestPreviewSpacePallet(const KestPreviewSpacePallet&) = delete;
    KestPreviewSpacePallet& operator=(const KestPreviewSpacePallet&) = delete;

    void Show();
    bool Close();
    bool EndPreview();
    bool Refresh();
    bool ZoomAll();
    void MarkNeedRebuild(bool value);
    olta::IModelView* GetModelView();
    std::vector<const olta::IGraphicsElementShape*> GetVisibleGreps();
    bool SetPreviewSpcaeModifyActionCommand(const std::wstring& command);

    // The pallet's own size and position, not the preview view's.
    int GetWindowWidth() const;
    int GetWindowHeight() const;
    void SetWindowWidth(int width);
    void SetWindowHeight(int height);
    olta::Vector2i GetWindowPosition() const;
    void SetWindowPosition(int x, int y);

    Pallet* pallet();
    const Pallet* pallet() const;

protected:
    const KestPreviewSpaceInput& param() const { return m_param; }

private:
    friend class QtKestPreviewSpacePallet;
    void initialize(const KestPreviewWgtInfo& info);

    olta::OwnerPtr<QtKestPreviewSpacePallet> m_qtImpl;
    olta::OwnerPtr<Pallet> m_pallet;
    KestPreviewSpaceInput m_param;
};

} // namespace kest
