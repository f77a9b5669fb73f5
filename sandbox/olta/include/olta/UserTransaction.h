#pragma once
// Changes to a document are made inside user transactions; a transaction group gathers transactions so that they
// can be undone as one. Both nest per document: the innermost open one is the current one.
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <string>

namespace olta {

class IDocument;

// Released without a Commit, a transaction rolls the document back to what it was at Create. A transaction
// ended by the abort of a group that holds it has nothing left to commit or roll back.
class IUserTransaction {
public:
    // markModified: committing marks the document modified. Empty when the document is null or refuses.
    static OwnerPtr<IUserTransaction> Create(IDocument* document, const std::wstring& name, bool markModified);
    virtual ~IUserTransaction() = default;
    // False when the transaction ended already (committed, or ended with its group).
    virtual bool Commit() = 0;
};

struct UserTransactionGroupUtils {
    // Opens a group and writes its id (unique in the process, never -1); false (the id untouched) on failure.
    static bool Start(IDocument* document, const std::wstring& name, std::int32_t& groupId);
    // Brings the document back to what it was when the group started and ends the group and every group and
    // transaction opened inside it; false when the document holds no open group of that id.
    static bool Abort(IDocument* document, std::int32_t groupId);
};

} // namespace olta
