#pragma once
// What the framework knows of an add-in's displays: a display manager holds project displays (one open
// project each), and a project display holds asset displays (one view tab each). The add-in implements
// these interfaces; the framework's tab bar asks them for captions and widgets and hands them the user's
// requests.
#include <olta/WeakReferenceable.h>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class QWidget;

namespace kest {

class IDisplayManager;
class IProjectDisplay;

class IAssetDisplay : public olta::WeakReferenceable {
public:
    // The interned name "kest::IAssetDisplay"; QueryObject of the interface answers for it only.
    static const char* ClassType();

    IAssetDisplay() = default;
    IAssetDisplay(const IAssetDisplay&) = default;
    IAssetDisplay& operator=(const IAssetDisplay&) = default;
    ~IAssetDisplay() override = default;
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;

    // The project display that holds this one, or null.
    virtual IProjectDisplay* onGetProjectDisplay() const = 0;
    // The user's requests (a tab's close button, a click on a tab).
    virtual void onClose() = 0;
    virtual void onActivate() = 0;
    virtual void onDeactivate() = 0;
    virtual bool onIsActive() const = 0;
    // Unique within its project display.
    virtual const std::string& onGetId() const = 0;
    // The tab's text and its tooltip.
    virtual const std::wstring& onGetCaption() const = 0;
    virtual const std::wstring& onGetFullCaption() const = 0;
    virtual bool onEqual(const IAssetDisplay* other) const = 0;
    // The widget that the canvas area shows while the display is active; not owned by the framework.
    virtual QWidget* onGetWidget() const = 0;
};

class IProjectDisplay : public olta::WeakReferenceable {
public:
    // The interned name "kest::IProjectDisplay".
    static const char* ClassType();

    IProjectDisplay() = default;
    IProjectDisplay(const IProjectDisplay&) = default;
    IProjectDisplay& operator=(const IProjectDisplay&) = default;
    ~IProjectDisplay() override = default;
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;

    virtual IDisplayManager* onGetDisplayManager() const = 0;
    virtual void onClose() = 0;
    virtual void onActivate() = 0;
    virtual void onDeactivate() = 0;
    virtual bool onIsActive() const = 0;
    // The framework keeps the order of its tabs here; the add-in only stores them.
    virtual void onSetTabIds(const std::vector<std::string>& tabIds) = 0;
    virtual const std::vector<std::string>& onGetTabIds() const = 0;
    virtual std::uint64_t onGetNumberOfAssetDisplays() const = 0;
    // Null when no asset display has that id.
    virtual IAssetDisplay* onGetAssetDisplayById(const std::string& id) const = 0;
    // Bottom to top: the most recently activated display last.
    virtual std::list<IAssetDisplay*> onGetAllAssetDisplays() = 0;
    virtual const std::wstring& onGetCaption() const = 0;
};

class IDisplayManager : public olta::WeakReferenceable {
public:
    // The interned name "kest::IDisplayManager".
    static const char* ClassType();

    IDisplayManager() = default;
    IDisplayManager(const IDisplayManager&) = default;
    IDisplayManager& operator=(const IDisplayManager&) = default;
    ~IDisplayManager() override = default;
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;

    virtual void onSetShowingAll(bool showingAll) = 0;
    virtual bool onIsShowingAll() const = 0;
    virtual std::list<IProjectDisplay*> onGetAllProjectDisplays() = 0;
};

} // namespace kest
