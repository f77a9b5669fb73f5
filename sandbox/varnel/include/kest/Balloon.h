#pragma once
// The framework's balloon: one small window of text that stands by a place on the screen, such as the row
// header under the pointer. It shows nothing until show, and hide takes its window away.
#include <QRect>

#include <cstdint>
#include <string>

class QWidget;

namespace kest {

class Balloon {
public:
    // The one balloon; never null.
    static Balloon* get();

    void setCaption(const std::wstring& caption) { m_caption = caption; }
    const std::wstring& caption() const { return m_caption; }

    // Shows the caption: just under the reference rectangle when it is placed at it, else by the pointer.
    void show();
    // Takes the window away (also when nothing is shown).
    void hide();
    bool isVisible() const;
    // The window while it shows, else null.
    QWidget* qtWidget() const;

    // Written directly: the place on the screen (global coordinates) to stand by, and whether to stand by it
    // (1) or by the pointer (0).
    QRect m_referenceRect;
    std::uint8_t m_isPlacedAtReference = 0;

private:
    Balloon() = default;
    std::wstring m_caption;
};

} // namespace kest
