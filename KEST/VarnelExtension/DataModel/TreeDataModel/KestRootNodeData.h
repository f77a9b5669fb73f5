#pragma once
#include "KestTreeNodeData.h"
#include "VarnelExtensionExport.h"

#include <string>

namespace kest {

// The root of a model's tree: made by the model only, never a leaf, never a child of another node.
class VARNELEXTENSION_EXPORT KestRootNodeData : public KestTreeNodeData {
public:
    bool isRoot() const override;
    bool isLeaf() const override;

private:
    friend class KestTreeModelData;

    KestRootNodeData(const std::wstring& name, const std::wstring& identity);

    bool setParent(KestTreeNodeData* parent) override;
};

} // namespace kest
