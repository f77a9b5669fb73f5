#pragma once
#include "KestRootNodeData.h"
#include "KestTreeNodeData.h"
#include "VarnelExtensionExport.h"

#include <olta/Any.h>
#include <olta/OwnerPtr.h>

#include <map>
#include <string>

namespace kest {

// A tree of hierarchical data for the host's tree views: one root with its nodes, and keyed values of the
// model's own.
class VARNELEXTENSION_EXPORT KestTreeModelData {
public:
    KestTreeModelData();
    ~KestTreeModelData();
    KestTreeModelData(const KestTreeModelData&) = delete;
    KestTreeModelData& operator=(const KestTreeModelData&) = delete;

    // A new root, which replaces the current one and its whole tree.
    KestRootNodeData* make(const std::wstring& name, const std::wstring& identity);
    KestRootNodeData* rootNode();
    const KestRootNodeData* rootNode() const;

    // The first node of that identity, each node before its children.
    KestTreeNodeData* find(const std::wstring& identity);
    const KestTreeNodeData* find(const std::wstring& identity) const;
    // The node of that path, looked for down the children whose paths begin it (as text, whatever the
    // separators).
    KestTreeNodeData* findByPath(const std::wstring& path);
    const KestTreeNodeData* findByPath(const std::wstring& path) const;

    void setData(const std::wstring& key, const olta::Any& value);
    olta::Any& data(const std::wstring& key);
    const olta::Any& data(const std::wstring& key) const;

private:
    olta::OwnerPtr<KestRootNodeData> m_root;
    std::map<std::wstring, olta::Any> m_data;
};

} // namespace kest
