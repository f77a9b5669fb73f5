// Lines, line types and graphics styles.
#include <olta/BuiltInCategory.h>
#include <olta/ILine3d.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/LineStyles.h>

#include <algorithm>
#include <cmath>

namespace olta {

namespace {

const char* kindOf(const char* name) { return UniqueString::Find(name)->GetContent(); }

class Line3d final : public ILine3d {
public:
    Line3d(const Vector3d& start, const Vector3d& end) : m_start(start), m_end(end) {}
    Vector3d GetStartPoint() const override { return m_start; }
    Vector3d GetEndPoint() const override { return m_end; }
    double GetLength() const override
    {
        return std::sqrt(std::pow(m_end.X() - m_start.X(), 2) + std::pow(m_end.Y() - m_start.Y(), 2) +
                         std::pow(m_end.Z() - m_start.Z(), 2));
    }

private:
    Vector3d m_start;
    Vector3d m_end;
};

// The point that far along the line from its start.
Vector3d pointAlong(const ILine3d& line, double length, double distance)
{
    const Vector3d start = line.GetStartPoint();
    const Vector3d end = line.GetEndPoint();
    const double t = distance / length;
    return Vector3d(start.X() + (end.X() - start.X()) * t, start.Y() + (end.Y() - start.Y()) * t,
                    start.Z() + (end.Z() - start.Z()) * t);
}

// Enough for any line a picture or a view shows; a pattern of tiny lengths on a long line stops there.
constexpr std::size_t kMostPieces = 100000;

} // namespace

OwnerPtr<ILine3d> ILine3d::Create(const Vector3d& start, const Vector3d& end)
{
    return OwnerPtr<ILine3d>(new Line3d(start, end));
}

const char* ILineType::ClassType()
{
    static const char* s_type = kindOf("olta::ILineType");
    return s_type;
}
const char* ILineType::ObjectKind() const { return ClassType(); }
void* ILineType::QueryObject(const char* kind) const
{
    if (kind && kind == ClassType())
        return const_cast<ILineType*>(this);
    return IElement::QueryObject(kind);
}

const char* IGraphicsStyle::ClassType()
{
    static const char* s_type = kindOf("olta::IGraphicsStyle");
    return s_type;
}
const char* IGraphicsStyle::ObjectKind() const { return ClassType(); }
void* IGraphicsStyle::QueryObject(const char* kind) const
{
    if (kind && kind == ClassType())
        return const_cast<IGraphicsStyle*>(this);
    return IElement::QueryObject(kind);
}

namespace sandbox {

LineType::LineType(IDocument* document, ElementId id, std::wstring name, std::vector<double> pattern)
    : m_document(document), m_id(id), m_name(std::move(name)), m_pattern(std::move(pattern))
{
}

bool LineType::Discretize(const ILine3d* line, double scale, std::vector<Vector3d>& segmentEnds,
                          std::vector<Vector3d>& dots) const
{
    ++m_discretizeCalls;
    m_lastScale = scale;
    if (!line)
        return false;
    m_lastStart = line->GetStartPoint();
    m_lastEnd = line->GetEndPoint();
    const double length = line->GetLength();
    if (!(length > 0.0))
        return true;
    if (m_pattern.empty()) {
        segmentEnds.push_back(m_lastStart);
        segmentEnds.push_back(m_lastEnd);
        return true;
    }
    const double factor = scale > 0.0 ? scale : 1.0;
    double period = 0.0;
    for (double piece : m_pattern)
        period += std::fabs(piece) * factor;
    if (!(period > 0.0)) {
        // Dots only: they would all fall on the start.
        dots.push_back(m_lastStart);
        return true;
    }
    double at = 0.0;
    for (std::size_t made = 0; at < length && made < kMostPieces; ++made) {
        const double piece = m_pattern[made % m_pattern.size()] * factor;
        if (piece > 0.0) {
            segmentEnds.push_back(pointAlong(*line, length, at));
            segmentEnds.push_back(pointAlong(*line, length, std::min(at + piece, length)));
            at += piece;
        } else if (piece < 0.0) {
            at -= piece;
        } else {
            dots.push_back(pointAlong(*line, length, at));
        }
    }
    return true;
}

GraphicsStyle::GraphicsStyle(IDocument* document, ElementId id, const std::wstring& name, GraphicsStyleData data)
    : m_document(document), m_id(id), m_basic(std::make_unique<BasicInformation>(name)), m_data(std::move(data))
{
}

GraphicsStyle::~GraphicsStyle() = default;

const IElementBasicInformation* GraphicsStyle::GetBasicInformation() const
{
    return m_basicAbsent ? nullptr : m_basic.get();
}

OwnerPtr<IGraphicsStyleData> GraphicsStyle::GetGraphicsStyleData() const
{
    if (m_dataAbsent)
        return OwnerPtr<IGraphicsStyleData>();
    return OwnerPtr<IGraphicsStyleData>(new GraphicsStyleData(m_data));
}

LineType* addLineType(Document* document, const std::wstring& name, std::vector<double> pattern)
{
    if (!document)
        return nullptr;
    auto made = std::make_unique<LineType>(document, Document::newElementId(), name, std::move(pattern));
    LineType* lineType = made.get();
    document->adoptElement(std::move(made), BuiltInCategoryUniIdentities::BICU_LINE_TYPE);
    return lineType;
}

GraphicsStyle* addGraphicsStyle(Document* document, const std::wstring& name, const GraphicsStyleData& data)
{
    if (!document)
        return nullptr;
    auto made = std::make_unique<GraphicsStyle>(document, Document::newElementId(), name, data);
    GraphicsStyle* style = made.get();
    document->adoptElement(std::move(made), BuiltInCategoryUniIdentities::BICU_GRAPHICS_STYLE);
    return style;
}

} // namespace sandbox
} // namespace olta
