#include "KestDebug.h"

#include <cstring>

namespace kest::detail {

std::string qualifiedFunctionName(const char* prettyFunction)
{
    std::string name(prettyFunction ? prettyFunction : "");
    // The name ends where its argument list starts, outside any template argument list.
    int depth = 0;
    std::size_t end = name.size();
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == '(' && depth == 0) {
            end = i;
            break;
        }
    }
    name.erase(end);
    // Return type and specifiers come before the last space outside template arguments.
    depth = 0;
    std::size_t begin = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        const char c = name[i];
        if (c == '>')
            ++depth;
        else if (c == '<')
            --depth;
        else if (c == ' ' && depth == 0) {
            begin = i + 1;
            break;
        }
    }
    name.erase(0, begin);
    static const char anonymous[] = "{anonymous}::";
    for (std::size_t at; (at = name.find(anonymous)) != std::string::npos;)
        name.erase(at, std::strlen(anonymous));
    return name;
}

const std::wstring& translationDomain()
{
    static const std::wstring s_domain = L"VarnelExtension";
    return s_domain;
}

} // namespace kest::detail
