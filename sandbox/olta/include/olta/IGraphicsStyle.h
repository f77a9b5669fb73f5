#pragma once
// Graphics styles: how the elements of a kind are drawn (colour, line type, line width). A document lists
// its graphics styles under BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE.
#include <olta/Color.h>
#include <olta/IDocument.h>
#include <olta/IElement.h>
#include <olta/OwnerPtr.h>

#include <string>

namespace olta {

class IGraphicsStyleData {
public:
    virtual ~IGraphicsStyleData() = default;
    virtual Color GetColor() const = 0;
    // True when lines are drawn in the colour of the user's theme rather than in GetColor().
    virtual bool IsColorFollowingTheme() const = 0;
    // The name of the line type (ILineTypeData::GetName) the style draws with.
    virtual std::wstring GetLineTypeName() const = 0;
    // In pixels.
    virtual double GetLineWidth() const = 0;
};

class IGraphicsStyle : public IElement {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // The style's name; null when the style has no basic information.
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;
    // A copy of the style's data for the caller; empty when the style has none.
    virtual OwnerPtr<IGraphicsStyleData> GetGraphicsStyleData() const = 0;
};

} // namespace olta
