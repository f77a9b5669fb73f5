#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/FormAction.h>
#include <kest/IItemEventHandler.h>
#include <kest/Pallet.h>
#include <olta/OwnerPtr.h>

#include <functional>
#include <list>
#include <map>
#include <string>

namespace kest {

class NameValuePairs;
class QtKestFormPallet;
class Toolbar;

// A modal form: rows of a translated label with a text field or a combo box, shown in a pallet with a submit
// and a cancel button. After exec, action() says how the form was left and submitDatas() holds what the rows
// showed when it was submitted, by label text. A check function may refuse a submit and keep the form open.
class VARNELEXTENSION_EXPORT KestFormPallet : public IPalletEventHandler, public IItemEventHandler {
public:
    KestFormPallet();
    ~KestFormPallet() override;
    KestFormPallet(const KestFormPallet&) = delete;
    KestFormPallet& operator=(const KestFormPallet&) = delete;

    // The label and the value are translated, the description is not.
    void addLineEditFormItem(const std::wstring& name, const std::wstring& value, const std::wstring& description);
    // The label and the options are translated; the index is passed on as it is (one that names no option
    // leaves none current).
    void addComboBoxFormItem(const std::wstring& name, const std::list<std::wstring>& options, int currentIndex,
                             const std::wstring& description);
    // Asked at each submit, after the rows were read; false keeps the form open.
    void setValidCheckAction(const std::function<bool()>& check);

    // Shows the form and returns once it closed: Submit only after an accepted submit. Every call starts
    // afresh (action, submitted data, style); the rows stay.
    FormAction exec();
    FormAction action() const { return m_action; }
    std::map<std::wstring, std::wstring> submitDatas() const { return m_submitDatas; }

    // Marks the text field of the row whose label shows `name` (the translated label) as wrong.
    void setItemError(const std::wstring& name, const std::wstring& error);
    void clearFormContents();

    void setCaption(const std::wstring& caption);
    std::wstring caption() const;
    // The text of the first footer button; the second stays the cancel button.
    void setSubmitActionName(const std::wstring& name);
    std::wstring submitActionName() const;
    // The size the pallet opens at, set without resizing it.
    void setWidth(int width);
    int width() const;
    void setHeight(int height);
    int height() const;

protected:
    void onHeaderButtonClicked(Pallet* pallet) override;
    bool onFooterButtonClicked(Pallet* pallet) override;

private:
    friend class QtKestFormPallet;

    void initialize();
    void readSubmitData();
    void refreshStyle();
    void reset();
    Toolbar* toolBar() const { return m_toolbar.get(); }

    QtKestFormPallet* m_nativePallet = nullptr;
    olta::OwnerPtr<Pallet> m_pallet;
    olta::OwnerPtr<Toolbar> m_toolbar;
    NameValuePairs* m_formItems = nullptr;
    FormAction m_action = FormAction::Cancel;
    std::map<std::wstring, std::wstring> m_submitDatas;
    std::function<bool()> m_validCheckAction;
    // A check function may destroy the form while it is showing.
    detail::WatchedLife m_life;
};

} // namespace kest
