// Warnings, assertions, translations, developer switches and the behaviour configuration.
#include "SandboxState.h"

#include <olta/BehaviorConfig.h>
#include <olta/DebugMessageMgr.h>
#include <olta/DebugMode.h>
#include <olta/StringUtil.h>
#include <olta/TranslatorManager.h>

#include <iostream>

namespace olta {

namespace {

// A std::string must not be built from a null pointer, so null becomes empty text.
std::string orEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// Made by the first DebugMode constructor or lookup, so modes that are static objects can register
// in any order. It is never destroyed, so their destructors can still leave the list at exit.
std::vector<DebugMode*>& debugModes()
{
    static auto* s_modes = new std::vector<DebugMode*>;
    return *s_modes;
}

} // namespace

void DebugMessageMgr::ShowDebugWarn(const char* file, int line, const char* function, const std::wstring& message,
                                    const std::wstring& authorId, const std::wstring& date)
{
    sandbox::detail::State& s = sandbox::detail::state();
    sandbox::detail::keep(s.warnings, sandbox::WarningRecord{orEmpty(file), line, orEmpty(function), message, authorId, date});
    if (s.echoWarnings)
        std::cerr << orEmpty(file) << ':' << line << ": " << orEmpty(function) << ": "
                  << StringUtil::ToString(message) << std::endl;
}

bool IsAssertEnabled() { return sandbox::detail::state().assertEnabled; }

void AssertHelper(const char* expression, const char* file, int line, const char* function)
{
    // The closing true marks an entry from this function; DumpAssertToLog writes false into the
    // same list.
    sandbox::detail::keep(sandbox::detail::state().assertions,
                          sandbox::AssertRecord{orEmpty(expression), orEmpty(file), line, orEmpty(function), true});
}

void DumpAssertToLog(const char* expression, const char* file, int line, const char* function)
{
    sandbox::detail::keep(sandbox::detail::state().assertions,
                          sandbox::AssertRecord{orEmpty(expression), orEmpty(file), line, orEmpty(function), false});
}

std::wstring TranslatorManager::Translate(const std::wstring& domain, const std::wstring& text)
{
    sandbox::detail::State& s = sandbox::detail::state();
    // Recorded before the lookup, so texts without a translation are listed too.
    sandbox::detail::keep(s.translations, sandbox::TranslationRecord{domain, text});
    // Both lookups need an exact match. With a table for domain D that maps "Open" to "Ouvrir",
    // "Open" in D gives "Ouvrir", while "open" in D or "Open" in another domain comes back as
    // given.
    auto table = s.translationTables.find(domain);
    if (table != s.translationTables.end()) {
        auto entry = table->second.find(text);
        if (entry != table->second.end())
            return entry->second;
    }
    return text;
}

DebugMode::DebugMode(const std::wstring& name, const std::wstring& description,
                     DebugModeGroup::EnDebugModeGroupType group, const std::wstring& authorId,
                     const std::wstring& date, const std::wstring& details)
    : m_name(name), m_description(description), m_group(group), m_authorId(authorId), m_date(date),
      m_details(details)
{
    // The list holds the bare address, which the destructor takes out again.
    debugModes().push_back(this);
}

DebugMode::~DebugMode() { sandbox::detail::eraseAll(debugModes(), this); }

DebugMode* DebugMode::Find(const std::wstring& name)
{
    // Registration order decides: of two modes with one name, the earlier one is found.
    for (DebugMode* mode : debugModes()) {
        if (mode->m_name == name)
            return mode;
    }
    return nullptr;
}

// Returns a copy, so modes that register or leave during a caller's loop do not disturb its
// iteration.
std::vector<DebugMode*> DebugMode::All() { return debugModes(); }

std::wstring IBehaviorConfig::GetConfigRecordValueAsString(const std::wstring& recordName)
{
    const auto& config = sandbox::detail::state().behaviorConfig;
    // Looked up with find, so asking adds no entry. A missing record and one set to empty text
    // give the same answer.
    auto found = config.find(recordName);
    return found == config.end() ? std::wstring() : found->second;
}

} // namespace olta
