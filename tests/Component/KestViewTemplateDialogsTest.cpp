// The two dialogs of the view-template manager: the name and type of a new template, checked by the host; and
// the named numbers of a table cell, each edit told to the host. Both run through the framework's modal driver
// and are answered through their real widgets.
#include "KestNewTemplateDialog.h"
#include "KestTableCellDialog.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/QtItem.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <kest/sandbox/Pallets.h>
#include <olta/sandbox/Control.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using test::wide;

// The rows of the form a shown dialog holds, reached through its content widget.
struct Form {
    explicit Form(Pallet& shownPallet, const char* toolbarName) : pallet(shownPallet)
    {
        content = sandbox::palletView(pallet).content;
        auto* bar = dynamic_cast<QtItem*>(test::findChild<QWidget>(content, toolbarName));
        Item* toolbar = bar ? bar->item() : nullptr;
        Item* form = toolbar && toolbar->rawContents().size() == 1 ? toolbar->rawContents()[0].get() : nullptr;
        if (!isItemOf(form, NameValuePairs::Type))
            return;
        for (const olta::OwnerPtr<Item>& row : form->rawContents())
            pairs.push_back(static_cast<NameValuePair*>(row.get()));
        shownRows = static_cast<int>(content->findChildren<QWidget*>(QStringLiteral("kest.NameValuePair")).size());
    }
    template <class T>
    T* value(std::size_t row) const
    {
        Item* item = row < pairs.size() ? pairs[row]->value() : nullptr;
        return isItemOf(item, T::Type) ? static_cast<T*>(item) : nullptr;
    }
    std::wstring label(std::size_t row) const { return row < pairs.size() ? pairs[row]->name()->text() : L"?"; }

    Pallet& pallet;
    QWidget* content = nullptr;
    std::vector<NameValuePair*> pairs;
    int shownRows = 0;
};

class HostNewTemplateDialog final : public KestNewTemplateDialog {
public:
    std::function<bool(const std::wstring&)> check;
    std::vector<std::wstring> checked;

protected:
    bool onValiate(const std::wstring& name) override
    {
        checked.push_back(name);
        return check ? check(name) : KestNewTemplateDialog::onValiate(name);
    }
};

class HostTableCellDialog final : public KestTableCellDialog {
public:
    using KestTableCellDialog::onTextChanged;

    std::function<void()> parse;
    std::vector<std::pair<std::wstring, std::wstring>> edits;
    int parsed = 0;
    std::function<void()> onEdit;

    void parseData() override
    {
        ++parsed;
        if (parse)
            parse();
    }

protected:
    void onTextChanged(const std::wstring& name, const std::wstring& text) override
    {
        edits.emplace_back(name, text);
        if (onEdit)
            onEdit();
    }
};

class KestViewTemplateDialogsTest : public test::SandboxTest {
protected:
    template <class Dialog>
    static int run(Dialog& dialog, const char* toolbarName, const std::function<void(Form&)>& driver)
    {
        sandbox::setPalletDriver([toolbarName, driver](Pallet& pallet) {
            Form form(pallet, toolbarName);
            driver(form);
        });
        const int result = dialog.popup(L"新建视图样板");
        sandbox::setPalletDriver({});
        return result;
    }
    static sandbox::PalletEnd lastEnd() { return sandbox::palletShows().records().back().end; }
};

// ---- the new-template dialog --------------------------------------------------------------------------------

TEST_F(KestViewTemplateDialogsTest, TheTypeListShowsTheCurrentTypeOrTheCurrentText)
{
    const struct {
        int currentType;
        int shownIndex;
        const wchar_t* shownText;
    } cases[] = {{-1, -1, L"请选择类型"}, {2, 2, L"三维"}, {0, 0, L"楼层平面"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentType);
        HostNewTemplateDialog dialog;
        dialog.setName(L"样板一");
        dialog.setTypes({L"楼层平面", L"立面", L"三维"});
        dialog.setCurrentType(c.currentType);
        dialog.setCurrentText(L"请选择类型");
        run(dialog, "NewViewTemplateToolBar", [&](Form& form) {
            ASSERT_EQ(form.pairs.size(), 2u);
            EXPECT_EQ(form.label(0), L"名称");
            EXPECT_EQ(form.label(1), L"类型");
            EXPECT_EQ(form.value<Text>(0)->text(), L"样板一");
            auto* combo = qobject_cast<QComboBox*>(sandbox::qtWidgetOf(form.value<List>(1)));
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(combo->count(), 3);
            EXPECT_EQ(combo->currentIndex(), c.shownIndex);
            EXPECT_EQ(wide(combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText()), c.shownText);
            EXPECT_EQ(form.content->objectName(), QStringLiteral("KestNewTemplateDialog"));
        });
        EXPECT_EQ(dialog.currentType(), c.currentType);
    }
}

TEST_F(KestViewTemplateDialogsTest, TheUsersNameAndTypeReplaceThoseSetAndOkIsCheckedByTheHost)
{
    HostNewTemplateDialog dialog;
    dialog.setTypes({L"楼层平面", L"立面"});
    dialog.check = [](const std::wstring& name) { return name != L"重名"; };
    const int result = run(dialog, "NewViewTemplateToolBar", [](Form& form) {
        ASSERT_TRUE(sandbox::typeText(form.value<Text>(0), L"重名"));
        ASSERT_TRUE(sandbox::pickListEntry(form.value<List>(1), 1));
        ASSERT_TRUE(sandbox::pressPalletFooterButton(form.pallet, 0));
        EXPECT_TRUE(form.pallet.isVisible()) << "a refused name keeps the dialog open";
        EXPECT_EQ(form.pallet.rFooter().m_clickedIndex, 1) << "and is no OK";
        ASSERT_TRUE(sandbox::typeText(form.value<Text>(0), L"新样板"));
        ASSERT_TRUE(sandbox::pressPalletFooterButton(form.pallet, 0));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialog.checked, (std::vector<std::wstring>{L"重名", L"新样板"}));
    EXPECT_EQ(dialog.name(), L"新样板");
    EXPECT_EQ(dialog.currentType(), 1);
}

TEST_F(KestViewTemplateDialogsTest, EveryOtherWayOutAnswersOneWithoutAnOkForARefusedName)
{
    struct Case {
        const char* name;
        bool refuseFirst;
        std::function<bool(Pallet&)> close;
    };
    const Case cases[] = {
        {"取消", false, [](Pallet& p) { return sandbox::pressPalletFooterButton(p, 1); }},
        {"close button", false, [](Pallet& p) { return sandbox::pressPalletHeaderButton(p, 0); }},
        {"window manager after a refused OK", true, [](Pallet& p) { return sandbox::closePallet(p); }},
        {"Escape after a refused OK", true, [](Pallet& p) { return sandbox::pressPalletKey(p, Qt::Key_Escape); }},
        {"close button after a refused OK", true, [](Pallet& p) { return sandbox::pressPalletHeaderButton(p, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostNewTemplateDialog dialog;
        dialog.setName(L"样板");
        dialog.check = [](const std::wstring&) { return false; };
        const int result = run(dialog, "NewViewTemplateToolBar", [&](Form& form) {
            if (c.refuseFirst) {
                ASSERT_TRUE(sandbox::pressPalletFooterButton(form.pallet, 0));
            }
            EXPECT_TRUE(c.close(form.pallet));
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(dialog.checked.size(), c.refuseFirst ? 1u : 0u);
        EXPECT_NE(lastEnd(), sandbox::PalletEnd::Open);
    }
}

TEST_F(KestViewTemplateDialogsTest, ACheckThatThrowsKeepsTheDialogOpen)
{
    HostNewTemplateDialog dialog;
    dialog.check = [](const std::wstring&) -> bool { throw std::runtime_error("校验失败"); };
    std::size_t mark = 0;
    const int result = run(dialog, "NewViewTemplateToolBar", [&](Form& form) {
        mark = test::warningMark();
        ASSERT_TRUE(sandbox::pressPalletFooterButton(form.pallet, 0));
        EXPECT_TRUE(form.pallet.isVisible());
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"The check of the name failed: 校验失败"});
    });
    EXPECT_EQ(result, 1);
}

TEST_F(KestViewTemplateDialogsTest, DisabledTypesAreShownButCannotBeChosen)
{
    HostNewTemplateDialog dialog;
    dialog.setTypes({L"楼层平面", L"立面"});
    dialog.setCurrentType(0);
    dialog.setTypesEnabled(false);
    run(dialog, "NewViewTemplateToolBar", [](Form& form) {
        List* types = form.value<List>(1);
        ASSERT_NE(types, nullptr);
        auto* combo = qobject_cast<QComboBox*>(sandbox::qtWidgetOf(types));
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->count(), 2);
        EXPECT_FALSE(sandbox::pickListEntry(types, 1));
        sandbox::pressPalletFooterButton(form.pallet, 0);
    });
    EXPECT_EQ(dialog.currentType(), 0);
}

TEST_F(KestViewTemplateDialogsTest, EachPopupShowsItsRowsOnce)
{
    HostNewTemplateDialog dialog;
    dialog.setTypes({L"楼层平面"});
    for (int popup = 0; popup < 2; ++popup) {
        SCOPED_TRACE(popup);
        run(dialog, "NewViewTemplateToolBar", [](Form& form) {
            EXPECT_EQ(form.pairs.size(), 2u);
            EXPECT_EQ(form.shownRows, 2);
        });
    }
    HostTableCellDialog cells;
    cells.addItem(L"顶部", 2400);
    cells.addItem(L"底部", -300);
    for (int popup = 0; popup < 2; ++popup) {
        SCOPED_TRACE(popup);
        run(cells, "ViewScopeSettingToolBar", [](Form& form) {
            EXPECT_EQ(form.pairs.size(), 2u);
            EXPECT_EQ(form.shownRows, 2);
        });
    }
    EXPECT_EQ(cells.parsed, 2);
}

// ---- the table-cell dialog ----------------------------------------------------------------------------------

TEST_F(KestViewTemplateDialogsTest, EachRowShowsItsNameAndItsValueAndAnEditGoesToTheHook)
{
    HostTableCellDialog dialog;
    dialog.parse = [&dialog] {
        dialog.addItem(L"顶部", 2400);
        dialog.addItem(L"偏移", 0.12345);
    };
    int data = 0;
    dialog.setData(reinterpret_cast<KestTableCellCustomData*>(&data));
    const int result = run(dialog, "ViewScopeSettingToolBar", [](Form& form) {
        ASSERT_EQ(form.pairs.size(), 2u);
        EXPECT_EQ(form.label(0), L"顶部");
        EXPECT_EQ(form.value<Text>(0)->text(), L"2400.000");
        EXPECT_EQ(form.value<Text>(1)->text(), L"0.123");
        auto* edit = sandbox::qtWidgetOf(form.value<Text>(1))->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(wide(edit->text()), L"0.123");
        ASSERT_TRUE(sandbox::typeText(form.value<Text>(1), L"0.5"));
        ASSERT_TRUE(sandbox::pressPalletFooterButton(form.pallet, 0));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialog.edits, (std::vector<std::pair<std::wstring, std::wstring>>{{L"偏移", L"0.5"}}));
    ASSERT_EQ(dialog.items().size(), 2u);
    EXPECT_EQ(dialog.items()[1].second, 0.12345) << "the rows keep their values: parsing is the host's";
    EXPECT_EQ(dialog.getData(), reinterpret_cast<KestTableCellCustomData*>(&data));
}

TEST_F(KestViewTemplateDialogsTest, ACellDialogWithoutRowsStillAnswers)
{
    HostTableCellDialog dialog;
    struct Case {
        const char* name;
        std::function<bool(Pallet&)> close;
        int result;
    };
    for (const Case& c : {Case{"确定", [](Pallet& p) { return sandbox::pressPalletFooterButton(p, 0); }, 0},
                          Case{"取消", [](Pallet& p) { return sandbox::pressPalletFooterButton(p, 1); }, 1},
                          Case{"close", [](Pallet& p) { return sandbox::pressPalletHeaderButton(p, 0); }, 1}}) {
        SCOPED_TRACE(c.name);
        const int result = run(dialog, "ViewScopeSettingToolBar", [&](Form& form) {
            EXPECT_TRUE(form.pairs.empty());
            EXPECT_TRUE(c.close(form.pallet));
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(KestViewTemplateDialogsTest, ATextThatIsNoRowIsWarnedOfAndAFailingHookStaysInTheLibrary)
{
    HostTableCellDialog dialog;
    dialog.addItem(L"顶部", 1);
    run(dialog, "ViewScopeSettingToolBar", [&](Form& form) {
        Text* row = form.value<Text>(0);
        ASSERT_NE(row, nullptr);
        for (const olta::Any& foreign : {olta::Any(), olta::Any(std::pair<int, int>(0, 0))}) {
            row->setUserData(foreign);
            const std::size_t mark = test::warningMark();
            dialog.onTextChanged(row);
            EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"the text's user data is not the name of a row"});
            EXPECT_EQ(test::warningFunctionsSince(mark),
                      std::vector<std::string>{"kest::KestTableCellDialog::onTextChanged"});
        }
        EXPECT_TRUE(dialog.edits.empty());
        row->setUserData(olta::Any(std::wstring(L"顶部")));
        dialog.onEdit = [] { throw std::runtime_error("无效数字"); };
        const std::size_t mark = test::warningMark();
        ASSERT_TRUE(sandbox::typeText(row, L"abc"));
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"The edit of the row \"顶部\" failed: 无效数字"});
    });
    EXPECT_EQ(dialog.edits.size(), 1u);
}

} // namespace
} // namespace kest
