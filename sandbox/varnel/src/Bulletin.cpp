/*
 * Shows a small progress panel, made on the first show() and kept for later ones, since close()
 * only hides it. Range and value are stored in the object, so they can be set before the panel
 * exists; refresh() carries them to the bar once there is one. A bulletin is listed in the shared
 * controls state from its constructor to its destructor.
 */
#include <kest/Bulletin.h>

#include "ControlsState.h"

#include <kest/WorkBench.h>

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kest {

struct Bulletin::Widgets {
    QPointer<QWidget> panel;
    QPointer<QProgressBar> bar;
};

Bulletin::Bulletin() : m_widgets(std::make_unique<Widgets>())
{
    sandbox::detail::controlsState().bulletins.push_back(this);
}

Bulletin::~Bulletin()
{
    auto& live = sandbox::detail::controlsState().bulletins;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // A panel placed over the work bench is its child and may have been deleted with it; the
    // guarded pointer is then null.
    delete m_widgets->panel.data();
}

void Bulletin::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum is raised to it. std::clamp in refresh() needs its bounds in
    // order.
    m_maximum = std::max(minimum, maximum);
    refresh();
}

void Bulletin::setValue(unsigned value)
{
    m_value = value;
    refresh();
}

void Bulletin::show(int type, bool modal)
{
    m_type = type;
    m_modal = modal;
    m_shown = true;
    ++m_timesShown;
    if (!m_widgets->panel) {
        // Over the work bench, above its bottom bar; a window of its own without one.
        WorkBench* bench = WorkBench::get();
        QWidget* over = bench ? bench->qtWidget() : nullptr;
        auto* panel = new QWidget(over, over ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint);
        m_widgets->panel = panel;
        panel->setObjectName(QStringLiteral("kest.Bulletin"));
        panel->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QVBoxLayout(panel);
        auto* bar = new QProgressBar(panel);
        m_widgets->bar = bar;
        bar->setObjectName(QStringLiteral("kest.Bulletin.bar"));
        layout->addWidget(bar);
        panel->resize(320, 48);
        if (over)
            panel->move(over->width() - panel->width() - 16, over->height() - panel->height() - 40);
    }
    QWidget* panel = m_widgets->panel;
    // Modality applies to windows, so for a panel inside the work bench the flag is only stored.
    if (panel->isWindow())
        panel->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    refresh();
    panel->show();
    panel->raise();
}

void Bulletin::close()
{
    m_shown = false;
    ++m_timesClosed;
    if (m_widgets->panel)
        m_widgets->panel->hide();
}

QWidget* Bulletin::qtWidget() const
{
    return m_widgets->panel;
}

void Bulletin::refresh()
{
    QProgressBar* bar = m_widgets->bar;
    if (!bar)
        return;
    bar->setRange(m_minimum, m_maximum);
    // The bar takes no value outside its range.
    const long long shown = std::clamp<long long>(m_value, m_minimum, m_maximum);
    // The clamp works in long long because the unsigned value can exceed an int: 3000000000 in a
    // range of 0 to 100 shows as 100.
    bar->setValue(static_cast<int>(shown));
}

} // namespace kest
