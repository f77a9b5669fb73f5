#pragma once
#include "VarnelExtensionExport.h"

namespace kest {

class ButtonEx;

// What the sections of the view-template manager tell one another. Every notice does nothing unless
// overridden. Watchers are never deleted through this interface.
class VARNELEXTENSION_EXPORT KestViewTemplateSectionWatcher {
public:
    // The table of the current template has changed.
    virtual void onDataChanged();
    // A button of the top section was clicked.
    virtual void onToolBarButtonClicked(ButtonEx* button);
    // The current group now lists that many template names.
    virtual void onListWidgetSizeChanged(int count);

protected:
    KestViewTemplateSectionWatcher() = default;
    KestViewTemplateSectionWatcher(const KestViewTemplateSectionWatcher&) = default;
    KestViewTemplateSectionWatcher(KestViewTemplateSectionWatcher&&) = default;
    KestViewTemplateSectionWatcher& operator=(const KestViewTemplateSectionWatcher&) = default;
    KestViewTemplateSectionWatcher& operator=(KestViewTemplateSectionWatcher&&) = default;
    ~KestViewTemplateSectionWatcher() = default;
};

} // namespace kest
