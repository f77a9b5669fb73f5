// The host's view templates, used as a person uses them: the tool opens the manager; 新建 asks for a name and
// adds the template, 删除 removes it; a view range is edited in its dialog, and cancelling it keeps the range.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "KestViewTemplateManager.h"
#include "SampleProject.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Pallet.h>
#include <kest/QtItem.h>
#include <kest/Text.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Pallets.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

using kest::test::findChild;
using kest::test::waitFor;
using kest::test::wide;

const char* const kTool = "kest.MainToolbar.tool.HostViewTemplateCmd";

class HostViewTemplatesTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        host::registerProjectCommands();
        host::registerToolCommands();
        window->Initialize();
        host::placeTools();
        window->Show();
        auto* tabs = findChild<QTabBar>(bench(), "kest.MainTitleBar.workspaceTabs");
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }

    void TearDown() override
    {
        kest::sandbox::setPalletDriver({});
        olta::sandbox::closeEverything();
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
        SandboxTest::TearDown();
    }

    QMainWindow* bench() const { return kest::KestMainWindow::workBench()->qtWidget(); }

    // Opens the manager with the tool; each modal window that shows (the manager first, then the dialogs it
    // opens) goes to the next step.
    void open(std::vector<std::function<void(kest::Pallet&)>> steps)
    {
        auto remaining = std::make_shared<std::vector<std::function<void(kest::Pallet&)>>>(std::move(steps));
        kest::sandbox::setPalletDriver([remaining](kest::Pallet& pallet) {
            ASSERT_FALSE(remaining->empty()) << "an unexpected window";
            auto step = remaining->front();
            remaining->erase(remaining->begin());
            step(pallet);
        });
        auto* tool = findChild<QToolButton>(bench(), kTool);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(waitFor([tool] { return tool->isEnabled(); }));
        QTest::mouseClick(tool, Qt::LeftButton);
        EXPECT_TRUE(remaining->empty()) << "every window was shown";
    }

    static QWidget* content(kest::Pallet& pallet) { return kest::sandbox::palletView(pallet).content; }
    static QListWidget* templates(kest::Pallet& pallet)
    {
        return findChild<QListWidget>(content(pallet), "KestViewTemplateManager.templates");
    }
    static QTableWidget* table(kest::Pallet& pallet)
    {
        return findChild<QTableWidget>(content(pallet), "KestViewTemplateManager.table");
    }
    static QPushButton* topButton(kest::Pallet& pallet, const wchar_t* caption)
    {
        for (auto* button : content(pallet)->findChildren<QPushButton*>()) {
            if (wide(button->text()) == caption)
                return button;
        }
        return nullptr;
    }
    static std::vector<std::wstring> names(QListWidget* list)
    {
        std::vector<std::wstring> shown;
        for (int row = 0; list && row < list->count(); ++row)
            shown.push_back(wide(list->item(row)->text()));
        return shown;
    }
    // Types into the text field of the row that shows `row` in a dialog's form.
    static bool typeInto(kest::Pallet& pallet, int row, const std::wstring& text)
    {
        const auto edits = content(pallet)->findChildren<QLineEdit*>(QStringLiteral("kest.Text.edit"));
        if (row >= edits.size())
            return false;
        auto* link = dynamic_cast<kest::QtItem*>(edits.at(row)->parentWidget());
        kest::Item* item = link ? link->item() : nullptr;
        return kest::isItemOf(item, kest::Text::Type) &&
               kest::sandbox::typeText(static_cast<kest::Text*>(item), text);
    }

    std::unique_ptr<kest::KestMainWindow> window;
};

TEST_F(HostViewTemplatesTest, NewAddsANamedTemplateAndDeleteRemovesTheCurrentOne)
{
    std::vector<std::wstring> after;
    open({
        [&](kest::Pallet& manager) {
            ASSERT_NE(templates(manager), nullptr);
            EXPECT_EQ(names(templates(manager)), (std::vector<std::wstring>{L"建筑平面", L"结构平面", L"场地平面"}));
            ASSERT_NE(table(manager), nullptr);
            EXPECT_EQ(table(manager)->rowCount(), 3);
            topButton(manager, L"新建")->click();
            after = names(templates(manager));
            EXPECT_EQ(templates(manager)->currentRow(), 3);
            topButton(manager, L"删除")->click();
            EXPECT_EQ(names(templates(manager)), (std::vector<std::wstring>{L"建筑平面", L"结构平面", L"场地平面"}));
            kest::sandbox::pressPalletFooterButton(manager, 0);
        },
        [&](kest::Pallet& dialog) {
            ASSERT_TRUE(typeInto(dialog, 0, L"建筑平面"));
            kest::sandbox::pressPalletFooterButton(dialog, 0);
            EXPECT_TRUE(dialog.isVisible()) << "a taken name is refused";
            ASSERT_TRUE(typeInto(dialog, 0, L"设备平面"));
            kest::sandbox::pressPalletFooterButton(dialog, 0);
        },
    });
    EXPECT_EQ(after, (std::vector<std::wstring>{L"建筑平面", L"结构平面", L"场地平面", L"设备平面"}));
    EXPECT_EQ(kest::KestViewTemplateManager::getLastSelectedItemName(), L"场地平面");
    EXPECT_EQ(kest::KestViewTemplateManager::getLastSelectedGroupName(), L"楼层平面");
}

TEST_F(HostViewTemplatesTest, TheViewRangeIsEditedInItsDialogAndCancelKeepsIt)
{
    std::vector<std::wstring> shownRanges;
    const auto readRange = [&shownRanges](kest::Pallet& dialog) {
        for (auto* edit : content(dialog)->findChildren<QLineEdit*>(QStringLiteral("kest.Text.edit")))
            shownRanges.push_back(wide(edit->text()));
    };
    open({
        [&](kest::Pallet& manager) {
            auto* edit = qobject_cast<QPushButton*>(table(manager)->cellWidget(0, 3));
            ASSERT_NE(edit, nullptr);
            edit->click();
            edit = qobject_cast<QPushButton*>(table(manager)->cellWidget(0, 3));
            edit->click();
            edit = qobject_cast<QPushButton*>(table(manager)->cellWidget(0, 3));
            edit->click();
            kest::sandbox::pressPalletFooterButton(manager, 1);
        },
        [&](kest::Pallet& dialog) {
            readRange(dialog);
            ASSERT_TRUE(typeInto(dialog, 0, L"2600.5"));
            kest::sandbox::pressPalletFooterButton(dialog, 0);
        },
        [&](kest::Pallet& dialog) {
            readRange(dialog);
            ASSERT_TRUE(typeInto(dialog, 1, L"-900"));
            kest::sandbox::pressPalletFooterButton(dialog, 1);
        },
        [&](kest::Pallet& dialog) {
            readRange(dialog);
            kest::sandbox::pressPalletHeaderButton(dialog, 0);
        },
    });
    EXPECT_EQ(shownRanges, (std::vector<std::wstring>{L"2300.000", L"0.000", L"2600.500", L"0.000", L"2600.500",
                                                      L"0.000"}));
}

} // namespace
