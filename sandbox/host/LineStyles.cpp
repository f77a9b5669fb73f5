#include "LineStyles.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "KestMainWindow.h"
#include "LineStyleButtonModelFactory.h"
#include "TourSteps.h"

#include <kest/AppearanceSetting.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/NameValuePairs.h>
#include <kest/Pallet.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/LineStyleButtons.h>
#include <kest/sandbox/Pallets.h>
#include <olta/BuiltInCategory.h>
#include <olta/ICommand.h>
#include <olta/ILineType.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/LineStyles.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <vector>

namespace host {

namespace {

const wchar_t* const s_lineStyles = L"HostLineStylesCmd";

const kest::KestButtonDefinition s_lineStylesTool(s_lineStyles, false, false, L"线型",
                                                  L"项目的线样式、线型图案、线宽和 CAD 线宽", L"");

struct Row {
    const wchar_t* label;
    kest::LineStyleButtonModelFactory::LineStyleButtonModelType type;
    const char* objectName;
};
const Row kRows[] = {
    {L"线样式", kest::LineStyleButtonModelFactory::LineStyle, "HostLineStyles.style"},
    {L"线型图案", kest::LineStyleButtonModelFactory::LinePattern, "HostLineStyles.pattern"},
    {L"线宽", kest::LineStyleButtonModelFactory::LineWidth, "HostLineStyles.width"},
    {L"CAD 线宽", kest::LineStyleButtonModelFactory::CadLineWidth, "HostLineStyles.cadWidth"},
};

olta::IDocument* currentDocument()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::IUiDocument* uiDocument = manager ? manager->GetCurrentUiDocument() : nullptr;
    return uiDocument ? uiDocument->GetDocument() : nullptr;
}

std::vector<olta::ElementId> graphicsStyleIdsOf(const olta::IDocument& document)
{
    std::vector<olta::ElementId> ids;
    for (const olta::IElement* element :
         document.GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE)) {
        if (element)
            ids.push_back(element->GetElementId());
    }
    return ids;
}

std::vector<const olta::ILineTypeData*> lineTypesOf(const olta::IDocument& document)
{
    std::vector<const olta::ILineTypeData*> lineTypes;
    for (const olta::IElement* element :
         document.GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_LINE_TYPE)) {
        const auto* lineType =
            element ? static_cast<const olta::ILineType*>(element->QueryObject(olta::ILineType::ClassType())) : nullptr;
        if (lineType && lineType->GetLineTypeData())
            lineTypes.push_back(lineType->GetLineTypeData());
    }
    return lineTypes;
}

class LineStylesCommand final : public olta::CommandBase {
public:
    LineStylesCommand() : olta::CommandBase(s_lineStyles, false) {}
    bool IsEnabled() const override { return currentDocument() != nullptr; }

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        olta::IDocument* document = currentDocument();
        if (!document)
            return {};
        kest::LineStyleButtonModelFactory* factory = kest::LineStyleButtonModelFactory::getInstance(document);
        factory->setGraphicsStyleIds(graphicsStyleIdsOf(*document), lineTypesOf(*document));

        // The models outlive the buttons that show them.
        std::vector<olta::OwnerPtr<kest::CommonLineStyleButtonModel>> models;
        kest::Toolbar toolbar(olta::UniqueString::Find("HostLineStyles", true));
        toolbar.setQtObjectName("HostLineStyles");
        toolbar.setAppearanceSetting(olta::MakeOwner<kest::AppearanceSetting>(kest::eStylePallet));
        auto* form = kest::appendChildItem<kest::NameValuePairs>(&toolbar);
        for (const Row& row : kRows) {
            models.push_back(factory->make(row.type));
            auto* button = form ? form->addItem<kest::CommonLineStyleButton>(kest::Info(row.label)) : nullptr;
            if (!button)
                continue;
            button->setQtObjectName(row.objectName);
            button->setModel(models.back().get());
            button->setCurrentIndex(0);
        }

        kest::Pallet pallet(false);
        pallet.m_caption = L"线型";
        pallet.rFooter().m_captions = {L"关闭"};
        pallet.setWantBorder(true);
        pallet.setMinWidth(320);
        pallet.setQtContent(new kest::QtToolbar(&toolbar, kest::Direction::Vertical), true);
        pallet.show(true);
        pallet.hide(true);
        return {};
    }
};

// ---- the tour ---------------------------------------------------------------------------------------------

QMainWindow* benchWindow()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    return bench ? bench->qtWidget() : nullptr;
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

bool isOnScreen(QWidget* widget)
{
    return widget && widget->isVisible() && widget->windowHandle() && widget->windowHandle()->isExposed();
}

// A press and a release in the middle of the widget, as the mouse gives them.
bool clickOn(QWidget* widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    const QPoint point = widget->rect().center();
    const QPoint global = widget->mapToGlobal(point);
    QCursor::setPos(global);
    const QPointer<QWidget> alive(widget);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (alive) {
        QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    return true;
}

template <class T>
T* named(QWidget* parent, const char* objectName)
{
    T* child = parent ? parent->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    if (!child)
        std::fprintf(stderr, "tour: no %s\n", objectName);
    return child;
}

// The window with the windows over it drawn where they lie, in order.
bool savePicture(const QString& directory, const char* picture, const std::vector<QWidget*>& over)
{
    QMainWindow* window = benchWindow();
    if (!window)
        return false;
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    QPixmap shot = window->grab();
    {
        QPainter painter(&shot);
        for (QWidget* widget : over)
            painter.drawPixmap(window->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), widget->grab());
    }
    const QString path = QDir(directory).filePath(QString::fromLatin1(picture));
    if (!shot.save(path)) {
        std::fprintf(stderr, "tour: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

void addSampleLineStyles(olta::sandbox::Document* document)
{
    using olta::sandbox::GraphicsStyleData;
    olta::sandbox::addLineType(document, L"StraightLine");
    olta::sandbox::addLineType(document, L"Dash", {8.0, -4.0});
    olta::sandbox::addLineType(document, L"DashDot", {10.0, -3.0, 0.0, -3.0});
    olta::sandbox::addLineType(document, L"Dot", {0.0, -3.0});
    olta::sandbox::addLineType(document, L"Center", {16.0, -3.0, 4.0, -3.0});
    olta::sandbox::addGraphicsStyle(document, L"墙", GraphicsStyleData({0, 0, 0}, true, L"StraightLine", 3.0));
    olta::sandbox::addGraphicsStyle(document, L"门", GraphicsStyleData({61, 139, 253}, false, L"Dash", 2.0));
    olta::sandbox::addGraphicsStyle(document, L"窗", GraphicsStyleData({46, 160, 90}, false, L"DashDot", 1.0));
    olta::sandbox::addGraphicsStyle(document, L"隐藏线", GraphicsStyleData({140, 140, 140}, false, L"Dot", 1.0));
    olta::sandbox::addGraphicsStyle(document, L"轴线", GraphicsStyleData({220, 60, 60}, false, L"Center", 1.0));
}

void registerLineStylesCommand()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands || !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new LineStylesCommand())))
        std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", s_lineStyles);
}

bool tourLineStyleDropDown(const QString& directory, const char* picture)
{
    bool pictured = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        QDialog* dialog = pallet.qtWidget();
        if (!waitFor([dialog] { return isOnScreen(dialog); }))
            return;
        auto* styles = named<QToolButton>(dialog, "HostLineStyles.style");
        auto* menu = styles ? styles->findChild<QMenu*>(QStringLiteral("kest.CommonLineStyleButton.board")) : nullptr;
        if (!menu || !clickOn(styles) || !waitFor([menu] { return isOnScreen(menu); }))
            return;
        pictured = savePicture(directory, picture, {dialog, menu});
        menu->hide();
        kest::sandbox::pressPalletFooterButton(pallet, 0);
    });
    const bool opened = tour::chooseWorkspace(L"创建") && tour::click("kest.MainToolbar.tool.HostLineStylesCmd");
    kest::sandbox::setPalletDriver({});
    if (!pictured)
        std::fprintf(stderr, "tour: the line styles were not dropped down\n");
    return opened && pictured;
}

} // namespace host
