#pragma once
// Customisations of the property palette: a customisation shows one kind of parameter block with rows of
// its own; the registry holds the one customisation of each identity, and a registrar registers one from a
// static object while the library loads.
#include "VarnelExtensionExport.h"

#include <olta/IParameterValueStorage.h>
#include <olta/OwnerPtr.h>
#include <olta/UniIdentity.h>

#include <map>
#include <vector>

namespace olta {
class IElement;
}

namespace kest {

class Block;
class Item;
class NameValuePairBlock;

class VARNELEXTENSION_EXPORT IKestParameterDisplayCustom {
public:
    IKestParameterDisplayCustom() = default;
    IKestParameterDisplayCustom(const IKestParameterDisplayCustom&) = default;
    IKestParameterDisplayCustom& operator=(const IKestParameterDisplayCustom&) = default;
    virtual ~IKestParameterDisplayCustom();

    // Adds the rows of the parameter to the block and answers the item that shows its value, or null. Shown
    // for several elements at once, nothing by default.
    virtual Item* OnDisplay(NameValuePairBlock* block, const std::vector<olta::IElement*>& elements,
                            int parameterId);
    virtual Item* OnDisplay(NameValuePairBlock* block, olta::IElement* element, int parameterId) = 0;
    // A value of the customisation's own, for the caller.
    virtual olta::OwnerPtr<olta::IParameterValueStorage> GetValueStorage() = 0;

    // The first item of the block (a name-value pair standing for its value item) whose user data is a
    // kest::ItemInfo of that id, or null. Items carrying other data are passed over.
    static Item* FindItemInCurrentBlock(Block* block, int id);
    // The same among the rows of a name-value block; an item that is not a row is a warning.
    static Item* FindItemInCurrentBlock(NameValuePairBlock* block, int id);
};

// The process-wide registry; it owns what it holds.
class VARNELEXTENSION_EXPORT KestParameterDisplayCustomFactory {
public:
    static KestParameterDisplayCustomFactory* Get();
    virtual ~KestParameterDisplayCustomFactory();
    KestParameterDisplayCustomFactory(const KestParameterDisplayCustomFactory&) = delete;
    KestParameterDisplayCustomFactory& operator=(const KestParameterDisplayCustomFactory&) = delete;

    // False, with the offered customisation deleted, when the identity is taken or nothing is offered.
    bool Register(const olta::UniIdentity& id, olta::OwnerPtr<IKestParameterDisplayCustom> custom);
    // Deletes the customisation of the identity; false when there is none.
    bool UnRegister(const olta::UniIdentity& id);
    // The customisation of the identity, still the registry's, or null.
    IKestParameterDisplayCustom* Find(const olta::UniIdentity& id);

private:
    KestParameterDisplayCustomFactory();

    std::map<olta::UniIdentity, olta::OwnerPtr<IKestParameterDisplayCustom>> m_customs;
};

// Registers a customisation from a static object; a refused one is deleted.
class VARNELEXTENSION_EXPORT KestParameterDisplayCustomCreator {
public:
    KestParameterDisplayCustomCreator(const olta::UniIdentity& id, olta::OwnerPtr<IKestParameterDisplayCustom> custom);
    KestParameterDisplayCustomCreator& operator=(const KestParameterDisplayCustomCreator&) { return *this; }
    KestParameterDisplayCustomCreator& operator=(KestParameterDisplayCustomCreator&&) { return *this; }
};

} // namespace kest
