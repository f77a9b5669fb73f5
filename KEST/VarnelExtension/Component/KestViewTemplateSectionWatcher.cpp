#include "KestViewTemplateSectionWatcher.h"

namespace kest {

void KestViewTemplateSectionWatcher::onDataChanged() {}

void KestViewTemplateSectionWatcher::onToolBarButtonClicked(ButtonEx*) {}

void KestViewTemplateSectionWatcher::onListWidgetSizeChanged(int) {}

} // namespace kest
