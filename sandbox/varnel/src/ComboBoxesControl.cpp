#include <kest/sandbox/ComboBoxes.h>

#include <kest/QtItem.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kest::sandbox {

bool enterText(LineEditComboBox* combo, const std::wstring& text)
{
    QtItem* shown = combo ? combo->qtItem() : nullptr;
    QWidget* widget = shown ? shown->castQWidget() : nullptr;
    auto* box = widget ? widget->findChild<QComboBox*>(QStringLiteral("kest.LineEditComboBox.box")) : nullptr;
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (!edit || !edit->isEnabled())
        return false;
    edit->selectAll();
    edit->insert(QString::fromStdWString(text));  // as typed over what was there
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &release);
    return true;
}

} // namespace kest::sandbox
