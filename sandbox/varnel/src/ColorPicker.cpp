#include <kest/ColorPicker.h>

#include "ModalLoop.h"
#include "PickersState.h"

#include <kest/WorkBench.h>
#include <olta/DebugMessageMgr.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QColor>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QPointer>

namespace kest {

namespace {

QColor toQColor(const Color& color)
{
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

Color toColor(const QColor& color)
{
    return Color(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                 static_cast<std::uint8_t>(color.blue()), static_cast<std::uint8_t>(color.alpha()));
}

} // namespace

struct ColorPicker::Window {
    // The window goes when it closes (and with the work bench it stands over).
    QPointer<QColorDialog> dialog;
    bool modal = false;
};

ColorPicker* ColorPicker::getInstance()
{
    // Never destroyed: it outlives the application object, whose windows it must not outlive.
    static auto* const s_picker = new ColorPicker();
    return sandbox::detail::pickersState().colorPickerAbsent ? nullptr : s_picker;
}

ColorPicker::ColorPicker() : m_window(std::make_unique<Window>()) {}

ColorPicker::~ColorPicker() = default;

void ColorPicker::show(bool modal)
{
    if (m_window->modal) {
        if (modal)
            olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::ColorPicker::show",
                                                 L"The colour picker is showing modally already", L"Varnel",
                                                 L"2026-12-27");
        else if (m_window->dialog)
            m_window->dialog->raise();
        return;
    }
    sandbox::detail::pickersState().colorPickerShows.push({modal, modal && sandbox::detail::hasModalDriver()});
    if (!m_window->dialog) {
        WorkBench* bench = WorkBench::get();
        auto* dialog = new QColorDialog(toQColor(m_currentColor), bench ? bench->qtWidget() : nullptr);
        dialog->setObjectName(QStringLiteral("kest.ColorPicker"));
        dialog->setWindowTitle(QString::fromStdWString(L"颜色"));
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QColorDialog::colorSelected, dialog,
                         [this](const QColor& chosen) { m_currentColor = toColor(chosen); });
        m_window->dialog = dialog;
    }
    QColorDialog* dialog = m_window->dialog;
    if (!modal) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();  // no window manager gives it the keyboard
        return;
    }
    m_window->modal = true;
    sandbox::detail::runModal(*dialog, nullptr, nullptr, "kest::ColorPicker::show", L"colour picker", this);
    m_window->modal = false;
    // Nobody answered a window that never showed: it goes unseen.
    if (m_window->dialog && !m_window->dialog->isVisible())
        delete m_window->dialog.data();
}

void ColorPicker::hide()
{
    if (m_window->dialog)
        m_window->dialog->reject();
}

bool ColorPicker::isVisible() const
{
    return m_window->dialog && m_window->dialog->isVisible();
}

bool ColorPicker::isShowingModally() const
{
    return m_window->modal;
}

QDialog* ColorPicker::qtWidget() const
{
    return m_window->dialog;
}

namespace sandbox {

namespace detail {

PickersState& pickersState()
{
    static auto* const s_state = new PickersState();
    return *s_state;
}

void resetPickers()
{
    PickersState& state = pickersState();
    state.colorPickerAbsent = false;
    state.colorPickerShows.clear();
    state.customizeFonts.clear();
    if (ColorPicker* picker = ColorPicker::getInstance())
        delete picker->qtWidget();
}

} // namespace detail

void setColorPickerAbsent(bool absent)
{
    detail::pickersState().colorPickerAbsent = absent;
}

const BoundedRecords<ColorPickerShow>& colorPickerShows()
{
    return detail::pickersState().colorPickerShows;
}

namespace {

bool pressButton(ColorPicker& picker, QDialogButtonBox::StandardButton which)
{
    QDialog* dialog = picker.qtWidget();
    auto* box = dialog && dialog->isVisible() ? dialog->findChild<QDialogButtonBox*>() : nullptr;
    QAbstractButton* button = box ? box->button(which) : nullptr;
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace

bool chooseColor(ColorPicker& picker, const Color& color)
{
    auto* dialog = qobject_cast<QColorDialog*>(picker.qtWidget());
    if (!dialog || !dialog->isVisible())
        return false;
    dialog->setCurrentColor(toQColor(color));
    return pressButton(picker, QDialogButtonBox::Ok);
}

bool cancelColorPicker(ColorPicker& picker)
{
    return pressButton(picker, QDialogButtonBox::Cancel);
}

const BoundedRecords<CustomizeFont>& customizeFonts()
{
    return detail::pickersState().customizeFonts;
}

} // namespace sandbox

} // namespace kest
