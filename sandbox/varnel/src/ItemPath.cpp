#include <kest/ItemPath.h>

#include <kest/Item.h>
#include <olta/UniqueString.h>

#include <algorithm>

namespace kest {

std::string ItemPath::str() const
{
    std::string text;
    for (std::size_t index = 0; index < m_segments.size(); ++index) {
        if (index > 0)
            text += '/';
        text += m_segments[index];
    }
    return text;
}

ItemPath Item::path() const
{
    std::vector<std::string> segments;
    const Item* item = this;
    while (const Item* parent = item->parent()) {
        const auto& siblings = parent->rawContents();
        const auto found = std::find_if(siblings.begin(), siblings.end(),
                                        [item](const olta::OwnerPtr<Item>& child) { return child.get() == item; });
        segments.push_back(found == siblings.end() ? std::string("-1")
                                                   : std::to_string(found - siblings.begin()));
        item = parent;
    }
    segments.push_back(item->key() ? item->key()->GetString() : std::string());
    std::reverse(segments.begin(), segments.end());
    return ItemPath(std::move(segments));
}

} // namespace kest
