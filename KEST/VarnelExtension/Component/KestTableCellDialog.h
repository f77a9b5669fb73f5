#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/IItemEventHandler.h>
#include <kest/Pallet.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace kest {

class KestTableCellCustomData;
class NameValuePairs;
class QtTableCellDialog;
class Toolbar;

// Shows named numbers in a modal form and reports each edit to the derived dialog, which parses and keeps
// them (typically in the payload of a dialog-button cell of the view-template table, held here for it).
class VARNELEXTENSION_EXPORT KestTableCellDialog : public IItemEventHandler, public IPalletEventHandler {
public:
    using Items = std::vector<std::pair<std::wstring, double>>;

    KestTableCellDialog();
    ~KestTableCellDialog() override;
    KestTableCellDialog(const KestTableCellDialog&) = delete;
    KestTableCellDialog& operator=(const KestTableCellDialog&) = delete;

    // Appends a row.
    void addItem(const std::wstring& name, double value);
    const Items& items() const { return m_items; }
    // The host's payload; neither owned nor read here.
    void setData(KestTableCellCustomData* data) { m_data = data; }
    KestTableCellCustomData* getData() { return m_data; }
    const KestTableCellCustomData* getData() const { return m_data; }

    // Shows the rows and returns once the form closed: 0 for OK, 1 otherwise.
    int popup(const std::wstring& caption);
    // Called at the start of every popup, before the rows are shown; nothing here.
    virtual void parseData();

    using IItemEventHandler::onTextChanged;

protected:
    // The user edited a row: its name and the text as it stands now; nothing here.
    virtual void onTextChanged(const std::wstring& name, const std::wstring& text);
    // The framework reports an edit of a row's text. Protected, so that a derived dialog that overrides the
    // hook above can bring every form of the name in with a using-declaration.
    void onTextChanged(Text* text) override;

    void onHeaderButtonClicked(Pallet* pallet) override;
    bool onFooterButtonClicked(Pallet* pallet) override;

private:
    friend class QtTableCellDialog;

    Toolbar* toolbar() const { return m_toolbar.get(); }

    KestTableCellCustomData* m_data = nullptr;
    olta::OwnerPtr<Toolbar> m_toolbar;
    NameValuePairs* m_form = nullptr;
    // The latest popup's content (each popup's pallet disposes of it).
    QPointer<QtTableCellDialog> m_widget;
    Items m_items;
    // A hook may destroy the dialog while it shows.
    detail::WatchedLife m_life;
};

} // namespace kest
