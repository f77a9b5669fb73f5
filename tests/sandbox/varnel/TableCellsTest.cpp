// What table cells hold: widget agents and the widgets they own or borrow, colour controls, check buttons, the
// badge of a button; and the balloon.
#include <kest/AppearanceSetting.h>
#include <kest/Balloon.h>
#include <kest/CheckButton.h>
#include <kest/ColorControl.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/PushButton.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableRow.h>
#include <kest/WidgetAgent.h>
#include <kest/sandbox/Tables.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Recorder : public IItemEventHandler {
public:
    using IItemEventHandler::onClicked;
    void onClicked(Item* item) override
    {
        const bool checked = isItemOf(item, CheckButton::Type) && static_cast<CheckButton*>(item)->isChecked();
        log.push_back(std::wstring(L"clicked ") + (checked ? L"checked" : L"unchecked"));
        ItemEvent* event = ItemEvent::current();
        senders.push_back(event ? event->sender() : nullptr);
    }
    void onColorChanged(ColorControl* control) override
    {
        log.push_back(L"colour " + std::wstring(QString::fromStdString(control->color().hex(true)).toStdWString()));
    }
    std::vector<std::wstring> log;
    std::vector<Item*> senders;
};

// One row, shown in a view.
class TableCellsTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        table = std::make_unique<Table>();
        table->setEventHandler(&handler);
        row = table->addTableRow(olta::MakeOwner<Info>(L"行"));
    }
    void TearDown() override
    {
        view.reset();
        table.reset();
        if (Balloon::get()->qtWidget())
            Balloon::get()->hide();
        test::SandboxTest::TearDown();
    }
    void showView()
    {
        view = std::make_unique<QtTable>(table.get(), true);
        view->resize(700, 300);
        view->show();
    }

    Recorder handler;
    std::unique_ptr<Table> table;
    TableRow* row = nullptr;
    std::unique_ptr<QtTable> view;
};

TEST_F(TableCellsTest, AnAgentDeletesTheWidgetItOwnsAndGivesBackOneItBorrowed)
{
    struct Case {
        const char* name;
        bool owned;
        bool replaced;  // the agent takes another widget (else the agent goes)
        bool shown;     // a view shows the agent meanwhile
    };
    const Case cases[] = {
        {"owned, agent goes", true, false, false},     {"owned, replaced", true, true, false},
        {"borrowed, agent goes", false, false, false}, {"borrowed, replaced", false, true, false},
        {"owned, shown, agent goes", true, false, true}, {"borrowed, shown, agent goes", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* agent = appendChildItem<WidgetAgent>(row);
        QPointer<QLabel> label = new QLabel(QStringLiteral("借"));
        agent->setTransferOwnership(c.owned);
        agent->setQtWidget(label);
        if (c.shown) {
            showView();
            ASSERT_EQ(label->parentWidget(), view->cellWidget(row, 0));
            EXPECT_TRUE(label->isVisible());
        }
        if (c.replaced)
            agent->setQtWidget(nullptr);
        else
            row->removeChild(agent);
        flush();
        EXPECT_EQ(label.isNull(), c.owned);
        if (label) {
            EXPECT_EQ(label->parentWidget(), nullptr);
            EXPECT_FALSE(label->isVisible());
            delete label;
        }
        view.reset();
        row->clearContents();
        flush();
    }
}

TEST_F(TableCellsTest, AnAgentsMembersWrittenDirectlyAreTakenWhenItIsShown)
{
    auto* agent = appendChildItem<WidgetAgent>(row);
    auto* label = new QLabel(QStringLiteral("World Peace!"));
    agent->m_qtWidget = label;
    agent->m_isOwnershipTransferred = true;
    showView();
    EXPECT_EQ(label->parentWidget(), view->cellWidget(row, 0));
    EXPECT_TRUE(label->isVisible());
    QPointer<QLabel> watched(label);
    table.reset();
    flush();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(TableCellsTest, AColourControlCutsItsChannelsAndTellsTheHandlerOnlyWhenAsked)
{
    auto* control = appendChildItem<ColorControl>(row);
    control->setColor(300, -5, 16, 255, false);
    EXPECT_EQ(control->color(), Color(255, 0, 16, 255));
    EXPECT_TRUE(handler.log.empty());
    control->setColor(255, 0, 0, 128, true);
    EXPECT_EQ(handler.log, std::vector<std::wstring>{L"colour #80ff0000"});
    showView();
    EXPECT_EQ(view->cellWidget(row, 0)->property("kestColor").toString(), QStringLiteral("#80ff0000"));
    control->setColor(0, 255, 0, 255, false);
    EXPECT_EQ(view->cellWidget(row, 0)->property("kestColor").toString(), QStringLiteral("#00ff00"));
}

TEST_F(TableCellsTest, ACheckButtonChangesItsStateBeforeTheHandlerHearsAndDrawsWithItsOwnStyle)
{
    auto* check = appendChildItem<CheckButton>(row);
    check->assignInfo(Info());
    auto style = olta::MakeOwner<ButtonAppearanceSetting>();
    style->setIconSize(eIconSize16);
    style->setWidth(16);
    style->setHeight(16);
    style->setBackgroundColor(Color::fromCode(10));
    style->setSelectedColor(Color::fromCode(22));
    check->assignCustomizeAppearanceSetting(std::move(style));
    showView();
    auto* widget = qobject_cast<QPushButton*>(view->cellWidget(row, 0));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->size(), QSize(16, 16));
    EXPECT_EQ(widget->iconSize(), QSize(16, 16));
    EXPECT_TRUE(widget->styleSheet().contains(QString::fromStdString(Color::fromCode(22).hex(true))));
    widget->click();
    widget->click();
    EXPECT_EQ(handler.log, (std::vector<std::wstring>{L"clicked checked", L"clicked unchecked"}));
    EXPECT_EQ(handler.senders, (std::vector<Item*>{check, check}));
    check->setChecked(true);
    EXPECT_TRUE(widget->isChecked());
    // Without a style of its own it takes the tree's.
    check->assignCustomizeAppearanceSetting({});
    EXPECT_EQ(check->effectiveButtonAppearanceSetting(), table->appearanceSetting()->buttonAppearanceSetting());
    table->setAppearanceSetting({});
    EXPECT_EQ(check->effectiveButtonAppearanceSetting(), nullptr);
}

TEST_F(TableCellsTest, AVisibleBadgeStandsWhereTheButtonsStyleSaysAndGoesWhenHidden)
{
    auto* button = appendChildItem<PushButton>(row);
    button->assignInfo(Info(L"宽"));
    showView();
    view->ensureCellShown(row, 0);
    QWidget* widget = view->cellWidget(row, 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->findChild<QLabel*>(QStringLiteral("kest.Badge")), nullptr);
    struct Case {
        EPlacement placement;
        bool right;
        bool bottom;
        bool middle;  // vertically
    };
    const Case cases[] = {{ePlacementRight, true, false, true},
                          {ePlacementTopLeft, false, false, false},
                          {ePlacementBottomRight, true, true, false},
                          {static_cast<EPlacement>(3), true, false, false}};  // unknown: top right
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        auto style = olta::MakeOwner<ButtonAppearanceSetting>();
        style->badgeAppearanceSetting()->setPositionOfBadge(c.placement);
        button->assignCustomizeAppearanceSetting(std::move(style));
        button->setBadgeVisible(true);
        auto* badge = widget->findChild<QLabel*>(QStringLiteral("kest.Badge"));
        ASSERT_NE(badge, nullptr);
        const int diameter = badge->width();
        EXPECT_EQ(badge->x(), c.right ? widget->width() - diameter : 0);
        EXPECT_EQ(badge->y(), c.bottom ? widget->height() - diameter : c.middle ? (widget->height() - diameter) / 2 : 0);
        button->setBadgeVisible(false);
        EXPECT_EQ(widget->findChild<QLabel*>(QStringLiteral("kest.Badge")), nullptr);
    }
}

TEST_F(TableCellsTest, TheBalloonStandsUnderItsReferenceAndItsWindowGoesWhenHidden)
{
    Balloon* balloon = Balloon::get();
    // Hidden before anything was shown: nothing to take away, still recorded.
    balloon->hide();
    EXPECT_EQ(balloon->qtWidget(), nullptr);
    balloon->m_referenceRect = QRect(QPoint(100, 50), QSize(80, 20));
    balloon->m_isPlacedAtReference = 1;
    balloon->setCaption(L"说明");
    balloon->show();
    ASSERT_NE(balloon->qtWidget(), nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->qtWidget()->objectName(), QStringLiteral("kest.Balloon"));
    EXPECT_EQ(qobject_cast<QLabel*>(balloon->qtWidget())->text(), QStringLiteral("说明"));
    EXPECT_EQ(balloon->qtWidget()->pos(), QPoint(100, 50 + 20 - 1 + 2));
    QPointer<QWidget> window = balloon->qtWidget();
    balloon->hide();
    EXPECT_FALSE(balloon->isVisible());
    flush();
    EXPECT_TRUE(window.isNull());
    const auto& calls = sandbox::balloonCalls().records();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].shown);
    EXPECT_TRUE(calls[1].shown);
    EXPECT_EQ(calls[1].caption, L"说明");
    EXPECT_TRUE(calls[1].placedAtReference);
    EXPECT_EQ(calls[1].referenceRect, QRect(100, 50, 80, 20));
    EXPECT_FALSE(calls[2].shown);
}

} // namespace
} // namespace kest
