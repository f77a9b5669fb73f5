#include <kest/InputControl.h>

#include "InputDispatch.h"

#include <olta/DebugMessageMgr.h>

#include <QString>

#include <exception>
#include <memory>

namespace kest {

namespace {

void warn(const char* function, const std::wstring& message)
{
    olta::DebugMessageMgr::ShowDebugWarn("KEST\\Varnel\\Base\\Controls\\InputControl", __LINE__, function, message,
                                         L"Varnel", L"2027-01-04");
}

// Tells the bound control; nothing escapes into Qt's dispatch. The control may destroy the item (and itself).
template <class Call>
bool tellBound(const std::weak_ptr<const bool>& alive, InputControl* control, const char* function, Call call)
{
    if (control) {
        try {
            call(*control);
        } catch (const std::exception& error) {
            warn(function, L"An input control failed: " + QString::fromLocal8Bit(error.what()).toStdWString());
        } catch (...) {
            warn(function, L"An input control failed");
        }
    }
    return !alive.expired();
}

} // namespace

// ---- adaptations ------------------------------------------------------------------------------------------------

InputControlAdpatation::InputControlAdpatation(Kind kind) : m_kind(kind) {}

InputControlAdpatation::~InputControlAdpatation()
{
    if (m_control)
        m_control->m_adaptation = nullptr;
}

// ---- controls ---------------------------------------------------------------------------------------------------

InputControl::InputControl(InputControlAdpatation::Kind takes) : m_takes(takes) {}

InputControl::~InputControl()
{
    unsubscribe();
}

bool InputControl::subscribe(InputControlAdpatation* adaptation)
{
    if (!adaptation) {
        warn("kest::InputControl::subscribe", L"adaptation is nullptr");
        return false;
    }
    if (adaptation->m_kind != m_takes) {
        warn("kest::InputControl::subscribe", L"the item does not take this kind of control");
        return false;
    }
    if (m_adaptation == adaptation)
        return true;
    unsubscribe();
    if (InputControl* earlier = adaptation->m_control)
        earlier->unsubscribe();
    m_adaptation = adaptation;
    adaptation->m_control = this;
    return true;
}

void InputControl::unsubscribe()
{
    if (!m_adaptation)
        return;
    m_adaptation->m_control = nullptr;
    m_adaptation = nullptr;
}

void InputControl::onAdaptationPicked(int) {}
void InputControl::onAdaptationClicked() {}

ListControl::ListControl(IListControlHandler* handler, bool readOnly, std::vector<Info> entries, const Info& info)
    : InputControl(InputControlAdpatation::Kind::List), m_handler(handler), m_readOnly(readOnly),
      m_entries(std::move(entries)), m_info(info)
{
}

int ListControl::listType() const
{
    return m_handler ? m_handler->onGetListType() : 0;
}

void ListControl::onAdaptationPicked(int index)
{
    if (!m_readOnly && m_handler)
        m_handler->onCurrentIndexChanged(index);
}

// ---- dispatch ---------------------------------------------------------------------------------------------------

bool detail::InputDispatch::picked(InputControlAdpatation& adaptation, int index)
{
    return tellBound(adaptation.m_alive, adaptation.m_control, "kest::ListControl::onCurrentIndexChanged",
                     [index](InputControl& control) { control.onAdaptationPicked(index); });
}

bool detail::InputDispatch::clicked(InputControlAdpatation& adaptation)
{
    return tellBound(adaptation.m_alive, adaptation.m_control, "kest::ButtonControl::onClicked",
                     [](InputControl& control) { control.onAdaptationClicked(); });
}

} // namespace kest
