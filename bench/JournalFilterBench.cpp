// What the journal's recording costs next to delivering the events it records. The platform's journal is an
// application-wide event filter: while it records, it asks the registered filter both of its questions (leave
// this event out? leave this widget out?) for every mouse, key and focus event at every widget that the event
// visits on its way up. A mouse press that no widget takes visits every widget from the innermost to the top.
//
// The scene is a chain of plain widgets 31 deep; a press sent to the innermost one is offered to all 31. No
// rule of the filter holds for them, so each question walks the parents to the top (the filter's worst case
// for a widget that is recorded). Each repetition times a batch of presses delivered while the journal records
// and the same batch delivered while it does not; the figure is the ratio of the two.
//
//   JournalFilterBench [--repetitions=21] [--presses=2000]
#include "BenchSupport.h"
#include <Component/KestMainWindow.h>

#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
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
    const int repetitions = kest::bench::intArgument(argc, argv, "repetitions", 21);
    const int presses = kest::bench::intArgument(argc, argv, "presses", 2000);
    QApplication app(argc, argv);

    // The window builds the filter and registers it with the journal, as in the host.
    kest::KestMainWindow window(L"Configurations", L"", L"Product");
    // The sandbox's records are for tests: the host keeps none, and neither does this measure.
    olta::sandbox::setRecordLimit(0);
    if (olta::sandbox::journalReceivers().empty()) {
        std::fprintf(stderr, "no journal-record receiver registered\n");
        return 1;
    }
    Scene scene;

    // Warm both roads up once.
    perPress(scene.innermost, presses / 10 + 1);
    olta::sandbox::setUiRecording(true);
    perPress(scene.innermost, presses / 10 + 1);
    olta::sandbox::setUiRecording(false);

    std::vector<double> recorded;
    std::vector<double> unrecorded;
    std::vector<double> ratios;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Which road goes first alternates, so that neither always runs on a cache the other warmed.
        const bool recordFirst = repetition % 2 == 0;
        double withJournal = 0;
        double without = 0;
        for (int road = 0; road < 2; ++road) {
            const bool record = (road == 0) == recordFirst;
            olta::sandbox::setUiRecording(record);
            (record ? withJournal : without) = perPress(scene.innermost, presses);
        }
        olta::sandbox::setUiRecording(false);
        recorded.push_back(withJournal);
        unrecorded.push_back(without);
        ratios.push_back(withJournal / without);
    }

    const kest::bench::Spread withJournal = kest::bench::spreadOf(recorded);
    const kest::bench::Spread without = kest::bench::spreadOf(unrecorded);
    std::printf("a press through %d widgets, %d presses a batch: recorded %.3f us (median; %.3f to %.3f), "
                "unrecorded %.3f us (median; %.3f to %.3f)\n",
                chainWidgets, presses, withJournal.median * 1e6, withJournal.lowest * 1e6, withJournal.highest * 1e6,
                without.median * 1e6, without.lowest * 1e6, without.highest * 1e6);
    std::printf("(as in the host, the platform sandbox keeps no records of its own)\n");
    kest::bench::reportRatio("recorded / unrecorded", ratios, 2.0);
    return 0;
}
