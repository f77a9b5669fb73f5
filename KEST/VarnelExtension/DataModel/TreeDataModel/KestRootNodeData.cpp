/*
 * Fixes the answers that make a node a root: it is no leaf even without children, and because
 * setParent refuses, addSubNode on another node fails and destroys it.
 */
#include "KestRootNodeData.h"

#include "KestDebug.h"

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\DataModel\\TreeDataModel\\KestRootNodeData");

} // namespace

KestRootNodeData::KestRootNodeData(const std::wstring& name, const std::wstring& identity)
    : KestTreeNodeData(name, identity)
{
}

bool KestRootNodeData::isRoot() const { return true; }

bool KestRootNodeData::isLeaf() const { return false; }

bool KestRootNodeData::setParent(KestTreeNodeData* /*parent*/)
{
    KEST_WARN(L"this is a root node. it is not allowed to add in another tree");
    return false;
}

} // namespace kest
