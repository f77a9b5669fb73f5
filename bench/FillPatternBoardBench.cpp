// What the fill-pattern board's build costs next to painting its thumbnails bare. A build cuts every pattern into
// the thumbnail's region, paints the pieces, frames them and turns each picture into the form items take, and fills
// the grid's cells; the bare painting paints the same pieces (cut beforehand) and the frame with QPainter into
// images of the same size, and does nothing else. For n = 100 and n = 1000 patterns of about 100 pieces each,
// each repetition times both side by side; the figure is the median of the ratios. Target: at most 1.5.
//
//   FillPatternBoardBench [--repetitions=15] [--patterns=100,1000]
#include "BenchSupport.h"
#include <Component/KestFilledRegionBoard.h>

#include <kest/Color.h>
#include <kest/sandbox/Control.h>
#include <olta/IPolygon.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int thumbnailWidth = 24;
constexpr int thumbnailHeight = 16;

struct Pieces {
    std::vector<olta::Vector3d> triangles, lines, points;
};

struct Scene {
    std::vector<std::unique_ptr<olta::sandbox::FillPatternData>> owned;
    std::vector<const olta::IFillPatternData*> patterns;
    std::vector<Pieces> pieces;  // each pattern cut as the board cuts it, for the bare painting
    double averagePieces = 0;
};

// Line families of every angle, spaced so that about 100 segments cross a thumbnail; every tenth pattern is dots.
Scene sceneOf(int count)
{
    Scene scene;
    olta::OwnerPtr<olta::IPolygon> region = olta::IPolygon::Create();
    region->AddPolyCurve(olta::IPolyCurve::Create({{2, 2}, {thumbnailWidth - 2, 2}, {thumbnailWidth - 2, thumbnailHeight - 2},
                                                   {2, thumbnailHeight - 2}, {2, 2}}));
    std::size_t total = 0;
    for (int i = 0; i < count; ++i) {
        const bool dots = i % 10 == 9;
        scene.owned.push_back(std::make_unique<olta::sandbox::FillPatternData>(
            L"BENCH_" + std::to_wstring(i),
            dots ? olta::sandbox::FillPatternData::Kind::Dots : olta::sandbox::FillPatternData::Kind::Lines,
            (i * 7) % 180, dots ? 1.6 : 0.2 + 0.02 * (i % 5)));
        scene.patterns.push_back(scene.owned.back().get());
        Pieces cut;
        scene.owned.back()->Discretize(region.get(), 1.0, cut.triangles, cut.lines, cut.points);
        total += cut.triangles.size() / 3 + cut.lines.size() / 2 + cut.points.size();
        scene.pieces.push_back(std::move(cut));
    }
    scene.averagePieces = count ? static_cast<double>(total) / count : 0;
    return scene;
}

// The board that the benchmark builds, set as the hatch-pattern button sets its own.
void prepareBoard(kest::KestFilledPatternBoard& board, const Scene& scene)
{
    board.setPatternDatas(scene.patterns);
    board.setCurrentPattern(scene.patterns.front()->GetName());
    board.setMaximumColumn(3);
    board.setHeight(572);
}

double boardBuild(kest::KestFilledPatternBoard& board)
{
    const double seconds = kest::bench::secondsOf([&board] { board.build(); });
    // Outside the time, as the event loop between two of a user's builds: the replaced popup goes, and what the
    // build posted is delivered, so that the next build does not post onto a queue that no loop ever empties.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    return seconds;
}

double barePainting(const Scene& scene)
{
    const kest::Color ink = kest::Color::fromCode(0, false);
    const QColor colour(ink.red(), ink.green(), ink.blue());
    std::vector<QPixmap> images;
    images.reserve(scene.pieces.size());
    return kest::bench::secondsOf([&] {
        for (const Pieces& cut : scene.pieces) {
            QPixmap pixmap(thumbnailWidth, thumbnailHeight);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setPen(QPen(colour, 1));
            painter.setBrush(QBrush(colour, Qt::SolidPattern));
            const auto at = [](const olta::Vector3d& entry) { return QPointF(entry.X(), thumbnailHeight - entry.Y()); };
            for (const olta::Vector3d& point : cut.points) {
                const QPointF dot = at(point);
                painter.drawPoints(&dot, 1);
            }
            for (std::size_t i = 0; i + 1 < cut.lines.size(); i += 2) {
                const QLineF segment(at(cut.lines[i]), at(cut.lines[i + 1]));
                painter.drawLines(&segment, 1);
            }
            for (std::size_t i = 0; i + 2 < cut.triangles.size(); i += 3) {
                const QPointF corners[3] = {at(cut.triangles[i]), at(cut.triangles[i + 1]), at(cut.triangles[i + 2])};
                painter.drawConvexPolygon(corners, 3);
            }
            painter.drawLine(1, 1, thumbnailWidth - 1, 1);
            painter.drawLine(thumbnailWidth - 1, 1, thumbnailWidth - 1, thumbnailHeight - 1);
            painter.drawLine(thumbnailWidth - 1, thumbnailHeight - 1, 1, thumbnailHeight - 1);
            painter.drawLine(1, thumbnailHeight - 1, 1, 1);
            painter.end();
            images.push_back(pixmap);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    kest::bench::chooseOffscreenPlatform();
    QApplication application(argc, argv);
    // As the host does: the sandboxes keep no records.
    olta::sandbox::setRecordLimit(0);
    kest::sandbox::setRecordLimit(0);
    const int repetitions = kest::bench::intArgument(argc, argv, "repetitions", 15);
    kest::KestFilledPatternBoard* board = kest::KestFilledPatternBoard::getInstance();
    bool met = true;
    for (int count : kest::bench::intListArgument(argc, argv, "patterns", {100, 1000})) {
        if (count < 1)
            continue;
        const Scene scene = sceneOf(count);
        std::printf("n = %d patterns, %.1f pieces each on average\n", count, scene.averagePieces);
        prepareBoard(*board, scene);
        boardBuild(*board);  // warm: fonts, styles, the first widgets
        barePainting(scene);
        const kest::bench::PairedMeasures measures = kest::bench::measurePaired(
            repetitions, [&] { return boardBuild(*board); }, [&] { return barePainting(scene); });
        std::printf("board build: %s ms\n", kest::bench::medianText(measures.first, 1e3).c_str());
        std::printf("bare painting: %s ms\n", kest::bench::medianText(measures.second, 1e3).c_str());
        const std::string what = "board build / bare painting at n = " + std::to_string(count);
        met = kest::bench::reportRatio(what.c_str(), measures.ratios, 1.5) && met;
    }
    delete board->getQtImpl();
    board->setPatternDatas({});
    return met ? 0 : 1;
}
