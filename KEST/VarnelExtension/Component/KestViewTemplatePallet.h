#pragma once
// The modal pallet in which the view-template manager and its dialogs show themselves.
#include <string>

class QWidget;

namespace kest {

class IPalletEventHandler;

// Shows the content, which the pallet owns from now on, under the caption with the footer buttons 确定 and 取消 and
// a close button in the header, until the pallet closes; the handler hears its events. Answers the index of the
// footer button that closed it, 1 when it was closed otherwise.
int showViewTemplatePallet(const std::wstring& caption, QWidget* content, IPalletEventHandler* handler);

} // namespace kest
