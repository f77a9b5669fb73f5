#pragma once
// Arrangement areas: the framework's panels around and over the canvas. An area holds one content at a time;
// a content is an add-in's object found again by its name through the content manager.
#include <olta/OwnerPtr.h>
#include <QFrame>
#include <QPointer>
#include <string>
#include <vector>

class QEvent;
class QMimeData;

namespace kest {

class ArrangementArea;

// What an arrangement area holds. A content registers itself by name with the content manager when it is
// built and leaves it when destroyed; the area that holds it sets the link.
class ArrangementAreaContent {
public:
    // The interned name "kest::ArrangementAreaContent".
    static const char* ClassType();

    explicit ArrangementAreaContent(const std::wstring& name);
    // A copy is registered under the same name (shadowing the original while it lives), held by no area.
    ArrangementAreaContent(const ArrangementAreaContent& other);
    ArrangementAreaContent& operator=(const ArrangementAreaContent&) = delete;

    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;
    virtual ~ArrangementAreaContent();
    // The widget the area shows; null for a content without one (the area then shows its own face).
    virtual QWidget* qtWidget() const;
    virtual void onPostParentChanged();
    virtual void onPostGeometryChanged();
    virtual void onPostVisibilityChanged(bool visible);
    virtual void onPostOpacityChanged(double opacity);
    // An event of the area's widget; true when the content handled it.
    virtual bool onEvent(QEvent* event);
    virtual bool onIsBlank() const;
    virtual bool onDoesAcceptDrop(const QMimeData* data) const;
    virtual bool onDrop(const QMimeData* data);
    virtual bool onReplayJournal(const std::wstring& record);
    // The framework's default makes no copy.
    virtual olta::OwnerPtr<ArrangementAreaContent> clone() const;
    virtual void onPostConnectedWithArrangementArea(ArrangementArea* area);
    virtual void onPreDisconnectedFromArrangementArea(ArrangementArea* area);
    virtual void onPostAbilityChanged();

    const std::wstring& name() const { return m_name; }

    // The area that holds the content, or null while it is not placed. Set by the area.
    ArrangementArea* m_arrangementArea = nullptr;

private:
    std::wstring m_name;
};

// Finds contents by the name they registered under.
class ArrangementAreaContentManager {
public:
    // Usable while an add-in's static objects are built and destroyed.
    static ArrangementAreaContentManager* get();

    // The live content registered last under the name, or null.
    ArrangementAreaContent* contentBy(const std::wstring& name) const;
    std::vector<ArrangementAreaContent*> contents() const;

private:
    friend class ArrangementAreaContent;
    ArrangementAreaContentManager() = default;
    void add(ArrangementAreaContent* content);
    void remove(ArrangementAreaContent* content);
    std::vector<ArrangementAreaContent*> m_contents;  // in registration order
};

// A panel of the desktop holding one content. Its visibility changes in two steps: an add-in writes the
// requested visibility, then submit applies it. A floating area is a detached panel that belongs to an owner
// area; the owner's visibility is the one that counts for it.
class ArrangementArea : public QFrame {
    Q_OBJECT
public:
    explicit ArrangementArea(const std::wstring& name, QWidget* parent = nullptr);
    ~ArrangementArea() override;

    const std::wstring& name() const { return m_name; }

    // Holds the content (not owned) in place of the one held before; null empties the area. A content moves
    // out of the area that held it before.
    void setContent(ArrangementAreaContent* content);
    ArrangementAreaContent* content() const { return m_content; }

    // Floating areas keep their owner; a null owner is allowed (the owner was closed).
    void setFloating(bool floating, ArrangementArea* owner = nullptr);
    bool isFloating() const { return m_floating; }
    ArrangementArea* floatingOwner() const { return m_floatingOwner; }

    // Applies the requested visibility: the area is shown or hidden. With relayout the neighbours make room
    // at once, otherwise at the next layout pass.
    void submit(bool relayout);
    // How often submit was called, and its last argument.
    int submitCount() const { return m_submitCount; }
    bool lastSubmitRelayout() const { return m_lastSubmitRelayout; }

    // Keeps the area in a corner of its parent widget, over what the parent shows.
    void setOverlayCorner(Qt::Corner corner);

    // Read and written directly by add-ins.
    bool m_visibility = true;
    bool m_requestedVisibility = true;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeInCorner();

    std::wstring m_name;
    ArrangementAreaContent* m_content = nullptr;
    bool m_floating = false;
    QPointer<ArrangementArea> m_floatingOwner;
    int m_submitCount = 0;
    bool m_lastSubmitRelayout = false;
    bool m_overlay = false;
    Qt::Corner m_corner = Qt::TopRightCorner;
};

} // namespace kest
