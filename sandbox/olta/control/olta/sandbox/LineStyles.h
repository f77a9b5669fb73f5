#pragma once
// Test and host control of line types and graphics styles: real ones, adopted into documents (addLineType,
// addGraphicsStyle) or made on their own. The library never includes this header.
#include <olta/IGraphicsStyle.h>
#include <olta/ILineType.h>

#include <memory>
#include <string>
#include <vector>

namespace olta::sandbox {

class Document;
class BasicInformation;

// A line type whose pattern is a list of lengths, laid along a line from its start and repeated to its end:
// a length above 0 is a dash, below 0 a gap of that size, 0 a dot. An empty pattern is a solid line.
class LineType : public ILineType, public ILineTypeData {
public:
    LineType(IDocument* document, ElementId id, std::wstring name, std::vector<double> pattern = {});

    ElementId GetElementId() const override { return m_id; }
    IDocument* GetDocument() const override { return m_document; }
    IElementParameters* GetElementParameters() override { return nullptr; }
    const IElementParameters* GetElementParameters() const override { return nullptr; }
    const ILineTypeData* GetLineTypeData() const override { return m_dataAbsent ? nullptr : this; }

    std::wstring GetName() const override { return m_name; }
    bool Discretize(const ILine3d* line, double scale, std::vector<Vector3d>& segmentEnds,
                    std::vector<Vector3d>& dots) const override;

    void setName(std::wstring name) { m_name = std::move(name); }
    const std::vector<double>& pattern() const { return m_pattern; }
    // Fault switch: GetLineTypeData answers null while set.
    void setDataAbsent(bool absent) { m_dataAbsent = absent; }

    // How often Discretize was called, and with what it was called last.
    int discretizeCalls() const { return m_discretizeCalls; }
    double lastScale() const { return m_lastScale; }
    Vector3d lastStart() const { return m_lastStart; }
    Vector3d lastEnd() const { return m_lastEnd; }

private:
    IDocument* m_document;
    ElementId m_id;
    std::wstring m_name;
    std::vector<double> m_pattern;
    bool m_dataAbsent = false;
    mutable int m_discretizeCalls = 0;
    mutable double m_lastScale = 0.0;
    mutable Vector3d m_lastStart;
    mutable Vector3d m_lastEnd;
};

class GraphicsStyleData : public IGraphicsStyleData {
public:
    GraphicsStyleData() = default;
    GraphicsStyleData(Color colour, bool colourFollowsTheme, std::wstring lineTypeName, double lineWidth)
        : colour(colour), colourFollowsTheme(colourFollowsTheme), lineTypeName(std::move(lineTypeName)),
          lineWidth(lineWidth) {}

    Color GetColor() const override { return colour; }
    bool IsColorFollowingTheme() const override { return colourFollowsTheme; }
    std::wstring GetLineTypeName() const override { return lineTypeName; }
    double GetLineWidth() const override { return lineWidth; }

    Color colour;
    bool colourFollowsTheme = false;
    std::wstring lineTypeName;
    double lineWidth = 1.0;
};

// A graphics style named by its basic information; GetGraphicsStyleData hands out a copy of data().
class GraphicsStyle : public IGraphicsStyle {
public:
    GraphicsStyle(IDocument* document, ElementId id, const std::wstring& name, GraphicsStyleData data);
    ~GraphicsStyle() override;

    ElementId GetElementId() const override { return m_id; }
    IDocument* GetDocument() const override { return m_document; }
    IElementParameters* GetElementParameters() override { return nullptr; }
    const IElementParameters* GetElementParameters() const override { return nullptr; }
    const IElementBasicInformation* GetBasicInformation() const override;
    OwnerPtr<IGraphicsStyleData> GetGraphicsStyleData() const override;

    GraphicsStyleData& data() { return m_data; }
    // Fault switches: GetBasicInformation answers null, GetGraphicsStyleData an empty owner, while set.
    void setBasicInformationAbsent(bool absent) { m_basicAbsent = absent; }
    void setDataAbsent(bool absent) { m_dataAbsent = absent; }

private:
    IDocument* m_document;
    ElementId m_id;
    std::unique_ptr<BasicInformation> m_basic;
    GraphicsStyleData m_data;
    bool m_basicAbsent = false;
    bool m_dataAbsent = false;
};

// Made with an id of their own and adopted by the document, which lists them under BICU_LINE_TYPE and
// BICU_GRAPHICS_STYLE; null for a null document.
LineType* addLineType(Document* document, const std::wstring& name, std::vector<double> pattern = {});
GraphicsStyle* addGraphicsStyle(Document* document, const std::wstring& name, const GraphicsStyleData& data);

} // namespace olta::sandbox
