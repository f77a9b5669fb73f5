/*
 * Shows one named content at a time in a frame, gives contents their default behaviour and keeps a
 * process-wide list in which they are found by name. Content and area point at each other;
 * setContent() keeps both pointers in step, and both destructors break the link through it. An
 * area whose content has no widget paints a panel itself. An area given a corner places itself
 * over its parent, stacked by the sizes of its siblings there, and follows the parent's resizes
 * through an event filter.
 */
#include <kest/ArrangementArea.h>

#include "Theme.h"

#include <olta/UniqueString.h>

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

// Distance of an overlay area from its parent's edges, and between areas stacked in one corner.
constexpr int kOverlayMargin = 12;
constexpr int kOverlaySpacing = 8;
// The face an area draws for a content without a widget.
constexpr int kFaceSize = 120;

// Areas of one corner stack in the order they became overlays; raise() reorders a parent's children, so the
// order is kept on the area itself.
const char* const kOverlayOrder = "kestOverlayOrder";

// The counter is shared by all parents, so the numbers within one corner rise but need not be
// consecutive.
qulonglong nextOverlayOrder()
{
    static qulonglong s_order = 0;
    return ++s_order;
}

// Hands a content's widget back to its owner: out of the frame, parentless and hidden.
void giveBack(QLayout* layout)
{
    // takeAt(0) moves the remaining items up, so the loop ends once the layout is empty. Deleting
    // the item does not delete its widget, which survives without a parent and is from then on its
    // owner's to delete.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
        }
        delete item;
    }
}

// The six outer corners form a regular hexagon, each at distance edge from centre, and the three
// faces meet at centre. An edge of 20 gives across = 17.3, so the cube is about 34.6 wide and 40
// high.
void drawCube(QPainter& painter, const QPointF& centre, qreal edge)
{
    const qreal across = edge * std::sqrt(3.0) / 2.0;
    const QPointF top = centre + QPointF(0, -edge);
    const QPointF upperRight = centre + QPointF(across, -edge / 2);
    const QPointF lowerRight = centre + QPointF(across, edge / 2);
    const QPointF bottom = centre + QPointF(0, edge);
    const QPointF lowerLeft = centre + QPointF(-across, edge / 2);
    const QPointF upperLeft = centre + QPointF(-across, -edge / 2);

    const QPolygonF topFace({top, upperRight, centre, upperLeft});
    const QPolygonF leftFace({upperLeft, centre, bottom, lowerLeft});
    const QPolygonF rightFace({centre, upperRight, lowerRight, bottom});

    QPen outline(detail::themeColour("mutedText"));
    outline.setWidthF(1.5);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    QColor accent = detail::themeColour("accent");
    accent.setAlpha(90);
    painter.setBrush(accent);
    painter.drawPolygon(topFace);
    painter.setBrush(detail::themeColour("border"));
    painter.drawPolygon(leftFace);
    painter.setBrush(detail::themeColour("tabSelected"));
    painter.drawPolygon(rightFace);
}

} // namespace

// ---- ArrangementAreaContent -------------------------------------------------------------------------------

const char* ArrangementAreaContent::ClassType()
{
    // QueryObject() compares kinds by address, so callers have to pass this very pointer; an equal
    // text in another buffer would not match.
    static const char* const s_type = olta::UniqueString::Find("kest::ArrangementAreaContent")->GetContent();
    return s_type;
}

ArrangementAreaContent::ArrangementAreaContent(const std::wstring& name) : m_name(name)
{
    ArrangementAreaContentManager::get()->add(this);
}

// The copy takes the name but not the area, and registers as a content of its own. Being later in
// the list, it is the one contentBy() finds for the shared name.
ArrangementAreaContent::ArrangementAreaContent(const ArrangementAreaContent& other) : m_name(other.m_name)
{
    ArrangementAreaContentManager::get()->add(this);
}

// A derived class's part is already gone here, so the disconnect hook that setContent() calls on
// this object runs in its empty base version.
ArrangementAreaContent::~ArrangementAreaContent()
{
    // The area must not keep a pointer to a content that is gone.
    if (ArrangementArea* area = m_arrangementArea; area && area->content() == this)
        area->setContent(nullptr);
    m_arrangementArea = nullptr;
    ArrangementAreaContentManager::get()->remove(this);
}

const char* ArrangementAreaContent::ObjectKind() const
{
    return ClassType();
}

void* ArrangementAreaContent::QueryObject(const char* kind) const
{
    return kind && kind == ClassType() ? const_cast<ArrangementAreaContent*>(this) : nullptr;
}

QWidget* ArrangementAreaContent::qtWidget() const
{
    return nullptr;
}

void ArrangementAreaContent::onPostParentChanged() {}

void ArrangementAreaContent::onPostGeometryChanged() {}

void ArrangementAreaContent::onPostVisibilityChanged(bool) {}

void ArrangementAreaContent::onPostOpacityChanged(double) {}

bool ArrangementAreaContent::onEvent(QEvent*)
{
    return false;
}

bool ArrangementAreaContent::onIsBlank() const
{
    return !qtWidget();
}

bool ArrangementAreaContent::onDoesAcceptDrop(const QMimeData*) const
{
    return false;
}

bool ArrangementAreaContent::onDrop(const QMimeData*)
{
    return false;
}

bool ArrangementAreaContent::onReplayJournal(const std::wstring&)
{
    return false;
}

olta::OwnerPtr<ArrangementAreaContent> ArrangementAreaContent::clone() const
{
    return {};
}

void ArrangementAreaContent::onPostConnectedWithArrangementArea(ArrangementArea*) {}

void ArrangementAreaContent::onPreDisconnectedFromArrangementArea(ArrangementArea*) {}

void ArrangementAreaContent::onPostAbilityChanged() {}

// ---- ArrangementAreaContentManager ------------------------------------------------------------------------

ArrangementAreaContentManager* ArrangementAreaContentManager::get()
{
    // Never destroyed: an add-in's static contents leave it while the process exits.
    static auto* const s_manager = new ArrangementAreaContentManager();
    return s_manager;
}

ArrangementAreaContent* ArrangementAreaContentManager::contentBy(const std::wstring& name) const
{
    // A later registration under a name shadows the earlier ones while it lives.
    for (auto content = m_contents.rbegin(); content != m_contents.rend(); ++content) {
        if ((*content)->name() == name)
            return *content;
    }
    return nullptr;
}

std::vector<ArrangementAreaContent*> ArrangementAreaContentManager::contents() const
{
    // Returns a copy, so a caller can go through it while contents come and go; an entry dangles
    // once its content is destroyed.
    return m_contents;
}

void ArrangementAreaContentManager::add(ArrangementAreaContent* content)
{
    m_contents.push_back(content);
}

// Ignores a content that is not listed. Erasing keeps the order of the others, on which the search
// for the latest registration rests.
void ArrangementAreaContentManager::remove(ArrangementAreaContent* content)
{
    const auto found = std::find(m_contents.begin(), m_contents.end(), content);
    if (found != m_contents.end())
        m_contents.erase(found);
}

// ---- ArrangementArea --------------------------------------------------------------------------------------

ArrangementArea::ArrangementArea(const std::wstring& name, QWidget* parent) : QFrame(parent), m_name(name)
{
    setObjectName(QStringLiteral("kest.ArrangementArea"));
    setProperty("kestAreaName", QString::fromStdWString(name));
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A new area is visible; a parentless one is not shown as a window of its own.
    if (parent)
        show();
}

ArrangementArea::~ArrangementArea()
{
    if (QWidget* parent = parentWidget())
        parent->removeEventFilter(this);
    // No corner to keep while the area goes (its parent may be going too).
    m_overlay = false;
    // A shown widget is a child of this frame, and the base destructor would delete it, so it has
    // to be handed back before that.
    setContent(nullptr);
}

// Works in three steps: take the new content from the area that shows it, detach the old one,
// attach the new one. Null empties the area; passing the present content again does nothing and
// runs no hook. The hooks may call setContent() themselves, which is why m_content is tested again
// between the steps. Both pointers are set before the connect hook runs, so it sees the finished
// link.
void ArrangementArea::setContent(ArrangementAreaContent* content)
{
    if (content == m_content)
        return;
    if (content) {
        ArrangementArea* previous = content->m_arrangementArea;
        if (previous && previous != this && previous->content() == content)
            previous->setContent(nullptr);
    }
    if (ArrangementAreaContent* old = m_content) {
        old->onPreDisconnectedFromArrangementArea(this);
        // The hook may have placed another content already.
        if (m_content == old) {
            old->m_arrangementArea = nullptr;
            m_content = nullptr;
            giveBack(layout());
        }
    }
    // False if the disconnect hook has filled the area meanwhile: the hook's content stays and the
    // one passed in is not connected.
    if (content && !m_content) {
        m_content = content;
        content->m_arrangementArea = this;
        if (QWidget* widget = content->qtWidget()) {
            layout()->addWidget(widget);
            // giveBack() hides a widget explicitly, so one that was shown in an area before would
            // stay hidden without this.
            widget->show();
        }
        content->onPostConnectedWithArrangementArea(this);
    }
    updateGeometry();
    // The new content can change this area's height, and with it the offset of the areas stacked
    // after it.
    if (m_overlay) {
        if (QWidget* parent = parentWidget()) {
            for (ArrangementArea* area : parent->findChildren<ArrangementArea*>(QString(), Qt::FindDirectChildrenOnly))
                area->placeInCorner();
        }
    }
    update();
}

void ArrangementArea::setFloating(bool floating, ArrangementArea* owner)
{
    m_floating = floating;
    // The owner counts only while floating: setFloating(false, area) stores null.
    m_floatingOwner = floating ? owner : nullptr;
}

// Turns the requested visibility into the actual one. This has to come before the placing, because
// placeInCorner() skips hidden siblings.
void ArrangementArea::submit(bool relayout)
{
    ++m_submitCount;
    m_lastSubmitRelayout = relayout;
    m_visibility = m_requestedVisibility;
    setVisible(m_visibility);
    QWidget* parent = parentWidget();
    if (m_overlay && parent) {
        // A hidden area takes no room in its corner: the ones stacked after it move up.
        for (ArrangementArea* area : parent->findChildren<ArrangementArea*>(QString(), Qt::FindDirectChildrenOnly))
            area->placeInCorner();
    }
    if (relayout) {
        updateGeometry();
        if (QLayout* layout = parent ? parent->layout() : nullptr) {
            // activate() lays out at once but skips a layout that still counts as valid, hence the
            // invalidate() before it.
            layout->invalidate();
            layout->activate();
        }
    }
}

void ArrangementArea::setOverlayCorner(Qt::Corner corner)
{
    // An area that is an overlay already keeps its number when it changes corners, so it ranks
    // there by when it first became an overlay.
    if (!m_overlay)
        setProperty(kOverlayOrder, nextOverlayOrder());
    m_overlay = true;
    m_corner = corner;
    if (QWidget* parent = parentWidget()) {
        parent->installEventFilter(this);
        placeInCorner();
    }
}

// Watches without consuming: the event goes on to the base class. A resize event arrives when the
// parent already has its new size, so placeInCorner() can read it.
bool ArrangementArea::eventFilter(QObject* watched, QEvent* event)
{
    if (m_overlay && watched == parentWidget() && event->type() == QEvent::Resize)
        placeInCorner();
    return QFrame::eventFilter(watched, event);
}

// Sums the heights of the shown overlays in the same corner with a lower order number, plus a gap
// for each. Two of them, 120 high, give an offset of 2 * (120 + 8) = 256. At the top y is then 12
// + 256 = 268; at the bottom of a parent 600 high, an area 120 high gets y = 600 - 12 - 120 - 256
// = 212.
void ArrangementArea::placeInCorner()
{
    QWidget* parent = parentWidget();
    if (!m_overlay || !parent)
        return;
    const qulonglong order = property(kOverlayOrder).toULongLong();
    int offset = 0;
    for (ArrangementArea* sibling : parent->findChildren<ArrangementArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden() is about the area itself, so areas keep their room while the parent is not on
        // screen.
        if (sibling == this || !sibling->m_overlay || sibling->m_corner != m_corner || sibling->isHidden())
            continue;
        // Uses the hint rather than the current height, so the result does not depend on which
        // sibling is placed first.
        if (sibling->property(kOverlayOrder).toULongLong() < order)
            offset += sibling->sizeHint().height() + kOverlaySpacing;
    }
    const QSize size = sizeHint();
    const bool right = m_corner == Qt::TopRightCorner || m_corner == Qt::BottomRightCorner;
    const bool bottom = m_corner == Qt::BottomLeftCorner || m_corner == Qt::BottomRightCorner;
    const int x = right ? parent->width() - kOverlayMargin - size.width() : kOverlayMargin;
    const int y = bottom ? parent->height() - kOverlayMargin - size.height() - offset : kOverlayMargin + offset;
    setGeometry(x, y, size.width(), size.height());
    raise();
}

QSize ArrangementArea::sizeHint() const
{
    if (layout() && layout()->count() > 0)
        return QFrame::sizeHint();
    return {kFaceSize, kFaceSize};
}

// With a widget the frame paints as usual. A content without one gets the panel, a cube and its
// name; no content at all leaves the bare panel.
void ArrangementArea::paintEvent(QPaintEvent* event)
{
    if (m_content && m_content->qtWidget()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath outline;
    outline.addRoundedRect(panel, 10, 10);
    QColor fill = detail::themeColour("bar");
    fill.setAlpha(235);
    painter.setPen(QPen(detail::themeColour("border"), 1.0));
    painter.setBrush(fill);
    painter.drawPath(outline);
    if (!m_content)
        return;

    const int textHeight = QFontMetrics(font()).height();
    const qreal faceHeight = panel.height() - textHeight - 12;
    // For a face of 120 by 120 and a text height of 16, the panel is 117 high, faceHeight is 117 -
    // 16 - 12 = 89 and the edge 0.3 * 89 = 26.7. The lower bound of 6 also covers an area so low
    // that faceHeight turns negative.
    const qreal edge = std::max<qreal>(6.0, std::min(panel.width(), faceHeight) * 0.3);
    drawCube(painter, QPointF(panel.center().x(), panel.top() + 6 + faceHeight / 2), edge);

    const QRect textRect(static_cast<int>(panel.left()) + 6, static_cast<int>(panel.bottom()) - textHeight - 6,
                         static_cast<int>(panel.width()) - 12, textHeight);
    painter.setPen(detail::themeColour("text"));
    const QString name = QFontMetrics(font()).elidedText(QString::fromStdWString(m_content->name()), Qt::ElideRight,
                                                         textRect.width());
    painter.drawText(textRect, Qt::AlignCenter, name);
}

} // namespace kest
