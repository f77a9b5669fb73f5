#include "KestTreeNodeData.h"

#include "KestDebug.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\DataModel\\TreeDataModel\\KestTreeNodeData");

const std::wstring nameKey = L"KestTreeNodeKey";
const std::wstring identityKey = L"KestIdentityKey";

using Children = std::vector<olta::OwnerPtr<KestTreeNodeData>>;

// FNV-1a over the code units: the hash of each beginning of a text is one step from the one before.
constexpr std::uint64_t hashStart = 14695981039346656037ull;

std::uint64_t hashStep(std::uint64_t hash, wchar_t unit)
{
    return (hash ^ static_cast<std::uint32_t>(unit)) * 1099511628211ull;
}

std::uint64_t hashOf(const std::wstring& text)
{
    std::uint64_t hash = hashStart;
    for (wchar_t unit : text)
        hash = hashStep(hash, unit);
    return hash;
}

// The name or the identity: a wide string under its key.
std::wstring readReservedKey(const std::map<std::wstring, olta::Any>& data, const std::wstring& key,
                             const char* caller)
{
    const auto found = data.find(key);
    if (found == data.end()) {
        KEST_WARN_AS(caller, L"树节点名称丢失");
        return std::wstring();
    }
    try {
        return olta::any_cast<std::wstring>(found->second);
    } catch (const olta::anyimpl::bad_any_cast&) {
        KEST_WARN_AS(caller, L"TreeNodeData 发生未知错误");
        return std::wstring();
    }
}

} // namespace

// The children's paths by hash, with the slots of the children that have them. It is trusted only while
// it describes the children as the node last saw them: the node updates or drops it with each change of its
// own and drops it when it hands out the writable children(); a count or a storage other than it saw drops
// it too. Every slot it gives is checked against the child in it before it is answered.
class KestTreeNodeData::PathIndex {
public:
    bool describes(const Children& children) const
    {
        return m_current && m_count == children.size() && m_storage == children.data();
    }

    void rebuild(const Children& children)
    {
        m_slots.clear();
        m_shortest = std::numeric_limits<std::size_t>::max();
        m_longest = 0;
        m_slots.reserve(children.size());
        for (std::size_t slot = 0; slot < children.size(); ++slot)
            add(children, slot);
        seen(children);
    }

    // The children grew by the last one since the index described them.
    void appended(const Children& children)
    {
        add(children, children.size() - 1);
        seen(children);
    }

    void invalidate() { m_current = false; }

    bool contains(const Children& children, const std::wstring& path) const
    {
        const auto range = m_slots.equal_range(hashOf(path));
        for (auto it = range.first; it != range.second; ++it) {
            if (holds(children, it->second, path, path.size()))
                return true;
        }
        return false;
    }

    // The slots of the children whose whole path is a beginning of `path`, in the children's order.
    std::vector<std::size_t> slotsOfBeginnings(const Children& children, const std::wstring& path) const
    {
        std::vector<std::size_t> slots;
        const std::size_t longest = std::min(m_longest, path.size());
        std::uint64_t hash = hashStart;
        for (std::size_t length = 0; length <= longest; ++length) {
            if (length > 0)
                hash = hashStep(hash, path[length - 1]);
            if (length < m_shortest)
                continue;
            const auto range = m_slots.equal_range(hash);
            for (auto it = range.first; it != range.second; ++it) {
                if (holds(children, it->second, path, length))
                    slots.push_back(it->second);
            }
        }
        std::sort(slots.begin(), slots.end());
        return slots;
    }

private:
    void add(const Children& children, std::size_t slot)
    {
        // An empty entry has no path: the lookups pass it by.
        const KestTreeNodeData* child = children[slot].get();
        if (!child)
            return;
        m_slots.emplace(hashOf(child->m_path), slot);
        m_shortest = std::min(m_shortest, child->m_path.size());
        m_longest = std::max(m_longest, child->m_path.size());
    }

    void seen(const Children& children)
    {
        m_count = children.size();
        m_storage = children.data();
        m_current = true;
    }

    // Whether the child in the slot has as its path the first `length` units of `path`.
    static bool holds(const Children& children, std::size_t slot, const std::wstring& path, std::size_t length)
    {
        const KestTreeNodeData* child = slot < children.size() ? children[slot].get() : nullptr;
        return child && child->m_path.size() == length && path.compare(0, length, child->m_path) == 0;
    }

    std::unordered_multimap<std::uint64_t, std::size_t> m_slots;
    std::size_t m_shortest = std::numeric_limits<std::size_t>::max();
    std::size_t m_longest = 0;
    std::size_t m_count = 0;
    const void* m_storage = nullptr;
    bool m_current = false;
};

KestTreeNodeData::KestTreeNodeData(const std::wstring& name, const std::wstring& identity) : m_path(name)
{
    setName(name);
    m_data[identityKey] = identity.empty() ? name : identity;
}

KestTreeNodeData::~KestTreeNodeData() = default;

olta::OwnerPtr<KestTreeNodeData> KestTreeNodeData::make(const std::wstring& name, const std::wstring& identity)
{
    return olta::OwnerPtr<KestTreeNodeData>(new KestTreeNodeData(name, identity));
}

bool KestTreeNodeData::isRoot() const { return false; }

bool KestTreeNodeData::isLeaf() const { return m_children.empty(); }

bool KestTreeNodeData::addSubNode(olta::OwnerPtr<KestTreeNodeData>&& node)
{
    // The node is this call's from here on: a refused one is destroyed when it returns.
    olta::OwnerPtr<KestTreeNodeData> added(std::move(node));
    if (!added) {
        KEST_WARN(L"TreeNode 为空");
        return false;
    }
    added->m_path = m_path + L"\\" + added->name();
    if (pathIndex().contains(m_children, added->m_path)) {
        KEST_WARN(L"添加重复节点");
        return false;
    }
    if (!added->setParent(this))
        return false;
    const bool indexCurrent = m_pathIndex->describes(m_children);
    m_children.push_back(std::move(added));
    if (indexCurrent)
        m_pathIndex->appended(m_children);
    else
        m_pathIndex->invalidate();
    return true;
}

bool KestTreeNodeData::addSubNode(const std::wstring& name, const std::wstring& identity)
{
    return addSubNode(make(name, identity));
}

bool KestTreeNodeData::deleteSubNode(const std::wstring& identity)
{
    // Each identity is read once: one that cannot be read warns once.
    std::vector<bool> doomed(m_children.size());
    bool any = false;
    for (std::size_t slot = 0; slot < m_children.size(); ++slot) {
        doomed[slot] = m_children[slot] && m_children[slot]->identity() == identity;
        any = any || doomed[slot];
    }
    if (!any)
        return true;
    Children kept;
    Children removed;
    kept.reserve(m_children.size());
    for (std::size_t slot = 0; slot < m_children.size(); ++slot)
        (doomed[slot] ? removed : kept).push_back(std::move(m_children[slot]));
    m_children.swap(kept);
    if (m_pathIndex)
        m_pathIndex->invalidate();
    // The removed subtrees go once the children are whole again.
    return true;
}

bool KestTreeNodeData::deleteSubNode(const KestTreeNodeData* node)
{
    if (!node) {
        KEST_WARN(L"待删除的treeNodeData为空");
        return false;
    }
    // A copy: the node itself may be one of those that go.
    const std::wstring identity = node->identity();
    return deleteSubNode(identity);
}

bool KestTreeNodeData::setParent(KestTreeNodeData* parent)
{
    m_parent = parent;
    return true;
}

std::wstring KestTreeNodeData::name() const { return readReservedKey(m_data, nameKey, KEST_FUNCTION_NAME()); }

std::wstring KestTreeNodeData::identity() const
{
    return readReservedKey(m_data, identityKey, KEST_FUNCTION_NAME());
}

void KestTreeNodeData::setName(const std::wstring& name) { m_data[nameKey] = name; }

const std::wstring& KestTreeNodeData::path() const { return m_path; }

KestTreeNodeData* KestTreeNodeData::parent() { return m_parent; }

const KestTreeNodeData* KestTreeNodeData::parent() const { return m_parent; }

std::vector<olta::OwnerPtr<KestTreeNodeData>>& KestTreeNodeData::children()
{
    // The caller may change the children through this: the index is rebuilt when next needed.
    if (m_pathIndex)
        m_pathIndex->invalidate();
    return m_children;
}

const std::vector<olta::OwnerPtr<KestTreeNodeData>>& KestTreeNodeData::children() const { return m_children; }

void KestTreeNodeData::setData(const std::wstring& key, const olta::Any& value)
{
    if (key == identityKey || key == nameKey) {
        KEST_WARN(L"不允许使用内置key");
        return;
    }
    storeValue(m_data, key, value);
}

olta::Any& KestTreeNodeData::data(const std::wstring& key) { return m_data[key]; }

const olta::Any& KestTreeNodeData::data(const std::wstring& key) const
{
    static olta::Any s_none;
    return storedValue(m_data, key, s_none);
}

bool KestTreeNodeData::isDataExist(const std::wstring& key) const { return m_data.count(key) != 0; }

void KestTreeNodeData::sort()
{
    sort([](const olta::OwnerPtr<KestTreeNodeData>& first, const olta::OwnerPtr<KestTreeNodeData>& second) {
        return *first < *second;
    });
}

void KestTreeNodeData::sort(const Compare& compare)
{
    bool whole = true;
    for (const olta::OwnerPtr<KestTreeNodeData>& child : m_children) {
        if (!child) {
            KEST_WARN(L"TreeNode 为空");
            whole = false;
            continue;
        }
        child->sort(compare);
    }
    // An empty entry is no node to compare: these children keep their order.
    if (!whole)
        return;
    std::sort(m_children.begin(), m_children.end(), Compare(compare));
    if (m_pathIndex)
        m_pathIndex->invalidate();
}

bool KestTreeNodeData::operator<(const KestTreeNodeData& other) const { return identity() < other.identity(); }

void KestTreeNodeData::storeValue(Store& store, const std::wstring& key, const olta::Any& value)
{
    // The value is copied before the entry is emptied: it may be the entry itself.
    olta::Any copy(value);
    store[key].swap(copy);
}

const olta::Any& KestTreeNodeData::storedValue(const Store& store, const std::wstring& key, olta::Any& none)
{
    const auto found = store.find(key);
    if (found != store.end())
        return found->second;
    // Empty again, whatever a caller did to it since.
    none.reset();
    return none;
}

const KestTreeNodeData* KestTreeNodeData::findNode(const std::wstring& identity) const
{
    if (this->identity() == identity)
        return this;
    for (const olta::OwnerPtr<KestTreeNodeData>& child : m_children) {
        if (!child)
            continue;
        if (const KestTreeNodeData* found = child->findNode(identity))
            return found;
    }
    return nullptr;
}

const KestTreeNodeData* KestTreeNodeData::findNodeByPath(const std::wstring& path) const
{
    if (m_path == path)
        return this;
    if (m_children.empty())
        return nullptr;
    for (std::size_t slot : pathIndex().slotsOfBeginnings(m_children, path)) {
        if (const KestTreeNodeData* found = m_children[slot]->findNodeByPath(path))
            return found;
    }
    return nullptr;
}

const KestTreeNodeData::PathIndex& KestTreeNodeData::pathIndex() const
{
    if (!m_pathIndex)
        m_pathIndex = std::make_unique<PathIndex>();
    if (!m_pathIndex->describes(m_children))
        m_pathIndex->rebuild(m_children);
    return *m_pathIndex;
}

} // namespace kest
