#pragma once

namespace kest {

class AppearanceSetting {
public:
    // The application font's family, as QFontDatabase::addApplicationFont gave it (-1 when it failed).
    static void setFontFamilyId(int id);
    static int fontFamilyId();

    static int s_fontSize;      // pixels
    static bool s_isInReplay;   // a journal is being replayed
};

} // namespace kest
