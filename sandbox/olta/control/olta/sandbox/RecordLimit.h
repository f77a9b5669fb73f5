#pragma once
// How the sandboxes' record sinks keep their records: every list keeps at most a limit of the newest ones, so
// that a long run (the host's) does not grow with what it did. Tests keep plenty; the host keeps none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// A list of records, some of which are completed after they were kept (what receivers answered into a send,
// the button that closed a board). Such a record is found again by its number, which counts every record the
// list ever kept; one that went to make room, or with a clearing, is found no more.
template <class T>
struct NumberedRecords {
    std::vector<T> records;
    std::uint64_t gone = 0;  // the records that went from the front since the list began

    // Keeps the record within the limit and answers its number.
    std::uint64_t keep(std::size_t limit, T record)
    {
        const std::uint64_t number = gone + records.size();
        gone += keepRecord(records, limit, std::move(record));
        return number;
    }
    // The record of that number, or null when it went.
    T* find(std::uint64_t number)
    {
        return number >= gone && number - gone < records.size() ? &records[number - gone] : nullptr;
    }
    void clear()
    {
        gone += records.size();
        records.clear();
    }
};

} // namespace olta::sandbox
