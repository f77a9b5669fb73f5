#pragma once
#include "VarnelExtensionExport.h"

#include <kest/ArrangementArea.h>

namespace kest {

// The content "视野屋" of an arrangement area: it has no widget, it only lets its area be shown on 3D views
// and hidden on the others. The library builds the one instance when it loads.
class VARNELEXTENSION_EXPORT KestViewHouse : public ArrangementAreaContent {
public:
    KestViewHouse();
    KestViewHouse(const KestViewHouse& other);
    KestViewHouse& operator=(const KestViewHouse&) = delete;

    // The content registered under the name, when it is a view house; null otherwise.
    static KestViewHouse* get();

    QWidget* qtWidget() const override;
    void onPostGeometryChanged() override;
    void onPostVisibilityChanged(bool visible) override;
    void onPostOpacityChanged(double opacity) override;
    void onPostConnectedWithArrangementArea(ArrangementArea* area) override;
    void onPreDisconnectedFromArrangementArea(ArrangementArea* area) override;

    // Writes the holding area's requested visibility and submits it, every time; nothing while not placed.
    void setVisible(bool visible);
    // The holding area's visibility; false while not placed.
    bool visible() const;
};

} // namespace kest
