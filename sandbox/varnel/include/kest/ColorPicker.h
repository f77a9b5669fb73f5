#pragma once
// The framework's colour picker: one window for the whole application. Shown modally, show returns once the
// user closed it; otherwise it stays open beside the desktop. Accepting it makes its colour the current one.
#include <kest/Color.h>

#include <memory>

class QDialog;

namespace kest {

class ColorPicker {
public:
    // The application's picker (null only when the framework has none).
    static ColorPicker* getInstance();

    ColorPicker(const ColorPicker&) = delete;
    ColorPicker& operator=(const ColorPicker&) = delete;

    // Opens the picker on the current colour. A picker that is open already comes to the front (a modal show
    // of a picker showing modally is refused with a warning).
    void show(bool modal);
    // Closes it without choosing.
    void hide();
    bool isVisible() const;
    bool isShowingModally() const;

    // The colour accepted last; white until the user accepted one.
    const Color& currentColor() const { return m_currentColor; }
    void setCurrentColor(const Color& color) { m_currentColor = color; }

    // The picker's window while it is open, else null.
    QDialog* qtWidget() const;

private:
    ColorPicker();
    ~ColorPicker();
    struct Window;
    std::unique_ptr<Window> m_window;
    Color m_currentColor{255, 255, 255};
};

} // namespace kest
