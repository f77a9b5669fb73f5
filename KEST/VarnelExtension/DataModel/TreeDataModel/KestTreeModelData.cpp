/*
 * Owns one root and a separate map of keyed values, and passes searches on to the root's recursive
 * lookups. Until make has run, rootNode and the finds answer null. The values are not part of the
 * tree, so they outlast a change of root.
 */
#include "KestTreeModelData.h"

namespace kest {

KestTreeModelData::KestTreeModelData() = default;

KestTreeModelData::~KestTreeModelData() = default;

KestRootNodeData* KestTreeModelData::make(const std::wstring& name, const std::wstring& identity)
{
    // Pointers to nodes of the previous tree dangle after this.
    m_root = olta::OwnerPtr<KestRootNodeData>(new KestRootNodeData(name, identity));
    return m_root.get();
}

KestRootNodeData* KestTreeModelData::rootNode() { return m_root.get(); }

const KestRootNodeData* KestTreeModelData::rootNode() const { return m_root.get(); }

KestTreeNodeData* KestTreeModelData::find(const std::wstring& identity)
{
    // The cast is sound because this overload runs only on a non-const model.
    return const_cast<KestTreeNodeData*>(static_cast<const KestTreeModelData*>(this)->find(identity));
}

const KestTreeNodeData* KestTreeModelData::find(const std::wstring& identity) const
{
    return m_root ? m_root->findNode(identity) : nullptr;
}

KestTreeNodeData* KestTreeModelData::findByPath(const std::wstring& path)
{
    return const_cast<KestTreeNodeData*>(static_cast<const KestTreeModelData*>(this)->findByPath(path));
}

const KestTreeNodeData* KestTreeModelData::findByPath(const std::wstring& path) const
{
    return m_root ? m_root->findNodeByPath(path) : nullptr;
}

void KestTreeModelData::setData(const std::wstring& key, const olta::Any& value)
{
    KestTreeNodeData::storeValue(m_data, key, value);
}

// A missing key is inserted with an empty value; the const overload leaves the map as it is.
olta::Any& KestTreeModelData::data(const std::wstring& key) { return m_data[key]; }

const olta::Any& KestTreeModelData::data(const std::wstring& key) const
{
    static olta::Any s_none;
    return KestTreeNodeData::storedValue(m_data, key, s_none);
}

} // namespace kest
