#pragma once
#include <string>

namespace olta {

class StringUtil {
public:
    static bool StartWith(const std::wstring& text, const std::wstring& prefix);
    // UTF-8 <-> wide.
    static std::wstring ToWString(const std::string& text);
    static std::string ToString(const std::wstring& text);
    // The value with that many digits after the point ("0.18", "2.00"; a negative count counts as 0), whatever
    // the user's locale; not-a-number and the infinities give "nan", "inf" and "-inf".
    static std::wstring ToWString(double value, int precision);
};

// What the file system says of a path when the record is made.
class FileInfo {
public:
    explicit FileInfo(const std::wstring& path);

    bool m_exists = false;
    bool m_isDirectory = false;
    std::wstring m_path;
};

} // namespace olta
