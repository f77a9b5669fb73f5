#pragma once
#include "VarnelExtensionExport.h"

#include "KestIParameterDisplayCustom.h"

#include <kest/InputControl.h>
#include <kest/ToolDefinition.h>
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kest {
class Block;
class ButtonAppearanceSetting;
class List;
} // namespace kest

namespace kest_test {

// A sample customisation of the property palette, registered when the library loads: a parameter shows as a
// row whose value holds a drop-down list ("无", "更多..."), a button and a text; a pick in the list and a
// click on the button are reported as warning records. The document is never changed.
class VARNELEXTENSION_EXPORT KestPropertyPalletteTest : public kest::IKestParameterDisplayCustom,
                                                        public kest::IListControlHandler,
                                                        public kest::IButtonControlHandler {
public:
    KestPropertyPalletteTest();
    ~KestPropertyPalletteTest() override;
    KestPropertyPalletteTest(const KestPropertyPalletteTest&) = delete;
    KestPropertyPalletteTest& operator=(const KestPropertyPalletteTest&) = delete;

    using kest::IKestParameterDisplayCustom::OnDisplay;
    // Adds the parameter's row to the block and answers its value block, or null when something is missing.
    kest::Item* OnDisplay(kest::NameValuePairBlock* block, olta::IElement* element, int parameterId) override;
    // A copy of the value taken by the latest display; an empty text before any.
    olta::OwnerPtr<olta::IParameterValueStorage> GetValueStorage() override;

    int onGetListType() const override;
    void onCurrentIndexChanged(int index) override;

    void onClicked() override;
    void onChecked(bool checked) override;
    bool onSupportToSelect() const override;

private:
    // The list of the latest display while it is there: the list control stays bound to it until it goes.
    kest::List* boundList();

    olta::OwnerPtr<olta::IParameterValueStorage> m_valueStorage;
    olta::OwnerPtr<kest::ListControl> m_listControl;
    olta::OwnerPtr<kest::ButtonControl> m_buttonControl;
    kest::List* m_pList = nullptr;
    kest::Block* m_pBlock = nullptr;
    olta::IElement* m_pElement = nullptr;
    kest::NameValuePairBlock* m_pNameValuePairBlock = nullptr;
    std::int32_t m_parameterId = 0;
    olta::OwnerPtr<kest::ButtonAppearanceSetting> m_buttonAppearance;
};

// Fills the list with an entry per text, in order, and selects the entry of that index (telling the tree's
// handler). A null list is a warning.
VARNELEXTENSION_EXPORT void UpdateDropDownList(kest::List* list, const std::vector<std::wstring>& items,
                                               int selectedIndex);

} // namespace kest_test
