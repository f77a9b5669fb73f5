#pragma once
// Line types: the dash-and-dot patterns that lines are drawn with. A document lists its line types under
// BuiltInCategoryUniIdentities::BICU_LINE_TYPE.
#include <olta/IElement.h>
#include <olta/Vector3d.h>

#include <string>
#include <vector>

namespace olta {

class ILine3d;

class ILineTypeData {
public:
    virtual ~ILineTypeData() = default;
    virtual std::wstring GetName() const = 0;
    // Cuts the line into the pattern's dashes and dots, laid along it from its start, and appends them: the two
    // ends of each dash to segmentEnds, each dot to dots. A dash that runs past the line's end stops there; a
    // line type without a pattern is one dash over the whole line. The scale multiplies the pattern's lengths;
    // 0 or less draws the pattern at its own size. False for a null line.
    virtual bool Discretize(const ILine3d* line, double scale, std::vector<Vector3d>& segmentEnds,
                            std::vector<Vector3d>& dots) const = 0;
};

// The element that stands for a line type in its document.
class ILineType : public IElement {
public:
    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    // Null when the line type has no data.
    virtual const ILineTypeData* GetLineTypeData() const = 0;
};

} // namespace olta
