#pragma once
// Test and host control of user transactions and transaction groups, and of the model views made through the
// platform (IModelView::Create). Part of <olta/sandbox/Control.h>.
#include <cstdint>
#include <string>
#include <vector>

namespace olta {
class IDocument;
} // namespace olta

namespace olta::sandbox {

struct TransactionRecord {
    enum class Kind {
        StartGroup,
        AbortGroup,
        CreateTransaction,
        Commit,
        RollBack,         // released without a commit: the document went back
        EndedWithGroup,   // released after the abort of a group that held it: nothing to do
        CreateModelView,
    };
    Kind kind = Kind::StartGroup;
    const IDocument* document = nullptr;
    std::wstring name;     // of the group, the transaction or the model view
    std::int32_t id = -1;  // the group's id (StartGroup, AbortGroup)
    bool succeeded = true;
    bool flag = false;     // the transaction's markModified
};
const std::vector<TransactionRecord>& transactionRecords();

// Groups and transactions open in the document now.
int openTransactionGroupCount(const IDocument* document);
int openTransactionCount(const IDocument* document);

enum class TransactionFault { StartGroup, AbortGroup, CreateTransaction, CreateModelView };
// A failing operation answers false (or empty, or null) and changes nothing. Cleared by reset.
void setTransactionFault(TransactionFault fault, bool fails);

} // namespace olta::sandbox
