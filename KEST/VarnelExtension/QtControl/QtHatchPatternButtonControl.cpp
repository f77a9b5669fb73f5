#include "QtHatchPatternButtonControl.h"

#include "Component/KestFilledRegionBoard.h"
#include "KestDebug.h"
#include "KestUiDocUtils.h"

#include <kest/AppearanceSetting.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <olta/BuiltInCategory.h>
#include <olta/IDocument.h>
#include <olta/IFillPattern.h>
#include <olta/IGenericElement.h>
#include <olta/QueryObjectCast.h>
#include <olta/UniqueString.h>

#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QUuid>

#include <algorithm>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\QtControl\\QtHatchPatternButtonControl");

// The board's 72-pixel preview and ten of its 18-pixel rows.
constexpr int leastRoomBelow = 252;
// The preview and one row: the least a board is given.
constexpr int leastBoardHeight = 90;
constexpr int alignCenter = 132;

// The button style of the toolbar's setting, or null with the warning of what is missing.
const ButtonAppearanceSetting* buttonStyleOf(const olta::OwnerPtr<Toolbar>& toolbar, const char* caller)
{
    if (!toolbar) {
        KEST_WARN_AS(caller, L"m_toolbar is nullptr");
        return nullptr;
    }
    const Toolbar* root = toolbar.get();
    const AppearanceSetting* setting = root->appearanceSetting();
    if (!setting) {
        KEST_WARN_AS(caller, L"setting is nullptr");
        return nullptr;
    }
    const ButtonAppearanceSetting* button = setting->buttonAppearanceSetting();
    if (!button)
        KEST_WARN_AS(caller, L"btnSetting is nullptr");
    return button;
}

// Writes one member of the toolbar's button style.
template <class Write>
void changeButtonStyle(const olta::OwnerPtr<Toolbar>& toolbar, const char* caller, Write write)
{
    if (!toolbar) {
        KEST_WARN_AS(caller, L"m_toolbar is nullptr");
        return;
    }
    toolbar->changeAppearanceSetting([write](AppearanceSetting* setting) {
        if (ButtonAppearanceSetting* button = setting ? setting->buttonAppearanceSetting() : nullptr)
            write(*button);
    });
}

} // namespace

QtHatchPatternButtonControl::QtHatchPatternButtonControl(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(QStringLiteral("QtHatchPatternButtonControl"));
    initControl();
    initData();
    build();
}

QtHatchPatternButtonControl::~QtHatchPatternButtonControl()
{
    m_board.reset();
    m_button = nullptr;
    m_appearanceSetting = nullptr;
    m_toolbar.reset();
}

void QtHatchPatternButtonControl::initControl()
{
    const std::string keyText = QUuid::createUuid().toString().toStdString();
    m_toolbar = olta::MakeOwner<Toolbar>(olta::UniqueString::Find(keyText, true));
    if (!m_toolbar) {
        KEST_WARN(L"m_toolbar is nullptr");
        return;
    }
    const olta::UniqueString* uniqueKey = m_toolbar->key();
    if (!uniqueKey) {
        KEST_WARN(L"uniqueKey is nullptr");
        return;
    }
    auto setting = olta::MakeOwner<AppearanceSetting>(eStylePallet);
    m_appearanceSetting = setting.get();
    if (!m_appearanceSetting) {
        KEST_WARN(L"setting is nullptr");
        return;
    }
    m_button = appendChildItem<PushButton>(m_toolbar.get());
    m_board = olta::OwnerPtr<KestFilledPatternBoard>(new KestFilledPatternBoard(uniqueKey->GetString()));
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        m_appearanceSetting = nullptr;  // goes with the local owner
        return;
    }
    m_board->setReference(m_button);
    m_board->setMaximumColumn(m_maxDataColumn);
    m_toolbar->setAppearanceSetting(std::move(setting));
    m_toolbar->setEventHandler(this);
}

void QtHatchPatternButtonControl::initData()
{
    std::vector<const olta::IFillPatternData*> patterns;
    std::wstring firstName;
    if (olta::IDocument* document = KestUiDocUtils::GetCurrentDocument()) {
        for (olta::IElement* element :
             document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN)) {
            if (!element) {
                KEST_WARN(L"pPattern为空");
                return;
            }
            auto* hatchElement = olta::QueryObjectCast<olta::IGenericElement>(element);
            if (!hatchElement) {
                KEST_WARN(L"pHatchPatternEle为空");
                return;
            }
            auto* hatchObject = olta::QueryObjectCast<olta::IFillPattern>(hatchElement->GetExternalObject());
            if (!hatchObject) {
                KEST_WARN(L"pHatchPatternObject为空");
                return;
            }
            const olta::IFillPatternData* data = hatchObject->GetFillPatternData();
            if (!data) {
                KEST_WARN(L"pHatchPattern1为空");
                return;
            }
            if (patterns.empty())
                firstName = data->GetName();
            patterns.push_back(data);
        }
    }
    setCustomHatchPatternDatas(patterns);
    setCurrentPattern(firstName);
}

void QtHatchPatternButtonControl::build()
{
    if (!m_toolbar) {
        KEST_WARN(L"m_toolbar is nullptr");
        return;
    }
    auto* toolbarWidget = new QtToolbar(m_toolbar.get(), Direction::Vertical);
    toolbarWidget->setObjectName(QStringLiteral("QtToolBar"));
    auto* layout = new QHBoxLayout();
    if (!layout) {
        KEST_WARN(L"layout is nullptr");
        delete toolbarWidget;
        return;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbarWidget);
    setLayout(layout);
}

bool QtHatchPatternButtonControl::setCurrentPattern(const std::wstring& name)
{
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        return false;
    }
    if (!m_button) {
        KEST_WARN(L"m_button is nullptr");
        return false;
    }
    const auto& patterns = m_board->patternDatas();
    const auto found = std::find_if(patterns.begin(), patterns.end(), [&name](const olta::IFillPatternData* pattern) {
        return pattern && pattern->GetName() == name;
    });
    if (found == patterns.end())
        return false;
    m_board->setCurrentPattern(name);
    showOnButton(name, *found);
    return true;
}

void QtHatchPatternButtonControl::reset(const std::wstring& name)
{
    if (!m_button) {
        KEST_WARN(L"m_button is nullptr");
        return;
    }
    if (!setCurrentPattern(name))
        showOnButton(name, nullptr);
}

std::wstring QtHatchPatternButtonControl::currentPattern()
{
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        return {};
    }
    return m_board->getCurrentPattern();
}

const std::vector<const olta::IFillPatternData*>& QtHatchPatternButtonControl::hatchPatternDatas() const
{
    static const std::vector<const olta::IFillPatternData*> s_none;
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        return s_none;
    }
    return m_board->patternDatas();
}

void QtHatchPatternButtonControl::setCustomHatchPatternDatas(std::vector<const olta::IFillPatternData*>& patterns)
{
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        return;
    }
    m_board->setPatternDatas(patterns);
}

void QtHatchPatternButtonControl::setMaxDataColumn(int value)
{
    if (value < 1) {
        KEST_WARN(L"val is illegal");
        return;
    }
    m_maxDataColumn = value;
    // The board lays out by the limit the control has now, not only the one it was made with.
    if (m_board)
        m_board->setMaximumColumn(value);
}

void QtHatchPatternButtonControl::setHatchPixmapSize(int width, int height)
{
    m_hatchPixmapSize = {width, height};
}

void QtHatchPatternButtonControl::setBorderRadiu(int radius)
{
    changeButtonStyle(m_toolbar, KEST_FUNCTION_NAME(),
                      [radius](ButtonAppearanceSetting& button) { button.m_borderRadius = radius; });
}

int QtHatchPatternButtonControl::borderRadiu()
{
    const ButtonAppearanceSetting* button = buttonStyleOf(m_toolbar, KEST_FUNCTION_NAME());
    return button ? button->m_borderRadius : 0;
}

void QtHatchPatternButtonControl::setSizeConstraint(ELayoutSizeConstraint constraint)
{
    changeButtonStyle(m_toolbar, KEST_FUNCTION_NAME(),
                      [constraint](ButtonAppearanceSetting& button) { button.m_sizeConstraint = constraint; });
}

ELayoutSizeConstraint QtHatchPatternButtonControl::sizeConstraint()
{
    const ButtonAppearanceSetting* button = buttonStyleOf(m_toolbar, KEST_FUNCTION_NAME());
    return button ? button->m_sizeConstraint : ELayoutSizeConstraint::Default;
}

void QtHatchPatternButtonControl::setTextAlign(int alignment)
{
    changeButtonStyle(m_toolbar, KEST_FUNCTION_NAME(),
                      [alignment](ButtonAppearanceSetting& button) { button.m_textAlignment = alignment; });
}

int QtHatchPatternButtonControl::textAlign() const
{
    const ButtonAppearanceSetting* button = buttonStyleOf(m_toolbar, KEST_FUNCTION_NAME());
    return button ? button->m_textAlignment : alignCenter;
}

void QtHatchPatternButtonControl::onClicked(Item* item)
{
    if (!item || item != m_button)
        return;
    if (!m_board) {
        KEST_WARN(L"board is nullptr");
        return;
    }
    // Called from the button's click: nothing thrown goes on into Qt.
    try {
        pickFromBoard();
    } catch (...) {
        KEST_WARN(L"The hatch pattern could not be picked" + detail::whatWasThrown());
    }
}

void QtHatchPatternButtonControl::pickFromBoard()
{
    const QRect screenArea = screen() ? screen()->geometry() : QRect();
    const int bottom = mapToGlobal(rect().bottomLeft()).y();
    const int top = mapToGlobal(rect().topLeft()).y();
    const int roomBelow = screenArea.bottom() - bottom;
    // Room above is counted from the top of the control's own screen.
    const int roomAbove = top - screenArea.top();
    int height = roomBelow;
    EReferencePosition position = EReferencePosition::Below;
    if (roomBelow < leastRoomBelow && roomAbove > roomBelow) {
        height = roomAbove;
        position = EReferencePosition::Above;
    }
    m_board->setReferencePosition(position);
    m_board->setHeight(std::max(height, leastBoardHeight));
    m_board->build();

    const QPointer<QtHatchPatternButtonControl> alive(this);
    m_board->exec();
    if (!alive || !m_board)
        return;
    // A board closed without a pick comes back to the pattern picked before, which is what the button shows.
    const std::wstring picked = m_board->getSelectedPattern();
    m_board->setCurrentPattern(picked);
    showOnButton(picked, m_board->getSelectedPatternData());
}

void QtHatchPatternButtonControl::showOnButton(const std::wstring& name, const olta::IFillPatternData* pattern)
{
    if (!m_button)
        return;
    if (pattern)
        m_button->assignInfo(Info(name), KestFilledPatternBoard::generatePixmapByteArray(pattern, m_hatchPixmapSize));
    else
        m_button->assignInfo(Info(name));
}

} // namespace kest
