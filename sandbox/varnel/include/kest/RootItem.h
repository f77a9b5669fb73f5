#pragma once
// The root of an item tree: the handler that hears what the user does to the tree's items, and the style
// every item of the tree is drawn with.
#include <kest/IItemEventHandler.h>
#include <kest/Item.h>
#include <olta/WeakReferenceable.h>

#include <functional>

namespace kest {

class RootItem : public Item {
public:
    static constexpr std::uint8_t Type = 12;

    explicit RootItem(const olta::UniqueString* key);
    ~RootItem() override;
    bool onIsA(std::uint8_t type) const override;

    // The handler is followed weakly: once destroyed it hears nothing more.
    void setEventHandler(IItemEventHandler* handler);
    IItemEventHandler* eventHandler() const { return m_eventHandler.Get(); }

    // Takes the setting over (a caller may keep a raw pointer to it while the root lives); replaces the one
    // held before. The widgets restyle.
    void setAppearanceSetting(olta::OwnerPtr<AppearanceSetting> setting);
    // Hands the setting to the function (which is not called while there is none) and restyles the widgets.
    void changeAppearanceSetting(const std::function<void(AppearanceSetting*)>& change);

protected:
    RootItem(const olta::UniqueString* key, std::uint8_t type);

private:
    friend class Item;
    olta::WeakPtr<IItemEventHandler> m_eventHandler;
    olta::OwnerPtr<AppearanceSetting> m_appearanceSetting;
};

} // namespace kest
