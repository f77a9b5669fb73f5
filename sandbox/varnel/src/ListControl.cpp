// The control API of the drop-down lists.
#include <kest/List.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>

#include <QComboBox>

namespace kest::sandbox {

bool pickListEntry(List* list, int index)
{
    auto* combo = qobject_cast<QComboBox*>(qtWidgetOf(list));
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count())
        return false;
    // What the combo box's list does when the user clicks an entry.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

} // namespace kest::sandbox
