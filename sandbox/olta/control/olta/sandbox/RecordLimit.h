#pragma once
// How the sandboxes' record sinks keep their records: every list keeps at most a limit of the newest ones, so
// that a long run (the host's) does not grow with what it did. Tests keep plenty; the host keeps none.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace olta::sandbox {

// What each list keeps unless the sink is told otherwise (and again after a reset): far more than a test writes.
constexpr std::size_t defaultRecordLimit = 100000;

// Appends the record to a list that keeps at most `limit` of the newest records; a limit of 0 keeps nothing.
// A full list makes room by dropping its oldest quarter at once, so that keeping a record stays cheap.
// Answers how many records went from the front of the list (the record itself counts when it is not kept).
template <class T, class Record>
std::size_t keepRecord(std::vector<T>& records, std::size_t limit, Record&& record)
{
    if (limit == 0) {
        const std::size_t gone = records.size() + 1;
        records.clear();
        return gone;
    }
    std::size_t gone = 0;
    if (records.size() >= limit) {
        gone = records.size() + 1 - limit + (limit - 1) / 4;
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    records.push_back(std::forward<Record>(record));
    return gone;
}

} // namespace olta::sandbox
