#include "KestPreviewSpacePallet.h"

#include "KestDebug.h"
#include "Qt/QtKestPreviewSpacePallet.h"

#include <kest/Info.h>
#include <kest/Pallet.h>

namespace kest {

KestPreviewSpacePallet::KestPreviewSpacePallet(const KestPreviewSpaceInput& input) : m_param(input)
{
    initialize(m_param.wgtInfo);
}

KestPreviewSpacePallet::~KestPreviewSpacePallet()
{
    // The preview ends while the pallet and its widgets are all still there: ending it runs the platform's
    // handlers and pending events, which must not meet a half-destroyed pallet.
    try {
        if (m_qtImpl && m_qtImpl->isPreviewing())
            m_qtImpl->EndPreview();
    } catch (...) {
        KEST_WARN(L"Failed to end the preview" + detail::whatWasThrown());
    }
    m_pallet.reset();
    m_qtImpl.reset();
}

void KestPreviewSpacePallet::initialize(const KestPreviewWgtInfo& info)
{
    // Starts the preview before the pallet exists.
    m_qtImpl = olta::OwnerPtr<QtKestPreviewSpacePallet>(new QtKestPreviewSpacePallet(this));
    m_pallet = olta::MakeOwner<Pallet>(false);
    m_pallet->m_isPallet = info.isPallet;
    m_pallet->m_qtContent = m_qtImpl.get();
    // The widget stays this object's: in this framework a set flag would hand it to the pallet, which would
    // delete it a second time.
    m_pallet->m_ownsQtContent = false;
    if (info.isPallet) {
        m_pallet->m_width = info.width;
        m_pallet->m_contentWidth = info.width;
        m_pallet->m_height = info.height;
        m_pallet->m_contentHeight = info.height;
        m_pallet->m_caption = KEST_TR(info.title);
        PalletHeader& header = m_pallet->rHeader();
        header.m_isDraggable = true;
        header.m_hasSeparator = true;
        header.addButton(Info(L"关闭", L"关闭", L":/images/Close"));
    } else {
        m_pallet->show(false);
    }
}

void KestPreviewSpacePallet::Show()
{
    if (!m_param.wgtInfo.isPallet)
        return;
    if (!m_pallet) {
        KEST_WARN(L"a fatal occured in PreviewSpacePallet");
        return;
    }
    m_pallet->show(false);
}

bool KestPreviewSpacePallet::Close()
{
    if (!m_pallet || !m_param.wgtInfo.isPallet)
        return false;
    m_pallet->hide(true);
    return true;
}

bool KestPreviewSpacePallet::EndPreview()
{
    return m_qtImpl ? m_qtImpl->EndPreview() : false;
}

bool KestPreviewSpacePallet::Refresh()
{
    return m_qtImpl ? m_qtImpl->Refresh() : false;
}

bool KestPreviewSpacePallet::ZoomAll()
{
    return m_qtImpl ? m_qtImpl->ZoomAll() : false;
}

void KestPreviewSpacePallet::MarkNeedRebuild(bool value)
{
    if (m_qtImpl)
        m_qtImpl->MarkNeedRebuild(value);
}

olta::IModelView* KestPreviewSpacePallet::GetModelView()
{
    return m_qtImpl ? m_qtImpl->GetModelView() : nullptr;
}

std::vector<const olta::IGraphicsElementShape*> KestPreviewSpacePallet::GetVisibleGreps()
{
    return m_qtImpl ? m_qtImpl->GetVisibleGreps() : std::vector<const olta::IGraphicsElementShape*>();
}

bool KestPreviewSpacePallet::SetPreviewSpcaeModifyActionCommand(const std::wstring& command)
{
    return m_qtImpl ? m_qtImpl->SetPreviewSpcaeModifyActionCommand(command) : false;
}

int KestPreviewSpacePallet::GetWindowWidth() const
{
    return m_pallet ? m_pallet->m_width : -1;
}

int KestPreviewSpacePallet::GetWindowHeight() const
{
    return m_pallet ? m_pallet->m_height : -1;
}

void KestPreviewSpacePallet::SetWindowWidth(int width)
{
    if (m_pallet)
        m_pallet->resize(width, m_pallet->m_height);
}

void KestPreviewSpacePallet::SetWindowHeight(int height)
{
    if (m_pallet)
        m_pallet->resize(m_pallet->m_width, height);
}

olta::Vector2i KestPreviewSpacePallet::GetWindowPosition() const
{
    return m_pallet ? olta::Vector2i(m_pallet->m_x, m_pallet->m_y) : olta::Vector2i();
}

void KestPreviewSpacePallet::SetWindowPosition(int x, int y)
{
    if (m_pallet)
        m_pallet->moveTo(x, y);
}

Pallet* KestPreviewSpacePallet::pallet()
{
    return m_pallet.get();
}

const Pallet* KestPreviewSpacePallet::pallet() const
{
    return m_pallet.get();
}

} // namespace kest
