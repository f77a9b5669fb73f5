// The sample customisation of the property palette: its registration at load, the row it adds (a list, a
// button and a text in a block, named and tagged alike), the value it keeps, and the picks and clicks that
// reach it through the controls bound to its items, also after the palette replaced or destroyed them.
#include "Test/TestCase/PropertyPallette/KestPropertyPalletteTest.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/IItemEventHandler.h>
#include <kest/InputControl.h>
#include <kest/ItemEvent.h>
#include <kest/ItemInfo.h>
#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/QtToolbar.h>
#include <kest/Text.h>
#include <kest/ToolDefinition.h>
#include <kest/Toolbar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/StringUtil.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using kest_test::KestPropertyPalletteTest;

constexpr int kParameterId = 7;

// The tree's own handler: it hears what the bound controls leave to it.
class PaletteHandler : public kest::IItemEventHandler {
public:
    using kest::IItemEventHandler::onClicked;
    using kest::IItemEventHandler::onCurrentIndexChanged;
    void onClicked(kest::Item*) override { log.push_back(L"clicked"); }
    void onCurrentIndexChanged(kest::List*, int index) override { log.push_back(L"picked " + std::to_wstring(index)); }
    std::vector<std::wstring> log;
};

const kest::ItemInfo* itemInfoOf(const kest::Item* item)
{
    if (!item)
        return nullptr;
    try {
        return &olta::any_cast<kest::ItemInfo>(item->userData());
    } catch (const olta::anyimpl::bad_any_cast&) {
        return nullptr;
    }
}

// A property palette: a root with a captioned parameter block, and an element whose parameter 7 is a text.
class KestPropertyPalletteTestTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        palette = std::make_unique<kest::Toolbar>(olta::UniqueString::Find("PropertyPalette", true));
        palette->setAppearanceSetting(olta::OwnerPtr<kest::AppearanceSetting>(new kest::AppearanceSetting()));
        palette->setEventHandler(&tree);
        block = kest::appendChildItem<kest::NameValuePairBlock>(palette.get());
        block->assignInfo(kest::Info(L"属性"));
        document = olta::sandbox::createDocument(L"项目");
        element = document->addElement();
        element->parameters().setParameter(kParameterId, L"材质",
                                           olta::OwnerPtr<olta::IParameterValueStorage>(
                                               olta::IParameterValueString::Create(L"混凝土")));
        custom = std::make_unique<KestPropertyPalletteTest>();
    }
    void TearDown() override
    {
        widget.reset();
        custom.reset();
        palette.reset();
        SandboxTest::TearDown();
    }

    // The value block of the row of that index, its list, button and text.
    kest::Block* valueBlock(std::size_t row) const
    {
        const auto& rows = block->rawContents();
        if (row >= rows.size() || !kest::isItemOf(rows[row].get(), kest::NameValuePair::Type))
            return nullptr;
        kest::Item* value = static_cast<kest::NameValuePair*>(rows[row].get())->value();
        return kest::isItemOf(value, kest::Block::Type) ? static_cast<kest::Block*>(value) : nullptr;
    }
    template <class T>
    T* child(std::size_t row, std::size_t index) const
    {
        kest::Block* value = valueBlock(row);
        if (!value || index >= value->rawContents().size())
            return nullptr;
        kest::Item* item = value->rawContents()[index].get();
        return kest::isItemOf(item, T::Type) ? static_cast<T*>(item) : nullptr;
    }
    kest::List* list(std::size_t row) const { return child<kest::List>(row, 0); }
    kest::PushButton* button(std::size_t row) const { return child<kest::PushButton>(row, 1); }
    kest::Text* text(std::size_t row) const { return child<kest::Text>(row, 2); }

    // The palette on screen, as the host shows it.
    void show() { widget = std::make_unique<kest::QtToolbar>(palette.get(), kest::Direction::Vertical); }

    PaletteHandler tree;
    std::unique_ptr<kest::Toolbar> palette;
    kest::NameValuePairBlock* block = nullptr;
    olta::sandbox::Document* document = nullptr;
    olta::sandbox::Element* element = nullptr;
    std::unique_ptr<KestPropertyPalletteTest> custom;
    std::unique_ptr<kest::QtToolbar> widget;
};

TEST_F(KestPropertyPalletteTestTest, ItIsRegisteredUnderTheNullIdentityWhenTheLibraryLoads)
{
    kest::IKestParameterDisplayCustom* registered =
        kest::KestParameterDisplayCustomFactory::Get()->Find(olta::UniIdentity());
    EXPECT_NE(dynamic_cast<KestPropertyPalletteTest*>(registered), nullptr);
    EXPECT_FALSE(kest::KestParameterDisplayCustomFactory::Get()->Register(
        olta::UniIdentity(), olta::OwnerPtr<kest::IKestParameterDisplayCustom>(new KestPropertyPalletteTest())))
        << "the identity is taken";
    EXPECT_EQ(kest::KestParameterDisplayCustomFactory::Get()->Find(olta::UniIdentity()), registered);
}

TEST_F(KestPropertyPalletteTestTest, ADisplayAddsARowOfAListAButtonAndATextNamedAndTaggedAlike)
{
    kest::Item* shown = custom->OnDisplay(block, element, kParameterId);
    ASSERT_EQ(block->rawContents().size(), 1u);
    auto* row = static_cast<kest::NameValuePair*>(block->rawContents()[0].get());
    ASSERT_NE(row->name(), nullptr);
    EXPECT_EQ(row->name()->text(), L"材质");
    ASSERT_NE(valueBlock(0), nullptr);
    EXPECT_EQ(shown, valueBlock(0));
    ASSERT_EQ(valueBlock(0)->rawContents().size(), 3u);
    ASSERT_NE(list(0), nullptr);
    ASSERT_NE(button(0), nullptr);
    ASSERT_NE(text(0), nullptr);

    const std::wstring name = olta::StringUtil::ToWString(valueBlock(0)->path().str()) + L"/属性$材质";
    EXPECT_EQ(name, L"PropertyPalette/0/0/1/属性$材质") << "the value block's place under the block's row";
    const kest::Item* items[] = {list(0), button(0), text(0)};
    for (const kest::Item* item : items) {
        SCOPED_TRACE(static_cast<int>(item->type()));
        EXPECT_EQ(item->qtObjectName(), name);
        const kest::ItemInfo* info = itemInfoOf(item);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_elementId, element->GetElementId());
        EXPECT_EQ(info->m_flag, item == list(0) ? 1 : 0);
        EXPECT_EQ(info->m_id, kParameterId);
    }

    EXPECT_EQ(list(0)->itemCount(), 2);
    EXPECT_EQ(list(0)->item(0)->caption(), L"无");
    EXPECT_EQ(list(0)->item(1)->caption(), L"更多...");
    EXPECT_EQ(list(0)->selectedIndex(), 0);
    ASSERT_NE(button(0)->m_info, nullptr);
    EXPECT_EQ(button(0)->m_info->caption(), L"Button");
    EXPECT_EQ(text(0)->text(), L"Text");
    EXPECT_EQ(palette->appearanceSetting()->buttonAppearanceSetting()->m_width, 1)
        << "the palette's buttons are as narrow as their contents allow";
}

TEST_F(KestPropertyPalletteTestTest, TheButtonCarriesAStyleOfItsOwn)
{
    custom->OnDisplay(block, element, kParameterId);
    ASSERT_NE(button(0), nullptr);
    const kest::ButtonAppearanceSetting* style = button(0)->customizeAppearanceSetting();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->padding(), kest::Region(5, 5, 5, 5));
    struct Colour {
        const char* state;
        kest::Color background, border, text;
        kest::Color shownBackground, shownBorder, shownText;
    };
    const kest::Color white(255, 255, 255, 255), black(0, 0, 0, 255), blue(82, 145, 221, 255),
        pressed(191, 218, 249, 255), faded(250, 250, 250, 76);
    const Colour colours[] = {
        {"normal", white, kest::Color(217, 221, 228, 255), black, style->backgroundColor(), style->borderColor(),
         style->textColor()},
        {"hovered", kest::Color(231, 242, 255, 255), blue, black, style->hoverColor(), style->hoveredBorderColor(),
         style->hoveredTextColor()},
        {"pressed", pressed, blue, black, style->pressedColor(), style->pressedBorderColor(),
         style->pressedTextColor()},
        {"selected", pressed, blue, black, style->selectedColor(), style->selectedBorderColor(),
         style->selectedTextColor()},
        {"disabled", faded, faded, kest::Color(0, 0, 0, 76), style->disabledColor(), style->disabledBorderColor(),
         style->disabledTextColor()},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(c.shownBackground, c.background);
        EXPECT_EQ(c.shownBorder, c.border);
        EXPECT_EQ(c.shownText, c.text);
    }
    EXPECT_EQ(style->m_iconWidth, 16);
    EXPECT_EQ(style->m_iconHeight, 16);
    EXPECT_EQ(style->m_imageExtent, 12);
    EXPECT_EQ(style->m_spacing, 0);
    EXPECT_EQ(style->m_borderRadius, 2);
    EXPECT_EQ(style->m_disabledAlpha, 76) << "the alpha the disabled colours are drawn with";
}

TEST_F(KestPropertyPalletteTestTest, TheListAndTheButtonAreBoundToControlsOfTheCustomisation)
{
    custom->OnDisplay(block, element, kParameterId);
    ASSERT_NE(list(0), nullptr);
    auto* listControl = dynamic_cast<kest::ListControl*>(list(0)->inputControl());
    ASSERT_NE(listControl, nullptr);
    EXPECT_EQ(listControl->handler(), static_cast<kest::IListControlHandler*>(custom.get()));
    EXPECT_FALSE(listControl->isReadOnly());
    EXPECT_TRUE(listControl->entries().empty());
    EXPECT_EQ(listControl->info(), kest::Info(L"材质"));
    EXPECT_EQ(listControl->listType(), 0);
    auto* buttonControl = dynamic_cast<kest::ButtonControl*>(button(0)->inputControl());
    ASSERT_NE(buttonControl, nullptr);
    EXPECT_EQ(buttonControl->info(), kest::Info(L"材质"));
    EXPECT_EQ(buttonControl->checkedInfo(), kest::Info(L"KestPropertyPalletteTest"));
    EXPECT_FALSE(buttonControl->isCheckable());
}

// What the customisation reported since a mark: message, function, author and date.
struct Report {
    std::wstring message;
    std::string function;
    std::wstring author;
    std::wstring date;
    friend bool operator==(const Report& x, const Report& y)
    {
        return x.message == y.message && x.function == y.function && x.author == y.author && x.date == y.date;
    }
};
std::ostream& operator<<(std::ostream& out, const Report& report)
{
    return out << QString::fromStdWString(report.message).toStdString() << " / " << report.function;
}
std::vector<Report> reportsSince(std::size_t mark)
{
    std::vector<Report> reports;
    const auto& warnings = olta::sandbox::warnings();
    for (std::size_t i = mark; i < warnings.size(); ++i)
        reports.push_back({warnings[i].message, warnings[i].function, warnings[i].author, warnings[i].date});
    return reports;
}

const char* const kPick = "kest_test::KestPropertyPalletteTest::onCurrentIndexChanged";
const char* const kClick = "kest_test::KestPropertyPalletteTest::onClicked";

TEST_F(KestPropertyPalletteTestTest, APickInTheShownListIsReportedWithTheEntryAndThenToldToThePalette)
{
    custom->OnDisplay(block, element, kParameterId);
    show();
    struct Case {
        int index;
        std::wstring message;
    };
    const Case cases[] = {
        {1, L"测试onCunrrentIndexChanged 事件： name 更多...index: 1"},
        {0, L"测试onCunrrentIndexChanged 事件： name 无index: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        tree.log.clear();
        const std::size_t mark = warningMark();
        ASSERT_TRUE(kest::sandbox::pickListEntry(list(0), c.index));
        EXPECT_EQ(reportsSince(mark), (std::vector<Report>{{c.message, kPick, L"", L""}}));
        EXPECT_EQ(tree.log, std::vector<std::wstring>{L"picked " + std::to_wstring(c.index)});
        EXPECT_EQ(list(0)->selectedIndex(), c.index);
    }
}

TEST_F(KestPropertyPalletteTestTest, AnIndexOutsideTheListIsRefused)
{
    custom->OnDisplay(block, element, kParameterId);
    for (const int index : {-1, 2, 100}) {
        SCOPED_TRACE(index);
        const std::size_t mark = warningMark();
        custom->onCurrentIndexChanged(index);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"索引有误"});
        EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{kPick});
    }
}

TEST_F(KestPropertyPalletteTestTest, AClickOnTheShownButtonIsReportedAndTakenFromThePalette)
{
    custom->OnDisplay(block, element, kParameterId);
    show();
    tree.log.clear();
    const std::size_t mark = warningMark();
    ASSERT_TRUE(kest::sandbox::clickItem(button(0)));
    EXPECT_EQ(reportsSince(mark), (std::vector<Report>{{L"测试ButtonClick事件", kClick, L"", L""}}));
    EXPECT_TRUE(tree.log.empty()) << "the customisation took the click";

    // Outside any item event there is no event to mark.
    const std::size_t direct = warningMark();
    custom->onClicked();
    EXPECT_EQ(warningsSince(direct), std::vector<std::wstring>{L"测试ButtonClick事件"});
    EXPECT_FALSE(custom->onSupportToSelect());
    EXPECT_EQ(custom->onGetListType(), 0);
}

TEST_F(KestPropertyPalletteTestTest, AfterASecondDisplayOnlyTheNewListIsReported)
{
    custom->OnDisplay(block, element, kParameterId);
    custom->OnDisplay(block, element, kParameterId);
    ASSERT_EQ(block->rawContents().size(), 2u) << "each display adds a row";
    show();
    EXPECT_EQ(list(0)->inputControl(), nullptr) << "the first list's control went when it was replaced";
    EXPECT_EQ(button(0)->inputControl(), nullptr);

    tree.log.clear();
    std::size_t mark = warningMark();
    ASSERT_TRUE(kest::sandbox::pickListEntry(list(0), 1));
    EXPECT_TRUE(warningsSince(mark).empty());
    EXPECT_EQ(tree.log, std::vector<std::wstring>{L"picked 1"}) << "the palette still hears the old list";
    ASSERT_TRUE(kest::sandbox::clickItem(button(0)));
    EXPECT_TRUE(warningsSince(mark).empty());

    mark = warningMark();
    ASSERT_TRUE(kest::sandbox::pickListEntry(list(1), 1));
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"测试onCunrrentIndexChanged 事件： name 更多...index: 1"});
}

TEST_F(KestPropertyPalletteTestTest, APickAfterThePaletteDestroyedTheListFindsNoList)
{
    custom->OnDisplay(block, element, kParameterId);
    block->clearContents();
    const std::size_t mark = warningMark();
    custom->onCurrentIndexChanged(0);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"m_pList为空"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{kPick});

    KestPropertyPalletteTest fresh;
    const std::size_t before = warningMark();
    fresh.onCurrentIndexChanged(0);
    EXPECT_EQ(warningsSince(before), std::vector<std::wstring>{L"m_pList为空"}) << "before any display";
}

TEST_F(KestPropertyPalletteTestTest, AFailingDisplayStillKeepsItsElementForTheNextPick)
{
    custom->OnDisplay(block, element, kParameterId);
    olta::sandbox::Element* homeless = document->addElement();
    homeless->setDocumentAbsent(true);
    EXPECT_EQ(custom->OnDisplay(block, homeless, kParameterId), nullptr);
    const std::size_t mark = warningMark();
    custom->onCurrentIndexChanged(0);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"pDoc为空"}) << "the element of the failed display";
}

TEST_F(KestPropertyPalletteTestTest, EachMissingPieceIsAWarningAndAddsNoRow)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool nullBlock;
        bool nullElement;
        int parameterId;
        std::wstring warning;
    };
    const Case cases[] = {
        {"no block", [] {}, true, false, kParameterId, L"pNameValuePairBlock为空"},
        {"no element", [] {}, false, true, kParameterId, L"pElement为空"},
        {"no document", [this] { element->setDocumentAbsent(true); }, false, false, kParameterId, L"pDoc为空"},
        {"no parameters", [this] { element->setParametersAbsent(true); }, false, false, kParameterId, L"pParameter为空"},
        {"no such parameter", [] {}, false, false, 8, L"opParam为空"},
        {"a parameter without a value",
         [this] { element->parameters().setParameter(kParameterId, L"材质", olta::OwnerPtr<olta::IParameterValueStorage>()); },
         false, false, kParameterId, L"pStorage为空"},
        {"no value block", [] { kest::sandbox::setPairValueKind(kest::Block::Type, -1); }, false, false, kParameterId,
         L"pBlock为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        element->setDocumentAbsent(false);
        element->setParametersAbsent(false);
        element->parameters().setParameter(kParameterId, L"材质",
                                           olta::OwnerPtr<olta::IParameterValueStorage>(
                                               olta::IParameterValueString::Create(L"混凝土")));
        kest::sandbox::setPairValueKind(kest::Block::Type, kest::Block::Type);
        c.arrange();
        const std::size_t mark = warningMark();
        EXPECT_EQ(custom->OnDisplay(c.nullBlock ? nullptr : block, c.nullElement ? nullptr : element, c.parameterId),
                  nullptr);
        const std::vector<std::wstring> warnings = warningsSince(mark);
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings.back(), c.warning);
        EXPECT_EQ(warningFunctionsSince(mark).back(), "kest_test::KestPropertyPalletteTest::OnDisplay");
        EXPECT_TRUE(block->rawContents().empty());
    }
    kest::sandbox::setPairValueKind(kest::Block::Type, kest::Block::Type);
}

TEST_F(KestPropertyPalletteTestTest, APaletteWithoutAButtonStyleOrABlockCaptionStillGetsItsRow)
{
    auto bare = std::make_unique<kest::Toolbar>(olta::UniqueString::Find("BarePalette", true));
    auto* uncaptioned = kest::appendChildItem<kest::NameValuePairBlock>(bare.get());
    ASSERT_NE(custom->OnDisplay(uncaptioned, element, kParameterId), nullptr);
    auto* row = static_cast<kest::NameValuePair*>(uncaptioned->rawContents().at(0).get());
    const kest::Item* value = row->value();
    ASSERT_EQ(value->rawContents().size(), 3u);
    EXPECT_EQ(value->rawContents()[0]->qtObjectName(), L"BarePalette/0/0/1/$材质");
}

TEST_F(KestPropertyPalletteTestTest, TheValueKeptIsACopyOfTheLatestDisplaysValue)
{
    const auto stringOf = [](const olta::OwnerPtr<olta::IParameterValueStorage>& storage) {
        const auto* text = storage ? static_cast<const olta::IParameterValueString*>(
                                         storage->QueryObject(olta::IParameterValueString::ClassType()))
                                   : nullptr;
        return text ? text->GetValue() : std::wstring(L"<none>");
    };
    EXPECT_EQ(stringOf(custom->GetValueStorage()), L"") << "an empty text before any display";
    custom->OnDisplay(block, element, kParameterId);
    element->parameters().setParameter(kParameterId, L"材质",
                                       olta::OwnerPtr<olta::IParameterValueStorage>(olta::IParameterValueString::Create(L"木材")));
    olta::OwnerPtr<olta::IParameterValueStorage> first = custom->GetValueStorage();
    olta::OwnerPtr<olta::IParameterValueStorage> second = custom->GetValueStorage();
    EXPECT_EQ(stringOf(first), L"混凝土") << "taken at the display";
    EXPECT_NE(first.get(), second.get()) << "each a copy of its own";
    EXPECT_EQ(custom->OnDisplay(block, element, 8), nullptr);
    EXPECT_EQ(stringOf(custom->GetValueStorage()), L"混凝土") << "a failed display keeps the value";
    custom->OnDisplay(block, element, kParameterId);
    EXPECT_EQ(stringOf(custom->GetValueStorage()), L"木材");
}

TEST(UpdateDropDownListTest, TheListGetsTheEntriesAndTheSelectionAndANullListIsAWarning)
{
    kest::Toolbar root(olta::UniqueString::Find("UpdateDropDownListTest", true));
    PaletteHandler tree;
    root.setEventHandler(&tree);
    auto* list = kest::appendChildItem<kest::List>(&root);
    list->AddItem(olta::OwnerPtr<kest::Info>(new kest::Info(L"旧")));
    kest_test::UpdateDropDownList(list, {L"甲", L"乙", L"丙"}, 2);
    ASSERT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->item(0)->caption(), L"甲");
    EXPECT_EQ(list->item(2)->caption(), L"丙");
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(tree.log, std::vector<std::wstring>{L"picked 2"}) << "the selection is told as a pick";

    const std::size_t mark = warningMark();
    kest_test::UpdateDropDownList(nullptr, {L"甲"}, 0);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"无效参数pItem"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest_test::UpdateDropDownList"});
}

} // namespace
