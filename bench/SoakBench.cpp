// Whether a long run of the editor grows. The editor is started as the host starts it and its window shown
// (offscreen), with the bridge joined and the framework's tab bar in place; then, cycle after cycle, as a user:
// the welcome page's new-document button opens the sample project with its three views, each view's tab is
// clicked, and the tabs are closed with their close buttons, which brings the welcome page back. Every click is
// an event of the event loop. Resident memory and the heap in use are taken after 0, 100 and 1000 cycles; the
// figure is what a cycle adds after the first 100, from the heap in use, as the median of the blocks of 100
// cycles from there on.
//
// Qt's pixmap cache is emptied before memory is taken: Qt keeps a picture of each repaint of a style-sheeted
// widget there, whatever the program does, until the cache reaches its own limit. Emptying it leaves the
// pictures' names behind (a style sheet makes a new name for every repaint), which Qt's own timer drops within
// half a minute; the soak's cycles come faster than that, so it drops them itself as that timer does.
// What is left on the offscreen platform (about 300 B a cycle) is its own record of each native window it has
// drawn, the views' among them, which it keeps as long as the main window; on an X server (xvfb-run with
// QT_QPA_PLATFORM=xcb) a cycle adds about 15 B.
//
//   SoakBench [--cycles=1000]
#define Q_TEST_QPIXMAPCACHE  // QPixmapCache::flushDetachedPixmaps, the step of Qt's own timer
#include "BenchSupport.h"
#include "HostConfiguration.h"
#include <Component/KestMainWindow.h>

#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QPixmapCache>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct Memory {
    double resident = 0;  // bytes
    double heap = 0;      // bytes in use, as the allocator counts them
};

Memory memoryNow()
{
    QPixmapCache::clear();
    QPixmapCache::flushDetachedPixmaps();
    Memory memory;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        long resident = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2)
            memory.resident = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
        std::fclose(statm);
    }
    const struct mallinfo2 info = mallinfo2();
    memory.heap = static_cast<double>(info.uordblks + info.hblkhd);
    return memory;
}

// Runs the step as an event of the event loop and lets the loop run until nothing is left to do.
bool asAnEvent(const std::function<bool()>& step)
{
    bool done = false;
    QTimer::singleShot(0, [&] { done = step(); });
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
    return done;
}

bool clickNewDocument()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    QMainWindow* window = bench ? bench->qtWidget() : nullptr;
    auto* button =
        window ? window->findChild<QAbstractButton*>(QStringLiteral("kest.WelcomePanel.newDocument")) : nullptr;
    if (!button)
        return false;
    button->click();
    return true;
}

// One cycle of the user's; false when a step could not be done.
bool cycle()
{
    if (!asAnEvent(clickNewDocument) || kest::sandbox::viewTabs().size() != 3)
        return false;
    for (int tab = 0; tab < 3; ++tab) {
        if (!asAnEvent([tab] { return kest::sandbox::clickViewTab(tab); }))
            return false;
    }
    while (!kest::sandbox::viewTabs().empty()) {
        if (!asAnEvent([] { return kest::sandbox::clickViewTabCloseButton(0); }))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    kest::bench::chooseOffscreenPlatform();
    const int cycles = kest::bench::intArgument(argc, argv, "cycles", 1000);
    const int block = 100;
    QApplication app(argc, argv);
    // The offscreen platform says at each view shown that it cannot move native windows; nothing else is dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    std::unique_ptr<kest::KestMainWindow> window = host::startEditor();
    window->Show();
    QCoreApplication::processEvents();

    std::vector<Memory> taken;  // after 0, block, 2 * block ... cycles
    taken.push_back(memoryNow());
    for (int done = 0; done < cycles;) {
        if (!cycle()) {
            std::fprintf(stderr, "cycle %d could not be done\n", done + 1);
            return 1;
        }
        if (++done % block == 0)
            taken.push_back(memoryNow());
    }

    std::printf("%-8s %14s %14s\n", "cycles", "resident KiB", "heap KiB");
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const int after = static_cast<int>(i) * block;
        if (after == 0 || after == block || after == cycles)
            std::printf("%-8d %14.1f %14.1f\n", after, taken[i].resident / 1024, taken[i].heap / 1024);
    }
    // What a cycle adds, block by block after the first.
    std::vector<double> heapGrowth;
    std::vector<double> residentGrowth;
    for (std::size_t i = 2; i < taken.size(); ++i) {
        heapGrowth.push_back((taken[i].heap - taken[i - 1].heap) / block);
        residentGrowth.push_back((taken[i].resident - taken[i - 1].resident) / block);
    }
    if (heapGrowth.empty()) {
        std::printf("fewer than %d cycles: no growth after the first %d\n", 2 * block, block);
    } else {
        const kest::bench::Spread heap = kest::bench::spreadOf(heapGrowth);
        const kest::bench::Spread resident = kest::bench::spreadOf(residentGrowth);
        const double overall = (taken.back().heap - taken[1].heap) / (cycles - block);
        std::printf("growth per cycle after the first %d, in bytes: heap in use median %.1f (spread %.1f to %.1f over "
                    "%zu blocks of %d; %.1f over all), resident median %.1f (spread %.1f to %.1f)\n",
                    block, heap.median, heap.lowest, heap.highest, heap.count, block, overall, resident.median,
                    resident.lowest, resident.highest);
        std::printf("(Qt's pixmap cache, emptied before each reading, may hold up to %d KiB)\n",
                    QPixmapCache::cacheLimit());
        std::printf("target heap growth per cycle under 1 KiB: %s\n", heap.median < 1024 ? "met" : "NOT MET");
    }
    host::stopEditor(std::move(window));
    return 0;
}
