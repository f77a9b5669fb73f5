#include "ViewTools.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Component/KestPreviewSpacePallet.h"
#include "Component/KestUploadSelector.h"
#include "KestMainWindow.h"

#include <kest/Announcement.h>
#include <kest/NotificationCenter.h>
#include <kest/Pallet.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>

namespace host {

namespace {

const wchar_t* const s_preview = L"HostPreviewCmd";
const wchar_t* const s_upload = L"HostUploadCmd";

const kest::KestButtonDefinition s_previewTool(s_preview, false, false, L"预览", L"在浮动窗口中预览平面", L"");
const kest::KestButtonDefinition s_uploadTool(s_upload, false, false, L"上传", L"选择随模型上传的视图", L"");

olta::IUiDocument* currentUiDocument()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    return manager ? manager->GetCurrentUiDocument() : nullptr;
}

// The one preview the editor shows, and what ends it.
class PreviewHost final : public QObject, public olta::IUiDocumentEventHandler {
public:
    bool isOpen() const { return m_preview != nullptr; }

    void open(olta::IUiDocument* uiDocument)
    {
        kest::KestPreviewSpaceInput input;
        input.wgtInfo = {L"预览", 480, 360, true};
        input.uiDocument = uiDocument;
        input.previewData = kest::PlaneViewPreview;
        // The project's own view stays current: the preview only shows beside it.
        input.activatePreviewView = false;
        input.canvasOptionFlag = true;
        m_preview = std::make_unique<kest::KestPreviewSpacePallet>(input);
        m_uiDocumentId = uiDocument->GetId();
        // Over the canvas's right side, below the view house.
        kest::WorkBench* bench = kest::KestMainWindow::workBench();
        if (QWidget* window = bench ? bench->qtWidget() : nullptr) {
            const QRect area = window->frameGeometry();
            m_preview->SetWindowPosition(area.right() - m_preview->GetWindowWidth() - 24, area.top() + 300);
        }
        // A light sheet for the preview, so that it stands apart from the project's own views.
        for (olta::IUiView* view : uiDocument->GetAllUiViews()) {
            if (view->GetModelView() && view->GetModelView() == m_preview->GetModelView()) {
                if (olta::ICanvas* canvas = view->GetCanvas())
                    canvas->SetBackgroundColor(olta::Color::LightBackGround);
            }
        }
        m_preview->Show();
        // The pallet's close button hides its window: that ends the preview, once the click is over.
        if (kest::Pallet* pallet = m_preview->pallet()) {
            m_window = pallet->qtWidget();
            if (m_window)
                m_window->installEventFilter(this);
        }
    }

    void close()
    {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = nullptr;
        // Reset first: ending the preview runs the platform's handlers, which may ask again.
        std::unique_ptr<kest::KestPreviewSpacePallet> preview = std::move(m_preview);
        preview.reset();
        m_uiDocumentId = -1;
        kest::Utility::refreshStatus();
    }

    kest::KestPreviewSpacePallet* preview() const { return m_preview.get(); }

    void On(olta::IUiDocumentEventArgs* args) override
    {
        // The previewed project closes or another one becomes current: the preview goes with it.
        const int type = args->GetType();
        olta::IUiDocument* uiDocument = args->GetUiDocument();
        if (m_preview && (type == 3 || type == 5) && uiDocument && uiDocument->GetId() == m_uiDocumentId)
            close();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && m_preview)
            QTimer::singleShot(0, this, [this] {
                if (m_window && !m_window->isVisible())
                    close();
            });
        return QObject::eventFilter(watched, event);
    }

private:
    std::unique_ptr<kest::KestPreviewSpacePallet> m_preview;
    QPointer<QDialog> m_window;
    int m_uiDocumentId = -1;
};

PreviewHost& previewHost()
{
    // Lives as long as the program; its preview goes with the project or when the application quits.
    static auto* const s_host = [] {
        auto* made = new PreviewHost;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made, [made] { made->close(); });
        return made;
    }();
    return *s_host;
}

class PreviewCommand final : public olta::CommandBase {
public:
    PreviewCommand() : olta::CommandBase(s_preview, false) {}
    bool IsEnabled() const override { return currentUiDocument() != nullptr || previewHost().isOpen(); }

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        PreviewHost& host = previewHost();
        if (host.isOpen()) {
            host.close();
            return {};
        }
        if (olta::IUiDocument* uiDocument = currentUiDocument())
            host.open(uiDocument);
        return {};
    }
};

const wchar_t* kindOf(olta::BuiltInViewType type)
{
    switch (type) {
    case olta::BuiltInViewType::Plan:
        return L"平面视图";
    case olta::BuiltInViewType::Elevation:
        return L"立面视图";
    case olta::BuiltInViewType::View3D:
        return L"三维视图";
    default:
        return L"其他视图";
    }
}

class UploadCommand final : public olta::CommandBase {
public:
    UploadCommand() : olta::CommandBase(s_upload, false) {}
    bool IsEnabled() const override { return currentUiDocument() != nullptr; }

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        olta::IUiDocument* uiDocument = currentUiDocument();
        olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
        if (!document)
            return {};
        // One group a kind of view, every view chosen at first but the 3D ones.
        std::map<int, std::list<std::pair<olta::IModelView*, bool>>> byKind;
        for (olta::IModelView* view : document->GetModelViews())
            byKind[static_cast<int>(view->GetViewType())].push_back(
                {view, view->GetViewType() != olta::BuiltInViewType::View3D});
        kest::KestUploadSelector selector(L"上传", L"“" + document->GetName() + L"”随模型上传的视图",
                                          L"未选择视图：只上传模型");
        for (const auto& [kind, views] : byKind)
            selector.addGroup(kindOf(static_cast<olta::BuiltInViewType>(kind)), views);
        if (selector.show() != kest::KestUploadSelector::eSubmitted)
            return {};
        std::wstring chosen;
        for (kest::KestModelViewGroup* group : selector.rawGroups()) {
            for (olta::IModelView* view : group->checkedModelViews())
                chosen += (chosen.empty() ? L"" : L"、") + view->GetName();
        }
        // What goes along, in the bottom bar.
        auto notice = olta::MakeOwner<kest::LowDegreeAnnouncement>();
        notice->setInfo(kest::Info(chosen.empty() ? L"只上传模型" : L"随模型上传：" + chosen));
        kest::AnnouncementEventArgs args{olta::OwnerPtr<kest::Announcement>(std::move(notice))};
        kest::NotificationCenter::get()->send(kest::NotificationChannel0, &args);
        return {};
    }
};

} // namespace

void registerViewToolCommands()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands || !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new PreviewCommand())) ||
        !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new UploadCommand())))
        std::fprintf(stderr, "kest-sandbox: the view tools could not be registered\n");
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        if (olta::IUiDocumentEvent* documents = manager->GetUiDocumentEvent())
            documents->Add(&previewHost());
    }
}

} // namespace host
