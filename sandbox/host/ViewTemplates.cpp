#include "ViewTemplates.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Component/KestLeftListWidgetSection.h"
#include "Component/KestNewTemplateDialog.h"
#include "Component/KestRightTableSection.h"
#include "Component/KestTableCellDialog.h"
#include "Component/KestTopToolBarSection.h"
#include "Component/KestViewTemplateManager.h"

#include <kest/ButtonEx.h>
#include <olta/ICommand.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace host {

namespace {

const wchar_t* const s_viewTemplates = L"HostViewTemplateCmd";
const wchar_t* const s_newTemplate = L"新建";
const wchar_t* const s_deleteTemplate = L"删除";
const wchar_t* const s_topRow = L"顶部";
const wchar_t* const s_bottomRow = L"底部";

const kest::KestButtonDefinition s_viewTemplatesTool(s_viewTemplates, false, false, L"视图样板", L"浏览和编辑视图样板",
                                                     L"");

using Rows = kest::KestRightTableSection::Rows;
using Cell = kest::KestRightTableSection::TableCellData;

// A view range: the heights of its top and its bottom, in millimetres.
struct ViewRange final : kest::KestTableCellCustomData {
    ViewRange(double topHeight, double bottomHeight) : top(topHeight), bottom(bottomHeight) {}
    olta::OwnerPtr<kest::KestTableCellCustomData> clone() const override { return olta::MakeOwner<ViewRange>(*this); }
    double top;
    double bottom;
};

Cell text(const std::wstring& value)
{
    Cell cell;
    cell.kind = kest::KestRightTableSection::eTextCell;
    cell.text = value;
    return cell;
}

Cell choice(std::vector<std::wstring> options, int selected)
{
    Cell cell;
    cell.kind = kest::KestRightTableSection::eListCell;
    cell.options = std::move(options);
    cell.selectedIndex = selected;
    return cell;
}

Cell check(bool checked)
{
    Cell cell;
    cell.kind = kest::KestRightTableSection::eCheckCell;
    cell.checkStatus = checked;
    return cell;
}

Cell rangeButton(double top, double bottom)
{
    Cell cell;
    cell.kind = kest::KestRightTableSection::eButtonCell;
    cell.text = L"编辑...";
    cell.customData = olta::MakeOwner<ViewRange>(top, bottom);
    return cell;
}

// The settings a template starts with; a 3D template sees everything, the others cut at their heights.
Rows rowsOf(const std::wstring& name)
{
    const bool threeD = name.find(L"三维") != std::wstring::npos;
    return {
        {text(L"详细程度"), choice({L"粗略", L"中等", L"精细"}, threeD ? 0 : 1), check(true), rangeButton(2300, 0)},
        {text(L"规程"), choice({L"建筑", L"结构", L"协调"}, name.find(L"结构") != std::wstring::npos ? 1 : 0),
         check(true), rangeButton(3000, -200)},
        {text(L"显示模型"), choice({L"标准", L"半色调", L"不显示"}, 0), check(!threeD), rangeButton(4000, -1200)},
    };
}

// Asks for a new template's name, which may be neither empty nor taken in its group.
class NewTemplateDialog final : public kest::KestNewTemplateDialog {
public:
    explicit NewTemplateDialog(std::vector<std::wstring> taken) : m_taken(std::move(taken)) {}

protected:
    bool onValiate(const std::wstring& name) override
    {
        return !name.empty() && std::find(m_taken.begin(), m_taken.end(), name) == m_taken.end();
    }

private:
    std::vector<std::wstring> m_taken;
};

// The two heights of a view range, each row edited as text.
class RangeDialog final : public kest::KestTableCellDialog {
public:
    using kest::KestTableCellDialog::onTextChanged;

    explicit RangeDialog(const ViewRange& range) : m_range(range) {}
    const ViewRange& range() const { return m_range; }

    void parseData() override
    {
        addItem(s_topRow, m_range.top);
        addItem(s_bottomRow, m_range.bottom);
    }

protected:
    void onTextChanged(const std::wstring& name, const std::wstring& edited) override
    {
        bool ok = false;
        const double value = QString::fromStdWString(edited).toDouble(&ok);
        // What is not a number leaves the height as it was.
        if (!ok)
            return;
        (name == s_topRow ? m_range.top : m_range.bottom) = value;
    }

private:
    ViewRange m_range;
};

class Table final : public kest::KestRightTableSection {
protected:
    void onInitialize() override { setHeaderInfo({L"参数", L"值", L"启用", L"视图范围"}); }

    void onDialogButtonClicked(int row, int column, olta::OwnerPtr<kest::KestTableCellCustomData>& data) override
    {
        const Cell& cell = tabelDatas()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        const auto* range = dynamic_cast<const ViewRange*>(cell.customData.get());
        RangeDialog dialog(range ? *range : ViewRange(0, 0));
        // Cancel keeps the range as it was.
        data = dialog.popup(L"视图范围") == 0 ? dialog.range().clone() : cell.customData ? cell.customData->clone()
                                                                                         : olta::OwnerPtr<kest::KestTableCellCustomData>();
    }
};

class Templates final : public kest::KestLeftListWidgetSection {
protected:
    void onInitialize() override
    {
        setViewTemplateGroupDatas({{L"楼层平面", {L"建筑平面", L"结构平面", L"场地平面"}},
                                   {L"立面", {L"建筑立面"}},
                                   {L"三维视图", {L"三维", L"三维剖切"}}});
        setCurrentGroup(0);
    }

    void onGetCurrentItemData(Rows& rows) override { rows = rowsOf(currentItemName()); }

    void onToolBarButtonClicked(kest::ButtonEx* button) override
    {
        const std::wstring caption = button && button->m_info ? button->m_info->caption() : std::wstring();
        const int group = currentGroup();
        GroupDatas groups = getViewTemplateGroupDatas();
        if (group < 0 || static_cast<std::size_t>(group) >= groups.size())
            return;
        std::vector<std::wstring>& names = groups[static_cast<std::size_t>(group)].second;
        if (caption == s_newTemplate) {
            NewTemplateDialog dialog(names);
            dialog.setName(L"新样板");
            dialog.setTypes({L"楼层平面", L"立面", L"三维视图"});
            dialog.setCurrentType(group);
            if (dialog.popup(L"新建视图样板") != 0)
                return;
            names.push_back(dialog.name());
            setViewTemplateGroupDatas(groups);
            setCurrentItem(static_cast<int>(names.size()) - 1, true);
            markListWidgetSizeChanged();
        } else if (caption == s_deleteTemplate) {
            const int item = currentItem();
            if (item < 0 || static_cast<std::size_t>(item) >= names.size())
                return;
            names.erase(names.begin() + item);
            setViewTemplateGroupDatas(groups);
            setCurrentItem(std::min(item, static_cast<int>(names.size()) - 1), true);
            markListWidgetSizeChanged();
        }
    }
};

class ViewTemplateCommand final : public olta::CommandBase {
public:
    ViewTemplateCommand() : olta::CommandBase(s_viewTemplates, false)
    {
        m_top.addButton(kest::Info(s_newTemplate, L"新建一个视图样板"));
        m_top.addButton(kest::Info(s_deleteTemplate, L"删除当前的视图样板"));
        m_manager.setTopToolBar(&m_top);
        m_manager.setLeftTreeWidget(&m_templates);
        m_manager.setRightTabelSection(&m_table);
    }

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        m_manager.popup(L"视图样板");
        return {};
    }

private:
    // Destroyed after the manager, which only refers to them.
    kest::KestTopToolBarSection m_top;
    Templates m_templates;
    Table m_table;
    kest::KestViewTemplateManager m_manager;
};

} // namespace

void registerViewTemplateCommand()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands || !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new ViewTemplateCommand())))
        std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", s_viewTemplates);
}

} // namespace host
