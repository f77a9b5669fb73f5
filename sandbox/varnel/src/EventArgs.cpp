/*
 * Gives the notification record classes their identities and implements the record that gathers
 * dynamic panels. A receiver recognises a record by passing the class's ClassType() pointer, so
 * the address matters and not the spelling. GetDynamicPanelEventArgs collects panels through add()
 * and gives them up through takePanels().
 */
#include <kest/EventArgs.h>

#include <kest/DynamicPanel.h>
#include <olta/UniqueString.h>

#include <utility>

// One interned name per record class, fetched once: the address is the class's identity in this process.
#define KEST_DEFINE_RECORD_TYPE(ClassName)                                                                  \
    const char* ClassName::ClassType()                                                                     \
    {                                                                                                       \
        static const char* const s_type = olta::UniqueString::Find("kest::" #ClassName)->GetContent();    \
        return s_type;                                                                                      \
    }

namespace kest {

KEST_DEFINE_RECORD_TYPE(WelcomePanelEventArgs)
KEST_DEFINE_RECORD_TYPE(ConfigurationsEventArgs)
KEST_DEFINE_RECORD_TYPE(ProductConfigurationsEventArgs)
KEST_DEFINE_RECORD_TYPE(ProductDesktopLayoutConfigurationsEventArgs)
KEST_DEFINE_RECORD_TYPE(MinorConfigurationsEventArgs)
KEST_DEFINE_RECORD_TYPE(GetDynamicPanelEventArgs)
KEST_DEFINE_RECORD_TYPE(WorkStagePostSwitchedEventArgs)
KEST_DEFINE_RECORD_TYPE(OkCancelEventArgs)
KEST_DEFINE_RECORD_TYPE(UiViewEventArgs)
KEST_DEFINE_RECORD_TYPE(UiDocumentEventArgs)
KEST_DEFINE_RECORD_TYPE(UiViewSeekerEventArgs)
KEST_DEFINE_RECORD_TYPE(CloseDesktopEventArgs)
KEST_DEFINE_RECORD_TYPE(AssetDisplayEventArgs)
KEST_DEFINE_RECORD_TYPE(ProjectDisplayEventArgs)
KEST_DEFINE_RECORD_TYPE(DisplayManagerEventArgs)
KEST_DEFINE_RECORD_TYPE(PreferencesChangedEventArgs)

GetDynamicPanelEventArgs::GetDynamicPanelEventArgs() = default;

// Panels nobody took go with the record, here where DynamicPanel is a complete type.
GetDynamicPanelEventArgs::~GetDynamicPanelEventArgs() = default;

// Takes ownership of the panel; an empty pointer is dropped, so the list holds no nulls.
void GetDynamicPanelEventArgs::add(olta::OwnerPtr<DynamicPanel> panel)
{
    if (panel)
        m_panels.push_back(std::move(panel));
}

std::vector<olta::OwnerPtr<DynamicPanel>> GetDynamicPanelEventArgs::takePanels()
{
    // The swap leaves the record empty: a second call returns no panels, and no panel gets two
    // owners.
    std::vector<olta::OwnerPtr<DynamicPanel>> panels;
    panels.swap(m_panels);
    return panels;
}

} // namespace kest
