#pragma once
#include "Test/TestCase/TestCaseCommand.h"

#include <kest/IItemEventHandler.h>

namespace kest {
class TableRow;
}

namespace kest_test {

// "TestCase_TableCommand": a framework table of every cell kind, under a two-level header, in a modal pallet.
// A click in column 1 rebuilds the row's cells; the pointer over a row header shows the row's text in the
// balloon.
class VARNELEXTENSION_EXPORT TestCase_TableCommand : public TestCaseCommand, public kest::IItemEventHandler {
public:
    TestCase_TableCommand();
    ~TestCase_TableCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;

    using kest::IItemEventHandler::onClicked;
    void onHovered(kest::TableRow* row, bool entered, void* widget, int column) override;
    void onClicked(kest::TableRow* row, int column) override;
};

} // namespace kest_test
