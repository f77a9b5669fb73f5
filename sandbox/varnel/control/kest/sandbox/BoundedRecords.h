#pragma once
// A record list that keeps the latest entries only, so that a long run does not grow.
#include <cstddef>
#include <deque>
#include <utility>

namespace kest::sandbox {

template <class T>
class BoundedRecords {
public:
    explicit BoundedRecords(std::size_t capacity) : m_capacity(capacity) {}

    // Answers the serial number of the record (counted from the last clear).
    std::size_t push(T record)
    {
        if (m_records.size() == m_capacity) {
            m_records.pop_front();
            ++m_dropped;
        }
        m_records.push_back(std::move(record));
        return m_dropped + m_records.size() - 1;
    }
    // The record of that serial number, or null once it was dropped or cleared.
    T* find(std::size_t serial)
    {
        return serial >= m_dropped && serial - m_dropped < m_records.size() ? &m_records[serial - m_dropped]
                                                                            : nullptr;
    }
    void clear()
    {
        m_records.clear();
        m_dropped += m_capacity + 1;  // serials handed out before the clear find nothing
    }

    const std::deque<T>& records() const { return m_records; }
    std::size_t capacity() const { return m_capacity; }

private:
    std::size_t m_capacity;
    std::size_t m_dropped = 0;
    std::deque<T> m_records;
};

} // namespace kest::sandbox
