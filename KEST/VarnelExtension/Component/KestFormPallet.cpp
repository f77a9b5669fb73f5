/*
 * Builds a modal form from a toolbar, whose rows are name-value pairs, and a pallet that frames it
 * with a header and a footer. The constructor makes both; callers add rows, and exec then clears
 * the last result, puts a new Qt widget into the pallet and shows it until the form closes. The
 * button handlers set m_action, and a submit first copies the rows into m_submitDatas and asks the
 * check function. Since that check may destroy the form, exec and the footer handler each consult
 * a DisplayWatch before they touch a member again.
 */
#include "KestFormPallet.h"

#include "KestDebug.h"
#include "Qt/QtKestFormPallet.h"

#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/Color.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/NameValuePairs.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

#include <QUuid>

#include <utility>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestFormPallet");

const wchar_t* const submitText = L"提交";
const wchar_t* const cancelText = L"取消";
const wchar_t* const closeText = L"关闭";

Color code(int value, bool disabled = false)
{
    return Color::fromCode(value, disabled);
}

// The form's pallet, or null with the warning that every operation on a missing pallet writes.
Pallet* palletOf(const olta::OwnerPtr<Pallet>& pallet, const char* caller)
{
    // The caller's name is passed in so that the warning names the operation that was asked for
    // and not this helper.
    if (!pallet)
        KEST_WARN_AS(caller, L"pallet is nullptr");
    return pallet.get();
}

// The row's name-value pair, when the item is one.
NameValuePair* asPair(Item* item)
{
    // The type test is what makes the static_cast valid; other items give null.
    return isItemOf(item, NameValuePair::Type) ? static_cast<NameValuePair*>(item) : nullptr;
}

// Adds a row whose value is a T under the translated name and gives it the description; answers the value,
// or null (with the caller's warning) when the row could not be completed.
template <class T>
T* addRow(NameValuePairs* group, const std::wstring& name, const std::wstring& description,
          const wchar_t* noValueWarning, const char* caller)
{
    if (!group) {
        KEST_WARN_AS(caller, L"m_formItems is nullptr");
        return nullptr;
    }
    const std::wstring label = KEST_TR(name);
    T* value = group->addItem<T>(Info(label, label));
    if (!value) {
        KEST_WARN_AS(caller, noValueWarning);
        return nullptr;
    }
    // addItem answers the value and not the pair around it, so the new row is taken from the end
    // of the contents. This must follow the add directly, before another row can be appended.
    const auto& rows = group->rawContents();
    Item* row = rows.empty() ? nullptr : rows.back().get();
    if (!row) {
        KEST_WARN_AS(caller, L"item is nullptr");
        return nullptr;
    }
    // A row that is not a pair goes without its description; the value is still returned.
    if (NameValuePair* pair = asPair(row))
        pair->setDescription(description);
    return value;
}

// Plain, hovered, pressed, selected and disabled, for each of the three colour kinds of a button; the last of
// each five is the code's disabled colour.
struct ButtonColours {
    int background[5];
    int border[5];
    int text[5];
};

void setButtonColours(ButtonAppearanceSetting& button, const ButtonColours& colours)
{
    button.setBackgroundColor(code(colours.background[0]));
    button.setHoverColor(code(colours.background[1]));
    button.setPressedColor(code(colours.background[2]));
    button.setSelectedColor(code(colours.background[3]));
    button.setDisabledColor(code(colours.background[4], true));
    button.setBorderColor(code(colours.border[0]));
    button.setHoveredBorderColor(code(colours.border[1]));
    button.setPressedBorderColor(code(colours.border[2]));
    button.setSelectedBorderColor(code(colours.border[3]));
    button.setDisabledBorderColor(code(colours.border[4], true));
    button.setTextColor(code(colours.text[0]));
    button.setHoveredTextColor(code(colours.text[1]));
    button.setPressedTextColor(code(colours.text[2]));
    button.setSelectedTextColor(code(colours.text[3]));
    button.setDisabledTextColor(code(colours.text[4], true));
}

void setColour(OwnedColor& member, int value)
{
    // These members own their colour, so each assignment makes a new one and gives up the old.
    member = makeOwnedColor(code(value));
}

// The nested settings may be absent; a missing one is skipped and the rest is still applied.
void applyFormStyle(AppearanceSetting& setting)
{
    setting.m_horizontalSpacing = 10;
    setting.m_verticalSpacing = 4;
    setting.m_horizontalMargin = 10;
    setting.m_verticalMargin = 10;
    setColour(setting.m_backgroundColor, 10);
    setting.m_fillBackground = true;
    setting.m_wantFrame = false;
    setting.m_nameBackgroundColor = code(10);
    setting.m_nameTextColor = code(1);
    setting.m_descriptionBackgroundColor = code(9);
    setting.m_descriptionTextColor = code(2);

    if (ButtonAppearanceSetting* button = setting.buttonAppearanceSetting()) {
        button->m_iconWidth = 16;
        button->m_iconHeight = 16;
        button->m_spacing = 0;
        button->m_borderRadius = 2;
        button->m_textAlignment = 129;
        button->setPadding(Region(5, 5, 5, 5));
        // Hovered and pressed use code 22 for the background and 21 for the border, while the
        // plain, selected and disabled states keep 11 and 13. The text has code 0 throughout, in
        // its disabled variant for the last state.
        setButtonColours(*button, {{11, 22, 22, 11, 11}, {13, 21, 21, 13, 13}, {0, 0, 0, 0, 0}});
    }
    if (TextAppearanceSetting* text = setting.textAppearanceSetting()) {
        text->m_nameWidth = 90;
        text->m_height = 24;
        text->m_borderRadius = 2;
        setColour(text->m_borderColor, 13);
        setColour(text->m_focusedBorderColor, 21);
        setColour(text->m_disabledBackgroundColor, 11);
        setColour(text->m_backgroundColor, 10);
        setColour(text->m_textColor, 0);
        setColour(text->m_nameColor, 0);
    }
    if (ListAppearanceSetting* list = setting.listAppearanceSetting()) {
        setColour(list->m_borderColor, 13);
        setColour(list->m_hoveredBorderColor, 21);
        setColour(list->m_backgroundColor, 11);
        setColour(list->m_textColor, 0);
    }
    if (DropDownBoardAppearanceSetting* board = setting.dropDownBoardAppearanceSetting()) {
        board->m_borderWidth = 1;
        board->m_spacing = 1;
        board->m_minimumWidth = 116;
        board->setPadding(Region(1, 1, 1, 1));
        board->setBackgroundColor(code(11));
        board->setBorderColor(code(13));
        if (ButtonAppearanceSetting* entry = board->menuItemAppearanceSetting()) {
            entry->m_iconWidth = 24;
            entry->m_iconHeight = 16;
            entry->m_height = 36;
            entry->m_spacing = 0;
            entry->m_borderRadius = 0;
            entry->m_textAlignment = 129;
            entry->setPadding(Region(0, 4, 0, 0));
            // Background and border share the same codes state by state, so an entry shows no
            // visible edge: both go from 11 to 9 when it is hovered, pressed or selected.
            setButtonColours(*entry, {{11, 9, 9, 9, 11}, {11, 9, 9, 9, 11}, {0, 0, 0, 0, 0}});
        }
    }
    if (ColorControlAppearanceSetting* colorControl = setting.colorControlAppearanceSetting()) {
        setColour(colorControl->m_backgroundColor, 11);
        setColour(colorControl->m_hoveredBackgroundColor, 22);
        setColour(colorControl->m_borderColor, 13);
        setColour(colorControl->m_textColor, 0);
    }
}

} // namespace

KestFormPallet::KestFormPallet()
{
    initialize();
}

KestFormPallet::~KestFormPallet()
{
    m_validCheckAction = nullptr;
    m_submitDatas.clear();
    // The pallet first: the content it may still hold shows the toolbar's items.
    m_pallet.reset();
    // The rows belong to the toolbar, so m_formItems points at nothing from here on and is cleared
    // next.
    m_toolbar.reset();
    m_formItems = nullptr;
}

void KestFormPallet::initialize()
{
    // A new UUID for each form keeps the toolbar keys of two forms apart.
    const std::string key = QUuid::createUuid().toString().toStdString();
    m_toolbar = olta::MakeOwner<Toolbar>(olta::UniqueString::Find(key, true));
    m_toolbar->setQtObjectName("KestFormPallet");
    m_toolbar->setEventHandler(this);
    m_toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));

    // A borrowed pointer: the toolbar owns the group. If this fails, the pallet is never made, and
    // later calls warn and do nothing, with exec answering Cancel.
    m_formItems = appendChildItem<NameValuePairs>(m_toolbar.get());
    if (!m_formItems) {
        KEST_WARN(L"m_formItems is nullptr");
        return;
    }

    m_pallet = olta::MakeOwner<Pallet>(false);
    if (!m_pallet) {
        KEST_WARN(L"pallet is nullptr");
        return;
    }
    // The caption is the submit text until setCaption replaces it.
    m_pallet->m_caption = KEST_TR(submitText);
    PalletHeader& header = m_pallet->rHeader();
    header.m_isDraggable = true;
    header.m_hasSeparator = true;
    header.addButton(Info(closeText, closeText, L":/images/Close"));
    PalletFooter& footer = m_pallet->rFooter();
    // The order matters: the footer handler takes index 0 as submit and any other index as cancel.
    footer.m_captions = {KEST_TR(submitText), KEST_TR(cancelText)};
    footer.m_clickedIndex = 0;
    m_pallet->setWantBorder(true);
    m_pallet->setMinWidth(500);
    m_pallet->setMinHeight(300);
    // The form is the event handler of both the toolbar and the pallet, so its address must stay
    // the same for as long as they live.
    m_pallet->setEventHander(this);
}

void KestFormPallet::addLineEditFormItem(const std::wstring& name, const std::wstring& value,
                                         const std::wstring& description)
{
    if (Text* text = addRow<Text>(m_formItems, name, description, L"text is nullptr", KEST_FUNCTION_NAME()))
        text->setText(KEST_TR(value), false);
}

void KestFormPallet::addComboBoxFormItem(const std::wstring& name, const std::list<std::wstring>& options,
                                         int currentIndex, const std::wstring& description)
{
    ComboBoxButton* combo =
        addRow<ComboBoxButton>(m_formItems, name, description, L"combo is nullptr", KEST_FUNCTION_NAME());
    // addRow has already written the warning.
    if (!combo)
        return;
    DropDownBoard* board = combo->dropDownBoard();
    if (!board) {
        KEST_WARN(L"combo is nullptr");
        return;
    }
    for (const std::wstring& option : options) {
        olta::OwnerPtr<ButtonEx> entry = ButtonEx::make(MenuItem::Type, board);
        if (!entry) {
            KEST_WARN(L"combo is nullptr");
            continue;
        }
        entry->assignInfo(Info(KEST_TR(option)));
        board->addMenuItem(olta::OwnerPtr<Item>(std::move(entry)));
    }
    // Set after the entries are added, since before that there is nothing for the index to name.
    board->setCurrentIndex(currentIndex);
}

void KestFormPallet::setValidCheckAction(const std::function<bool()>& check)
{
    // Replaces the earlier check; an empty function removes it, and submits are then accepted
    // without asking.
    m_validCheckAction = check;
}

FormAction KestFormPallet::exec()
{
    // A form already showing is left as it is: resetting it here would let it be accepted with no data.
    if (m_nativePallet) {
        KEST_WARN(L"nativePallet is still alive");
        return FormAction::Cancel;
    }
    // This puts m_action at Cancel, and nothing but an accepted submit changes it to Submit, so a
    // form closed in some other way counts as cancelled.
    reset();
    if (!m_pallet) {
        KEST_WARN(L"m_pallet is nullptr");
        return m_action;
    }
    if (!m_formItems) {
        KEST_WARN(L"m_formItems is nullptr");
        return m_action;
    }
    // Each run needs a new widget, because the last one was disposed of with its window. While the
    // pointer is set it also marks the form as showing, which is how a nested exec is turned away
    // above.
    m_nativePallet = new QtKestFormPallet(this);
    // The pallet owns the widget and disposes of it with its window, below.
    m_pallet->m_qtContent = m_nativePallet;
    m_pallet->m_ownsQtContent = true;

    m_formItems->dumpContents();
    // Taken before the form is shown, because the handlers, and with them the host's check, run
    // during show.
    const detail::DisplayWatch watch(m_life);
    m_pallet->show(true);
    // Once the form is gone no member may be read, m_action included, so the answer is a constant.
    if (watch.gone())
        return FormAction::Cancel;
    m_pallet->hide(true);
    // If this stayed set, the next exec would take the form for one still showing and answer
    // Cancel at once.
    m_nativePallet = nullptr;
    return m_action;
}

void KestFormPallet::setItemError(const std::wstring& name, const std::wstring& error)
{
    if (!m_formItems) {
        KEST_WARN(L"m_formItems is nullptr");
        return;
    }
    // The first row with that label and a text field gets the error. A combo box row of the same
    // label is passed over and the search goes on; a label that matches nothing is ignored without
    // a warning.
    for (const olta::OwnerPtr<Item>& row : m_formItems->rawContents()) {
        NameValuePair* pair = asPair(row.get());
        if (!pair || !pair->name() || pair->name()->text() != name)
            continue;
        Item* value = pair->value();
        if (!isItemOf(value, Text::Type))
            continue;
        static_cast<Text*>(value)->setError(error);
        return;
    }
}

void KestFormPallet::clearFormContents()
{
    if (!m_formItems) {
        KEST_WARN(L"m_formItems is nullptr");
        return;
    }
    // The data of the last submit is not touched; it stays until the next exec.
    m_formItems->clearContents();
}

void KestFormPallet::setCaption(const std::wstring& caption)
{
    if (Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME()))
        pallet->m_caption = KEST_TR(caption);
}

// Answers the text as translated by setCaption, which may differ from the one passed in.
std::wstring KestFormPallet::caption() const
{
    const Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME());
    return pallet ? pallet->m_caption : std::wstring();
}

void KestFormPallet::setSubmitActionName(const std::wstring& name)
{
    // The whole list is replaced, so the cancel text has to be given again, and in second place
    // for the footer handler.
    if (Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME()))
        pallet->rFooter().m_captions = {KEST_TR(name), KEST_TR(cancelText)};
}

std::wstring KestFormPallet::submitActionName() const
{
    const Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME());
    if (!pallet)
        return {};
    const std::list<std::wstring>& captions = pallet->rFooter().m_captions;
    if (captions.empty()) {
        KEST_WARN(L"it is a fatal!!!");
        return {};
    }
    return captions.front();
}

void KestFormPallet::setWidth(int width)
{
    // The pallet and its content get the same width; width() reads back the pallet's.
    if (Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME())) {
        pallet->m_width = width;
        pallet->m_contentWidth = width;
    }
}

int KestFormPallet::width() const
{
    const Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME());
    // Zero also stands for a missing pallet.
    return pallet ? pallet->m_width : 0;
}

void KestFormPallet::setHeight(int height)
{
    if (Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME())) {
        pallet->m_height = height;
        pallet->m_contentHeight = height;
    }
}

int KestFormPallet::height() const
{
    const Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME());
    return pallet ? pallet->m_height : 0;
}

void KestFormPallet::onHeaderButtonClicked(Pallet* pallet)
{
    if (!pallet) {
        KEST_WARN(L"pallet is nullptr");
        return;
    }
    // Set before the pallet is hidden, because exec reads it after show returns. Data read by an
    // earlier refused submit stays in m_submitDatas, so it is the action that tells whether it was
    // accepted.
    m_action = FormAction::Cancel;
    pallet->hide(false);
}

// The result says whether the form may close: true lets it go, false keeps it open.
bool KestFormPallet::onFooterButtonClicked(Pallet* pallet)
{
    if (!pallet) {
        KEST_WARN(L"pallet is nullptr");
        return true;
    }
    // With the captions submit and cancel, index 1 closes the form here without reading the rows,
    // while index 0 goes on to the read and the check.
    if (pallet->rFooter().m_clickedIndex != 0) {
        m_action = FormAction::Cancel;
        return true;
    }
    // The rows are read before the check so that the host's function can judge them through
    // submitDatas().
    readSubmitData();
    if (m_validCheckAction) {
        // The check is the host's: what it throws is a refusal, and the form stays open. It runs from a copy,
        // since it may replace itself or destroy the form.
        const std::function<bool()> check = m_validCheckAction;
        bool valid = false;
        const detail::DisplayWatch watch(m_life);
        try {
            valid = check();
        } catch (...) {
            KEST_WARN(L"The check of the form failed" + detail::whatWasThrown());
        }
        // The true just ends the click; exec notices through its own watch that the form is gone
        // and answers Cancel.
        if (watch.gone())
            return true;
        // m_action is still Cancel here, so leaving the form after a refusal counts as a cancel.
        if (!valid)
            return false;
    }
    m_action = FormAction::Submit;
    return true;
}

void KestFormPallet::readSubmitData()
{
    if (!m_formItems) {
        KEST_WARN(L"m_formItems is nullptr");
        return;
    }
    // A row that cannot be read is skipped with a warning, and the others are still collected.
    for (const olta::OwnerPtr<Item>& row : m_formItems->rawContents()) {
        NameValuePair* pair = asPair(row.get());
        if (!pair) {
            KEST_WARN(L"form item must be a nvp");
            continue;
        }
        Text* name = pair->name();
        Item* value = pair->value();
        if (!name || !value) {
            KEST_WARN(L"name or value is null");
            continue;
        }
        // The key is the label as shown, hence the translated one. Rows with equal labels share
        // one entry and the last wins: "A" with 1 followed by "A" with 2 leaves "A" with 2. A
        // value without info is stored as an empty text.
        m_submitDatas[name->text()] = value->m_info ? value->m_info->caption() : std::wstring();
    }
}

void KestFormPallet::refreshStyle()
{
    if (!m_toolbar) {
        KEST_WARN(L"m_toolbar is nullptr");
        return;
    }
    // Runs at each exec, so the colour codes are resolved anew for every showing.
    m_toolbar->changeAppearanceSetting([](AppearanceSetting* setting) {
        if (setting)
            applyFormStyle(*setting);
    });
}

void KestFormPallet::reset()
{
    Pallet* pallet = palletOf(m_pallet, KEST_FUNCTION_NAME());
    if (!pallet)
        return;
    // The index may still name the button that ended the last run, so it goes back to submit.
    // Caption, size and rows are left alone.
    pallet->rFooter().m_clickedIndex = 0;
    m_action = FormAction::Cancel;
    m_submitDatas.clear();
    refreshStyle();
}

} // namespace kest
