#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <olta/OwnerPtr.h>
#include <string>

namespace kest {

class KestProjectDisplay;
namespace detail {
template <class Display>
class DisplayProtocol;
}

// One asset shown inside a project display: a view tab. Runs the displays' two-phase protocol: a request
// (onActivate, onDeactivate, onClose) calls a hook of the subclass, and the step is finished at once when the
// hook answers true, or later by the matching end... call when the platform confirms the change. Every
// finished step is announced on channel 0.
class VARNELEXTENSION_EXPORT KestAssetDisplay : public IAssetDisplay {
    friend class KestProjectDisplay;
    friend class detail::DisplayProtocol<KestAssetDisplay>;

public:
    ~KestAssetDisplay() override;

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // Hands a new display to the active project display, announces it and activates it. Null when nothing
    // was taken; the caller's owner then still holds the object.
    static KestAssetDisplay* checkIn(olta::OwnerPtr<KestAssetDisplay>& display);
    // Deactivates and closes the display, takes it out of its holder and destroys it: do not use it after.
    void checkOut();

    bool isActive() const { return m_active; }
    bool isClosing() const { return m_closing; }
    bool isActivating() const { return m_activating; }
    bool isDeactivating() const { return m_deactivating; }
    bool isHolden() const { return m_holder != nullptr; }

    IProjectDisplay* onGetProjectDisplay() const override;
    void onClose() override;
    void onActivate() override;
    void onDeactivate() override;
    bool onIsActive() const override;
    bool onEqual(const IAssetDisplay* other) const override;

protected:
    KestAssetDisplay() = default;
    KestAssetDisplay(const KestAssetDisplay& other);
    KestAssetDisplay& operator=(const KestAssetDisplay& other);

    // Recomputes the captions, announcing the change when notify is true.
    virtual void onUpdateCaption(bool notify) = 0;
    virtual void onUpdateBackground() = 0;
    virtual void onPostUnholden() {}
    virtual void onPostHolden() {}
    // Whether a requested close goes ahead.
    virtual bool onDoesContinueToClose() const { return true; }
    virtual bool onDoClose() = 0;
    virtual bool onDoActivate() = 0;
    virtual bool onDoDeactivate() = 0;
    // Whether activating another display of the same project display may deactivate this one directly.
    virtual bool onCanDeactivateProgrammatically() const { return true; }

    KestProjectDisplay* holder() const { return m_holder; }
    void setHolder(KestProjectDisplay* holder);

    void endCreating();
    void endActivating();
    void endDeactivating();
    void endClosing();
    // A close that never reached the platform: the display is closable again, and nothing is announced.
    void cancelClosing() { m_closing = false; }

    void notify(AssetDisplayEventArgs::EType type);

    // For watches across calls whose platform events may destroy the display.
    const detail::WatchedLife& life() const { return m_life; }

private:
    KestProjectDisplay* m_holder = nullptr;
    bool m_active = false;
    bool m_closing = false;
    bool m_activating = false;
    bool m_deactivating = false;
    detail::WatchedLife m_life;
};

} // namespace kest
