#include "KestViewTemplatePallet.h"

#include "KestDebug.h"

#include <kest/Info.h>
#include <kest/Pallet.h>

namespace kest {

int showViewTemplatePallet(const std::wstring& caption, QWidget* content, IPalletEventHandler* handler)
{
    Pallet pallet(false);
    pallet.m_caption = caption;
    PalletFooter& footer = pallet.rFooter();
    footer.m_captions = {KEST_TR(L"确定"), KEST_TR(L"取消")};
    footer.m_clickedIndex = 1;
    const std::wstring close = KEST_TR(L"关闭");
    pallet.rHeader().addButton(Info(close, close, L":/images/Close"));
    pallet.setQtContent(content, true);
    pallet.setEventHander(handler);
    pallet.show(true);
    return pallet.rFooter().m_clickedIndex;
}

} // namespace kest
