#include "KestPreviewSpace.h"

#include "AssetDisplay/toWString.h"
#include "KestDebug.h"
#include "KestUiDocUtils.h"

#include <olta/BuiltInCategory.h>
#include <olta/IDocument.h>
#include <olta/IElement.h>
#include <olta/MathUtils.h>
#include <olta/OwnerPtr.h>
#include <olta/UserTransaction.h>

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>
#include <limits>

namespace kest {

namespace {

const wchar_t* const noView = L"m_uiView为空!";

// A name that no model view of that view type in the document bears: "预览视图", then with 0, 01, 012, ...
// appended.
std::wstring MakePreviewViewName(const olta::IDocument* document, olta::BuiltInViewType viewType)
{
    std::wstring candidate = L"预览视图";
    std::vector<std::wstring> taken;
    for (const olta::IElement* element :
         document->GetElementsByCategory(olta::BuiltInCategoryUniIdentities::BICU_MODEL_VIEW)) {
        const auto* view = element ? static_cast<const olta::IModelView*>(
                                         element->QueryObject(olta::IModelView::ClassType()))
                                   : nullptr;
        if (view && view->GetViewType() == viewType)
            taken.push_back(view->GetName());
    }
    auto isTaken = [&taken](const std::wstring& name) {
        for (const std::wstring& other : taken) {
            if (other == name)
                return true;
        }
        return false;
    };
    std::uint32_t k = 0;
    while (isTaken(candidate)) {
        // The counter's digits as the platform writes an unsigned number.
        candidate += k <= static_cast<std::uint32_t>(std::numeric_limits<int>::max())
                         ? toWString(static_cast<int>(k))
                         : std::to_wstring(k);
        if (++k == 0)
            break;
    }
    return candidate;
}

} // namespace

KestPreviewSpace::KestPreviewSpace(olta::IUiDocument* uiDocument) : m_uiDocument(uiDocument)
{
    setObjectName(QStringLiteral("KestPreviewSpace"));
    if (!uiDocument)
        KEST_WARN(L"输入参数为空");
    showMaximized();
}

KestPreviewSpace::~KestPreviewSpace()
{
    // No exception leaves a destructor: ending the preview reaches the platform and its handlers.
    try {
        if (m_transactionGroupId != -1)
            EndPreview();
    } catch (...) {
        KEST_WARN(L"Failed to end the preview" + detail::whatWasThrown());
    }
}

std::uint64_t KestPreviewSpace::GetWindowId() const
{
    return static_cast<std::uint64_t>(const_cast<KestPreviewSpace*>(this)->winId());
}

olta::IDocument* KestPreviewSpace::GetDocument() const
{
    if (!m_uiDocument) {
        KEST_WARN(L"文档指针为空");
        return nullptr;
    }
    return m_uiDocument->GetDocument();
}

bool KestPreviewSpace::StartPreview(const KestPreviewSpaceInput& input)
{
    // One preview at a time: a second group would leave the first one open for ever. The open one keeps how it
    // ends, too.
    if (m_transactionGroupId != -1 || m_uiView) {
        KEST_WARN(L"A preview is open already!");
        return false;
    }
    m_activatePreviewView = input.activatePreviewView;
    olta::IDocument* document = GetDocument();
    if (!document) {
        KEST_WARN(L"pDoc为空!");
        return false;
    }
    if (!olta::UserTransactionGroupUtils::Start(document, L"预览事务组", m_transactionGroupId)) {
        KEST_WARN(L"开启预览事务组失败!");
        return false;
    }
    olta::OwnerPtr<olta::IUserTransaction> transaction =
        olta::IUserTransaction::Create(document, KEST_TR(L"创建预览视图"), true);
    if (!transaction) {
        KEST_WARN(L"创建预览视图事务失败!");
        return false;
    }
    const KestPreviewData& data = input.previewData;
    const std::wstring name = MakePreviewViewName(document, data.viewType);
    olta::IModelView* modelView = olta::IModelView::Create(document, name, data.viewType, data.direction,
                                                           data.origin, data.right, data.up, 0);
    if (!modelView) {
        KEST_WARN(L"pModelView为空");
        return false;
    }
    modelView->SetViewTypeName(data.viewTypeName);
    auto applies = [](double number) {
        return !olta::MathUtils::IsEqual(number, 0.0, olta::Constants::DOUBLE_EPS);
    };
    if (applies(data.presetNumber1))
        modelView->ApplyPresetNumber1(data.presetNumber1, false);
    if (applies(data.presetNumber2))
        modelView->ApplyPresetNumber2(data.presetNumber2, false);
    if (applies(data.presetNumber3))
        modelView->ApplyPresetNumber3(data.presetNumber3);
    if (applies(data.presetNumber4))
        modelView->ApplyPresetNumber4(data.presetNumber4);

    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUiDocumentViewManager为空");
        return false;
    }
    m_currentUiView = manager->GetCurrentUiView();
    if (!m_currentUiView) {
        KEST_WARN(L"m_currentUiView为空");
        return false;
    }
    m_currentUiViewId = m_currentUiView->GetId();

    const olta::ElementId modelViewId = modelView->GetElementId();
    // A view the platform made but that could not be set up is still open; it shows a model view that the
    // abort of the group removes, so it is closed first.
    std::vector<int> viewsBefore;
    for (const olta::IUiView* view : m_uiDocument->GetAllUiViews())
        viewsBefore.push_back(view->GetId());
    m_uiView = KestUiDocUtils::CreateUiView(m_uiDocument, modelViewId, std::wstring(), this,
                                            input.canvasOptionFlag);
    if (!m_uiView) {
        for (olta::IUiView* view : m_uiDocument->GetAllUiViews()) {
            const bool known = std::find(viewsBefore.begin(), viewsBefore.end(), view->GetId()) != viewsBefore.end();
            if (!known && view->GetModelView() == modelView) {
                manager->CloseUiView(view);
                break;
            }
        }
        KEST_WARN(L"m_preUiView为空");
        return false;
    }
    m_uiViewId = m_uiView->GetId();
    if (m_activatePreviewView) {
        m_uiView->SetModifyActionCommand(input.modifyActionCommand);
        manager->ActivateUiView(m_uiView, true);
    }
    transaction->Commit();
    return true;
}

bool KestPreviewSpace::EndPreview()
{
    olta::IDocument* document = GetDocument();
    if (!document) {
        KEST_WARN(L"pDoc为空!");
        return false;
    }
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUiDocumentViewManager为空");
        return false;
    }
    if (m_uiView) {
        olta::IUiView* view = m_uiView;
        m_uiView = nullptr;
        if (manager->GetUiViewById(m_uiViewId) == view)
            manager->CloseUiView(view);
    }
    bool result = true;
    if (m_transactionGroupId != -1) {
        const std::int32_t group = m_transactionGroupId;
        m_transactionGroupId = -1;
        result = olta::UserTransactionGroupUtils::Abort(document, group);
    }
    if (m_currentUiView && m_activatePreviewView) {
        // Only a view that is still open, and only once.
        olta::IUiView* previous = manager->GetUiViewById(m_currentUiViewId);
        m_currentUiView = nullptr;
        if (previous) {
            manager->ActivateUiView(previous, false);
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
    return result;
}

olta::IModelView* KestPreviewSpace::GetModelView() const
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return nullptr;
    }
    return m_uiView->GetModelView();
}

std::vector<const olta::IGraphicsElementShape*> KestPreviewSpace::GetVisibleGreps() const
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return {};
    }
    return m_uiView->GetVisibleGreps();
}

int KestPreviewSpace::GetWindowWidth() const
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return 0;
    }
    return m_uiView->GetWindowWidth();
}

int KestPreviewSpace::GetWindowHeight() const
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return 0;
    }
    return m_uiView->GetWindowHeight();
}

bool KestPreviewSpace::IsMaximized() const
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return false;
    }
    return m_uiView->IsMaximized();
}

void KestPreviewSpace::SetWindowWidth(int width)
{
    if (width <= 0)
        return;
    if (!m_uiView) {
        KEST_WARN(noView);
        return;
    }
    m_uiView->SetWindowWidth(width);
}

void KestPreviewSpace::SetWindowHeight(int height)
{
    if (height <= 0)
        return;
    if (!m_uiView) {
        KEST_WARN(noView);
        return;
    }
    m_uiView->SetWindowHeight(height);
}

bool KestPreviewSpace::SetPreviewSpcaeModifyActionCommand(const std::wstring& command)
{
    if (!m_uiView) {
        KEST_WARN(noView);
        return false;
    }
    return m_uiView->SetModifyActionCommand(command);
}

olta::ICanvas* KestPreviewSpace::canvas(const wchar_t* noViewWarning, const char* caller) const
{
    if (!m_uiView) {
        KEST_WARN_AS(caller, noViewWarning);
        return nullptr;
    }
    olta::ICanvas* canvas = m_uiView->GetCanvas();
    if (!canvas)
        KEST_WARN_AS(caller, L"pCanvas为空");
    return canvas;
}

void KestPreviewSpace::MarkNeedRebuild(bool value)
{
    if (olta::ICanvas* canvas = this->canvas(noView, KEST_FUNCTION_NAME()))
        canvas->MarkNeedRebuild(value);
}

bool KestPreviewSpace::Refresh()
{
    olta::ICanvas* canvas = this->canvas(L"m_previewUiView为空!", KEST_FUNCTION_NAME());
    if (!canvas)
        return false;
    canvas->Refresh();
    return true;
}

bool KestPreviewSpace::ZoomAll()
{
    olta::ICanvas* canvas = this->canvas(noView, KEST_FUNCTION_NAME());
    if (!canvas)
        return false;
    canvas->ZoomAll();
    canvas->Refresh();
    return true;
}

void KestPreviewSpace::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_uiView)
        return;
    SetWindowWidth(event->size().width());
    SetWindowHeight(event->size().height());
}

} // namespace kest
