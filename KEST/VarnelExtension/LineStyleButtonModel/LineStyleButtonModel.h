#pragma once
// The models of the framework's line-style drop-down buttons (kest::CommonLineStyleButton): each turns a list
// of source items into board entries, a caption and a small picture of a line drawn in the entry's colour and
// line type. Models are normally made by LineStyleButtonModelFactory, whose line types the pictures are drawn
// with; the items are not owned and must outlive the model.
#include "VarnelExtensionExport.h"

#include <kest/CommonLineStyleButtonModel.h>
#include <kest/Info.h>
#include <olta/OwnerPtr.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace olta {
class IGraphicsStyle;
class ILineTypeData;
} // namespace olta

namespace kest {

template <class T>
class VARNELEXTENSION_EXPORT CommonLineSyleButtonModelWith : public CommonLineStyleButtonModel {
public:
    CommonLineSyleButtonModelWith() = default;
    CommonLineSyleButtonModelWith(const CommonLineSyleButtonModelWith& other) = default;
    CommonLineSyleButtonModelWith(CommonLineSyleButtonModelWith&& other) noexcept;
    CommonLineSyleButtonModelWith& operator=(const CommonLineSyleButtonModelWith& other) = default;
    CommonLineSyleButtonModelWith& operator=(CommonLineSyleButtonModelWith&& other) noexcept;
    ~CommonLineSyleButtonModelWith() override = default;

    // Replaces the items and draws their pictures, one per caption. An empty list, or the list the model holds
    // already, changes nothing; null items are left out.
    void setSourceData(const std::vector<const T*>& items);

protected:
    void onPaintLineStyleItems(DropDownBoard* board) override;
    // The entry's texts; an empty owner leaves the item out of the board.
    virtual olta::OwnerPtr<Info> onGetButtonInfo(const T* item) = 0;
    // Writes the entry's picture of that size (width, height) into image; leaves it as it is when there is none.
    virtual void onBuildLineSyleItem(const T* item, const std::pair<int, int>& size, std::wstring& image) = 0;

private:
    std::vector<const T*> m_items;
    std::map<std::wstring, std::wstring> m_images;
};

// Built in the library for these item types only.
extern template class VARNELEXTENSION_EXPORT CommonLineSyleButtonModelWith<int>;
extern template class VARNELEXTENSION_EXPORT CommonLineSyleButtonModelWith<std::pair<int, double>>;
extern template class VARNELEXTENSION_EXPORT CommonLineSyleButtonModelWith<olta::IGraphicsStyle>;
extern template class VARNELEXTENSION_EXPORT CommonLineSyleButtonModelWith<olta::ILineTypeData>;

// The document's graphics styles: the style's name; its line, as wide as the style's line width in whole
// pixels, in its colour (or the theme's, when it follows the theme) and its line type.
class VARNELEXTENSION_EXPORT LineStyleButtonModel : public CommonLineSyleButtonModelWith<olta::IGraphicsStyle> {
public:
    LineStyleButtonModel() = default;
    LineStyleButtonModel(const LineStyleButtonModel&) = default;
    LineStyleButtonModel(LineStyleButtonModel&&) noexcept = default;
    LineStyleButtonModel& operator=(const LineStyleButtonModel&) = default;
    LineStyleButtonModel& operator=(LineStyleButtonModel&&) noexcept = default;
    ~LineStyleButtonModel() override;

protected:
    // Empty for a style without a name or without data: such a style has no entry.
    olta::OwnerPtr<Info> onGetButtonInfo(const olta::IGraphicsStyle* style) override;
    void onBuildLineSyleItem(const olta::IGraphicsStyle* style, const std::pair<int, int>& size,
                             std::wstring& image) override;
};

// The line types: the name; a line 2 pixels wide in the theme's text colour.
class VARNELEXTENSION_EXPORT LinePatternButtonModel : public CommonLineSyleButtonModelWith<olta::ILineTypeData> {
public:
    LinePatternButtonModel() = default;
    LinePatternButtonModel(const LinePatternButtonModel&) = default;
    LinePatternButtonModel(LinePatternButtonModel&&) noexcept = default;
    LinePatternButtonModel& operator=(const LinePatternButtonModel&) = default;
    LinePatternButtonModel& operator=(LinePatternButtonModel&&) noexcept = default;
    ~LinePatternButtonModel() override;

protected:
    olta::OwnerPtr<Info> onGetButtonInfo(const olta::ILineTypeData* lineType) override;
    void onBuildLineSyleItem(const olta::ILineTypeData* lineType, const std::pair<int, int>& size,
                             std::wstring& image) override;
};

// Line widths in pixels: "3 px"; a straight line that many pixels wide.
class VARNELEXTENSION_EXPORT LineWidthButtonModel : public CommonLineSyleButtonModelWith<int> {
public:
    LineWidthButtonModel() = default;
    LineWidthButtonModel(const LineWidthButtonModel&) = default;
    LineWidthButtonModel(LineWidthButtonModel&&) noexcept = default;
    LineWidthButtonModel& operator=(const LineWidthButtonModel&) = default;
    LineWidthButtonModel& operator=(LineWidthButtonModel&&) noexcept = default;
    ~LineWidthButtonModel() override;

protected:
    olta::OwnerPtr<Info> onGetButtonInfo(const int* width) override;
    void onBuildLineSyleItem(const int* width, const std::pair<int, int>& size, std::wstring& image) override;
};

// CAD line weights, an index and millimetres: "0.18 mm"; a straight line as many pixels wide as the index.
class VARNELEXTENSION_EXPORT CadLineWidthButtonModel : public CommonLineSyleButtonModelWith<std::pair<int, double>> {
public:
    CadLineWidthButtonModel() = default;
    CadLineWidthButtonModel(const CadLineWidthButtonModel&) = default;
    CadLineWidthButtonModel(CadLineWidthButtonModel&&) noexcept = default;
    CadLineWidthButtonModel& operator=(const CadLineWidthButtonModel&) = default;
    CadLineWidthButtonModel& operator=(CadLineWidthButtonModel&&) noexcept = default;
    ~CadLineWidthButtonModel() override;

protected:
    olta::OwnerPtr<Info> onGetButtonInfo(const std::pair<int, double>* weight) override;
    void onBuildLineSyleItem(const std::pair<int, double>* weight, const std::pair<int, int>& size,
                             std::wstring& image) override;
};

} // namespace kest
