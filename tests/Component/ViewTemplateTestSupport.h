#pragma once
// The host's side of the view-template manager as the tests play it: sections derived as a host derives them,
// a payload that counts its copies, a watcher that writes down what it hears, and a fixture that shows the
// manager through the framework's modal driver and reaches its real widgets.
#include "KestLeftListWidgetSection.h"
#include "KestRightTableSection.h"
#include "KestTopToolBarSection.h"
#include "KestViewTemplateManager.h"
#include "KestViewTemplateSectionWatcher.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/ButtonEx.h>
#include <kest/List.h>
#include <kest/Pallet.h>
#include <kest/QtItem.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Pallets.h>

#include <QDialog>
#include <QListWidget>
#include <QTableWidget>

#include <functional>
#include <string>
#include <vector>

namespace kest::test {

using Cell = KestRightTableSection::TableCellData;
using Rows = KestRightTableSection::Rows;

// A dialog-button payload: the top and the bottom of a view range.
struct Scope final : KestTableCellCustomData {
    explicit Scope(double topValue = 0, double bottomValue = 0) : top(topValue), bottom(bottomValue) {}
    olta::OwnerPtr<KestTableCellCustomData> clone() const override { return olta::MakeOwner<Scope>(*this); }
    double top;
    double bottom;
};

inline const Scope* scopeOf(const Cell& cell)
{
    return dynamic_cast<const Scope*>(cell.customData.get());
}

inline Cell textCell(const std::wstring& text)
{
    Cell cell;
    cell.kind = KestRightTableSection::eTextCell;
    cell.text = text;
    return cell;
}

inline Cell listCell(std::vector<std::wstring> options, int selected)
{
    Cell cell;
    cell.kind = KestRightTableSection::eListCell;
    cell.options = std::move(options);
    cell.selectedIndex = selected;
    return cell;
}

inline Cell checkCell(bool checked)
{
    Cell cell;
    cell.kind = KestRightTableSection::eCheckCell;
    cell.checkStatus = checked;
    return cell;
}

inline Cell buttonCell(const std::wstring& caption, double top = 0, double bottom = 0, bool withPayload = true)
{
    Cell cell;
    cell.kind = KestRightTableSection::eButtonCell;
    cell.text = caption;
    if (withPayload)
        cell.customData = olta::MakeOwner<Scope>(top, bottom);
    return cell;
}

// A table of every cell kind: a text, a drop-down, a check box and a dialog button, over two rows.
inline Rows everyKindRows(const std::wstring& name)
{
    return {{textCell(name + L"·可见性"), listCell({L"按视图", L"按类别", L"替换"}, 1), checkCell(true),
             buttonCell(L"编辑...", 1200, -300)},
            {textCell(name + L"·截面"), listCell({L"隐藏", L"显示"}, 0), checkCell(false),
             buttonCell(L"编辑...", 2400, 0)}};
}

class Watcher final : public KestViewTemplateSectionWatcher {
public:
    void onDataChanged() override { log.push_back(L"data"); }
    void onToolBarButtonClicked(ButtonEx* button) override
    {
        log.push_back(L"button " + (button && button->m_info ? button->m_info->caption() : L"?"));
    }
    void onListWidgetSizeChanged(int count) override { log.push_back(L"size " + std::to_wstring(count)); }
    std::vector<std::wstring> log;
};

class HostTop final : public KestTopToolBarSection {
public:
    std::vector<int> sizes;

protected:
    void onListWidgetSizeChanged(int count) override { sizes.push_back(count); }
};

class HostRight final : public KestRightTableSection {
public:
    using KestRightTableSection::onCheckStatusChanged;
    using KestRightTableSection::onCurrentIndexChanged;

    std::function<void()> initialize;
    std::function<void(int, int, olta::OwnerPtr<KestTableCellCustomData>&)> dialogButton;
    int initializeCalls = 0;

protected:
    void onInitialize() override
    {
        ++initializeCalls;
        if (initialize)
            initialize();
    }
    void onDialogButtonClicked(int row, int column, olta::OwnerPtr<KestTableCellCustomData>& data) override
    {
        if (dialogButton)
            dialogButton(row, column, data);
    }
};

class HostLeft final : public KestLeftListWidgetSection {
public:
    using KestLeftListWidgetSection::markListWidgetSizeChanged;
    using KestLeftListWidgetSection::switchTableDatas;

    std::function<void()> initialize;
    // The rows of a template, by its name; counted.
    std::function<Rows(const std::wstring&)> rowsOf;
    std::vector<std::wstring> asked;
    std::vector<std::wstring> buttons;
    int initializeCalls = 0;

protected:
    void onInitialize() override
    {
        ++initializeCalls;
        if (initialize)
            initialize();
    }
    void onGetCurrentItemData(Rows& rows) override
    {
        const std::wstring name = currentItemName();
        asked.push_back(name);
        if (rowsOf)
            rows = rowsOf(name);
    }
    void onToolBarButtonClicked(ButtonEx* button) override
    {
        buttons.push_back(button && button->m_info ? button->m_info->caption() : L"?");
    }
};

// Two groups of templates (the second without any) and a third that shares a template's name with the first.
inline KestLeftListWidgetSection::GroupDatas sampleGroups()
{
    return {{L"平面", {L"建筑平面", L"结构平面"}}, {L"空组", {}}, {L"立面", {L"建筑平面", L"东立面"}}};
}

inline const std::vector<std::wstring>& sampleHeaders()
{
    static const std::vector<std::wstring> s_headers = {L"参数", L"值", L"包含", L"设置"};
    return s_headers;
}

// What a shown manager offers to the user, reached through its real widgets.
struct ShownManager {
    explicit ShownManager(Pallet& shownPallet) : pallet(shownPallet)
    {
        content = sandbox::palletView(pallet).content;
        table = findChild<QTableWidget>(content, "KestViewTemplateManager.table");
        templates = findChild<QListWidget>(content, "KestViewTemplateManager.templates");
        auto* groupsBar = dynamic_cast<QtItem*>(findChild<QWidget>(content, "ViewTemplateManagerLeftTreeWidgetSection"));
        Item* bar = groupsBar ? groupsBar->item() : nullptr;
        Item* first = bar && !bar->rawContents().empty() ? bar->rawContents().front().get() : nullptr;
        groups = isItemOf(first, List::Type) ? static_cast<List*>(first) : nullptr;
    }
    // The framework item whose widget is the cell's widget.
    Item* cellItem(int row, int column) const
    {
        auto* shown = table ? dynamic_cast<QtItem*>(table->cellWidget(row, column)) : nullptr;
        return shown ? shown->item() : nullptr;
    }
    // A button of the top section.
    Item* topButton(std::size_t index) const
    {
        auto* bar = dynamic_cast<QtItem*>(findChild<QWidget>(content, "ViewTemplateManagerTopToolBarSection"));
        Item* toolbar = bar ? bar->item() : nullptr;
        return toolbar && index < toolbar->rawContents().size() ? toolbar->rawContents()[index].get() : nullptr;
    }
    List* cellList(int row, int column) const
    {
        Item* item = cellItem(row, column);
        return isItemOf(item, List::Type) ? static_cast<List*>(item) : nullptr;
    }

    Pallet& pallet;
    QWidget* content = nullptr;
    QTableWidget* table = nullptr;
    QListWidget* templates = nullptr;
    List* groups = nullptr;
};

// A manager over the three host sections, the left one with the sample groups and the first group current.
class ViewTemplateFixture : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        left.initialize = [this] {
            left.setViewTemplateGroupDatas(sampleGroups());
            left.setCurrentGroup(0);
        };
        left.rowsOf = [](const std::wstring& name) { return everyKindRows(name); };
        right.initialize = [this] { right.setHeaderInfo(sampleHeaders()); };
        top.addButton(Info(L"新建", L"新建视图样板"));
        top.addButton(Info(L"删除", L"删除视图样板"));
        manager.setTopToolBar(&top);
        manager.setLeftTreeWidget(&left);
        manager.setRightTabelSection(&right);
    }

    // Shows the manager with the driver answering it; returns popup's result.
    int run(const std::function<void(ShownManager&)>& driver, KestViewTemplateManager* which = nullptr)
    {
        sandbox::setPalletDriver([driver](Pallet& pallet) {
            ShownManager shown(pallet);
            driver(shown);
        });
        const int result = (which ? which : &manager)->popup(L"视图样板管理");
        sandbox::setPalletDriver({});
        return result;
    }

    HostTop top;
    HostLeft left;
    HostRight right;
    KestViewTemplateManager manager;
};

} // namespace kest::test
