#pragma once
// A notice of a long operation's progress, shown over the work bench above its bottom bar (a window of its
// own while there is no work bench).
#include <memory>

class QWidget;

namespace kest {

class Bulletin {
public:
    Bulletin();
    ~Bulletin();
    Bulletin(const Bulletin&) = delete;
    Bulletin& operator=(const Bulletin&) = delete;

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    // Kept as given; the bar shows it within the range.
    void setValue(unsigned value);
    unsigned value() const { return m_value; }

    // Type 0 is the progress bulletin (the only type there is); a modal bulletin keeps the user out of the
    // other windows while it shows (it runs no event loop of its own).
    void show(int type, bool modal);
    void close();
    bool isShown() const { return m_shown; }
    int type() const { return m_type; }
    bool isModal() const { return m_modal; }
    int timesShown() const { return m_timesShown; }
    int timesClosed() const { return m_timesClosed; }

    // The bulletin's widget while it exists, else null.
    QWidget* qtWidget() const;

private:
    void refresh();
    int m_minimum = 0;
    int m_maximum = 100;
    unsigned m_value = 0;
    bool m_shown = false;
    int m_type = 0;
    bool m_modal = false;
    int m_timesShown = 0;
    int m_timesClosed = 0;
    struct Widgets;
    std::unique_ptr<Widgets> m_widgets;
};

} // namespace kest
