#include "TestCase_TableCommand.h"

#include "KestDebug.h"
#include "KestUiDocUtils.h"
#include "LineStyleButtonModelFactory.h"
#include "QtHatchPatternButtonControl.h"

#include <kest/AppearanceSetting.h>
#include <kest/Balloon.h>
#include <kest/CheckButton.h>
#include <kest/ColorControl.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/CommonLineStyleButtonModel.h>
#include <kest/List.h>
#include <kest/Pallet.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableHeaderNode.h>
#include <kest/TableRow.h>
#include <kest/Text.h>
#include <kest/WidgetAgent.h>

#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

namespace kest_test {

namespace {

using kest::Info;

olta::OwnerPtr<Info> captionInfo(const std::wstring& caption)
{
    return olta::OwnerPtr<Info>(new Info(caption));
}

olta::OwnerPtr<Info> iconInfo(const std::wstring& icon)
{
    return olta::OwnerPtr<Info>(new Info(L"", L"", icon));
}

// The three models every line-style button of the table shares. Made on first use; made again once the factory
// has let go of the document they were made for (or bound another), so that no button reaches a closed
// document's styles. Function-local statics made after the factory, so they go before it at unload.
struct SharedModels {
    olta::OwnerPtr<kest::CommonLineStyleButtonModel> lineStyle;
    olta::OwnerPtr<kest::CommonLineStyleButtonModel> linePattern;
    olta::OwnerPtr<kest::CommonLineStyleButtonModel> lineWidth;
    std::uint64_t documentSerial = 0;
    bool made = false;
};

SharedModels& sharedModels()
{
    kest::LineStyleButtonModelFactory* factory =
        kest::LineStyleButtonModelFactory::getInstance(kest::KestUiDocUtils::GetCurrentDocument());
    static SharedModels s_models;
    if (!factory)
        return s_models;
    if (!s_models.made || s_models.documentSerial != factory->documentSerial()) {
        using Type = kest::LineStyleButtonModelFactory::LineStyleButtonModelType;
        s_models.lineStyle = factory->make(static_cast<Type>(0));
        s_models.linePattern = factory->make(static_cast<Type>(1));
        s_models.lineWidth = factory->make(static_cast<Type>(2));
        s_models.documentSerial = factory->documentSerial();
        s_models.made = true;
    }
    return s_models;
}

void lamps(kest::TableRow* row)
{
    row->addRowHeaderButton(iconInfo(L":/images/Bulb"), iconInfo(L":/images/BulbOff"));
}

void circle(kest::TableRow* row)
{
    row->addRowHeaderButton(iconInfo(L":/images/Circle"), olta::OwnerPtr<Info>());
}

void text(kest::TableRow* row)
{
    if (kest::Text* cell = kest::appendChildItem<kest::Text>(row))
        cell->setText(L"hello world!", false);
}

void red(kest::TableRow* row)
{
    if (kest::ColorControl* cell = kest::appendChildItem<kest::ColorControl>(row))
        cell->setColor(255, 0, 0, 255, false);
}

kest::CommonLineStyleButton* lineStyleButton(kest::TableRow* row, kest::CommonLineStyleButtonModel* model)
{
    kest::CommonLineStyleButton* button = kest::appendChildItem<kest::CommonLineStyleButton>(row);
    if (!button)
        return nullptr;
    button->setModel(model);
    button->setCurrentIndex(0);
    return button;
}

// The line-width button of "建筑自由楼梯": white, its badge at the right.
olta::OwnerPtr<kest::ButtonAppearanceSetting> lineWidthStyle()
{
    olta::OwnerPtr<kest::ButtonAppearanceSetting> style(new kest::ButtonAppearanceSetting());
    style->setBackgroundColor(kest::Color(255, 255, 255, 255));
    style->setHoveredBorderColor(kest::Color(255, 255, 255, 255));
    style->badgeAppearanceSetting()->setPositionOfBadge(static_cast<kest::EPlacement>(16));
    return style;
}

void buildStairs(kest::TableRow* stairs, const SharedModels& models)
{
    for (int repeat = 0; repeat < 100; ++repeat) {
        if (kest::TableRow* row = stairs->addTableRow(captionInfo(L"建筑双跑楼梯"))) {
            lamps(row);
            circle(row);
            text(row);
            red(row);
            lineStyleButton(row, models.lineStyle.get());
        }
        if (kest::TableRow* row = stairs->addTableRow(captionInfo(L"建筑自由楼梯"))) {
            text(row);
            red(row);
            lineStyleButton(row, models.linePattern.get());
            if (kest::CommonLineStyleButton* width = lineStyleButton(row, models.lineWidth.get())) {
                width->setBadgeVisible(true);
                width->assignCustomizeAppearanceSetting(lineWidthStyle());
            }
        }
        if (kest::TableRow* row = stairs->addTableRow(captionInfo(L"建筑剪刀楼梯建筑剪刀楼梯建筑剪刀楼梯"))) {
            lamps(row);
            circle(row);
        }
    }
}

void buildRows(kest::Table& table)
{
    const SharedModels& models = sharedModels();
    if (kest::TableRow* structure = table.addTableRow(captionInfo(L"主题结构"))) {
        lamps(structure);
        circle(structure);
        structure->addTableRow(captionInfo(L"建筑墙"));
        structure->addTableRow(captionInfo(L"建筑楼板"));
        if (kest::TableRow* stairs = structure->addTableRow(captionInfo(L"建筑楼梯"))) {
            lamps(stairs);
            buildStairs(stairs, models);
        }
        if (kest::TableRow* curtain = structure->addTableRow(captionInfo(L"幕墙"))) {
            curtain->addTableRow(captionInfo(L"幕墙嵌板"));
            curtain->addTableRow(captionInfo(L"建筑龙骨"));
        }
    }
    if (kest::TableRow* parts = table.addTableRow(captionInfo(L"附属构件"))) {
        lamps(parts);
        circle(parts);
        if (kest::TableRow* door = parts->addTableRow(captionInfo(L"门"))) {
            if (kest::WidgetAgent* agent = kest::appendChildItem<kest::WidgetAgent>(door)) {
                auto* hatch = new kest::QtHatchPatternButtonControl(nullptr, Qt::WindowFlags());
                hatch->setTextAlign(129);
                hatch->setSizeConstraint(static_cast<kest::ELayoutSizeConstraint>(0));
                hatch->setBorderRadiu(0);
                agent->setTransferOwnership(true);
                agent->setQtWidget(hatch);
            }
        }
        parts->addTableRow(captionInfo(L"窗"));
    }
}

void buildHeader(kest::Table& table)
{
    if (kest::TableHeaderNode* kind = table.addHeaderNode(captionInfo(L"类别")))
        kind->setPosition(0, 0, 2, 1);
    const struct {
        const wchar_t* caption;
        int column;
    } groups[] = {{L"投影线", 1}, {L"截面线", 4}};
    for (const auto& group : groups) {
        kest::TableHeaderNode* node = table.addHeaderNode(captionInfo(group.caption));
        if (!node)
            continue;
        node->setPosition(0, group.column, 1, 3);
        const wchar_t* const children[] = {L"颜色", L"线型", L"线宽"};
        for (int index = 0; index < 3; ++index) {
            if (kest::TableHeaderNode* child = node->addHeaderNode(captionInfo(children[index])))
                child->setPosition(1, group.column + index, 1, 1);
        }
    }
}

// The check button of a rebuilt row: a 16-pixel square of the theme's control colours.
olta::OwnerPtr<kest::ButtonAppearanceSetting> checkButtonStyle()
{
    using kest::Color;
    olta::OwnerPtr<kest::ButtonAppearanceSetting> style(new kest::ButtonAppearanceSetting());
    style->setIconSize(static_cast<kest::EIconSize>(16));
    style->m_spacing = 4;
    style->setPadding(kest::Region(0, 0, 0, 0));
    style->m_borderRadius = 0;
    style->m_borderWidth = 0;
    style->setWidth(16);
    style->setHeight(16);
    style->setBackgroundColor(Color::fromCode(10, false));
    style->setHoverColor(Color::fromCode(22, false));
    style->setPressedColor(Color::fromCode(22, false));
    style->setSelectedColor(Color::fromCode(22, false));
    style->setDisabledColor(Color::fromCode(11, true));
    style->setBorderColor(Color::fromCode(13, false));
    style->setHoveredBorderColor(Color::fromCode(21, false));
    style->setPressedBorderColor(Color::fromCode(21, false));
    style->setSelectedBorderColor(Color::fromCode(21, false));
    style->setDisabledBorderColor(Color::fromCode(13, true));
    style->setTextColor(Color::fromCode(0, false));
    style->setHoveredTextColor(Color::fromCode(0, false));
    style->setPressedTextColor(Color::fromCode(0, false));
    style->setSelectedTextColor(Color::fromCode(0, false));
    style->setDisabledTextColor(Color::fromCode(0, true));
    return style;
}

} // namespace

TestCase_TableCommand::TestCase_TableCommand() : TestCaseCommand(L"TestCase_TableCommand", false) {}

TestCase_TableCommand::~TestCase_TableCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_TableCommand::ExecuteCommand(const olta::CommandParameters&)
{
    kest::Pallet pallet(true);
    pallet.m_caption = L"Test Table...";
    pallet.rFooter().m_captions = {KEST_TR(L"确定"), KEST_TR(L"取消")};
    pallet.m_width = 410;
    pallet.m_height = 480;

    olta::OwnerPtr<kest::Table> table(new kest::Table());
    table->m_headerRowCount = 2;
    table->setEventHandler(this);
    buildHeader(*table);
    buildRows(*table);

    pallet.setQtContent(new kest::QtTable(table.get(), true), true);
    pallet.show(true);
    pallet.hide(true);
    // The view is gone with the pallet's window; the table lets go of any view before it goes.
    table->disconnectFromQtItem();
    table.reset();
    return {};
}

void TestCase_TableCommand::onClicked(kest::TableRow* row, int column)
{
    if (column != 1 || !row)
        return;
    try {
        row->beginToRebuildCells();
        if (kest::WidgetAgent* agent = kest::appendChildItem<kest::WidgetAgent>(row)) {
            agent->m_qtWidget = new QLabel(QStringLiteral("World Peace!"));
            agent->m_isOwnershipTransferred = true;
        }
        if (kest::List* list = kest::appendChildItem<kest::List>(row)) {
            for (int entry = 1; entry <= 8; ++entry)
                list->AddItem(olta::OwnerPtr<Info>(new Info(L"ListItem_" + std::to_wstring(entry), L"ListItem_1")));
        }
        if (kest::CheckButton* check = kest::appendChildItem<kest::CheckButton>(row)) {
            check->assignInfo(Info());
            check->assignCustomizeAppearanceSetting(checkButtonStyle());
        }
        if (kest::WidgetAgent* agent = kest::appendChildItem<kest::WidgetAgent>(row)) {
            agent->setTransferOwnership(true);
            agent->setQtWidget(new QLabel(QStringLiteral("World Peace!")));
        }
        row->endToRebuildCells();
    } catch (...) {
        // Whatever was appended stays; the row shows it.
        row->endToRebuildCells();
        KEST_WARN(L"The cells could not be rebuilt" + kest::detail::whatWasThrown());
    }
}

void TestCase_TableCommand::onHovered(kest::TableRow* row, bool entered, void* widget, int column)
{
    try {
        kest::Balloon* balloon = kest::Balloon::get();
        if (!entered) {
            if (balloon)
                balloon->hide();
            return;
        }
        if (column >= 0 || !row)
            return;
        const Info* info = row->m_info.get();
        if (!info) {
            KEST_WARN(L"Invalid kest::Info pointer!");
            return;
        }
        const std::wstring caption = info->tooltip().empty() ? info->caption() : info->tooltip();
        auto* under = static_cast<QWidget*>(widget);
        if (!under || !balloon)
            return;
        balloon->hide();
        balloon->m_referenceRect = QRect(under->mapToGlobal(QPoint(0, 0)), under->size());
        balloon->setCaption(caption);
        balloon->m_isPlacedAtReference = 1;
        balloon->show();
    } catch (...) {
        KEST_WARN(L"The balloon could not be shown" + kest::detail::whatWasThrown());
    }
}

} // namespace kest_test
