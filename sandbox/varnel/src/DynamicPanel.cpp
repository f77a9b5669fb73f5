/*
 * Stores a dynamic panel's name, key, caption and type exactly as given.
 */
#include <kest/DynamicPanel.h>

namespace kest {

DynamicPanel::DynamicPanel(const std::wstring& name, const olta::UniqueString* key, const std::wstring& caption,
                           EItemType type)
    : m_name(name), m_key(key), m_caption(caption), m_type(type)
{
}

} // namespace kest
