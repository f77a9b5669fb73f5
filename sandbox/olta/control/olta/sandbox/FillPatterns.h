#pragma once
// Test and host control of fill patterns and the hatch-pattern elements that carry them. Part of what tests
// and the host include; the library never includes it.
#include <olta/IDocument.h>
#include <olta/IFillPattern.h>
#include <olta/IGenericElement.h>
#include <olta/UniIdentity.h>

#include <memory>
#include <string>
#include <vector>

namespace olta::sandbox {

class Document;

// A pattern of one of a few kinds, cut for real into the bounding rectangle of the region's loops: parallel
// lines at an angle and a spacing, two such families at right angles, a solid fill (two triangles), or dots on
// a square grid of the spacing. Lengths are the pattern's own, multiplied by the scale of the cut. It keeps
// what it was last asked, and a test may script its cut instead.
class FillPatternData : public IFillPatternData {
public:
    enum class Kind { Lines, CrossHatch, Solid, Dots };
    // The platform cuts at most this many pieces for one call.
    static constexpr std::size_t maximumPieces = 200000;

    FillPatternData(std::wstring name, Kind kind, double angleDegrees = 45.0, double spacing = 4.0);

    std::wstring GetName() const override { return m_name; }
    bool Discretize(const IPolygon* region, double scale, std::vector<Vector3d>& triangles,
                    std::vector<Vector3d>& lines, std::vector<Vector3d>& points) const override;

    void setName(std::wstring name) { m_name = std::move(name); }
    // From now on every cut answers these lists (or fails) instead of cutting.
    void scriptCut(std::vector<Vector3d> triangles, std::vector<Vector3d> lines, std::vector<Vector3d> points);
    void setCutFails(bool fails) { m_fails = fails; }

    // What the last call was given: the scale and each loop's points; and how many calls came.
    double lastScale() const { return m_lastScale; }
    const std::vector<std::vector<Vector2d>>& lastRegion() const { return m_lastRegion; }
    int cutCount() const { return m_cutCount; }

private:
    std::wstring m_name;
    Kind m_kind;
    double m_angleDegrees;
    double m_spacing;
    bool m_scripted = false;
    bool m_fails = false;
    std::vector<Vector3d> m_triangles;
    std::vector<Vector3d> m_lines;
    std::vector<Vector3d> m_points;
    mutable double m_lastScale = 0;
    mutable std::vector<std::vector<Vector2d>> m_lastRegion;
    mutable int m_cutCount = 0;
};

// The fill pattern object of a hatch-pattern element; it owns its data (none: GetFillPatternData is null).
class FillPattern : public IFillPattern {
public:
    explicit FillPattern(std::unique_ptr<IFillPatternData> data) : m_data(std::move(data)) {}
    const IFillPatternData* GetFillPatternData() const override { return m_data.get(); }

private:
    std::unique_ptr<IFillPatternData> m_data;
};

// An element that carries an object of its own (or none).
class GenericElement : public IGenericElement {
public:
    GenericElement(IDocument* document, ElementId id, std::unique_ptr<IObject> external)
        : m_document(document), m_id(id), m_external(std::move(external))
    {
    }
    ElementId GetElementId() const override { return m_id; }
    IDocument* GetDocument() const override { return m_document; }
    IElementParameters* GetElementParameters() override { return nullptr; }
    const IElementParameters* GetElementParameters() const override { return nullptr; }
    IObject* GetExternalObject() const override { return m_external.get(); }

private:
    IDocument* m_document;
    ElementId m_id;
    std::unique_ptr<IObject> m_external;
};

// A hatch-pattern element of the document (category BICU_HATCH_PATTERN) carrying a fill pattern with that data;
// answers the data, which the document owns from now on.
FillPatternData* addHatchPattern(Document* document, std::unique_ptr<FillPatternData> data);
inline FillPatternData* addHatchPattern(Document* document, const std::wstring& name,
                                        FillPatternData::Kind kind = FillPatternData::Kind::Lines,
                                        double angleDegrees = 45.0, double spacing = 4.0)
{
    return addHatchPattern(document, std::make_unique<FillPatternData>(name, kind, angleDegrees, spacing));
}

} // namespace olta::sandbox
