#pragma once
// The library's failure reporting: warning records and "false" assertions through the platform, and the
// translation domain of its texts. Internal to the library.
#include <olta/DebugMessageMgr.h>
#include <olta/TranslatorManager.h>

#include "VarnelExtensionExport.h"

#include <string>

namespace kest::detail {

// "bool kest::{anonymous}::Impl::run(int)" (gcc) or "bool kest::(anonymous namespace)::Impl::run(int)" (clang)
// -> "kest::Impl::run": the name that warning records carry. Exported for the tests.
VARNELEXTENSION_EXPORT std::string qualifiedFunctionName(const char* prettyFunction);

// Inside a catch block: ": " and the text of the exception being handled when it is a std::exception, else
// nothing, so that a warning says what failed and, where it can, why.
std::wstring whatWasThrown();

// The module name that every translated text is passed with.
const std::wstring& translationDomain();

constexpr const char* warningFile(const char* declared, const char* file)
{
    return declared ? declared : file;
}

inline const wchar_t* const warningAuthor = L"VarnelExtension";
inline const wchar_t* const warningDate = L"2026-12-27";

} // namespace kest::detail

// The source file that warning records carry is __FILE__, which the build writes relative to the library's
// folder ("AssetDisplay/KestDisplayManager.cpp"). A source file whose records carry a name of their own
// declares it once, inside its namespace and before its first warning:
//     KEST_WARNING_SOURCE_FILE("Component/KestJournalRecordEventReceiver");
// The warning macros find the nearest declaration by ordinary name lookup; this one stands for the rest.
inline constexpr const char* kestWarningSourceFile = nullptr;
#define KEST_WARNING_SOURCE_FILE(name) constexpr const char* kestWarningSourceFile = (name)
#define KEST_WARNING_FILE() (::kest::detail::warningFile(kestWarningSourceFile, __FILE__))

// The qualified name of the function this stands in (for a lambda, of the function that holds the lambda),
// worked out once for each place.
#define KEST_FUNCTION_NAME()                                                                               \
    ([](const char* pretty) -> const char* {                                                               \
        static const std::string s_name = ::kest::detail::qualifiedFunctionName(pretty);                  \
        return s_name.c_str();                                                                             \
    }(__PRETTY_FUNCTION__))

// Writes a warning record naming this function; the caller then goes on or returns a neutral value.
#define KEST_WARN(message) KEST_WARN_AS(KEST_FUNCTION_NAME(), message)

// Writes a warning record naming the given function. A helper that warns on behalf of the function that
// calls it, whose name the record must carry, takes that name as a parameter (`const char* caller`), given
// as KEST_FUNCTION_NAME() at the call site.
#define KEST_WARN_AS(function, message)                                                                    \
    ::olta::DebugMessageMgr::ShowDebugWarn(KEST_WARNING_FILE(), __LINE__, (function), (message),           \
                                           ::kest::detail::warningAuthor, ::kest::detail::warningDate)

// A branch that must never be reached: asserts "false" the platform's way.
#define KEST_ASSERT_FALSE()                                                                                \
    do {                                                                                                   \
        if (::olta::IsAssertEnabled())                                                                     \
            ::olta::AssertHelper("false", KEST_WARNING_FILE(), __LINE__, KEST_FUNCTION_NAME());            \
        else                                                                                               \
            ::olta::DumpAssertToLog("false", KEST_WARNING_FILE(), __LINE__, KEST_FUNCTION_NAME());         \
    } while (0)

#define KEST_TR(text) ::olta::TranslatorManager::Translate(::kest::detail::translationDomain(), (text))
