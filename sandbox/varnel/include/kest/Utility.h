#pragma once
#include <string>

class QPixmap;

namespace olta {
class UniqueString;
}

namespace kest {

class Utility {
public:
    // The refresh pass: every tool mirrors the state of its command (ToolDefinition::onRefreshStatus).
    static void refreshStatus();
    // Marks a command as running while a tool launches it; the location is the key of the toolbar the click
    // came from (null when unknown).
    static void setExecutingCommand(const std::wstring& commandId, bool executing,
                                    const olta::UniqueString* location);

    // The form in which items take images: a PNG as base-64 text. A null pixmap gives an empty text.
    static std::wstring convertPixmapToWString(const QPixmap& pixmap);
    // Back to the picture; a null pixmap for a text that is not such an image.
    static QPixmap convertWStringToPixmap(const std::wstring& image);

    // Loads the font file into the application's fonts; answers its id, -1 when it could not be loaded.
    static int addApplicationCustomizeFont(const std::wstring& path);
};

} // namespace kest
