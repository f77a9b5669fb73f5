// The form pallet, run through the framework's modal driver: the user types into its real fields, picks in its
// real combo boxes and presses its real footer and header buttons, or the window manager closes it.
#include "KestFormPallet.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/Color.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/NameValuePairs.h>
#include <kest/Pallet.h>
#include <kest/QtItem.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Pallets.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::PalletEnd;
using Data = std::map<std::wstring, std::wstring>;

// Exercises a KestFormPallet from the outside: a test builds a form, gives it a driver, and the
// driver acts on the Pallet while exec is still running. The helpers lead from the pallet's
// content widget to the form's toolbar and its rows, so that a driver can address a field by row
// index. What a test wants to check after the run is copied into locals by the driver, because the
// pallet's widgets are gone once exec returns. Warnings, shows and style changes are read from the
// sandbox's records, usually compared with a mark taken just before the step under test.
const char* const sourceFile = "KEST\\VarnelExtension\\Component\\KestFormPallet";

// The Qt toolbar the shown form pallet puts in its pallet (it carries the toolbar's object name).
QWidget* shownToolbarWidget(const Pallet& pallet)
{
    // The search goes by object name, so it depends on the form naming its toolbar KestFormPallet.
    // A pallet without content and a content without such a descendant both give null, which
    // shownToolbar turns into a null toolbar.
    QWidget* content = sandbox::palletView(pallet).content;
    return content ? content->findChild<QWidget*>(QStringLiteral("KestFormPallet")) : nullptr;
}

// The toolbar of the shown form, reached through the widget that shows it.
Toolbar* shownToolbar(const Pallet& pallet)
{
    // A cross cast: the widget is a QWidget and, if it shows an item, a QtItem as well. A null or
    // unrelated widget gives a null link, and the type is tested before the static_cast below.
    auto* link = dynamic_cast<QtItem*>(shownToolbarWidget(pallet));
    Item* item = link ? link->item() : nullptr;
    return isItemOf(item, Toolbar::Type) ? static_cast<Toolbar*>(item) : nullptr;
}

// The rows of the shown form, in order.
class Rows {
public:
    // Takes a snapshot of the rows when the pallet is shown. The toolbar must hold exactly one
    // item, a NameValuePairs group; with any other structure the object stays empty and size() is
    // 0, so a changed layout shows up as missing rows and not as a crash here.
    explicit Rows(const Pallet& pallet)
    {
        Toolbar* toolbar = shownToolbar(pallet);
        if (!toolbar || toolbar->rawContents().size() != 1)
            return;
        Item* group = toolbar->rawContents().front().get();
        if (!isItemOf(group, NameValuePairs::Type))
            return;
        for (const olta::OwnerPtr<Item>& row : group->rawContents()) {
            // Contents of another type are passed over, so a row index counts NameValuePair items
            // only.
            if (isItemOf(row.get(), NameValuePair::Type))
                m_pairs.push_back(static_cast<NameValuePair*>(row.get()));
        }
    }

    std::size_t size() const { return m_pairs.size(); }
    // An index past the end gives null, and text() and combo() pass that on. A driver can
    // therefore ask for a row the form lacks and let an expectation report it.
    NameValuePair* pair(std::size_t row) const { return row < m_pairs.size() ? m_pairs[row] : nullptr; }
    Text* text(std::size_t row) const
    {
        Item* value = pair(row) ? pair(row)->value() : nullptr;
        // Null for a combo row too, so text(row) and combo(row) never both answer for the same
        // row.
        return isItemOf(value, Text::Type) ? static_cast<Text*>(value) : nullptr;
    }
    ComboBoxButton* combo(std::size_t row) const
    {
        Item* value = pair(row) ? pair(row)->value() : nullptr;
        return isItemOf(value, ComboBoxButton::Type) ? static_cast<ComboBoxButton*>(value) : nullptr;
    }
    std::vector<std::wstring> labels() const
    {
        std::vector<std::wstring> labels;
        // A row without a name item adds "?" and is not left out, which keeps the position in the
        // result equal to the row index.
        for (NameValuePair* pair : m_pairs)
            labels.push_back(pair->name() ? pair->name()->text() : L"?");
        return labels;
    }

private:
    // Borrowed from the form's toolbar, in row order. The pointers hold only while the form keeps
    // those rows, which is why run builds a new Rows for each show.
    std::vector<NameValuePair*> m_pairs;
};

// What the real error label beside a text field shows (empty when hidden).
std::wstring shownError(Text* text)
{
    auto* label = test::findChild<QLabel>(sandbox::qtWidgetOf(text), "kest.Text.error");
    // Asks isHidden and not isVisible: in Qt a child that was not hidden itself still counts as
    // shown when its window is not on screen. A missing label also reads as no error.
    return label && !label->isHidden() ? label->text().toStdWString() : std::wstring();
}

// The widgets showing a form's rows that exist now.
int formWidgetCount()
{
    int count = 0;
    // Goes through allWidgets and not the children of some window, so a form widget left without a
    // parent or in a hidden window is counted as well.
    for (QWidget* widget : QApplication::allWidgets())
        count += widget->objectName() == QLatin1String("KestFormPallet") ? 1 : 0;
    return count;
}

// Shared steps of the tests. run installs the driver and then blocks in exec until the pallet is
// left; lastEnd tells afterwards how the latest show ended.
class KestFormPalletTest : public test::SandboxTest {
protected:
    using Driver = std::function<void(Pallet& pallet, const Rows& rows)>;

    // Shows the form with the driver answering its pallet.
    static FormAction run(KestFormPallet& form, Driver driver)
    {
        // The driver must be in place before exec, which returns only when the pallet is done.
        // Rows is built inside the lambda because the content widget it starts from exists only
        // while the pallet is shown. The lambda holds its own copy of the driver, but whatever
        // that driver captured by reference must outlive the run.
        sandbox::setPalletDriver([driver](Pallet& pallet) { driver(pallet, Rows(pallet)); });
        return form.exec();
    }
    static PalletEnd lastEnd()
    {
        const auto& shows = sandbox::palletShows().records();
        // With no show recorded this answers Open, which no case expects, so a form that was never
        // shown fails the comparison.
        return shows.empty() ? PalletEnd::Open : shows.back().end;
    }

    // A name row and a storey row, the second on its second option.
    static void addBuildingRows(KestFormPallet& form)
    {
        // Row 0, a text row; the tests reach it with rows.text(0).
        form.addLineEditFormItem(L"名称", L"", L"建筑的名称");
        // The index counts from 0, so 1 selects L"二层". A run that leaves the combo box alone
        // therefore submits that option.
        form.addComboBoxFormItem(L"楼层", {L"一层", L"二层"}, 1, L"");
    }
};

// Footer button 0 submits and button 1 cancels. The rows are read only when a submit is attempted,
// before the check is asked; text typed into a form that is then simply cancelled or closed never
// reaches submitDatas.
TEST_F(KestFormPalletTest, EveryWayOfLeavingTheFormGivesItsActionAndData)
{
    struct Case {
        const char* what;
        std::vector<bool> checkAnswers;  // none: no check function
        std::size_t checks;              // how often it is asked
        Driver drive;
        FormAction action;
        // Closed when the form ended its own pallet through a footer or header button, External
        // when the window was closed from outside. Both can go with the Cancel action, so the
        // action alone does not tell them apart.
        PalletEnd end;
        Data data;
    };
    // Acts on row 0, the name row that addBuildingRows adds first.
    const auto type = [](const Rows& rows, const wchar_t* value) { EXPECT_TRUE(sandbox::typeText(rows.text(0), value)); };
    const Case cases[] = {
        {"submitted",
         {},
         0,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"办公楼");
             EXPECT_TRUE(sandbox::pressPalletFooterButton(pallet, 0));
         },
         FormAction::Submit, PalletEnd::Closed, {{L"名称", L"办公楼"}, {L"楼层", L"二层"}}},
        {"submitted and accepted by the check",
         {true},
         1,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"办公楼");
             sandbox::pressPalletFooterButton(pallet, 0);
         },
         FormAction::Submit, PalletEnd::Closed, {{L"名称", L"办公楼"}, {L"楼层", L"二层"}}},
        {"cancelled",
         {true},
         0,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"办公楼");
             EXPECT_TRUE(sandbox::pressPalletFooterButton(pallet, 1));
         },
         FormAction::Cancel, PalletEnd::Closed, {}},
        {"closed by its header button",
         {true},
         0,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"办公楼");
             EXPECT_TRUE(sandbox::pressPalletHeaderButton(pallet, 0));
         },
         FormAction::Cancel, PalletEnd::Closed, {}},
        {"closed by the window manager",
         {true},
         0,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"办公楼");
             // This way bypasses the form's buttons, yet it must give the same action and the same
             // empty data as cancelling. Only the recorded end differs.
             EXPECT_TRUE(sandbox::closePallet(pallet));
         },
         FormAction::Cancel, PalletEnd::External, {}},
        {"refused by the check, then accepted",
         {false, true},
         2,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"甲");
             sandbox::pressPalletFooterButton(pallet, 0);
             EXPECT_TRUE(pallet.isVisible()) << "a refused submit keeps the form open";
             // The second attempt has to read the rows afresh: the first one stored L"甲", and the
             // data expected at the end hold L"乙".
             type(rows, L"乙");
             sandbox::pressPalletFooterButton(pallet, 0);
         },
         FormAction::Submit, PalletEnd::Closed, {{L"名称", L"乙"}, {L"楼层", L"二层"}}},
        {"refused by the check, then cancelled",
         {false},
         1,
         [&](Pallet& pallet, const Rows& rows) {
             type(rows, L"甲");
             sandbox::pressPalletFooterButton(pallet, 0);
             EXPECT_TRUE(pallet.isVisible());
             sandbox::pressPalletFooterButton(pallet, 1);
         },
         // What the refused attempt read stays until the next exec.
         FormAction::Cancel, PalletEnd::Closed, {{L"名称", L"甲"}, {L"楼层", L"二层"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each case, so no data, action or check function carries over from the
        // case before.
        KestFormPallet form;
        addBuildingRows(form);
        struct Seen {
            FormAction action;
            Data data;
        };
        std::vector<Seen> seenByCheck;
        // An empty list leaves the form without a check function, which is a case of its own: the
        // submit is then accepted unasked. It also keeps the index computed below from being
        // formed on an empty vector.
        if (!c.checkAnswers.empty()) {
            form.setValidCheckAction([&] {
                // Recorded before the answer is chosen, so the size of the vector is the number of
                // the current call, counted from 1.
                seenByCheck.push_back({form.action(), form.submitDatas()});
                // Call 1 takes answer 0 and call 2 takes answer 1; further calls repeat the last
                // answer and do not read past the end. With {false, true} that gives refused, then
                // accepted; with {true} each call is accepted.
                return c.checkAnswers[std::min(seenByCheck.size(), c.checkAnswers.size()) - 1];
            });
        }
        // run must come first, since the lines below look at the state it leaves in the form and
        // in the show records.
        EXPECT_EQ(run(form, c.drive), c.action);
        EXPECT_EQ(form.action(), c.action);
        EXPECT_EQ(form.submitDatas(), c.data);
        EXPECT_EQ(lastEnd(), c.end);
        EXPECT_EQ(seenByCheck.size(), c.checks);
        // The check runs after the rows were read, while the form is still undecided.
        for (const Seen& seen : seenByCheck)
            EXPECT_EQ(seen.action, FormAction::Cancel);
        // Only the case refused and then accepted asks twice. The snapshots show that each attempt
        // gave the check the text of that moment, L"甲" and then L"乙".
        if (c.checks == 2) {
            ASSERT_EQ(seenByCheck.size(), 2u);
            EXPECT_EQ(seenByCheck[0].data.at(L"名称"), L"甲");
            EXPECT_EQ(seenByCheck[1].data.at(L"名称"), L"乙");
        }
    }
}

// All rows stand in one form, so the test also shows that typing into one field or picking in one
// combo box leaves the others as they were.
TEST_F(KestFormPalletTest, EachKindOfFieldSubmitsWhatItShows)
{
    struct Row {
        const wchar_t* label;
        bool combo;
        const wchar_t* value;               // a text row's first value
        std::list<std::wstring> options;    // a combo row's
        // Counts from 0. An index of 5 with one option, an index of -1, and 0 without options all
        // name no option; such a row is accepted and is expected to submit an empty text.
        int currentIndex;
        const wchar_t* typed;               // null: left as it is
        int picked;                         // -1: left as it is
        const wchar_t* submitted;
    };
    const std::vector<Row> table = {
        {L"名称", false, L"默认", {}, 0, nullptr, -1, L"默认"},
        {L"编号", false, L"", {}, 0, L"B-7", -1, L"B-7"},
        {L"备注", false, L"旧的", {}, 0, L"", -1, L""},
        {L"楼层", true, nullptr, {L"一层", L"二层", L"三层"}, 0, nullptr, 2, L"三层"},
        {L"用途", true, nullptr, {L"住宅", L"办公"}, 1, nullptr, -1, L"办公"},
        {L"结构", true, nullptr, {L"框架"}, 5, nullptr, -1, L""},
        {L"朝向", true, nullptr, {L"南"}, -1, nullptr, -1, L""},
        {L"分区", true, nullptr, {}, 0, nullptr, -1, L""},
    };
    KestFormPallet form;
    for (const Row& row : table) {
        // The branch also keeps apart the columns that do not apply: a combo row has a null value,
        // which must not be passed on as text.
        if (row.combo)
            form.addComboBoxFormItem(row.label, row.options, row.currentIndex, L"");
        else
            form.addLineEditFormItem(row.label, row.value, L"");
    }
    std::size_t shownRows = 0;
    const FormAction action = run(form, [&](Pallet& pallet, const Rows& rows) {
        shownRows = rows.size();
        // Bounded by both sizes, so a form showing too few rows is reported by the shownRows check
        // after the run.
        for (std::size_t i = 0; i < table.size() && i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            // Tests the pointer and not the text: the third row types an empty string, which
            // clears L"旧的" and must submit an empty value, while null leaves the field untouched.
            if (table[i].typed) {
                EXPECT_TRUE(sandbox::typeText(rows.text(i), table[i].typed));
            }
            if (table[i].picked >= 0) {
                EXPECT_TRUE(sandbox::pickEntry(rows.combo(i), table[i].picked));
            }
        }
        // Row 7 is the last one, the combo row without options. A failing ASSERT returns from the
        // driver only; the submit button is then not pressed, and the test goes on to its checks
        // after the run.
        ASSERT_NE(rows.combo(7), nullptr);
        EXPECT_EQ(rows.combo(7)->dropDownBoard()->menuItemCount(), 0) << "a row without options is still a row";
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    EXPECT_EQ(shownRows, table.size());
    EXPECT_EQ(action, FormAction::Submit);
    // The labels in the table all differ, so there is one entry per row. Comparing whole maps also
    // catches an entry the form should not have.
    Data expected;
    for (const Row& row : table)
        expected[row.label] = row.submitted;
    EXPECT_EQ(form.submitDatas(), expected);
}

// The data are keyed by label and filled in row order, so a later row overwrites an earlier one
// whatever its kind. L"名称" goes from L"一" to L"二", and L"楼层" goes from the combo box's L"一层" to
// the text field's L"屋顶".
TEST_F(KestFormPalletTest, RowsWithTheSameLabelGiveOneEntryHoldingTheLaterRowsValue)
{
    KestFormPallet form;
    form.addLineEditFormItem(L"名称", L"一", L"");
    form.addComboBoxFormItem(L"楼层", {L"一层"}, 0, L"");
    form.addLineEditFormItem(L"名称", L"二", L"");
    form.addLineEditFormItem(L"楼层", L"屋顶", L"");
    run(form, [](Pallet& pallet, const Rows& rows) {
        // All four rows are still shown; equal labels fall together only in the submitted data.
        EXPECT_EQ(rows.labels(), (std::vector<std::wstring>{L"名称", L"楼层", L"名称", L"楼层"}));
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    EXPECT_EQ(form.submitDatas(), (Data{{L"名称", L"二"}, {L"楼层", L"屋顶"}}));
}

TEST_F(KestFormPalletTest, LabelsValuesOptionsAndButtonTextsAreTranslatedButDescriptionsAndTheCloseButtonAreNot)
{
    // Loaded before the form is built, because the form translates as it is set up: caption()
    // answers L"Submit" below before any show. The table also has entries for the description and
    // for the close button, so that finding those two unchanged proves they are not translated,
    // not merely that a translation was lacking.
    olta::sandbox::loadTranslationTable(L"VarnelExtension", {
                                                                 {L"名称", L"Name"},
                                                                 {L"办公楼", L"Office"},
                                                                 {L"楼层", L"Storey"},
                                                                 {L"一层", L"Ground floor"},
                                                                 {L"二层", L"First floor"},
                                                                 {L"提交", L"Submit"},
                                                                 {L"取消", L"Cancel"},
                                                                 {L"关闭", L"Close"},
                                                                 {L"建筑的名称", L"The building's name"},
                                                                 {L"保存", L"Save"},
                                                                 {L"新建", L"New"},
                                                             });
    KestFormPallet form;
    form.addLineEditFormItem(L"名称", L"办公楼", L"建筑的名称");
    // The same word serves as label and as description: the label must come out as L"Storey" while
    // the description stays L"楼层".
    form.addComboBoxFormItem(L"楼层", {L"一层", L"二层"}, 1, L"楼层");
    EXPECT_EQ(form.caption(), L"Submit");
    EXPECT_EQ(form.submitActionName(), L"Submit");

    std::vector<std::wstring> labels, descriptions, shownTexts, entries, errors;
    std::vector<Info> header;
    sandbox::PalletView view;
    run(form, [&](Pallet& pallet, const Rows& rows) {
        view = sandbox::palletView(pallet);
        header = pallet.rHeader().buttons();
        labels = rows.labels();
        descriptions = {rows.pair(0)->description(), rows.pair(1)->description()};
        shownTexts = {rows.text(0)->text(), rows.combo(1)->m_info->caption()};
        for (int i = 0; i < rows.combo(1)->dropDownBoard()->menuItemCount(); ++i)
            entries.push_back(rows.combo(1)->dropDownBoard()->menuItem(i)->m_info->caption());
        // The error goes to the label as shown, not to the label as added.
        form.setItemError(L"名称", L"坏");
        errors.push_back(rows.text(0)->error());
        form.setItemError(L"Name", L"坏");
        // The second of two readings: after the call with the original label the field still has
        // no error, after the call with the translated one it has. Hence the expected pair of an
        // empty text and L"坏".
        errors.push_back(rows.text(0)->error());
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Name", L"Storey"}));
    EXPECT_EQ(descriptions, (std::vector<std::wstring>{L"建筑的名称", L"楼层"}));
    EXPECT_EQ(shownTexts, (std::vector<std::wstring>{L"Office", L"First floor"}));
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"Ground floor", L"First floor"}));
    EXPECT_EQ(errors, (std::vector<std::wstring>{L"", L"坏"}));
    EXPECT_EQ(view.caption, L"Submit");
    EXPECT_EQ(view.footerButtons, (std::vector<std::wstring>{L"Submit", L"Cancel"}));
    EXPECT_EQ(view.headerButtons, std::vector<std::wstring>{L"关闭"});
    EXPECT_EQ(header, std::vector<Info>{Info(L"关闭", L"关闭", L":/images/Close")});
    // Keys and values are the translated texts. A caller that looks up a result by the label it
    // passed in finds it only where no translation applied.
    EXPECT_EQ(form.submitDatas(), (Data{{L"Name", L"Office"}, {L"Storey", L"First floor"}}));

    form.setCaption(L"新建");
    form.setSubmitActionName(L"保存");
    // The setters translate at once, so the getters already answer the translated text before the
    // next show.
    EXPECT_EQ(form.caption(), L"New");
    EXPECT_EQ(form.submitActionName(), L"Save");
    run(form, [&](Pallet& pallet, const Rows&) {
        view = sandbox::palletView(pallet);
        sandbox::pressPalletFooterButton(pallet, 1);
    });
    EXPECT_EQ(view.caption, L"New");
    EXPECT_EQ(view.footerButtons, (std::vector<std::wstring>{L"Save", L"Cancel"}));
    for (const olta::sandbox::TranslationRecord& record : olta::sandbox::translations())
        EXPECT_EQ(record.domain, L"VarnelExtension");
}

// The rows are 0 L"名称", 1 and 2 combo boxes, 3 and 4 both L"备注", 5 L"用途" as text. For L"用途" the
// search has to pass over the combo box in row 2 and mark row 5; for L"楼层" it finds a combo box
// only and marks nothing.
TEST_F(KestFormPalletTest, AnErrorMarksTheFirstTextRowOfThatLabelAndNothingElse)
{
    struct Case {
        const wchar_t* label;
        // The four positions stand for rows 0, 3, 4 and 5, the order in which the driver collects
        // them.
        std::vector<std::wstring> errors;  // of the four text rows, in order
    };
    const Case cases[] = {
        {L"名称", {L"必填", L"", L"", L""}},
        {L"备注", {L"", L"必填", L"", L""}},  // the first of two
        {L"用途", {L"", L"", L"", L"必填"}},  // a combo row comes first
        {L"楼层", {L"", L"", L"", L""}},      // only a combo row
        {L"面积", {L"", L"", L"", L""}},      // no such row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.label).toStdString());
        KestFormPallet form;
        form.addLineEditFormItem(L"名称", L"", L"");
        form.addComboBoxFormItem(L"楼层", {L"一层", L"二层"}, 0, L"");
        form.addComboBoxFormItem(L"用途", {L"住宅"}, 0, L"");
        form.addLineEditFormItem(L"备注", L"", L"");
        form.addLineEditFormItem(L"备注", L"", L"");
        form.addLineEditFormItem(L"用途", L"", L"");
        // As a caller does: the check marks the row it finds wrong and keeps the form open.
        form.setValidCheckAction([&] {
            form.setItemError(c.label, L"必填");
            return false;
        });
        std::vector<std::wstring> errors, shown, comboCaptions;
        run(form, [&](Pallet& pallet, const Rows& rows) {
            // Runs the check, which sets the error before the press returns. As the check refuses,
            // the pallet is still open and the labels can be read.
            sandbox::pressPalletFooterButton(pallet, 0);
            for (std::size_t row : {0u, 3u, 4u, 5u}) {
                errors.push_back(rows.text(row)->error());
                shown.push_back(shownError(rows.text(row)));
            }
            // The combo boxes must go on showing their selected option: an error for their label
            // must not replace the caption.
            comboCaptions = {rows.combo(1)->m_info->caption(), rows.combo(2)->m_info->caption()};
            // Leaves by the cancel button, as this check refuses each submit.
            sandbox::pressPalletFooterButton(pallet, 1);
        });
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(shown, c.errors) << "as the real error labels show them";
        EXPECT_EQ(comboCaptions, (std::vector<std::wstring>{L"一层", L"住宅"}));
    }
}

TEST_F(KestFormPalletTest, ABuiltFormShowsItsCaptionButtonsAndLeastSize)
{
    KestFormPallet form;
    // A form that was never run reads as cancelled and without data, so a caller need not know
    // whether exec took place.
    EXPECT_EQ(form.action(), FormAction::Cancel);
    EXPECT_TRUE(form.submitDatas().empty());
    EXPECT_EQ(form.caption(), L"提交");
    EXPECT_EQ(form.submitActionName(), L"提交");
    // The size is 0 until a caller sets one. The least size of 500 by 300 checked below belongs to
    // the shown pallet and is not written into the form's width and height.
    EXPECT_EQ(form.width(), 0);
    EXPECT_EQ(form.height(), 0);

    // Stays alive together with the first form, as the toolbar pointers taken in the two runs are
    // read after both of them.
    KestFormPallet other;
    sandbox::PalletView view;
    const Toolbar* toolbar = nullptr;
    const Toolbar* otherToolbar = nullptr;
    bool border = false, draggable = false, separator = false;
    IPalletEventHandler* palletHandler = nullptr;
    run(form, [&](Pallet& pallet, const Rows& rows) {
        view = sandbox::palletView(pallet);
        toolbar = shownToolbar(pallet);
        border = pallet.wantBorder();
        draggable = pallet.rHeader().m_isDraggable;
        separator = pallet.rHeader().m_hasSeparator;
        palletHandler = pallet.eventHandler();
        EXPECT_EQ(rows.size(), 0u);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->qtObjectName(), L"KestFormPallet");
        // The cast picks the interface the toolbar holds; form's own address may differ from the
        // address of that base, so both sides must have the same type.
        EXPECT_EQ(toolbar->eventHandler(), static_cast<IItemEventHandler*>(&form));
        ASSERT_NE(toolbar->appearanceSetting(), nullptr);
        EXPECT_EQ(toolbar->appearanceSetting()->style(), eStylePallet);
        EXPECT_EQ(pallet.rHeader().buttons(), std::vector<Info>{Info(L"关闭", L"关闭", L":/images/Close")});
        EXPECT_FALSE(pallet.isStayOnTop());
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    run(other, [&](Pallet& pallet, const Rows&) {
        otherToolbar = shownToolbar(pallet);
        sandbox::pressPalletFooterButton(pallet, 1);
    });
    EXPECT_TRUE(view.modal);
    EXPECT_EQ(view.caption, L"提交");
    EXPECT_EQ(view.footerButtons, (std::vector<std::wstring>{L"提交", L"取消"}));
    EXPECT_EQ(view.minimumWidth, 500);
    EXPECT_EQ(view.minimumHeight, 300);
    EXPECT_TRUE(border);
    EXPECT_TRUE(draggable);
    EXPECT_TRUE(separator);
    EXPECT_EQ(palletHandler, static_cast<IPalletEventHandler*>(&form));
    // A form without rows is submitted all the same, with nothing in it.
    EXPECT_EQ(form.action(), FormAction::Submit);
    EXPECT_TRUE(form.submitDatas().empty());

    // Each form's toolbar has a key of its own, a fresh unique id.
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(otherToolbar, nullptr);
    ASSERT_NE(toolbar->key(), nullptr);
    ASSERT_NE(otherToolbar->key(), nullptr);
    EXPECT_NE(toolbar->key(), otherToolbar->key());
    const QString key = QString::fromStdString(toolbar->key()->GetString());
    // A unique id in braces: 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(key.size(), 38) << key.toStdString();
    EXPECT_TRUE(key.startsWith('{') && key.endsWith('}')) << key.toStdString();
}

TEST_F(KestFormPalletTest, TheSubmitButtonTakesAnotherNameAndTheFooterKeepsExactlyTwoButtons)
{
    KestFormPallet form;
    addBuildingRows(form);
    form.setSubmitActionName(L"保存");
    // A second renaming replaces the first. The footer must still have two buttons, with the
    // submit button at index 0, since the form tells submit from cancel by position and not by
    // text.
    form.setSubmitActionName(L"确定");
    EXPECT_EQ(form.submitActionName(), L"确定");
    std::vector<std::wstring> footer;
    const FormAction action = run(form, [&](Pallet& pallet, const Rows&) {
        footer = sandbox::palletView(pallet).footerButtons;
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    EXPECT_EQ(footer, (std::vector<std::wstring>{L"确定", L"取消"}));
    EXPECT_EQ(action, FormAction::Submit) << "the renamed first button still submits";
}

TEST_F(KestFormPalletTest, TheSizeIsWrittenAtOnceAndTheFormOpensAtIt)
{
    KestFormPallet form;
    form.setWidth(600);
    EXPECT_EQ(form.width(), 600);
    EXPECT_EQ(form.height(), 0) << "the height is left alone";
    form.setHeight(420);
    EXPECT_EQ(form.height(), 420);
    EXPECT_EQ(form.width(), 600);
    // Compared with null only, as proof that the driver ran. The pallet must not be read after
    // run, so its fields are copied while it is shown.
    Pallet* shown = nullptr;
    sandbox::PalletView view;
    std::vector<int> fields;
    run(form, [&](Pallet& pallet, const Rows&) {
        shown = &pallet;
        view = sandbox::palletView(pallet);
        fields = {pallet.m_width, pallet.m_height, pallet.m_contentWidth, pallet.m_contentHeight};
        sandbox::pressPalletFooterButton(pallet, 1);
    });
    ASSERT_NE(shown, nullptr);
    // Each setter reaches two fields: the width of 600 is found in m_width and m_contentWidth, the
    // height of 420 in m_height and m_contentHeight.
    EXPECT_EQ(fields, (std::vector<int>{600, 420, 600, 420}));
    // A lower bound, because the window may need more room than the size that was asked for.
    EXPECT_GE(view.width, 600);
    EXPECT_GE(view.height, 420);
}

// A few members of every part of the style, as the form's own table has them.
void expectFormStyle(const AppearanceSetting& setting)
{
    // The flag selects the colour a code has for disabled controls, so colour(11) and colour(11,
    // true) are separate expectations.
    const auto colour = [](int code, bool disabled = false) { return Color::fromCode(code, disabled); };
    EXPECT_EQ(setting.m_horizontalSpacing, 10);
    EXPECT_EQ(setting.m_verticalSpacing, 4);
    EXPECT_EQ(setting.m_verticalMargin, 10);
    // Tested before it is dereferenced, like the other optional colours and parts below. A failing
    // ASSERT leaves this function only; the test that called it goes on.
    ASSERT_TRUE(setting.m_backgroundColor);
    EXPECT_EQ(*setting.m_backgroundColor, colour(10));
    EXPECT_TRUE(setting.m_fillBackground);
    EXPECT_FALSE(setting.m_wantFrame);
    EXPECT_EQ(setting.m_nameTextColor, colour(1));
    EXPECT_EQ(setting.m_descriptionBackgroundColor, colour(9));
    EXPECT_EQ(setting.m_descriptionTextColor, colour(2));

    const ButtonAppearanceSetting* button = setting.buttonAppearanceSetting();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_iconWidth, 16);
    EXPECT_EQ(button->m_textAlignment, 129);
    EXPECT_EQ(button->padding(), Region(5, 5, 5, 5));
    EXPECT_EQ(button->hoverColor(), colour(22));
    EXPECT_EQ(button->disabledColor(), colour(11, true));
    EXPECT_EQ(button->hoveredBorderColor(), colour(21));
    EXPECT_EQ(button->disabledTextColor(), colour(0, true));

    const TextAppearanceSetting* text = setting.textAppearanceSetting();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_nameWidth, 90);
    EXPECT_EQ(text->m_height, 24);
    ASSERT_TRUE(text->m_disabledBackgroundColor);
    EXPECT_EQ(*text->m_disabledBackgroundColor, colour(11));
    ASSERT_TRUE(text->m_nameColor);
    EXPECT_EQ(*text->m_nameColor, colour(0));

    const ListAppearanceSetting* list = setting.listAppearanceSetting();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->m_backgroundColor);
    EXPECT_EQ(*list->m_backgroundColor, colour(11));

    const DropDownBoardAppearanceSetting* board = setting.dropDownBoardAppearanceSetting();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->m_minimumWidth, 116);
    EXPECT_EQ(board->backgroundColor(), colour(11));
    // Menu entries have a button style of their own under the drop-down board: icons 24 wide here,
    // against 16 for the form's other buttons.
    const ButtonAppearanceSetting* entry = board->menuItemAppearanceSetting();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_iconWidth, 24);
    EXPECT_EQ(entry->m_iconHeight, 16);
    EXPECT_EQ(entry->m_height, 36);
    EXPECT_EQ(entry->padding(), Region(0, 4, 0, 0));
    EXPECT_EQ(entry->selectedColor(), colour(9));
    EXPECT_EQ(entry->disabledBorderColor(), colour(11, true));

    const ColorControlAppearanceSetting* colorControl = setting.colorControlAppearanceSetting();
    ASSERT_NE(colorControl, nullptr);
    ASSERT_TRUE(colorControl->m_hoveredBackgroundColor);
    EXPECT_EQ(*colorControl->m_hoveredBackgroundColor, colour(22));
}

TEST_F(KestFormPalletTest, EveryExecAppliesTheFormsStyleAgain)
{
    KestFormPallet form;
    addBuildingRows(form);
    Toolbar* toolbar = nullptr;
    run(form, [&](Pallet& pallet, const Rows&) {
        toolbar = shownToolbar(pallet);
        sandbox::pressPalletFooterButton(pallet, 1);
    });
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(toolbar->appearanceSetting(), nullptr);
    {
        // The inner braces end this trace before the second run, so a failure there is reported
        // under "second exec" alone.
        SCOPED_TRACE("first exec");
        expectFormStyle(*toolbar->appearanceSetting());
    }
    // Someone changes the style between two runs (the toolbar lives as long as the form).
    toolbar->changeAppearanceSetting([](AppearanceSetting* setting) {
        // The changes touch the setting itself, its button part and, through the board, its menu
        // entries, for example an entry height of 5 where the form's style has 36. A run that
        // restored only the top level would be noticed.
        setting->m_verticalSpacing = 40;
        setting->m_backgroundColor = makeOwnedColor(Color(1, 2, 3));
        setting->buttonAppearanceSetting()->setHoverColor(Color(1, 2, 3));
        setting->dropDownBoardAppearanceSetting()->menuItemAppearanceSetting()->m_height = 5;
    });
    // Counted after the test's own change, so that the difference below holds only what exec does.
    const std::size_t changesBefore = sandbox::appearanceChanges().records().size();
    run(form, [&](Pallet& pallet, const Rows&) { sandbox::pressPalletFooterButton(pallet, 1); });
    SCOPED_TRACE("second exec");
    expectFormStyle(*toolbar->appearanceSetting());
    // One record for the run: exec applies the whole style in a single change.
    ASSERT_EQ(sandbox::appearanceChanges().records().size(), changesBefore + 1);
    const sandbox::AppearanceChange& change = sandbox::appearanceChanges().records().back();
    EXPECT_EQ(change.qtObjectName, L"KestFormPallet");
    EXPECT_EQ(change.key, toolbar->key()->GetString());
    EXPECT_TRUE(change.hadSetting);
}

TEST_F(KestFormPalletTest, AStyleMissingPartsStillGetsTheRest)
{
    for (sandbox::AppearancePart part : {sandbox::AppearancePart::Button, sandbox::AppearancePart::MenuItem,
                                         sandbox::AppearancePart::DropDownBoard}) {
        SCOPED_TRACE(static_cast<int>(part));
        // The part is missing only while the form is built. It is put back before the first
        // assertion that could end the test, so each round lacks one part and nothing carries
        // over.
        sandbox::setAppearancePartAbsent(part, true);
        KestFormPallet form;
        addBuildingRows(form);
        sandbox::setAppearancePartAbsent(part, false);
        const TextAppearanceSetting* text = nullptr;
        int spacing = 0;
        const FormAction action = run(form, [&](Pallet& pallet, const Rows& rows) {
            const AppearanceSetting* setting = shownToolbar(pallet)->appearanceSetting();
            // Read again after the run. The setting belongs to the form's toolbar, which lives as
            // long as the form.
            text = setting->textAppearanceSetting();
            spacing = setting->m_verticalSpacing;
            // Picks the first option in place of the preselected second one, so the combo box has
            // to work even when its board or its entries had no style to fill in.
            EXPECT_TRUE(sandbox::pickEntry(rows.combo(1), 0));
            sandbox::pressPalletFooterButton(pallet, 0);
        });
        EXPECT_EQ(action, FormAction::Submit);
        EXPECT_EQ(spacing, 4);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_nameWidth, 90);
        EXPECT_EQ(form.submitDatas().at(L"楼层"), L"一层");
    }
}

TEST_F(KestFormPalletTest, AnotherExecKeepsTheRowsAndStartsWithNoDataAndTheFirstButton)
{
    KestFormPallet form;
    addBuildingRows(form);
    int checks = 0;
    // Refuses the first call and accepts the later ones. The counter runs across both execs: call
    // 1 falls in the first run, call 2 in the second.
    form.setValidCheckAction([&] { return ++checks > 1; });
    // Refused, then cancelled: the data read stay, and the cancel button was the last one clicked.
    EXPECT_EQ(run(form, [](Pallet& pallet, const Rows& rows) {
                  sandbox::typeText(rows.text(0), L"办公楼");
                  sandbox::pressPalletFooterButton(pallet, 0);
                  sandbox::pressPalletFooterButton(pallet, 1);
              }),
              FormAction::Cancel);
    // Cancelling does not discard what the refused attempt had read; the start of the next exec
    // does.
    EXPECT_EQ(form.submitDatas().size(), 2u);

    std::vector<std::wstring> labels;
    std::wstring kept;
    int clickedIndex = -1;
    // Starts with an entry, so finding it empty later proves that the driver copied the form's
    // data and that exec had cleared them before the pallet was shown.
    Data dataWhileShown{{L"x", L"x"}};
    EXPECT_EQ(run(form, [&](Pallet& pallet, const Rows& rows) {
                  labels = rows.labels();
                  kept = rows.text(0)->text();
                  clickedIndex = pallet.rFooter().m_clickedIndex;
                  dataWhileShown = form.submitDatas();
                  sandbox::pressPalletFooterButton(pallet, 0);
              }),
              FormAction::Submit);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"名称", L"楼层"}));
    EXPECT_EQ(kept, L"办公楼") << "the rows show what they showed";
    // The last click of the first run was on button 1, so 0 shows that exec puts the footer's
    // index back.
    EXPECT_EQ(clickedIndex, 0);
    EXPECT_TRUE(dataWhileShown.empty());
    EXPECT_EQ(checks, 2) << "the check function stays for the next run";
    EXPECT_EQ(form.submitDatas(), (Data{{L"名称", L"办公楼"}, {L"楼层", L"二层"}}));

    // An accepted form shown again starts undecided.
    FormAction actionWhileShown = FormAction::Submit;
    run(form, [&](Pallet& pallet, const Rows&) {
        actionWhileShown = form.action();
        // Closes without a submit attempt, so no rows are read and the data cleared at the start
        // of this exec stay empty.
        sandbox::closePallet(pallet);
    });
    EXPECT_EQ(actionWhileShown, FormAction::Cancel);
    EXPECT_EQ(form.action(), FormAction::Cancel);
    EXPECT_TRUE(form.submitDatas().empty());
}

TEST_F(KestFormPalletTest, ClearingTheRowsLeavesTheDataAndAnEmptyFormSubmitsNothing)
{
    KestFormPallet form;
    addBuildingRows(form);
    run(form, [](Pallet& pallet, const Rows&) { sandbox::pressPalletFooterButton(pallet, 0); });
    form.clearFormContents();
    // Only the rows are gone; the result of the last submit stays readable until the next exec
    // clears it.
    EXPECT_EQ(form.submitDatas().size(), 2u);
    // A value that no form here reaches, so 0 afterwards comes from the driver.
    std::size_t rowsShown = 99;
    EXPECT_EQ(run(form, [&](Pallet& pallet, const Rows& rows) {
                  rowsShown = rows.size();
                  sandbox::pressPalletFooterButton(pallet, 0);
              }),
              FormAction::Submit);
    EXPECT_EQ(rowsShown, 0u);
    EXPECT_TRUE(form.submitDatas().empty());
}

TEST_F(KestFormPalletTest, AnExecFromInsideTheRunningOneIsRefusedAndTouchesNothing)
{
    KestFormPallet form;
    addBuildingRows(form);
    FormAction nested = FormAction::Submit;
    Data dataAfterNested;
    std::size_t changesBefore = 0;
    std::size_t changesAfter = 0;
    std::size_t mark = 0;
    // The check is called while exec is still running, so it is the place from which the form can
    // be entered a second time.
    form.setValidCheckAction([&] {
        // Taken here and not before the run, as the outer exec has already applied its style by
        // now and that change must not count.
        changesBefore = sandbox::appearanceChanges().records().size();
        mark = test::warningMark();
        // Must return at once with Cancel. Going further would clear the data the outer run has
        // just read for this check, apply the style again and show the pallet a second time.
        nested = form.exec();
        dataAfterNested = form.submitDatas();
        changesAfter = sandbox::appearanceChanges().records().size();
        return true;
    });
    const FormAction action = run(form, [](Pallet& pallet, const Rows& rows) {
        sandbox::typeText(rows.text(0), L"办公楼");
        sandbox::pressPalletFooterButton(pallet, 0);
    });
    EXPECT_EQ(nested, FormAction::Cancel);
    EXPECT_EQ(dataAfterNested, (Data{{L"名称", L"办公楼"}, {L"楼层", L"二层"}})) << "the running form keeps its data";
    EXPECT_EQ(changesAfter, changesBefore) << "nor is its style applied again";
    EXPECT_EQ(action, FormAction::Submit);
    EXPECT_EQ(form.submitDatas(), dataAfterNested);
    EXPECT_EQ(sandbox::palletShows().records().size(), 1u) << "the pallet was not shown again";

    const auto& warnings = olta::sandbox::warnings();
    ASSERT_EQ(warnings.size(), mark + 1);
    EXPECT_EQ(warnings[mark].message, L"nativePallet is still alive");
    EXPECT_EQ(warnings[mark].function, "kest::KestFormPallet::exec");
    EXPECT_EQ(warnings[mark].file, sourceFile);
}

TEST_F(KestFormPalletTest, NoExecLeavesAWidgetBehind)
{
    // Both baselines are taken before a form exists, so each run below is compared with the state
    // without any form.
    const std::size_t topLevels = QApplication::topLevelWidgets().size();
    const int formWidgets = formWidgetCount();
    struct Case {
        const char* what;
        std::function<void(Pallet&)> leave;
    };
    const Case cases[] = {
        {"submitted", [](Pallet& pallet) { sandbox::pressPalletFooterButton(pallet, 0); }},
        {"cancelled", [](Pallet& pallet) { sandbox::pressPalletFooterButton(pallet, 1); }},
        {"header", [](Pallet& pallet) { sandbox::pressPalletHeaderButton(pallet, 0); }},
        {"window manager", [](Pallet& pallet) { sandbox::closePallet(pallet); }},
        {"left open by the driver", [](Pallet&) {}},
    };
    KestFormPallet form;
    addBuildingRows(form);
    // The same form is run again and again, so each show has to create its widget anew after the
    // one before was destroyed.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
            // QPointer turns null when the widget is destroyed; a plain pointer could not show
            // that and would be left dangling.
            QPointer<QWidget> content;
            int shownFormWidgets = 0;
            run(form, [&](Pallet& pallet, const Rows&) {
                content = sandbox::palletView(pallet).content;
                shownFormWidgets = formWidgetCount();
                c.leave(pallet);
            });
            EXPECT_EQ(shownFormWidgets, formWidgets + 1);
            EXPECT_TRUE(content.isNull()) << "the content went with the pallet's window";
            EXPECT_EQ(formWidgetCount(), formWidgets);
            EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
        }
    }
}

TEST_F(KestFormPalletTest, ACheckMayReplaceItselfOrDestroyTheRunningForm)
{
    {
        SCOPED_TRACE("replaced");
        KestFormPallet form;
        addBuildingRows(form);
        std::vector<std::wstring> seen;
        // Captured by value, so the text lives inside the function object. The check reads it
        // after replacing itself, which works only if the form keeps the running function alive
        // until the call returns.
        const std::wstring answer = L"第一次的检查";  // held by the check itself
        form.setValidCheckAction([&form, &seen, answer] {
            form.setValidCheckAction([&seen] {
                seen.push_back(L"第二次的检查");
                return true;
            });
            seen.push_back(answer);
            return false;
        });
        EXPECT_EQ(run(form, [](Pallet& pallet, const Rows&) {
                      sandbox::pressPalletFooterButton(pallet, 0);
                      // The first press runs the original check, which installs the second one and
                      // refuses; this press reaches the replacement, which accepts.
                      sandbox::pressPalletFooterButton(pallet, 0);
                  }),
                  FormAction::Submit);
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"第一次的检查", L"第二次的检查"}));
    }

    SCOPED_TRACE("destroyed");
    const std::size_t topLevels = QApplication::topLevelWidgets().size();
    auto form = std::make_unique<KestFormPallet>();
    addBuildingRows(*form);
    form->setValidCheckAction([&] {
        // Destroys the form in the middle of its own exec and footer callback. Neither may touch a
        // member after the check returns, and the true below must not be taken as a submit.
        form.reset();
        return true;
    });
    // The unique_ptr is empty by the time exec returns, so the call goes through a plain pointer,
    // which must not be used afterwards.
    KestFormPallet* running = form.get();
    sandbox::setPalletDriver([](Pallet& pallet) { sandbox::pressPalletFooterButton(pallet, 0); });
    EXPECT_EQ(running->exec(), FormAction::Cancel);
    EXPECT_EQ(form, nullptr);
    // Qt destroys widgets released with deleteLater only when deferred deletes are processed. No
    // event loop runs here after exec, so the test flushes them before it counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(formWidgetCount(), 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
}

TEST_F(KestFormPalletTest, ACheckThatThrowsKeepsTheFormOpenWithAWarning)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::wstring warning;
    };
    const Case cases[] = {
        {"a standard exception", [] { throw std::runtime_error("no storey"); },
         L"The check of the form failed: no storey"},
        {"anything else", [] { throw 42; }, L"The check of the form failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KestFormPallet form;
        addBuildingRows(form);
        int calls = 0;
        form.setValidCheckAction([&] {
            // Throws on the first press only. The second press finds a check that accepts, which
            // shows that the form stays usable after a failure.
            if (++calls == 1)
                c.fail();
            return true;
        });
        const std::size_t mark = test::warningMark();
        bool openAfterFailure = false;
        // Starts as Submit so that Cancel can only have come from the form, which must still be
        // undecided after the failed check.
        FormAction actionAfterFailure = FormAction::Submit;
        const FormAction action = run(form, [&](Pallet& pallet, const Rows&) {
            sandbox::pressPalletFooterButton(pallet, 0);
            // Reached only if the exception did not come back out of the button press.
            openAfterFailure = pallet.isVisible();
            actionAfterFailure = form.action();
            sandbox::pressPalletFooterButton(pallet, 0);
        });
        EXPECT_TRUE(openAfterFailure);
        EXPECT_EQ(actionAfterFailure, FormAction::Cancel);
        EXPECT_EQ(action, FormAction::Submit);
        // One warning for the two presses. The text of a standard exception follows a colon; for a
        // thrown 42 there is no text to add, so the message ends without one.
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{c.warning}) << "the form caught it itself";
        EXPECT_EQ(test::warningFunctionsSince(mark),
                  std::vector<std::string>{"kest::KestFormPallet::onFooterButtonClicked"});
        EXPECT_EQ(olta::sandbox::warnings().back().file, sourceFile);
    }
}

} // namespace
} // namespace kest
