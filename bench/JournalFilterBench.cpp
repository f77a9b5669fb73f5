// What the journal's recording costs next to delivering the events it records. The platform's journal is an
// application-wide event filter: while it records, it asks the registered filter both of its questions (leave
// this event out? leave this widget out?) for every mouse, key and focus event at every widget that the event
// visits on its way up. A mouse press that no widget takes visits every widget from the innermost to the top.
//
// The scene is a chain of plain widgets 31 deep, shown as the widgets that a user presses are; a press sent to
// the innermost one is offered to all 31. No rule of the filter holds for them, so each answer depends on the
// whole chain above the widget (the filter's worst case for a widget that is recorded). Each repetition times a
// batch of presses delivered while the journal records and a batch delivered while it does not; the figure is the
// ratio of the cost of a press in the two.
//
//   JournalFilterBench [--repetitions=41] [--batch-ms=5]
#include "BenchSupport.h"
#include "HostConfiguration.h"
#include <Component/KestMainWindow.h>

#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int chainWidgets = 31;

struct Scene {
    QWidget root;
    QWidget* innermost = nullptr;

    Scene()
    {
        root.setObjectName(QStringLiteral("benchRoot"));
        QWidget* current = &root;
        for (int level = 1; level < chainWidgets; ++level) {
            current = new QWidget(current);
            current->setObjectName(QStringLiteral("level%1").arg(level));
        }
        innermost = current;
        // The user presses widgets that are shown.
        root.resize(200, 200);
        root.show();
    }
};

// Seconds per press of a batch sent to the innermost widget.
double perPress(QWidget* target, int presses)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    return kest::bench::secondsOf([&] {
               for (int i = 0; i < presses; ++i)
                   QCoreApplication::sendEvent(target, &press);
           }) /
           presses;
}

} // namespace

int main(int argc, char** argv)
{
    kest::bench::chooseOffscreenPlatform();
    const int repetitions = kest::bench::intArgument(argc, argv, "repetitions", 41);
    const int batchMilliseconds = kest::bench::intArgument(argc, argv, "batch-ms", 5);
    QApplication app(argc, argv);

    // The window builds the filter and registers it with the journal; the editor starts as the host starts it.
    std::unique_ptr<kest::KestMainWindow> window = host::startEditor();
    if (olta::sandbox::journalReceivers().empty()) {
        std::fprintf(stderr, "no journal-record receiver registered\n");
        return 1;
    }
    Scene scene;

    // Warmed up, each road gets a batch of presses that lasts about as long as the other's, so that a load on the
    // machine interrupts both alike.
    auto recordedPerPress = [&](int count) {
        olta::sandbox::setUiRecording(true);
        const double seconds = perPress(scene.innermost, count);
        olta::sandbox::setUiRecording(false);
        return seconds;
    };
    const double batchSeconds = batchMilliseconds / 1e3;
    const int recordedPresses = std::max(1, static_cast<int>(batchSeconds / recordedPerPress(200)));
    const int unrecordedPresses = std::max(1, static_cast<int>(batchSeconds / perPress(scene.innermost, 200)));

    const kest::bench::PairedMeasures measures = kest::bench::measurePaired(
        repetitions, [&] { return recordedPerPress(recordedPresses); },
        [&] { return perPress(scene.innermost, unrecordedPresses); });
    std::printf("a press through %d widgets, batches of %d ms, in us: recorded %s, unrecorded %s\n", chainWidgets,
                batchMilliseconds, kest::bench::medianText(measures.first, 1e6).c_str(),
                kest::bench::medianText(measures.second, 1e6).c_str());
    std::printf("(as in the host, the platform sandbox keeps no records of its own)\n");
    kest::bench::reportRatio("recorded / unrecorded", measures.ratios, 2.0);
    host::stopEditor(std::move(window));
    return 0;
}
