#pragma once
#include <string>

namespace olta {

// An interned narrow string: one object, at one address, per text for the whole process.
class UniqueString {
public:
    static const UniqueString* Find(const std::string& text, bool create = true);

    const char* GetContent() const { return m_text.c_str(); }
    const std::string& GetString() const { return m_text; }

    explicit UniqueString(std::string text) : m_text(std::move(text)) {}
    UniqueString(const UniqueString&) = delete;
    UniqueString& operator=(const UniqueString&) = delete;

private:
    std::string m_text;
};

} // namespace olta
