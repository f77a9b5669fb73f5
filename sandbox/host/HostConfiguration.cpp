#include "HostConfiguration.h"

#include "HostTools.h"
#include "KestIntegration.h"
#include "KestMainWindow.h"
#include "KestViewHouse.h"
#include "SampleProject.h"

#include <kest/ArrangementArea.h>
#include <kest/GraphicsCanvas.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

namespace host {

namespace {

// The editor joins the bridge itself; the library leaves it when it unloads.
void joinIntegration()
{
    kest::KestIntegration* bridge = kest::KestIntegration::get();
    kest::NotificationCenter::get()->subscribe(kest::NotificationChannel1, bridge);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        if (olta::IUiDocumentEvent* documents = manager->GetUiDocumentEvent())
            documents->Add(bridge);
        if (olta::IUiViewEvent* views = manager->GetUiViewEvent())
            views->Add(bridge);
    }
}

// The view house sits over the canvas; the bridge shows it on 3D views only.
void placeViewHouse()
{
    kest::WorkBench* bench = kest::KestMainWindow::workBench();
    kest::GraphicsCanvas* canvas = bench ? bench->graphicsCanvas() : nullptr;
    if (canvas && kest::KestViewHouse::get())
        canvas->addArrangementArea(L"ViewHouse")->setContent(kest::KestViewHouse::get());
}

} // namespace

std::unique_ptr<kest::KestMainWindow> startEditor()
{
    olta::sandbox::setRecordLimit(0);
    kest::sandbox::setRecordLimit(0);
    // The paths are relative to the executable's directory, as the editor installs them.
    auto window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
    if (olta::IUiManager* ui = olta::IUiManager::Get())
        ui->SetApplicationWindow(window.get());
    registerProjectCommands();
    registerToolCommands();
    window->Initialize();
    joinIntegration();
    placeViewHouse();
    placeTools();
    return window;
}

void stopEditor(std::unique_ptr<kest::KestMainWindow> window)
{
    olta::sandbox::closeEverything();
    if (olta::IUiManager* ui = olta::IUiManager::Get())
        ui->SetApplicationWindow(nullptr);
    window.reset();
}

} // namespace host
