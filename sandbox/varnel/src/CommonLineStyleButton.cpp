#include <kest/CommonLineStyleButton.h>
#include <kest/CommonLineStyleButtonModel.h>
#include <kest/DropDownBoard.h>
#include <olta/DebugMessageMgr.h>

#include <QString>

#include <exception>

namespace kest {

CommonLineStyleButtonModel::~CommonLineStyleButtonModel() = default;

bool CommonLineStyleButtonModel::isValid() const
{
    return true;
}

void CommonLineStyleButtonModel::onPaintLineStyleItems(DropDownBoard*) {}

CommonLineStyleButton::CommonLineStyleButton(Item* parent) : ToolButton(parent, Type) {}

CommonLineStyleButton::~CommonLineStyleButton() = default;

bool CommonLineStyleButton::onIsA(std::uint8_t type) const
{
    return type == Type || ToolButton::onIsA(type);
}

void CommonLineStyleButton::setModel(CommonLineStyleButtonModel* model)
{
    m_model = olta::WeakPtr<CommonLineStyleButtonModel>(model);
    refreshFromModel();
}

void CommonLineStyleButton::refreshFromModel()
{
    DropDownBoard* board = dropDownBoard();
    if (!board || m_refreshing)
        return;
    // The entries change one by one: the button shows the outcome once.
    m_refreshing = true;
    board->clearContents();
    CommonLineStyleButtonModel* model = m_model.Get();
    // The board drops down from a click: a model that fails leaves it empty rather than half filled.
    const auto failed = [board](const std::wstring& why) {
        board->clearContents();
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::CommonLineStyleButton::refreshFromModel",
                                             L"the line-style model failed to fill the board" + why, L"Varnel",
                                             L"2026-12-27");
    };
    try {
        if (model && model->isValid())
            model->onPaintLineStyleItems(board);
    } catch (const std::exception& error) {
        failed(L": " + QString::fromLocal8Bit(error.what()).toStdWString());
    } catch (...) {
        failed(std::wstring());
    }
    m_refreshing = false;
    onDropDownBoardChanged();
}

void CommonLineStyleButton::setCurrentIndex(int index)
{
    if (DropDownBoard* board = dropDownBoard())
        board->setCurrentIndex(index);
}

int CommonLineStyleButton::currentIndex() const
{
    const DropDownBoard* board = dropDownBoard();
    return board ? board->currentIndex() : -1;
}

void CommonLineStyleButton::onDropDownBoardChanged()
{
    if (m_refreshing)
        return;
    const DropDownBoard* board = dropDownBoard();
    const Item* current = board ? board->currentItem() : nullptr;
    const auto* entry = isItemOf(current, ButtonEx::Type) ? static_cast<const ButtonEx*>(current) : nullptr;
    const Info info = current && current->m_info ? *current->m_info : Info();
    const std::wstring image = entry ? entry->image() : std::wstring();
    if (m_info && *m_info == info && this->image() == image)
        return;
    assignInfo(info, image);
}

} // namespace kest
