#pragma once
// What the tables and the balloon record, and their switches; read through <kest/sandbox/Tables.h>. Private to
// the framework sandbox.
#include <kest/sandbox/Tables.h>

#include <string>

namespace kest::sandbox::detail {

struct TablesState {
    BoundedRecords<BalloonCall> balloonCalls{256};
    std::wstring refusedRowCaption;
    std::wstring refusedHeaderNodeCaption;
};

// Never destroyed, like the rest of the framework's state.
TablesState& tablesState();

// Clears the records and switches, and takes the balloon's window away.
void resetTables();

} // namespace kest::sandbox::detail
