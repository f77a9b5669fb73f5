#pragma once
// The library's failure reporting: warning records and "false" assertions through the platform, and the
// translation domain of its texts. Internal to the library.
#include <olta/DebugMessageMgr.h>
#include <olta/TranslatorManager.h>
#include <string>

namespace kest::detail {

// "bool kest::{anonymous}::Impl::run(int)" -> "kest::Impl::run": the name that warning records carry.
std::string qualifiedFunctionName(const char* prettyFunction);

// The module name that every translated text is passed with.
const std::wstring& translationDomain();

inline const wchar_t* const warningAuthor = L"VarnelExtension";
inline const wchar_t* const warningDate = L"2026-12-27";

} // namespace kest::detail

#define KEST_FUNCTION_NAME()                                                                               \
    ([](const char* pretty) -> const char* {                                                               \
        static const std::string s_name = ::kest::detail::qualifiedFunctionName(pretty);                  \
        return s_name.c_str();                                                                             \
    }(__PRETTY_FUNCTION__))

// Writes a warning record naming this function; the caller then goes on or returns a neutral value.
#define KEST_WARN(message)                                                                                 \
    ::olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, KEST_FUNCTION_NAME(), (message),          \
                                           ::kest::detail::warningAuthor, ::kest::detail::warningDate)

// A branch that must never be reached: asserts "false" the platform's way.
#define KEST_ASSERT_FALSE()                                                                                \
    do {                                                                                                   \
        if (::olta::IsAssertEnabled())                                                                     \
            ::olta::AssertHelper("false", __FILE__, __LINE__, KEST_FUNCTION_NAME());                     \
        else                                                                                               \
            ::olta::DumpAssertToLog("false", __FILE__, __LINE__, KEST_FUNCTION_NAME());                  \
    } while (0)

#define KEST_TR(text) ::olta::TranslatorManager::Translate(::kest::detail::translationDomain(), (text))
