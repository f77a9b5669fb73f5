#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/IItemEventHandler.h>
#include <kest/Pallet.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <string>
#include <vector>

namespace kest {

class NameValuePairs;
class QtNewTemplateDialog;
class Toolbar;

// Asks for the name and the type of a new view template in a modal form. The host derives from it to check
// the name (onValiate).
class VARNELEXTENSION_EXPORT KestNewTemplateDialog : public IItemEventHandler, public IPalletEventHandler {
public:
    KestNewTemplateDialog();
    ~KestNewTemplateDialog() override;
    KestNewTemplateDialog(const KestNewTemplateDialog&) = delete;
    KestNewTemplateDialog& operator=(const KestNewTemplateDialog&) = delete;

    // The user's typing replaces the name.
    void setName(const std::wstring& name) { m_name = name; }
    std::wstring name() const { return m_name; }
    void setTypes(const std::vector<std::wstring>& types) { m_types = types; }
    const std::vector<std::wstring>& types() const { return m_types; }
    // Whether the type list can be used.
    void setTypesEnabled(bool enabled) { m_typesEnabled = enabled; }
    bool typesEnabled() const { return m_typesEnabled; }
    // The chosen type's index, -1 for none; the user's choice replaces it.
    void setCurrentType(int index) { m_currentType = index; }
    int currentType() const { return m_currentType; }
    // What the type list shows while no type is chosen.
    void setCurrentText(const std::wstring& text) { m_currentText = text; }
    const std::wstring& currentText() const { return m_currentText; }

    // Shows the form and returns once it closed: 0 when OK closed it with a valid name, 1 otherwise.
    int popup(const std::wstring& caption);

    using IItemEventHandler::onCurrentIndexChanged;
    using IItemEventHandler::onTextChanged;

protected:
    // The derived dialog's check of the name when OK is pressed; false keeps the form open. True here.
    virtual bool onValiate(const std::wstring& name);

    void onHeaderButtonClicked(Pallet* pallet) override;

private:
    friend class QtNewTemplateDialog;

    void onCurrentIndexChanged(List* list, int index) override;
    void onTextChanged(Text* text) override;
    bool onFooterButtonClicked(Pallet* pallet) override;
    Toolbar* toolbar() const { return m_toolbar.get(); }

    olta::OwnerPtr<Toolbar> m_toolbar;
    NameValuePairs* m_form = nullptr;
    // The latest popup's content (each popup's pallet disposes of it).
    QPointer<QtNewTemplateDialog> m_widget;
    std::wstring m_name;
    std::vector<std::wstring> m_types;
    int m_currentType = -1;
    bool m_typesEnabled = true;
    std::wstring m_currentText;
    // The check may destroy the dialog while it shows.
    detail::WatchedLife m_life;
};

} // namespace kest
