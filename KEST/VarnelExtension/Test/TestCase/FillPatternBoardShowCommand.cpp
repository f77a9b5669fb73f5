#include "FillPatternBoardShowCommand.h"

#include "Component/KestFilledRegionBoard.h"
#include "KestDebug.h"
#include "KestUiDocUtils.h"

#include <kest/Pallet.h>
#include <olta/BuiltInCategory.h>
#include <olta/IDocument.h>
#include <olta/IElement.h>
#include <olta/IFillPattern.h>
#include <olta/IGenericElement.h>
#include <olta/QueryObjectCast.h>

#include <vector>

namespace kest_test {

FillPatternBoardShowCommand::FillPatternBoardShowCommand() : TestCaseCommand(L"TestCase_FillPatternShowCommand", false)
{
}

FillPatternBoardShowCommand::~FillPatternBoardShowCommand() = default;

olta::OwnerPtr<olta::IAction> FillPatternBoardShowCommand::ExecuteCommand(const olta::CommandParameters&)
{
    kest::Pallet pallet(false);
    kest::PalletHeader& header = pallet.rHeader();
    header.m_info = olta::OwnerPtr<kest::Info>(new kest::Info(L"", L"", L":images/Announcement/Info"));
    header.m_isDraggable = false;
    header.m_hasSeparator = false;
    header.m_isCaptionCentered = false;
    header.m_showsInfoIcon = true;
    header.addButton(kest::Info(L"", L"", L":images/Announcement/Close"));
    pallet.rFooter().m_captions.push_back(L"确定");

    kest::KestFilledPatternBoard* board = kest::KestFilledPatternBoard::getInstance();
    // The patterns come from a document: without one there is nothing to show.
    olta::IDocument* document = kest::KestUiDocUtils::GetCurrentDocument();
    if (!document) {
        KEST_WARN(L"pDoc为空");
        return {};
    }
    std::vector<const olta::IFillPatternData*> patterns;
    for (olta::IElement* element :
         document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN)) {
        if (!element) {
            KEST_WARN(L"pPattern为空");
            return {};
        }
        auto* hatchPatternElement = olta::QueryObjectCast<olta::IGenericElement>(element);
        if (!hatchPatternElement) {
            KEST_WARN(L"pHatchPatternEle为空");
            return {};
        }
        auto* hatchPattern = olta::QueryObjectCast<olta::IFillPattern>(hatchPatternElement->GetExternalObject());
        if (!hatchPattern) {
            KEST_WARN(L"pHatchPatternObject为空");
            return {};
        }
        const olta::IFillPatternData* data = hatchPattern->GetFillPatternData();
        if (!data) {
            KEST_WARN(L"pHatchPattern1为空");
            return {};
        }
        patterns.push_back(data);
    }
    board->setCurrentPattern(L"石膏板");
    board->setPatternDatas(patterns);
    board->setMaximumColumn(2);
    board->setHeight(500);
    board->build();

    // The pallet owns the board's popup from now on and deletes it when it goes; the board then holds none.
    pallet.setQtContent(board->getQtImpl(), true);
    pallet.show(true);
    return {};
}

} // namespace kest_test
