#pragma once
// What the line-style tests share: a document with line types and graphics styles shown in a UI document, the
// entries a model gives a real line-style button, and what a line picture shows.
#include <LineStyleButtonModel.h>
#include <LineStyleButtonModelFactory.h>

#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/DropDownBoard.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/LineStyles.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace kest::test {

// A project with a plan, three line types and four graphics styles, open in a UI document, so that closing it
// lets the factory go of it.
struct LineStyleDocument {
    olta::sandbox::Document* document = nullptr;
    olta::sandbox::UiDocument* uiDocument = nullptr;
    olta::sandbox::LineType* straight = nullptr;  // "StraightLine", solid
    olta::sandbox::LineType* dash = nullptr;      // "Dash": 30 on, 20 off
    olta::sandbox::LineType* dashDot = nullptr;   // "DashDot": 12 on, a dot in the middle of an 8 gap
    olta::sandbox::GraphicsStyle* wall = nullptr;    // "墙": red, 3 px, StraightLine
    olta::sandbox::GraphicsStyle* door = nullptr;    // "门": the theme's colour, 2.7 px, Dash
    olta::sandbox::GraphicsStyle* hidden = nullptr;  // "隐藏线": blue, 1 px, a line type the document lacks
    olta::sandbox::GraphicsStyle* window = nullptr;  // "窗": green, 1 px, DashDot

    explicit LineStyleDocument(const std::wstring& name = L"线型项目")
    {
        using olta::sandbox::GraphicsStyleData;
        document = olta::sandbox::createDocument(name);
        olta::sandbox::ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        straight = olta::sandbox::addLineType(document, L"StraightLine");
        dash = olta::sandbox::addLineType(document, L"Dash", {30.0, -20.0});
        dashDot = olta::sandbox::addLineType(document, L"DashDot", {12.0, -4.0, 0.0, -4.0});
        wall = olta::sandbox::addGraphicsStyle(document, L"墙", GraphicsStyleData({255, 0, 0}, false, L"StraightLine", 3.0));
        door = olta::sandbox::addGraphicsStyle(document, L"门", GraphicsStyleData({9, 9, 9}, true, L"Dash", 2.7));
        hidden = olta::sandbox::addGraphicsStyle(document, L"隐藏线", GraphicsStyleData({0, 0, 255}, false, L"Missing", 1.0));
        window = olta::sandbox::addGraphicsStyle(document, L"窗", GraphicsStyleData({0, 128, 0}, false, L"DashDot", 1.0));
        uiDocument = olta::sandbox::openUiDocument(document, plan);
    }

    std::vector<olta::ElementId> styleIds() const
    {
        return {wall->GetElementId(), door->GetElementId(), hidden->GetElementId(), window->GetElementId()};
    }
    std::vector<const olta::ILineTypeData*> lineTypes() const { return {straight, dash, dashDot}; }

    // The factory bound to the document and filled with its styles and line types.
    LineStyleButtonModelFactory* bindFactory() const
    {
        LineStyleButtonModelFactory* factory = LineStyleButtonModelFactory::getInstance(document);
        factory->setGraphicsStyleIds(styleIds(), lineTypes());
        return factory;
    }
};

struct LineStyleEntry {
    std::wstring caption;
    QImage picture;  // null when the entry has none
};

// The entries a model gives a line-style button whose tree has the default style (with its menu-item
// appearance, unless the test took that away).
inline std::vector<LineStyleEntry> entriesOf(CommonLineStyleButtonModel* model)
{
    Toolbar toolbar(olta::UniqueString::Find("LineStyleTestSupport", true));
    toolbar.setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
    auto* button = appendChildItem<CommonLineStyleButton>(&toolbar);
    button->setModel(model);
    std::vector<LineStyleEntry> entries;
    const DropDownBoard* board = button->dropDownBoard();
    for (int i = 0; i < board->menuItemCount(); ++i) {
        const auto* entry = static_cast<const ButtonEx*>(board->menuItem(i));
        entries.push_back({entry->m_info ? entry->m_info->caption() : std::wstring(), sandbox::imageOf(entry->image())});
    }
    return entries;
}

inline std::vector<LineStyleEntry> entriesOf(const olta::OwnerPtr<CommonLineStyleButtonModel>& model)
{
    return entriesOf(model.get());
}

inline std::vector<std::wstring> captionsOf(const std::vector<LineStyleEntry>& entries)
{
    std::vector<std::wstring> captions;
    for (const LineStyleEntry& entry : entries)
        captions.push_back(entry.caption);
    return captions;
}

inline bool inkAt(const QImage& picture, int x, int y)
{
    return !picture.isNull() && qAlpha(picture.pixel(x, y)) > 0;
}

// How many pixels of the column carry ink: the thickness of a horizontal line.
inline int inkRows(const QImage& picture, int x)
{
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y)
        rows += inkAt(picture, x, y) ? 1 : 0;
    return rows;
}

inline QColor colourOf(const kest::Color& colour)
{
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

inline QColor colourOf(const olta::Color& colour)
{
    return QColor(colour.R, colour.G, colour.B, colour.A);
}

// A model whose protected operations a test calls as the framework does.
template <class Model>
class Open : public Model {
public:
    using Model::Model;
    using Model::onBuildLineSyleItem;
    using Model::onGetButtonInfo;
    using Model::onPaintLineStyleItems;
};

} // namespace kest::test
