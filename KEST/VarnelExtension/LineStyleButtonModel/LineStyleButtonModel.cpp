#include "LineStyleButtonModel.h"

#include "LineStyleButtonModelFactory.h"
#include "LineStyleButtonModelFactory_p.h"

#include "AssetDisplay/toWString.h"
#include "KestDebug.h"

#include <kest/AppearanceSetting.h>
#include <kest/BaseUtil.h>
#include <kest/ButtonEx.h>
#include <kest/Color.h>
#include <kest/DropDownBoard.h>
#include <kest/Utility.h>
#include <olta/Color.h>
#include <olta/IGraphicsStyle.h>
#include <olta/ILine3d.h>
#include <olta/ILineType.h>
#include <olta/StringUtil.h>
#include <olta/Vector3d.h>

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <limits>

namespace kest {

// The template's warnings name the header it is declared in.
KEST_WARNING_SOURCE_FILE("LineStyleButtonModel/LineStyleButtonModel.h");

namespace {

// How warning records name an instance's operations: "kest::CommonLineSyleButtonModelWith<int>::setSourceData".
template <class T>
struct LineStyleItemName;
template <>
struct LineStyleItemName<int> {
    static constexpr const char* value = "int";
};
template <>
struct LineStyleItemName<std::pair<int, double>> {
    static constexpr const char* value = "std::pair<int, double>";
};
template <>
struct LineStyleItemName<olta::IGraphicsStyle> {
    static constexpr const char* value = "olta::IGraphicsStyle";
};
template <>
struct LineStyleItemName<olta::ILineTypeData> {
    static constexpr const char* value = "olta::ILineTypeData";
};

template <class T>
std::string qualifiedName(const char* operation)
{
    return std::string("kest::CommonLineSyleButtonModelWith<") + LineStyleItemName<T>::value + ">::" + operation;
}

} // namespace

template <class T>
CommonLineSyleButtonModelWith<T>::CommonLineSyleButtonModelWith(CommonLineSyleButtonModelWith&& other) noexcept
    : CommonLineStyleButtonModel(other), m_items(std::move(other.m_items)), m_images(std::move(other.m_images))
{
    other.m_items.clear();
    other.m_images.clear();
}

template <class T>
CommonLineSyleButtonModelWith<T>& CommonLineSyleButtonModelWith<T>::operator=(
    CommonLineSyleButtonModelWith&& other) noexcept
{
    if (this != &other) {
        CommonLineStyleButtonModel::operator=(other);
        m_items = std::move(other.m_items);
        m_images = std::move(other.m_images);
        other.m_items.clear();
        other.m_images.clear();
    }
    return *this;
}

template <class T>
void CommonLineSyleButtonModelWith<T>::setSourceData(const std::vector<const T*>& items)
{
    std::vector<const T*> kept;
    kept.reserve(items.size());
    for (const T* item : items) {
        if (item)
            kept.push_back(item);
    }
    if (kept.empty() || kept == m_items)
        return;
    m_images.clear();
    m_items = std::move(kept);
    for (const T* item : m_items) {
        const olta::OwnerPtr<Info> info = onGetButtonInfo(item);
        if (!info)
            continue;
        if (m_images.count(info->caption())) {
            KEST_WARN_AS(qualifiedName<T>("setSourceData").c_str(), L"the btn pixmap is already existed");
            continue;
        }
        std::wstring image;
        onBuildLineSyleItem(item, std::pair<int, int>(40, 24), image);
        m_images.emplace(info->caption(), std::move(image));
    }
}

template <class T>
void CommonLineSyleButtonModelWith<T>::onPaintLineStyleItems(DropDownBoard* board)
{
    if (!board) {
        KEST_WARN_AS(qualifiedName<T>("onPaintLineStyleItems").c_str(), L"dropdownboard is nullptr");
        return;
    }
    const AppearanceSetting* setting = board->appearanceSetting();
    const DropDownBoardAppearanceSetting* boardSetting = setting ? setting->dropDownBoardAppearanceSetting() : nullptr;
    if (!boardSetting || !boardSetting->menuItemAppearanceSetting())
        return;
    for (const T* item : m_items) {
        olta::OwnerPtr<Info> info = onGetButtonInfo(item);
        if (!info)
            continue;
        olta::OwnerPtr<ButtonEx> entry = ButtonEx::make(2, board);
        if (!entry)
            continue;
        const auto image = m_images.find(info->caption());
        entry->assignInfo(*info, image == m_images.end() ? std::wstring() : image->second);
        board->addMenuItem(olta::OwnerPtr<Item>(std::move(entry)));
    }
}

template class CommonLineSyleButtonModelWith<int>;
template class CommonLineSyleButtonModelWith<std::pair<int, double>>;
template class CommonLineSyleButtonModelWith<olta::IGraphicsStyle>;
template class CommonLineSyleButtonModelWith<olta::ILineTypeData>;

namespace {

// The factory that getInstance last returned; none before the first call (a model made directly then).
const olta::ILineTypeData* lineTypeNamed(const std::wstring& name)
{
    LineStyleButtonModelFactory* factory = detail::currentLineStyleButtonModelFactory();
    return factory ? factory->getLineTypeDataByName(name) : nullptr;
}

const wchar_t* const s_straightLine = L"StraightLine";

// A pen width the painter can take: a width that is no number, below 0 or beyond an int is drawn as 0.
int penWidthOf(double width)
{
    if (!(width >= 0.0) || width >= static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(width);
}

// The line through the middle of a 200-pixel canvas cut by the line type; the picture is its left part of the
// given size, so that every pattern starts at the picture's left edge.
std::wstring renderLineImage(const std::pair<int, int>& size, int width, const Color& colour,
                             const olta::ILineTypeData* lineType)
{
    const int pictureWidth = size.first;
    const int pictureHeight = size.second;
    if (!lineType || pictureWidth < 1 || pictureHeight < 1)
        return std::wstring();
    QPixmap canvas(200, pictureHeight);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        QPen pen;
        QColor penColour;
        penColour.setNamedColor(QString::fromStdString(colour.hex(true)));
        pen.setColor(penColour);
        pen.setWidth(width < 0 ? 0 : width);
        painter.setPen(pen);

        const double y = pictureHeight * 0.5;
        const olta::OwnerPtr<olta::ILine3d> line =
            olta::ILine3d::Create(olta::Vector3d(0.0, y, 0.0), olta::Vector3d(200.0, y, 0.0));
        std::vector<olta::Vector3d> segmentEnds;
        std::vector<olta::Vector3d> dots;
        lineType->Discretize(line.get(), -1.0, segmentEnds, dots);
        for (std::size_t i = 0; i + 1 < segmentEnds.size(); i += 2) {
            const QLineF segment(segmentEnds[i].X(), segmentEnds[i].Y(), segmentEnds[i + 1].X(),
                                 segmentEnds[i + 1].Y());
            painter.drawLines(&segment, 1);
        }
        if (!dots.empty()) {
            QPolygonF points;
            points.reserve(static_cast<int>(dots.size()));
            for (const olta::Vector3d& dot : dots)
                points.append(QPointF(dot.X(), dot.Y()));
            painter.drawPoints(points);
        }
    }
    return Utility::convertPixmapToWString(canvas.copy(0, 0, pictureWidth, pictureHeight));
}

} // namespace

// ---- graphics styles --------------------------------------------------------------------------------------

LineStyleButtonModel::~LineStyleButtonModel() = default;

olta::OwnerPtr<Info> LineStyleButtonModel::onGetButtonInfo(const olta::IGraphicsStyle* style)
{
    const olta::IElementBasicInformation* basic = style ? style->GetBasicInformation() : nullptr;
    if (!basic || !style->GetGraphicsStyleData())
        return olta::OwnerPtr<Info>();
    return olta::MakeOwner<Info>(basic->GetName());
}

void LineStyleButtonModel::onBuildLineSyleItem(const olta::IGraphicsStyle* style, const std::pair<int, int>& size,
                                               std::wstring& image)
{
    const olta::OwnerPtr<olta::IGraphicsStyleData> data =
        style ? style->GetGraphicsStyleData() : olta::OwnerPtr<olta::IGraphicsStyleData>();
    if (!data)
        return;
    olta::Color colour = data->GetColor();
    if (data->IsColorFollowingTheme()) {
        const int theme = BaseUtil::currentTheme();
        if (theme == 1)
            colour = olta::Color::LightBackGround;
        else if (theme == 0)
            colour = olta::Color::DarkBackGround;
    }
    image = renderLineImage(size, penWidthOf(data->GetLineWidth()), Color(colour.R, colour.G, colour.B),
                            lineTypeNamed(data->GetLineTypeName()));
}

// ---- line types -------------------------------------------------------------------------------------------

LinePatternButtonModel::~LinePatternButtonModel() = default;

olta::OwnerPtr<Info> LinePatternButtonModel::onGetButtonInfo(const olta::ILineTypeData* lineType)
{
    return lineType ? olta::MakeOwner<Info>(lineType->GetName()) : olta::OwnerPtr<Info>();
}

void LinePatternButtonModel::onBuildLineSyleItem(const olta::ILineTypeData* lineType, const std::pair<int, int>& size,
                                                 std::wstring& image)
{
    if (lineType)
        image = renderLineImage(size, 2, Color::fromCode(0, false), lineType);
}

// ---- pixel widths -----------------------------------------------------------------------------------------

LineWidthButtonModel::~LineWidthButtonModel() = default;

olta::OwnerPtr<Info> LineWidthButtonModel::onGetButtonInfo(const int* width)
{
    return width ? olta::MakeOwner<Info>(toWString(*width) + L" px") : olta::OwnerPtr<Info>();
}

void LineWidthButtonModel::onBuildLineSyleItem(const int* width, const std::pair<int, int>& size, std::wstring& image)
{
    if (width)
        image = renderLineImage(size, *width, Color::fromCode(0, false), lineTypeNamed(s_straightLine));
}

// ---- CAD line weights -------------------------------------------------------------------------------------

CadLineWidthButtonModel::~CadLineWidthButtonModel() = default;

olta::OwnerPtr<Info> CadLineWidthButtonModel::onGetButtonInfo(const std::pair<int, double>* weight)
{
    return weight ? olta::MakeOwner<Info>(olta::StringUtil::ToWString(weight->second, 2) + L" mm")
                  : olta::OwnerPtr<Info>();
}

void CadLineWidthButtonModel::onBuildLineSyleItem(const std::pair<int, double>* weight,
                                                  const std::pair<int, int>& size, std::wstring& image)
{
    if (weight)
        image = renderLineImage(size, weight->first, Color::fromCode(0, false), lineTypeNamed(s_straightLine));
}

} // namespace kest
