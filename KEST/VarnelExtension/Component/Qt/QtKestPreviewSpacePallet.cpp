#include "QtKestPreviewSpacePallet.h"

#include "KestDebug.h"
#include "KestPreviewSpacePallet.h"
#include "Kernel/PreviewSpace/KestPreviewSpace.h"

#include <QVBoxLayout>

namespace kest {

QtKestPreviewSpacePallet::QtKestPreviewSpacePallet(KestPreviewSpacePallet* pallet) : QWidget(nullptr), m_pallet(pallet)
{
    setObjectName(QStringLiteral("QtKestPreviewSpacePallet"));
    StartPreview();
}

QtKestPreviewSpacePallet::~QtKestPreviewSpacePallet() = default;

bool QtKestPreviewSpacePallet::StartPreview()
{
    if (!m_previewSpace)
        initialize();
    if (!m_previewSpace) {
        KEST_WARN(L"m_previewSpace is nullptr");
        return false;
    }
    if (!m_pallet) {
        KEST_WARN(L"m_pallet is nullptr");
        return false;
    }
    return m_previewSpace->StartPreview(m_pallet->param());
}

void QtKestPreviewSpacePallet::initialize()
{
    if (!m_pallet) {
        KEST_WARN(L"m_pallet is nullptr");
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_previewSpace = new KestPreviewSpace(m_pallet->param().uiDocument);
    layout->addWidget(m_previewSpace);
    setLayout(layout);
}

bool QtKestPreviewSpacePallet::EndPreview()
{
    return m_previewSpace ? m_previewSpace->EndPreview() : false;
}

bool QtKestPreviewSpacePallet::isPreviewing() const
{
    return m_previewSpace && m_previewSpace->isPreviewing();
}

olta::IModelView* QtKestPreviewSpacePallet::GetModelView() const
{
    return m_previewSpace ? m_previewSpace->GetModelView() : nullptr;
}

std::vector<const olta::IGraphicsElementShape*> QtKestPreviewSpacePallet::GetVisibleGreps() const
{
    return m_previewSpace ? m_previewSpace->GetVisibleGreps() : std::vector<const olta::IGraphicsElementShape*>();
}

void QtKestPreviewSpacePallet::MarkNeedRebuild(bool value)
{
    if (m_previewSpace)
        m_previewSpace->MarkNeedRebuild(value);
}

bool QtKestPreviewSpacePallet::Refresh()
{
    return m_previewSpace ? m_previewSpace->Refresh() : false;
}

bool QtKestPreviewSpacePallet::SetPreviewSpcaeModifyActionCommand(const std::wstring& command)
{
    return m_previewSpace ? m_previewSpace->SetPreviewSpcaeModifyActionCommand(command) : false;
}

bool QtKestPreviewSpacePallet::ZoomAll()
{
    return m_previewSpace ? m_previewSpace->ZoomAll() : false;
}

bool QtKestPreviewSpacePallet::IsMaximized() const
{
    return m_previewSpace ? m_previewSpace->IsMaximized() : false;
}

} // namespace kest
