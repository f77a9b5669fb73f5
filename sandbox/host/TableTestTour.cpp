// The tour's step through the table test, with the test switch on.
#include "TourSteps.h"

#include <kest/Balloon.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableRow.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tables.h>

#include <QDialog>
#include <QWindow>

#include <cstdio>

namespace host::tour {

namespace {

// The user opens the table test from its tool in 测试面板, points at the row header of "主题结构" (its balloon
// shows) and clicks column 1 of the first "建筑双跑楼梯", whose cells are rebuilt; the pallet is pictured over
// the desktop and closed with 确定.
bool showTable(const QString& directory, const char* picture)
{
    bool shown = false;
    bool pictured = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        QDialog* dialog = pallet.qtWidget();
        auto* view = dynamic_cast<kest::QtTable*>(pallet.m_qtContent);
        kest::Table* table = view ? view->table() : nullptr;
        if (!dialog || !table ||
            !waitFor([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
            return;
        shown = true;
        kest::TableRow* structure = table->tableRows().empty() ? nullptr : table->tableRows().front().get();
        kest::TableRow* stairs = nullptr;
        if (structure && structure->tableRows().size() > 2 && !structure->tableRows()[2]->tableRows().empty())
            stairs = structure->tableRows()[2]->tableRows().front().get();
        const bool rebuilt = stairs && kest::sandbox::clickTableCell(stairs, 1) && stairs->rawContents().size() == 4;
        if (structure)
            view->ensureCellShown(structure, -1);
        const bool balloon = structure && kest::sandbox::hoverTableCell(structure, -1, true) &&
                             kest::Balloon::get()->isVisible();
        pictured = rebuilt && balloon && save(directory, picture, dialog);
        if (structure)
            kest::sandbox::hoverTableCell(structure, -1, false);
        kest::sandbox::pressPalletFooterButton(pallet, 0);
    });
    const bool clicked = chooseWorkspace(L"测试面板") && click("kest.MainToolbar.tool.TestCase_TableCommand");
    kest::sandbox::setPalletDriver({});
    if (!clicked || !shown || !pictured)
        std::fprintf(stderr, "tour: the table test was not shown, rebuilt and pictured\n");
    return clicked && shown && pictured;
}

} // namespace

std::vector<Step> tableTestSteps(const QString& directory)
{
    return {{nullptr, [directory] { return showTable(directory, "25-table-test.png"); }}};
}

} // namespace host::tour
