#pragma once
#include <string>

namespace olta {

class TranslatorManager {
public:
    // The text in the user's language; the source text itself when the domain has no translation for it.
    static std::wstring Translate(const std::wstring& domain, const std::wstring& text);
};

} // namespace olta
