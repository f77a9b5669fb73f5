#pragma once
// What a preview is made of: the model view to create (with the three presets offered to the host), the pallet
// around it, and everything the preview space needs to start.
#include "VarnelExtensionExport.h"

#include <olta/IDocument.h>
#include <olta/Vector3d.h>

#include <cstdint>
#include <string>

namespace olta {
class IUiDocument;
}

namespace kest {

struct VARNELEXTENSION_EXPORT KestPreviewData {
    KestPreviewData();
    KestPreviewData(const olta::BuiltInViewType& viewType, const std::wstring& viewTypeName,
                    const olta::Vector3d& direction, const olta::Vector3d& origin, const olta::Vector3d& right,
                    const olta::Vector3d& up, double presetNumber1, double presetNumber2, double presetNumber3,
                    double presetNumber4);

    olta::BuiltInViewType viewType;
    std::wstring viewTypeName;
    olta::Vector3d direction;
    olta::Vector3d origin;
    olta::Vector3d right;
    olta::Vector3d up;
    // Applied to the new model view when not 0.
    double presetNumber1;
    double presetNumber2;
    double presetNumber3;
    double presetNumber4;
};

// A plan, an elevation looking west from the east and a 3D view from the south-east, above.
VARNELEXTENSION_EXPORT extern const KestPreviewData PlaneViewPreview;
VARNELEXTENSION_EXPORT extern const KestPreviewData EastElevationViewPreview;
VARNELEXTENSION_EXPORT extern const KestPreviewData View3DViewPreview;

struct KestPreviewWgtInfo {
    std::wstring title;  // the pallet's caption before translation
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool isPallet = false;  // a pallet with header and caption, shown on request; else a plain window shown at once
};

struct KestPreviewSpaceInput {
    KestPreviewWgtInfo wgtInfo;
    olta::IUiDocument* uiDocument = nullptr;  // not owned
    KestPreviewData previewData;
    std::wstring modifyActionCommand;  // given to the preview view when it is activated
    // The preview view gets the command and is activated, and the view current before is activated again at
    // the end.
    bool activatePreviewView = false;
    bool canvasOptionFlag = false;
};

} // namespace kest
