/*
 * Describes a panel by name, key, caption and item type, with getters but no setters.
 */
#pragma once
#include <cstdint>
#include <string>

namespace olta {
class UniqueString;
}

namespace kest {

// Names no enumerators, so callers convert a one-byte number explicitly.
enum class EItemType : std::uint8_t {};

// A panel whose content an add-in fills while a command runs.
class DynamicPanel {
public:
    DynamicPanel(const std::wstring& name, const olta::UniqueString* key, const std::wstring& caption, EItemType type);
    virtual ~DynamicPanel() = default;
    const std::wstring& name() const { return m_name; }
    const olta::UniqueString* key() const { return m_key; }
    const std::wstring& caption() const { return m_caption; }
    EItemType itemType() const { return m_type; }

private:
    std::wstring m_name;
    // The defaulted destructor doesn't delete this, so the key must stay alive while key() is
    // used.
    const olta::UniqueString* m_key;
    std::wstring m_caption;
    EItemType m_type;
};

} // namespace kest
