#pragma once
#include "VarnelExtensionExport.h"

#include <olta/Any.h>
#include <olta/OwnerPtr.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kest {

// A node of a tree of hierarchical data: a name, an identity (the name unless given), a path made of the
// names it was added under, keyed values, and the children it owns.
//
// The path is fixed when the node is added under a parent: a subtree built before it is added keeps its
// inner paths, and renaming a node leaves its path as it was.
class VARNELEXTENSION_EXPORT KestTreeNodeData {
public:
    using Compare = std::function<bool(const olta::OwnerPtr<KestTreeNodeData>&, const olta::OwnerPtr<KestTreeNodeData>&)>;

    // A free node: no parent, its path is its name.
    static olta::OwnerPtr<KestTreeNodeData> make(const std::wstring& name, const std::wstring& identity);

    virtual ~KestTreeNodeData();
    KestTreeNodeData(const KestTreeNodeData&) = delete;
    KestTreeNodeData& operator=(const KestTreeNodeData&) = delete;

    virtual bool isRoot() const;
    virtual bool isLeaf() const;
    // Takes the node at once; refuses (and destroys) an empty node, one whose path a child has already, and
    // a root.
    virtual bool addSubNode(olta::OwnerPtr<KestTreeNodeData>&& node);
    virtual bool addSubNode(const std::wstring& name, const std::wstring& identity);
    // Removes every direct child of that identity.
    virtual bool deleteSubNode(const std::wstring& identity);
    virtual bool deleteSubNode(const KestTreeNodeData* node);

    std::wstring name() const;
    std::wstring identity() const;
    void setName(const std::wstring& name);
    const std::wstring& path() const;

    KestTreeNodeData* parent();
    const KestTreeNodeData* parent() const;
    // The writable children may be changed by the caller; the next search among them then reads them all
    // once more.
    std::vector<olta::OwnerPtr<KestTreeNodeData>>& children();
    const std::vector<olta::OwnerPtr<KestTreeNodeData>>& children() const;

    // The name and the identity are kept under two keys of their own, which setData refuses; the
    // writable data reaches them.
    void setData(const std::wstring& key, const olta::Any& value);
    olta::Any& data(const std::wstring& key);
    const olta::Any& data(const std::wstring& key) const;
    bool isDataExist(const std::wstring& key) const;

    // Sorts the children, and theirs, by identity or by the comparison given.
    void sort();
    void sort(const Compare& compare);

    // By identity.
    bool operator<(const KestTreeNodeData& other) const;

protected:
    KestTreeNodeData(const std::wstring& name, const std::wstring& identity);

    virtual bool setParent(KestTreeNodeData* parent);

private:
    friend class KestTreeModelData;
    class PathIndex;
    using Store = std::map<std::wstring, olta::Any>;

    // The keyed values of a node or of the model: `none` is the class's one empty value.
    static void storeValue(Store& store, const std::wstring& key, const olta::Any& value);
    static const olta::Any& storedValue(const Store& store, const std::wstring& key, olta::Any& none);

    // The searches of the model, from this node down.
    const KestTreeNodeData* findNode(const std::wstring& identity) const;
    const KestTreeNodeData* findNodeByPath(const std::wstring& path) const;
    // The index of the children's paths, brought up to date with the children.
    const PathIndex& pathIndex() const;

    std::wstring m_path;
    Store m_data;
    std::vector<olta::OwnerPtr<KestTreeNodeData>> m_children;
    KestTreeNodeData* m_parent = nullptr;
    // Keeps finding a child by its path from costing a walk of all children. Built when first needed, by
    // const searches too: like the whole model, a node is used from one thread at a time.
    mutable std::unique_ptr<PathIndex> m_pathIndex;
};

} // namespace kest
