#pragma once
#include <string>

namespace olta {

class StringUtil {
public:
    static bool StartWith(const std::wstring& text, const std::wstring& prefix);
    // UTF-8 <-> wide.
    static std::wstring ToWString(const std::string& text);
    static std::string ToString(const std::wstring& text);
    // Decimal text of the value rounded to `digits` places after the point (a negative count counts as 0),
    // without trailing zeros: ToWString(1.5, 3) is "1.5", ToWString(2.0, 2) is "2", ToWString(0.1234, 3)
    // "0.123". Not-a-number and the infinities give "nan", "inf" and "-inf".
    static std::wstring ToWString(double value, int digits);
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
