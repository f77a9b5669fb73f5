#pragma once
// What the tree model's tests share: the warnings they expect, nodes that tell of their destruction, and
// the paths or identities of a node's children.
#include <KestTreeNodeData.h>

#include <olta/OwnerPtr.h>
#include <olta/sandbox/Control.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kest::test {

inline const char* const nodeSourceFile = "KEST\\VarnelExtension\\DataModel\\TreeDataModel\\KestTreeNodeData";
inline const char* const rootSourceFile = "KEST\\VarnelExtension\\DataModel\\TreeDataModel\\KestRootNodeData";

struct ExpectedWarning {
    std::wstring message;
    std::string function;
    std::string file = nodeSourceFile;
};

// The warnings written since the sandbox's last reset are exactly these, in this order.
inline void expectWarnings(const std::vector<ExpectedWarning>& expected)
{
    const auto& written = olta::sandbox::warnings();
    ASSERT_EQ(written.size(), expected.size()) << "number of warnings";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written[i].message, expected[i].message);
        EXPECT_EQ(written[i].function, expected[i].function);
        EXPECT_EQ(written[i].file, expected[i].file);
    }
}

// A node that writes its name into a list when it is destroyed.
class CountedNode : public KestTreeNodeData {
public:
    static olta::OwnerPtr<KestTreeNodeData> make(const std::wstring& name, std::vector<std::wstring>& destroyed,
                                                 const std::wstring& identity = {})
    {
        return olta::OwnerPtr<KestTreeNodeData>(new CountedNode(name, identity, destroyed));
    }
    ~CountedNode() override { m_destroyed.push_back(name()); }

private:
    CountedNode(const std::wstring& name, const std::wstring& identity, std::vector<std::wstring>& destroyed)
        : KestTreeNodeData(name, identity), m_destroyed(destroyed)
    {
    }

    std::vector<std::wstring>& m_destroyed;
};

inline std::vector<std::wstring> childPaths(const KestTreeNodeData& node)
{
    std::vector<std::wstring> paths;
    for (const olta::OwnerPtr<KestTreeNodeData>& child : node.children())
        paths.push_back(child ? child->path() : L"<empty>");
    return paths;
}

inline std::vector<std::wstring> childIdentities(const KestTreeNodeData& node)
{
    std::vector<std::wstring> identities;
    for (const olta::OwnerPtr<KestTreeNodeData>& child : node.children())
        identities.push_back(child ? child->identity() : L"<empty>");
    return identities;
}

} // namespace kest::test
