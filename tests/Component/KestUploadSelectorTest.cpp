// The upload selector: its results, the tree's order, the check states that propagate between views, groups,
// the views box and the warning row, and the unbinding of the rows when the selector goes.
#include "KestUploadSelector.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Pallet.h>
#include <kest/sandbox/Pallets.h>
#include <olta/MathUtils.h>
#include <olta/sandbox/Control.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace kest {
namespace {

using Strings = std::vector<std::wstring>;
using Views = std::list<std::pair<olta::IModelView*, bool>>;

// Reaches the pallet handlers as the framework calls them.
class TestSelector : public KestUploadSelector {
public:
    using KestUploadSelector::KestUploadSelector;
    using KestUploadSelector::onFooterButtonClicked;
    using KestUploadSelector::onHeaderButtonClicked;
    using KestUploadSelector::onKeyEvent;
};

class KestUploadSelectorTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        document = olta::sandbox::createDocument(L"项目");
        olta::sandbox::loadTranslationTable(L"VarnelExtension", {{L"提交", L"Submit"}, {L"视图", L"Views"}});
    }
    void TearDown() override
    {
        kest::sandbox::setPalletDriver({});
        selector.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        olta::sandbox::reset();
        SandboxTest::TearDown();
    }

    olta::IModelView* view(const std::wstring& name, double z)
    {
        olta::sandbox::ModelView* made = document->addModelView(name, olta::BuiltInViewType::Plan, L"楼层平面");
        olta::sandbox::ModelViewShape shape;
        shape.origin = olta::Vector3d(0, 0, z);
        made->setShape(shape);
        return made;
    }
    void make(const std::wstring& warningText = L"未选择视图")
    {
        selector = std::make_unique<TestSelector>(L"上传", L"选择要上传的视图", warningText);
    }
    // Shows the selector; the driver acts inside the dialog, then the given footer button closes it.
    KestUploadSelector::EResultCode showAnd(const std::function<void(Pallet&)>& act, int footer = 0)
    {
        kest::sandbox::setPalletDriver([&](Pallet& pallet) {
            shownPallet = &pallet;
            if (act)
                act(pallet);
            if (footer >= 0 && pallet.isVisible())
                kest::sandbox::pressPalletFooterButton(pallet, footer);
        });
        const KestUploadSelector::EResultCode result = selector->show();
        kest::sandbox::setPalletDriver({});
        return result;
    }
    QWidget* widget() const { return selector->widget(); }
    template <class T>
    T* part(const char* name) const
    {
        return widget()->findChild<T*>(QStringLiteral("QtKestUploadSelector.") + QLatin1String(name));
    }
    QTreeWidget* tree() const { return part<QTreeWidget>("tree"); }
    QCheckBox* viewsBox() const { return part<QCheckBox>("viewsBox"); }
    QWidget* warningRow() const { return part<QWidget>("warningRow"); }
    QTreeWidgetItem* row(int group, int child = -1) const
    {
        QTreeWidgetItem* top = tree()->topLevelItem(group);
        return child < 0 || !top ? top : top->child(child);
    }
    Strings rowTexts(int group) const
    {
        Strings texts;
        for (int index = 0; index < row(group)->childCount(); ++index)
            texts.push_back(row(group, index)->text(0).toStdWString());
        return texts;
    }
    bool warningShown() const { return warningRow() && !warningRow()->isHidden(); }

    olta::sandbox::Document* document = nullptr;
    std::unique_ptr<TestSelector> selector;
    Pallet* shownPallet = nullptr;
};

TEST_F(KestUploadSelectorTest, TheWayTheDialogClosesIsTheResult)
{
    struct Case {
        const char* name;
        std::function<void(Pallet&)> close;
        KestUploadSelector::EResultCode result;
    };
    const Case cases[] = {
        {"submit", [](Pallet& p) { kest::sandbox::pressPalletFooterButton(p, 0); }, KestUploadSelector::eSubmitted},
        {"cancel", [](Pallet& p) { kest::sandbox::pressPalletFooterButton(p, 1); }, KestUploadSelector::eCancelled},
        {"close button", [](Pallet& p) { kest::sandbox::pressPalletHeaderButton(p, 0); },
         KestUploadSelector::eCancelled},
        {"escape", [](Pallet& p) { kest::sandbox::pressPalletKey(p, Qt::Key_Escape); }, KestUploadSelector::eCancelled},
    };
    make();
    selector->addGroup(L"平面", {{view(L"标高 1", 0), true}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(showAnd(c.close, -1), c.result);
    }
    const std::size_t warnings = test::warningMark();
    // Another key changes nothing and the dialog stays until submitted.
    EXPECT_EQ(showAnd([](Pallet& p) { kest::sandbox::pressPalletKey(p, Qt::Key_Return); }),
              KestUploadSelector::eSubmitted);
    EXPECT_EQ(test::warningsSince(warnings), Strings{L"The current key is not valid!"});
}

TEST_F(KestUploadSelectorTest, ThePalletIsTheSelectorsModalDialog)
{
    make();
    selector->addGroup(L"平面", {{view(L"标高 1", 0), true}});
    sandbox::PalletView shown;
    showAnd([&](Pallet& pallet) {
        shown = sandbox::palletView(pallet);
        EXPECT_EQ(pallet.m_width, 500);
        EXPECT_EQ(pallet.m_height, 400);
        EXPECT_FALSE(pallet.m_ownsQtContent);
        ASSERT_EQ(pallet.rHeader().buttons().size(), 1u);
        EXPECT_EQ(pallet.rHeader().buttons()[0].caption(), L"关闭");
        EXPECT_TRUE(pallet.rHeader().buttons()[0].tooltip().empty());
        EXPECT_EQ(pallet.rHeader().buttons()[0].iconPath(), L":images/Announcement/Close");
    });
    EXPECT_TRUE(shown.modal);
    EXPECT_TRUE(shown.stayOnTop);
    EXPECT_EQ(shown.caption, L"上传");
    EXPECT_EQ(shown.footerButtons, (Strings{L"Submit", L"取消"}));
    EXPECT_EQ(shown.content, widget());
    // The widget is the selector's again, for the next show.
    EXPECT_EQ(widget()->parentWidget(), nullptr);
    EXPECT_EQ(part<QLabel>("title")->text().toStdWString(), L"选择要上传的视图");
    EXPECT_TRUE(part<QCheckBox>("modelBox")->isChecked());
    EXPECT_FALSE(part<QCheckBox>("modelBox")->isEnabled());
    EXPECT_EQ(viewsBox()->text().toStdWString(), L"Views");
}

TEST_F(KestUploadSelectorTest, HandlersCheckTheButtonKeyAndPallet)
{
    make();
    Pallet pallet(true);
    struct Case {
        const char* name;
        std::function<void()> act;
        std::wstring warning;
    };
    const Case cases[] = {
        {"footer 2", [&] { pallet.rFooter().m_clickedIndex = 2; EXPECT_TRUE(selector->onFooterButtonClicked(&pallet)); },
         L"The current button is not valid!"},
        {"header 1", [&] { pallet.rHeader().m_clickedIndex = 1; selector->onHeaderButtonClicked(&pallet); },
         L"The current button is not valid!"},
        {"key 1", [&] { selector->onKeyEvent(&pallet, 1); }, L"The current key is not valid!"},
        {"no pallet, footer", [&] { EXPECT_TRUE(selector->onFooterButtonClicked(nullptr)); }, L"The pallet is missing!"},
        {"no pallet, header", [&] { selector->onHeaderButtonClicked(nullptr); }, L"The pallet is missing!"},
        {"no pallet, key", [&] { selector->onKeyEvent(nullptr, 0); }, L"The pallet is missing!"},
    };
    // A submit recorded before: none of these changes it.
    pallet.rFooter().m_clickedIndex = 0;
    selector->onFooterButtonClicked(&pallet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t warnings = test::warningMark();
        c.act();
        EXPECT_EQ(test::warningsSince(warnings), Strings{c.warning});
        EXPECT_TRUE(olta::sandbox::warnings().back().file == "Component/KestUploadSelector");
    }
    EXPECT_FALSE(pallet.isVisible());
}

TEST_F(KestUploadSelectorTest, AGroupShowsTheStateOfItsInitialFlags)
{
    struct Case {
        const char* name;
        std::vector<bool> flags;
        KestModelViewGroup::ECheckState state;
        Qt::CheckState shown;
    };
    const Case cases[] = {
        {"all", {true, true}, KestModelViewGroup::eChecked, Qt::Checked},
        {"some", {true, false, true}, KestModelViewGroup::ePartiallyChecked, Qt::PartiallyChecked},
        {"none", {false, false}, KestModelViewGroup::eUnchecked, Qt::Unchecked},
        {"empty", {}, KestModelViewGroup::eUnchecked, Qt::Unchecked},
    };
    make();
    int index = 0;
    for (const Case& c : cases) {
        Views views;
        for (bool flag : c.flags)
            views.push_back({view(L"视图" + std::to_wstring(index++), 0), flag});
        selector->addGroup(QString::fromLatin1(c.name).toStdWString(), views);
    }
    showAnd({});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(selector->rawGroups()[i]->initialCheckState(), cases[i].state);
        EXPECT_EQ(row(static_cast<int>(i))->checkState(0), cases[i].shown);
        EXPECT_TRUE(row(static_cast<int>(i))->isExpanded());
    }
}

TEST_F(KestUploadSelectorTest, TheCheckedViewsComeInTheOrderTheyWereAdded)
{
    make();
    olta::IModelView* low = view(L"低", 0);
    olta::IModelView* high = view(L"高", 3000);
    olta::IModelView* middle = view(L"中", 1500);
    KestModelViewGroup* group = selector->addGroup(L"视图", {{low, true}, {high, true}, {middle, false}});
    // Before the first show there is no tree to hold a choice.
    const std::size_t warnings = test::warningMark();
    EXPECT_FALSE(group->rawItems()[0]->isChecked());
    EXPECT_TRUE(group->checkedModelViews().empty());
    group->setChecked(true);
    // One for the item, one for each item asked for its state, one for the group: empty messages all.
    EXPECT_EQ(test::warningsSince(warnings), Strings(5, L""));

    EXPECT_EQ(showAnd([&](Pallet&) {
                  EXPECT_EQ(rowTexts(0), (Strings{L"高", L"中", L"低"}));
                  row(0, 1)->setCheckState(0, Qt::Checked);  // the user checks 中
              }),
              KestUploadSelector::eSubmitted);
    EXPECT_EQ(group->checkedModelViews(), (std::list<olta::IModelView*>{low, high, middle}));
    row(0, 0)->setCheckState(0, Qt::Unchecked);  // 高
    EXPECT_EQ(group->checkedModelViews(), (std::list<olta::IModelView*>{low, middle}));
    EXPECT_TRUE(group->rawItems()[0]->isCheckedInitially());
    EXPECT_FALSE(group->rawItems()[2]->isCheckedInitially());
}

TEST_F(KestUploadSelectorTest, ViewsAreSortedByHeightThenByName)
{
    const double eps = olta::Constants::DOUBLE_EPS;
    struct Case {
        const char* name;
        std::vector<std::pair<std::wstring, double>> views;  // added in this order
        Strings shown;
    };
    const Case cases[] = {
        {"heights", {{L"b", 3000}, {L"c", 0}, {L"a", 3000}}, {L"a", L"b", L"c"}},
        {"within the tolerance", {{L"b", 100}, {L"a", 100 + eps / 2}}, {L"a", L"b"}},
        {"beyond it", {{L"a", 100}, {L"b", 100 + 5 * eps}}, {L"b", L"a"}},
        // By UTF-16 code units: a supplementary character's high surrogate comes before U+FFFD.
        {"utf-16", {{L"A\uFFFD", 0}, {L"A\U00020000", 0}}, {L"A\U00020000", L"A\uFFFD"}},
    };
    make();
    for (const Case& c : cases) {
        Views views;
        for (const auto& [name, z] : c.views)
            views.push_back({view(name, z), true});
        selector->addGroup(QString::fromLatin1(c.name).toStdWString(), views);
    }
    // Equal height and name keep the order they were added in; a missing model view goes last.
    olta::IModelView* first = view(L"同", 0);
    olta::IModelView* second = view(L"同", 0);
    selector->addGroup(L"same", {{nullptr, true}, {first, true}, {second, false}, {nullptr, false}});
    showAnd({});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(rowTexts(static_cast<int>(i)), cases[i].shown);
    }
    const int same = static_cast<int>(std::size(cases));
    EXPECT_EQ(rowTexts(same), (Strings{L"同", L"同", L"", L""}));
    EXPECT_EQ(row(same, 0)->checkState(0), Qt::Checked);
    EXPECT_EQ(row(same, 1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row(same, 2)->checkState(0), Qt::Checked);
    EXPECT_EQ(row(same, 3)->checkState(0), Qt::Unchecked);
}

TEST_F(KestUploadSelectorTest, ChecksPropagateBetweenViewsGroupsTheViewsBoxAndTheWarning)
{
    make();
    KestModelViewGroup* three =
        selector->addGroup(L"三个", {{view(L"a", 0), true}, {view(L"b", 0), true}, {view(L"c", 0), true}});
    KestModelViewGroup* one = selector->addGroup(L"一个", {{view(L"d", 0), true}});
    showAnd({});
    EXPECT_TRUE(viewsBox()->isChecked());
    EXPECT_FALSE(warningShown());

    row(0, 1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(row(0)->checkState(0), Qt::PartiallyChecked);
    row(1, 0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(row(1)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(viewsBox()->isChecked());
    row(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(three->checkedModelViews().size(), 0u);
    EXPECT_FALSE(viewsBox()->isChecked());
    EXPECT_TRUE(warningShown());
    row(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(one->checkedModelViews().size(), 1u);
    EXPECT_TRUE(viewsBox()->isChecked());
    EXPECT_FALSE(warningShown());

    viewsBox()->setChecked(false);
    for (int group : {0, 1}) {
        EXPECT_EQ(row(group)->checkState(0), Qt::Unchecked);
        for (int child = 0; child < row(group)->childCount(); ++child)
            EXPECT_EQ(row(group, child)->checkState(0), Qt::Unchecked);
    }
    EXPECT_TRUE(warningShown());
    viewsBox()->setChecked(true);
    EXPECT_EQ(three->checkedModelViews().size(), 3u);
    EXPECT_EQ(one->checkedModelViews().size(), 1u);
    EXPECT_FALSE(warningShown());

    const std::size_t warnings = test::warningMark();
    QMetaObject::invokeMethod(widget(), "onStateChanged", Q_ARG(int, Qt::PartiallyChecked));
    EXPECT_EQ(test::warningsSince(warnings), Strings{L"Don't know this state!"});
    row(0)->setCheckState(0, Qt::PartiallyChecked);
    EXPECT_EQ(test::warningsSince(warnings).back(), L"The parent item check state cannot be PartiallyChecked!");
    EXPECT_EQ(three->checkedModelViews().size(), 3u);
}

TEST_F(KestUploadSelectorTest, WithoutViewsOrWarningTextEverythingStillWorks)
{
    make(L"");
    selector->addGroup(L"空", {});
    showAnd({});
    EXPECT_EQ(warningRow(), nullptr);
    EXPECT_FALSE(viewsBox()->isChecked());
    // The user's toggle stays as set: there is no view to follow.
    viewsBox()->setChecked(true);
    EXPECT_TRUE(viewsBox()->isChecked());
    viewsBox()->setChecked(false);
    EXPECT_FALSE(viewsBox()->isChecked());
    EXPECT_EQ(row(0)->checkState(0), Qt::Unchecked);
}

TEST_F(KestUploadSelectorTest, TheWarningRowKeepsItsPlaceAndShowsTheIcon)
{
    make();
    selector->addGroup(L"平面", {{view(L"a", 0), false}});
    showAnd({});
    ASSERT_NE(warningRow(), nullptr);
    EXPECT_TRUE(warningShown());
    EXPECT_TRUE(warningRow()->sizePolicy().retainSizeWhenHidden());
    auto* icon = widget()->findChild<QLabel*>(QStringLiteral("QtKestUploadSelector.warningIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
    auto* text = widget()->findChild<QLabel*>(QStringLiteral("QtKestUploadSelector.warningText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().toStdWString(), L"未选择视图");
}

TEST_F(KestUploadSelectorTest, DestroyingTheSelectorUnbindsEveryRowBeforeTheWidgetGoes)
{
    make();
    selector->addGroup(L"平面", {{view(L"a", 0), true}, {view(L"b", 0), true}});
    showAnd({});
    const QPointer<QWidget> shown = widget();
    QTreeWidgetItem* viewRow = row(0, 0);
    QCheckBox* box = viewsBox();
    // Rows that stayed bound would reach the destroyed groups and items from here on (the sanitizer's catch).
    selector.reset();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->metaObject()->className(), std::string("kest::QtKestUploadSelector"));
    // Changes before the widget is deleted reach no selector.
    viewRow->setCheckState(0, Qt::Unchecked);
    box->setChecked(false);
    EXPECT_EQ(viewRow->parent()->checkState(0), Qt::Checked);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(KestUploadSelectorTest, TheSelectorMayBeDestroyedWhileItShows)
{
    make();
    selector->addGroup(L"平面", {{view(L"a", 0), true}});
    TestSelector* shown = selector.get();
    kest::sandbox::setPalletDriver([&](Pallet&) { selector.reset(); });
    EXPECT_EQ(shown->show(), KestUploadSelector::eCancelled);
    kest::sandbox::setPalletDriver({});
    EXPECT_EQ(selector, nullptr);
}

} // namespace
} // namespace kest
