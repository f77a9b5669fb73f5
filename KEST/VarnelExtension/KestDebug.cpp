#include "KestDebug.h"

#include <olta/StringUtil.h>

#include <exception>
#include <string_view>

namespace kest::detail {

namespace {

bool isIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

// Just past the group that opens at `open` with '<' or '(': template arguments, parameter lists and the
// compilers' "(lambda at ...)" nest in each other, while a '>' inside parentheses is an operator.
std::size_t skipGroup(std::string_view text, std::size_t open)
{
    std::string closers;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            closers.push_back(')');
        } else if (c == '<' && (closers.empty() || closers.back() == '>')) {
            closers.push_back('>');
        } else if (!closers.empty() && c == closers.back()) {
            closers.pop_back();
            if (closers.empty())
                return i + 1;
        }
    }
    return text.size();
}

// Whether an unnamed class starts at `at`: gcc's "<lambda(int)>" or "<unnamed struct>", clang's
// "(anonymous class)" or "(lambda at file:line:column)".
bool isUnnamedClass(std::string_view text, std::size_t at)
{
    static constexpr std::string_view starts[] = {"<lambda", "<unnamed", "(anonymous ", "(lambda at ", "(unnamed "};
    for (std::string_view start : starts) {
        if (startsWith(text, at, start))
            return true;
    }
    return false;
}

// The type of a conversion operator, spelled alike by both compilers: gcc qualifies it and gives its template
// arguments, clang gives neither; gcc writes "char*" where clang writes "char *".
std::string conversionType(std::string_view type)
{
    std::string spelled;
    for (std::size_t i = 0; i < type.size();) {
        if (type[i] == '<') {
            i = skipGroup(type, i);
        } else if (startsWith(type, i, "::")) {
            while (!spelled.empty() && isIdentifierCharacter(spelled.back()))
                spelled.pop_back();
            i += 2;
        } else if (type[i] == ' ' && i + 1 < type.size() && (type[i + 1] == '*' || type[i + 1] == '&')) {
            ++i;
        } else {
            spelled += type[i++];
        }
    }
    return spelled;
}

// Reads the operator whose name starts at `at`, just past the word "operator", onto `name`; returns the index
// past it, where its parameter list opens.
std::size_t readOperator(std::string_view text, std::size_t at, std::string& name)
{
    name += "operator";
    if (startsWith(text, at, "()") || startsWith(text, at, "[]")) {
        name += text.substr(at, 2);
        return at + 2;
    }
    static constexpr std::string_view symbols = "+-*/%^&|~!=<>,";
    std::size_t end = at;
    while (end < text.size() && symbols.find(text[end]) != std::string_view::npos)
        ++end;
    if (end > at) {
        name += text.substr(at, end - at);
        return end;
    }
    // A word follows: new, delete, or the type of a conversion; it ends where the parameter list opens.
    while (end < text.size() && text[end] != '(')
        end = text[end] == '<' ? skipGroup(text, end) : end + 1;
    std::string_view word = text.substr(at, end - at);
    while (!word.empty() && word.front() == ' ')
        word.remove_prefix(1);
    if (startsWith(word, 0, "new") || startsWith(word, 0, "delete")) {
        name += ' ';
        for (char c : word) {
            if (c != ' ')
                name += c;
        }
    } else {
        name += ' ' + conversionType(word);
    }
    return end;
}

} // namespace

// The name is the qualified name that stands right before the first parameter list: in both compilers' layouts
// the return type and specifiers come before it and the qualifiers after it, and a lambda's own part (gcc's
// "::<lambda(int)>", clang's "::(anonymous class)::operator()(int)") comes after its enclosing function's
// parameter list, so that a lambda is named after the function it is written in. Template arguments are left
// out, as gcc gives a class template's parameters where clang gives its arguments; unnamed namespaces too.
std::string qualifiedFunctionName(const char* prettyFunction)
{
    const std::string_view text = prettyFunction ? prettyFunction : "";
    static constexpr std::string_view anonymousNamespaces[] = {"(anonymous namespace)::", "{anonymous}::"};
    std::string name;
    bool afterName = false;  // what was read last ends a name, so a '(' opens its parameter list
    auto scope = [&name] {
        if (name.size() >= 2 && name.compare(name.size() - 2, 2, "::") == 0)
            name.erase(name.size() - 2);
        return name;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        bool unnamedNamespace = false;
        for (std::string_view anonymous : anonymousNamespaces) {
            if (startsWith(text, i, anonymous)) {
                i += anonymous.size();
                unnamedNamespace = true;
            }
        }
        if (unnamedNamespace)
            continue;
        const char c = text[i];
        if (isIdentifierCharacter(c)) {
            std::size_t end = i;
            while (end < text.size() && isIdentifierCharacter(text[end]))
                ++end;
            const std::string_view word = text.substr(i, end - i);
            if (word == "operator") {
                i = readOperator(text, end, name);
                afterName = true;
            } else if (word == "decltype" && end < text.size() && text[end] == '(') {
                // A deduced return type, "decltype(auto)".
                i = skipGroup(text, end);
                name.clear();
                afterName = false;
            } else {
                name += word;
                i = end;
                afterName = true;
            }
        } else if (startsWith(text, i, "::")) {
            name += "::";
            i += 2;
            afterName = false;
        } else if (c == '~') {
            name += '~';
            ++i;
            afterName = false;
        } else if (c == '<' && afterName) {
            i = skipGroup(text, i);
        } else if (c == '(' && afterName) {
            return name;
        } else if (!afterName && isUnnamedClass(text, i)) {
            // A lambda outside any function (at namespace scope, in a member initializer) is named after the
            // scope it is written in.
            return scope();
        } else {
            // A space, '*', '&' or a declarator's parenthesis: what was read was a return type.
            name.clear();
            afterName = false;
            ++i;
        }
    }
    return scope();
}

std::wstring whatWasThrown()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return L": " + olta::StringUtil::ToWString(error.what());
    } catch (...) {
        return {};
    }
}

const std::wstring& translationDomain()
{
    static const std::wstring s_domain = L"VarnelExtension";
    return s_domain;
}

} // namespace kest::detail
