#pragma once
#include "Test/TestCase/TestCaseCommand.h"

#include <kest/IItemEventHandler.h>
#include <kest/NotificationCenter.h>
#include <kest/Pallet.h>
#include <olta/OwnerPtr.h>

#include <memory>
#include <string>

namespace kest {
class LineEditComboBox;
class Toolbar;
} // namespace kest

namespace kest_test {

// "TestCase_LineEditComboBoxMenu": each run puts an editable combo box with the entries 1 to 10 on the
// command's own toolbar ("Test_LineEditComboBox") and shows the toolbar in a window of its own. A typed
// integer from 0 to 1000 becomes an entry, anything else is refused with an error under the box; picks are
// reported. The windows go with the command at the latest.
class VARNELEXTENSION_EXPORT TestCase_LineEditComboBoxCommand : public TestCaseCommand,
                                                                public kest::IItemEventHandler,
                                                                public kest::INotificationCenterEventHandler,
                                                                public kest::IPalletEventHandler {
public:
    TestCase_LineEditComboBoxCommand();
    ~TestCase_LineEditComboBoxCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;

    using kest::IItemEventHandler::onCurrentIndexChanged;
    using kest::IItemEventHandler::onTextChanged;
    void onCurrentIndexChanged(kest::DropDownBoard* board, int index, kest::Item* entry) override;
    void onTextChanged(kest::Item* item, const std::wstring& text) override;
    void onEvent(kest::INotificationCenterEventArgs* args) override;
    void onRefreshStyle() override;

    // Whether a typed text becomes an entry: the whole text, blanks around it aside, is a base-10 integer
    // from 0 to 1000 (an optional sign, then digits).
    static bool isAcceptedInput(const std::wstring& text);

private:
    kest::LineEditComboBox* m_lineEditComboBox = nullptr;
    olta::OwnerPtr<kest::Toolbar> m_toolbar;
    // The windows the runs opened, followed until they close.
    struct Windows;
    std::unique_ptr<Windows> m_windows;
};

} // namespace kest_test
