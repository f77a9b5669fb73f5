#pragma once
#include <string>
#include <vector>

namespace olta {

namespace DebugModeGroup {
enum EnDebugModeGroupType : int {};
}

// A developer switch, built at load by whoever exports it; the platform's switch facility turns it on and off.
class DebugMode {
public:
    DebugMode(const std::wstring& name, const std::wstring& description, DebugModeGroup::EnDebugModeGroupType group,
              const std::wstring& authorId, const std::wstring& date, const std::wstring& details);
    ~DebugMode();
    DebugMode(const DebugMode&) = delete;
    DebugMode& operator=(const DebugMode&) = delete;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetDescription() const { return m_description; }
    DebugModeGroup::EnDebugModeGroupType GetGroup() const { return m_group; }
    const std::wstring& GetAuthorId() const { return m_authorId; }
    const std::wstring& GetDate() const { return m_date; }
    const std::wstring& GetDetails() const { return m_details; }

    // The switches that exist now, by name (null when none has that name).
    static DebugMode* Find(const std::wstring& name);
    static std::vector<DebugMode*> All();

private:
    std::wstring m_name;
    std::wstring m_description;
    DebugModeGroup::EnDebugModeGroupType m_group;
    std::wstring m_authorId;
    std::wstring m_date;
    std::wstring m_details;
    bool m_enabled = false;
};

} // namespace olta
