#include "HatchPatterns.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Component/KestMainWindow.h"
#include "QtControl/QtHatchPatternButtonControl.h"

#include <kest/Color.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>

namespace host {

namespace {

using Kind = olta::sandbox::FillPatternData::Kind;

const wchar_t* const s_hatchPattern = L"HostHatchPatternCmd";

const kest::KestButtonDefinition s_hatchPatternTool(s_hatchPattern, false, false, L"填充图案", L"选择填充图案", L"");

olta::IUiDocument* currentUiDocument()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    return manager ? manager->GetCurrentUiDocument() : nullptr;
}

// The panel on the canvas, and the UI document whose patterns it offers.
struct Panel {
    QPointer<QFrame> frame;
    int uiDocumentId = -1;
};

Panel& panel()
{
    static auto* const s_panel = new Panel();
    return *s_panel;
}

void closePanel()
{
    // Gone from the screen at once; deleted once the event loop is back (its button may be the sender).
    if (panel().frame) {
        panel().frame->hide();
        panel().frame->deleteLater();
    }
    panel().frame = nullptr;
    panel().uiDocumentId = -1;
}

// The patterns belong to the project: the panel goes before the project does.
class ClosedProjects final : public olta::IUiDocumentEventHandler {
public:
    void join()
    {
        if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get())
            if (olta::IUiDocumentEvent* events = manager->GetUiDocumentEvent())
                events->Add(this);
    }
    ~ClosedProjects() override
    {
        if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get())
            if (olta::IUiDocumentEvent* events = manager->GetUiDocumentEvent())
                events->Delete(this);
    }
    void On(olta::IUiDocumentEventArgs* args) override
    {
        if (args && args->GetType() == 5 && args->GetUiDocument() &&
            args->GetUiDocument()->GetId() == panel().uiDocumentId)
            closePanel();
    }
};

void openPanel()
{
    olta::IUiDocument* uiDocument = currentUiDocument();
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    QWidget* canvas = bench && bench->qtWidget() ? bench->qtWidget()->centralWidget() : nullptr;
    if (!uiDocument || !canvas)
        return;
    // A fresh button for the current project's patterns.
    closePanel();
    auto* frame = new QFrame(canvas);
    frame->setObjectName(QStringLiteral("HostHatchPatternPanel"));
    const auto hex = [](int code) { return QString::fromStdString(kest::Color::fromCode(code, false).hex(true)); };
    frame->setStyleSheet(QStringLiteral("QFrame#HostHatchPatternPanel { background: %1; border: 1px solid %2; }"
                                        " QLabel { color: %3; }")
                             .arg(hex(5), hex(13), hex(0)));
    auto* layout = new QVBoxLayout(frame);
    // The panel follows its contents: a longer pattern name widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* title = new QLabel(QString::fromStdWString(L"填充图案"), frame);
    title->setObjectName(QStringLiteral("HostHatchPatternPanel.title"));
    layout->addWidget(title);
    layout->addWidget(new kest::QtHatchPatternButtonControl(frame));
    auto* close = new QPushButton(QString::fromStdWString(L"关闭"), frame);
    close->setObjectName(QStringLiteral("HostHatchPatternPanel.close"));
    QObject::connect(close, &QPushButton::clicked, frame, [] { closePanel(); });
    layout->addWidget(close);
    frame->move(24, 40);
    frame->show();
    frame->raise();
    panel().frame = frame;
    panel().uiDocumentId = uiDocument->GetId();
}

class HatchPatternCommand final : public olta::CommandBase {
public:
    HatchPatternCommand() : olta::CommandBase(s_hatchPattern, false) {}
    bool IsEnabled() const override { return currentUiDocument() != nullptr; }
    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        openPanel();
        return {};
    }
};

// A press and a release at the point, with the pointer moved there first.
void clickAt(QWidget* widget, const QPoint& point)
{
    const QPoint global = widget->mapToGlobal(point);
    QCursor::setPos(global);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const QPointer<QWidget> alive(widget);
    QApplication::sendEvent(widget, &press);
    if (!alive)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QWidget* shownBoard()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("QtKestFilledPatternBoard") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QModelIndex cellNamed(const QAbstractItemModel& model, const QString& name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            if (index.data().toString() == name)
                return index;
        }
    }
    return {};
}

} // namespace

void addSampleHatchPatterns(olta::sandbox::Document* document)
{
    struct Sample {
        const wchar_t* name;
        Kind kind;
        double angle;
        double spacing;  // in the pattern's own lengths: the thumbnail's scale rule multiplies it
    };
    const Sample samples[] = {
        {L"石膏板", Kind::Dots, 0, 3},        {L"ANSI31", Kind::Lines, 45, 3},
        {L"ANSI37", Kind::CrossHatch, 45, 4}, {L"ACAD_ISO02W100", Kind::Lines, 0, 4},
        {L"AR-B816", Kind::CrossHatch, 0, 200}, {L"AR-CONC", Kind::Dots, 0, 100},
        {L"AR-RROOF", Kind::Lines, 0, 0.5},   {L"AR-BRELM", Kind::CrossHatch, 0, 3},
        {L"GRASS", Kind::Dots, 0, 40},        {L"CLAY", Kind::Lines, 0, 1},
        {L"GRATE", Kind::CrossHatch, 0, 1},   {L"JIS_WOOD", Kind::Lines, 30, 0.25},
        {L"JIS_STN_1E", Kind::Lines, 135, 0.2}, {L"SOLID", Kind::Solid, 0, 1},
    };
    for (const Sample& sample : samples)
        olta::sandbox::addHatchPattern(document, sample.name, sample.kind, sample.angle, sample.spacing);
}

void registerHatchPatternCommand()
{
    static ClosedProjects s_closedProjects;
    s_closedProjects.join();
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands || !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new HatchPatternCommand())))
        std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", s_hatchPattern);
}

bool pickHatchPattern(const std::function<bool(const char* picture, QWidget* over)>& save, const char* boardPicture)
{
    QWidget* control = panel().frame ? panel().frame->findChild<QWidget*>(QStringLiteral("QtHatchPatternButtonControl"))
                                     : nullptr;
    auto* button = control ? control->findChild<QPushButton*>() : nullptr;
    if (!button || !waitFor([button] { return button->isVisible(); })) {
        std::fprintf(stderr, "tour: no hatch-pattern button to click\n");
        return false;
    }
    const QString picked = QStringLiteral("AR-B816");
    bool pictured = false;
    // Inside the board's own loop, once it shows: onto a thumbnail, the picture, then the click.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        QWidget* board = nullptr;
        if (!waitFor([&board] { return (board = shownBoard()) != nullptr; }))
            return;
        auto* view = board->findChild<QTreeView*>();
        const QModelIndex cell = view && view->model() ? cellNamed(*view->model(), picked) : QModelIndex();
        if (cell.isValid()) {
            const QPoint point = view->visualRect(cell).center();
            QMouseEvent move(QEvent::MouseMove, point, view->viewport()->mapToGlobal(point), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
            pictured = save(boardPicture, board);
            clickAt(view->viewport(), point);
        }
        // Whatever went wrong, the board does not stay open.
        if (QWidget* still = shownBoard())
            still->close();
    });
    inside.start(0);
    clickAt(button, button->rect().center());
    const bool shows = button->text() == picked;
    if (!pictured || !shows)
        std::fprintf(stderr, "tour: the hatch pattern was not picked on its board\n");
    return pictured && shows;
}

} // namespace host
