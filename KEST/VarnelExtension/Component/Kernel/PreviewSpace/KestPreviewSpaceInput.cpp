#include "KestPreviewSpaceInput.h"

#include <cmath>

namespace kest {

namespace {

// The platform's value of the kind that covers plans and elevations.
constexpr olta::BuiltInViewType planOrElevation = static_cast<olta::BuiltInViewType>(1);
constexpr olta::BuiltInViewType view3D = static_cast<olta::BuiltInViewType>(2);

const wchar_t* const previewViewType = L"PreviewViewType";

// Looking down from the south-east at 45 degrees; its right is direction x up.
const olta::Vector3d view3DDirection(-0.5, 0.5, -std::sqrt(0.5));
const olta::Vector3d view3DUp(-0.5, 0.5, std::sqrt(0.5));

} // namespace

KestPreviewData::KestPreviewData()
    : viewType(), presetNumber1(0.0), presetNumber2(0.0), presetNumber3(0.0), presetNumber4(0.0)
{
}

KestPreviewData::KestPreviewData(const olta::BuiltInViewType& viewType_, const std::wstring& viewTypeName_,
                                 const olta::Vector3d& direction_, const olta::Vector3d& origin_,
                                 const olta::Vector3d& right_, const olta::Vector3d& up_, double presetNumber1_,
                                 double presetNumber2_, double presetNumber3_, double presetNumber4_)
    : viewType(viewType_),
      viewTypeName(viewTypeName_),
      direction(direction_),
      origin(origin_),
      right(right_),
      up(up_),
      presetNumber1(presetNumber1_),
      presetNumber2(presetNumber2_),
      presetNumber3(presetNumber3_),
      presetNumber4(presetNumber4_)
{
}

// The platform's vectors are constant-initialised, so these may copy them while the library loads.
const KestPreviewData PlaneViewPreview(planOrElevation, previewViewType, olta::Vector3d::NegaUnitZ,
                                       olta::Vector3d::Zero, olta::Vector3d::UnitX, olta::Vector3d::UnitY, 1000,
                                       -1000, -150, 1200);
const KestPreviewData EastElevationViewPreview(planOrElevation, previewViewType, olta::Vector3d::NegaUnitX,
                                               olta::Vector3d(25000, 0, 0), olta::Vector3d::UnitY,
                                               olta::Vector3d::UnitZ, 0, 0, 0, 0);
const KestPreviewData View3DViewPreview(view3D, previewViewType, view3DDirection, olta::Vector3d::Zero,
                                        view3DDirection.Cross(view3DUp), view3DUp, 0, 0, 0, 0);

} // namespace kest
