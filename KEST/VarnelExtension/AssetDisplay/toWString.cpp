#include "toWString.h"

#include <locale>
#include <sstream>

namespace kest {

std::wstring toWString(int value)
{
    std::wostringstream stream;
    // A global locale of the host's must not bring digit grouping into journal parameters.
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

} // namespace kest
