#pragma once
// The content of the preview pallet: the preview space, laid out to fill it, and the preview's operations.
#include <QWidget>

#include <string>
#include <vector>

namespace olta {
class IGraphicsElementShape;
class IModelView;
} // namespace olta

namespace kest {

class KestPreviewSpace;
class KestPreviewSpacePallet;

class QtKestPreviewSpacePallet : public QWidget {
public:
    // Starts the preview.
    explicit QtKestPreviewSpacePallet(KestPreviewSpacePallet* pallet);
    ~QtKestPreviewSpacePallet() override;

    bool StartPreview();
    bool EndPreview();
    bool isPreviewing() const;
    olta::IModelView* GetModelView() const;
    std::vector<const olta::IGraphicsElementShape*> GetVisibleGreps() const;
    void MarkNeedRebuild(bool value);
    bool Refresh();
    bool SetPreviewSpcaeModifyActionCommand(const std::wstring& command);
    bool ZoomAll();
    bool IsMaximized() const;

    KestPreviewSpace* previewSpace() const { return m_previewSpace; }

private:
    void initialize();

    KestPreviewSpacePallet* m_pallet;
    KestPreviewSpace* m_previewSpace = nullptr;
};

} // namespace kest
