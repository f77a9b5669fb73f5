#pragma once
#include <olta/WeakReferenceable.h>

namespace kest {

// Direct callbacks of the welcome page; the page also announces its clicks on channel 1.
class IWelcomePanelEventHandler : public olta::WeakReferenceable {
public:
    virtual void onNewDocumentClicked() {}
    virtual void onOpenLocalDocumentClicked() {}
};

} // namespace kest
