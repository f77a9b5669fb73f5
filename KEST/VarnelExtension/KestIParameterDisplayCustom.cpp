#include "KestIParameterDisplayCustom.h"

#include "KestDebug.h"

#include <kest/Block.h>
#include <kest/Item.h>
#include <kest/ItemInfo.h>
#include <kest/NameValuePairs.h>
#include <olta/Any.h>

#include <utility>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\KestIParameterDisplayCustom");

// Whether the item's user data is a row record of that id. Any other data, another add-in's or none, is no
// match: a lookup never throws for what someone else stored on an item.
bool carriesId(const Item* item, int id)
{
    if (!item)
        return false;
    const olta::Any& data = item->userData();
    if (data.empty() || !data.holds<ItemInfo>())
        return false;
    return olta::any_cast<ItemInfo>(data).m_id == id;
}

} // namespace

IKestParameterDisplayCustom::~IKestParameterDisplayCustom() = default;

Item* IKestParameterDisplayCustom::OnDisplay(NameValuePairBlock*, const std::vector<olta::IElement*>&, int)
{
    return nullptr;
}

Item* IKestParameterDisplayCustom::FindItemInCurrentBlock(Block* block, int id)
{
    if (!block) {
        KEST_WARN(L"The block to search is null");
        return nullptr;
    }
    for (const olta::OwnerPtr<Item>& content : block->rawContents()) {
        Item* item = content.get();
        // A pair stands for its value item, which may be missing.
        Item* candidate = isItemOf(item, NameValuePair::Type) ? static_cast<NameValuePair*>(item)->value() : item;
        if (carriesId(candidate, id))
            return candidate;
    }
    return nullptr;
}

Item* IKestParameterDisplayCustom::FindItemInCurrentBlock(NameValuePairBlock* block, int id)
{
    if (!block) {
        KEST_WARN(L"The block to search is null");
        return nullptr;
    }
    const NameValuePairGroup& rows = *block;
    for (const olta::OwnerPtr<Item>& content : rows.rawContents()) {
        Item* item = content.get();
        if (!isItemOf(item, NameValuePair::Type)) {
            KEST_WARN(L"A name-value not existed!");
            continue;
        }
        Item* value = static_cast<NameValuePair*>(item)->value();
        if (carriesId(value, id))
            return value;
    }
    return nullptr;
}

KestParameterDisplayCustomFactory* KestParameterDisplayCustomFactory::Get()
{
    static KestParameterDisplayCustomFactory s_factory;
    return &s_factory;
}

KestParameterDisplayCustomFactory::KestParameterDisplayCustomFactory() = default;

KestParameterDisplayCustomFactory::~KestParameterDisplayCustomFactory() = default;

bool KestParameterDisplayCustomFactory::Register(const olta::UniIdentity& id,
                                                 olta::OwnerPtr<IKestParameterDisplayCustom> custom)
{
    if (!custom) {
        // An empty entry would only keep the identity from the customisation meant for it.
        KEST_WARN(L"No customisation was offered: nothing is registered");
        return false;
    }
    if (m_customs.find(id) != m_customs.end()) {
        custom.reset();
        return false;
    }
    m_customs.emplace(id, std::move(custom));
    return true;
}

bool KestParameterDisplayCustomFactory::UnRegister(const olta::UniIdentity& id)
{
    const auto found = m_customs.find(id);
    if (found == m_customs.end())
        return false;
    // The entry goes first, so that the customisation's destructor finds the registry whole.
    olta::OwnerPtr<IKestParameterDisplayCustom> gone = std::move(found->second);
    m_customs.erase(found);
    return true;
}

IKestParameterDisplayCustom* KestParameterDisplayCustomFactory::Find(const olta::UniIdentity& id)
{
    const auto found = m_customs.find(id);
    return found == m_customs.end() ? nullptr : found->second.get();
}

KestParameterDisplayCustomCreator::KestParameterDisplayCustomCreator(
    const olta::UniIdentity& id, olta::OwnerPtr<IKestParameterDisplayCustom> custom)
{
    KestParameterDisplayCustomFactory::Get()->Register(id, std::move(custom));
}

} // namespace kest
