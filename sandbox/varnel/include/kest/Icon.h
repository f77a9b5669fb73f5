#pragma once
// An icon of the framework's or of the application's resources, by its path (":/images/..."). The framework's
// own icons ("Close", "Announcement/Close", "Announcement/LowWarning") are there whatever the application's
// resources hold; an unknown path gives a null pixmap.
#include <QPixmap>

#include <string>

namespace kest {

class Icon {
public:
    explicit Icon(const std::wstring& path);

    // The icon `extent` pixels wide and high; exact false keeps the image's proportions within that square.
    // State 0 is the plain icon, 1 the disabled one (faded).
    QPixmap get(int extent, int state, bool exact) const;
    bool isNull() const;
    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
};

} // namespace kest
