#include "TestCase_LineEditComboBoxCommand.h"

#include "KestDebug.h"
#include "TestCasePickReport.h"

#include <kest/AppearanceSetting.h>
#include <kest/Info.h>
#include <kest/LineEditComboBox.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cwctype>
#include <sstream>
#include <vector>

namespace kest_test {

struct TestCase_LineEditComboBoxCommand::Windows {
    std::vector<QPointer<QWidget>> opened;
};

TestCase_LineEditComboBoxCommand::TestCase_LineEditComboBoxCommand()
    : TestCaseCommand(L"TestCase_LineEditComboBoxMenu", false), m_windows(std::make_unique<Windows>())
{
    kest::NotificationCenter::get()->subscribe(kest::NotificationChannel0, this);
    m_toolbar = olta::OwnerPtr<kest::Toolbar>(
        new kest::Toolbar(olta::UniqueString::Find("Test_LineEditComboBox", true)));
    if (m_toolbar)
        m_toolbar->setEventHandler(this);
    else
        KEST_WARN(L"m_toolbar is nullptr");
}

TestCase_LineEditComboBoxCommand::~TestCase_LineEditComboBoxCommand()
{
    // No window may show the toolbar once it is gone.
    for (const QPointer<QWidget>& window : m_windows->opened)
        delete window.data();
    if (m_toolbar) {
        m_toolbar->disconnectFromQtItem();
        m_toolbar = olta::OwnerPtr<kest::Toolbar>();
    }
    kest::NotificationCenter::get()->unsubscribe(kest::NotificationChannel0, this);
}

olta::OwnerPtr<olta::IAction> TestCase_LineEditComboBoxCommand::ExecuteCommand(const olta::CommandParameters&)
{
    if (!m_toolbar)
        return {};
    m_toolbar->setAppearanceSetting(
        olta::OwnerPtr<kest::AppearanceSetting>(new kest::AppearanceSetting(static_cast<kest::EStyle>(5))));
    kest::LineEditComboBox* combo = kest::appendChildItem<kest::LineEditComboBox>(m_toolbar.get());
    if (!combo)
        return {};
    m_lineEditComboBox = combo;
    std::wostringstream stream;
    for (int n = 1; n <= 10; ++n) {
        stream << n;
        combo->addMenuItem(kest::Info(stream.str()), false);
        stream.str(std::wstring());
    }
    auto* window = new kest::QtToolbar(m_toolbar.get(), static_cast<kest::Direction>(1), nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_windows->opened.erase(std::remove(m_windows->opened.begin(), m_windows->opened.end(), nullptr),
                            m_windows->opened.end());
    m_windows->opened.emplace_back(window);
    window->show();
    return {};
}

void TestCase_LineEditComboBoxCommand::onCurrentIndexChanged(kest::DropDownBoard*, int index, kest::Item* entry)
{
    KEST_WARN(detail::pickReport(index, entry));
}

void TestCase_LineEditComboBoxCommand::onTextChanged(kest::Item* item, const std::wstring& text)
{
    // Called from the framework's dispatch: nothing may leave it.
    try {
        if (!kest::isItemOf(item, kest::LineEditComboBox::Type))
            return;
        auto* combo = static_cast<kest::LineEditComboBox*>(item);
        if (isAcceptedInput(text))
            combo->addMenuItem(kest::Info(text), true);
        else
            combo->setErrorInfo(L"请输入0~1000以内的数值");
    } catch (...) {
        KEST_WARN(L"The typed text could not be checked" + kest::detail::whatWasThrown());
    }
}

void TestCase_LineEditComboBoxCommand::onEvent(kest::INotificationCenterEventArgs*) {}

void TestCase_LineEditComboBoxCommand::onRefreshStyle()
{
    if (!m_toolbar)
        return;
    m_toolbar->changeAppearanceSetting(
        [](kest::AppearanceSetting* setting) { setting->setStyle(static_cast<kest::EStyle>(12), false); });
}

bool TestCase_LineEditComboBoxCommand::isAcceptedInput(const std::wstring& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1])))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == L'+' || text[begin] == L'-')) {
        negative = text[begin] == L'-';
        ++begin;
    }
    if (begin == end)
        return false;
    // Digit by digit, stopping as soon as the value is past the bound: no length overflows.
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        if (value <= 1000)
            value = value * 10 + (text[i] - L'0');
    }
    return value <= 1000 && (!negative || value == 0);
}

} // namespace kest_test
