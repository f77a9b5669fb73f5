#include "UiView.h"

#include <QPainter>
#include <QString>

namespace olta::sandbox {

UiView::UiView(int id, UiDocument* uiDocument, IModelView* modelView, std::wstring tag, bool withCanvas,
               QWidget* parent)
    : QWidget(parent), m_id(id), m_uiDocument(uiDocument), m_modelView(modelView),
      m_name(modelView ? modelView->GetName() : std::wstring()), m_tag(std::move(tag)),
      m_canvas(withCanvas ? std::make_unique<Canvas>() : nullptr)
{
    setObjectName(QStringLiteral("olta.UiView.%1").arg(id));
    if (m_canvas)
        m_canvas->redraw = [this] { update(); };
    // Embedded in another window, the view fills it as it is now; the host passes later sizes on.
    if (parent)
        resize(parent->size());
    // The native window exists from the start: callers find the view by its window id at once.
    winId();
}

UiView::~UiView() { detail::forgetDestroyedView(this); }

IUiDocument* UiView::GetUiDocument() const { return m_uiDocument; }

void UiView::ApplyActionText(const std::wstring& text)
{
    m_actionText = text;
    update();
}

bool UiView::SetModifyActionCommand(const std::wstring& commandId)
{
    if (commandId.empty())
        return false;
    m_modifyActionCommand = commandId;
    return true;
}

void Canvas::Refresh()
{
    ++refreshes;
    if (redraw)
        redraw();
}

void UiView::paintEvent(QPaintEvent*)
{
    // The canvas background, the view's name and the running action's prompt: enough to tell views apart
    // in a picture of the window.
    QPainter painter(this);
    const Color background = m_canvas ? m_canvas->GetBackgroundColor() : Color::LightBackGround;
    const QColor fill(background.R, background.G, background.B, background.A);
    painter.fillRect(rect(), fill);
    painter.setPen(fill.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop, QString::fromStdWString(m_name));
    if (!m_actionText.empty())
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignBottom,
                         QString::fromStdWString(m_actionText));
}

} // namespace olta::sandbox
