// Polygons and poly-curves, fill patterns cut for real, and the hatch-pattern elements that carry them.
#include "SandboxState.h"

#include <olta/BuiltInCategory.h>
#include <olta/IFillPattern.h>
#include <olta/IGenericElement.h>
#include <olta/IPolygon.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/FillPatterns.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace olta {

namespace {

class PolyCurve final : public IPolyCurve {
public:
    explicit PolyCurve(std::vector<Vector2d> points) : m_points(std::move(points)) {}
    const std::vector<Vector2d>& GetPoints() const override { return m_points; }
    bool IsClosed() const override { return m_points.size() >= 4 && m_points.front() == m_points.back(); }

private:
    std::vector<Vector2d> m_points;
};

class Polygon final : public IPolygon {
public:
    bool AddPolyCurve(OwnerPtr<IPolyCurve> loop) override
    {
        if (!loop)
            return false;
        m_loops.push_back(std::move(loop));
        return true;
    }
    int GetPolyCurveCount() const override { return static_cast<int>(m_loops.size()); }
    const IPolyCurve* GetPolyCurve(int index) const override
    {
        return index >= 0 && index < GetPolyCurveCount() ? m_loops[static_cast<std::size_t>(index)].get() : nullptr;
    }

private:
    std::vector<OwnerPtr<IPolyCurve>> m_loops;
};

const char* kindOf(const char* name) { return UniqueString::Find(name)->GetContent(); }

struct Bounds {
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();
    bool empty() const { return left > right || bottom > top; }
};

// The bounding rectangle of the region's closed loops (empty when it has none).
Bounds boundsOf(const IPolygon& region)
{
    Bounds bounds;
    for (int index = 0; index < region.GetPolyCurveCount(); ++index) {
        const IPolyCurve* loop = region.GetPolyCurve(index);
        if (!loop || !loop->IsClosed())
            continue;
        for (const Vector2d& point : loop->GetPoints()) {
            bounds.left = std::min(bounds.left, point.X());
            bounds.right = std::max(bounds.right, point.X());
            bounds.bottom = std::min(bounds.bottom, point.Y());
            bounds.top = std::max(bounds.top, point.Y());
        }
    }
    return bounds;
}

// The lines n·p = k·spacing (n the normal of the direction at the angle) clipped to the rectangle.
bool cutLines(const Bounds& bounds, double angleDegrees, double spacing, std::vector<Vector3d>& lines)
{
    const double angle = angleDegrees * 3.14159265358979323846 / 180.0;
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double nx = -uy, ny = ux;
    double lowest = std::numeric_limits<double>::max(), highest = std::numeric_limits<double>::lowest();
    for (double x : {bounds.left, bounds.right}) {
        for (double y : {bounds.bottom, bounds.top}) {
            lowest = std::min(lowest, nx * x + ny * y);
            highest = std::max(highest, nx * x + ny * y);
        }
    }
    const double first = std::ceil(lowest / spacing), last = std::floor(highest / spacing);
    if (last - first + 1 > static_cast<double>(sandbox::FillPatternData::maximumPieces))
        return false;
    constexpr double eps = 1e-12;
    if (last >= first)
        lines.reserve(lines.size() + 2 * static_cast<std::size_t>(last - first + 1));
    for (double k = first; k <= last; k += 1) {
        const double px = nx * k * spacing, py = ny * k * spacing;
        double from = std::numeric_limits<double>::lowest(), to = std::numeric_limits<double>::max();
        const auto clip = [&](double start, double direction, double low, double high) {
            if (std::abs(direction) < eps) {
                if (start < low || start > high)
                    to = from - 1;
                return;
            }
            const double a = (low - start) / direction, b = (high - start) / direction;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        clip(px, ux, bounds.left, bounds.right);
        clip(py, uy, bounds.bottom, bounds.top);
        if (to <= from)
            continue;
        lines.emplace_back(px + from * ux, py + from * uy, 0.0);
        lines.emplace_back(px + to * ux, py + to * uy, 0.0);
    }
    return true;
}

bool cutDots(const Bounds& bounds, double spacing, std::vector<Vector3d>& points)
{
    const double firstX = std::ceil(bounds.left / spacing), lastX = std::floor(bounds.right / spacing);
    const double firstY = std::ceil(bounds.bottom / spacing), lastY = std::floor(bounds.top / spacing);
    if ((lastX - firstX + 1) * (lastY - firstY + 1) > static_cast<double>(sandbox::FillPatternData::maximumPieces))
        return false;
    if (lastX >= firstX && lastY >= firstY)
        points.reserve(points.size() + static_cast<std::size_t>((lastX - firstX + 1) * (lastY - firstY + 1)));
    for (double i = firstX; i <= lastX; i += 1) {
        for (double j = firstY; j <= lastY; j += 1)
            points.emplace_back(i * spacing, j * spacing, 0.0);
    }
    return true;
}

} // namespace

OwnerPtr<IPolyCurve> IPolyCurve::Create(const std::vector<Vector2d>& points)
{
    return OwnerPtr<IPolyCurve>(new PolyCurve(points));
}

OwnerPtr<IPolygon> IPolygon::Create() { return OwnerPtr<IPolygon>(new Polygon()); }

const char* IFillPattern::ClassType()
{
    static const char* s_type = kindOf("olta::IFillPattern");
    return s_type;
}
const char* IFillPattern::ObjectKind() const { return ClassType(); }
void* IFillPattern::QueryObject(const char* kind) const
{
    if (kind && kind == ClassType())
        return static_cast<void*>(const_cast<IFillPattern*>(this));
    return IObject::QueryObject(kind);
}

const char* IGenericElement::ClassType()
{
    static const char* s_type = kindOf("olta::IGenericElement");
    return s_type;
}
const char* IGenericElement::ObjectKind() const { return ClassType(); }
void* IGenericElement::QueryObject(const char* kind) const
{
    if (kind && kind == ClassType())
        return static_cast<void*>(const_cast<IGenericElement*>(this));
    return IElement::QueryObject(kind);
}

namespace sandbox {

FillPatternData::FillPatternData(std::wstring name, Kind kind, double angleDegrees, double spacing)
    : m_name(std::move(name)), m_kind(kind), m_angleDegrees(angleDegrees), m_spacing(spacing)
{
}

void FillPatternData::scriptCut(std::vector<Vector3d> triangles, std::vector<Vector3d> lines,
                                std::vector<Vector3d> points)
{
    m_scripted = true;
    m_triangles = std::move(triangles);
    m_lines = std::move(lines);
    m_points = std::move(points);
}

bool FillPatternData::Discretize(const IPolygon* region, double scale, std::vector<Vector3d>& triangles,
                                 std::vector<Vector3d>& lines, std::vector<Vector3d>& points) const
{
    ++m_cutCount;
    m_lastScale = scale;
    m_lastRegion.clear();
    for (int index = 0; region && index < region->GetPolyCurveCount(); ++index) {
        const IPolyCurve* loop = region->GetPolyCurve(index);
        m_lastRegion.push_back(loop ? loop->GetPoints() : std::vector<Vector2d>());
    }
    if (m_fails)
        return false;
    if (m_scripted) {
        triangles.insert(triangles.end(), m_triangles.begin(), m_triangles.end());
        lines.insert(lines.end(), m_lines.begin(), m_lines.end());
        points.insert(points.end(), m_points.begin(), m_points.end());
        return true;
    }
    const double spacing = m_spacing * scale;
    if (!region || !(scale > 0) || !std::isfinite(scale) || (m_kind != Kind::Solid && !(spacing > 0)))
        return false;
    const Bounds bounds = boundsOf(*region);
    if (bounds.empty())
        return false;
    // Cut into lists of its own, so that a failing cut appends nothing.
    std::vector<Vector3d> cutTriangles, cutLines_, cutPoints;
    bool cut = true;
    switch (m_kind) {
    case Kind::Lines:
        cut = cutLines(bounds, m_angleDegrees, spacing, cutLines_);
        break;
    case Kind::CrossHatch:
        cut = cutLines(bounds, m_angleDegrees, spacing, cutLines_) &&
              cutLines(bounds, m_angleDegrees + 90.0, spacing, cutLines_);
        break;
    case Kind::Solid:
        cutTriangles = {{bounds.left, bounds.bottom, 0}, {bounds.right, bounds.bottom, 0}, {bounds.right, bounds.top, 0},
                        {bounds.left, bounds.bottom, 0}, {bounds.right, bounds.top, 0},    {bounds.left, bounds.top, 0}};
        break;
    case Kind::Dots:
        cut = cutDots(bounds, spacing, cutPoints);
        break;
    }
    if (!cut)
        return false;
    const auto append = [](std::vector<Vector3d>& to, std::vector<Vector3d>& from) {
        if (to.empty())
            to.swap(from);
        else
            to.insert(to.end(), from.begin(), from.end());
    };
    append(triangles, cutTriangles);
    append(lines, cutLines_);
    append(points, cutPoints);
    return true;
}

FillPatternData* addHatchPattern(Document* document, std::unique_ptr<FillPatternData> data)
{
    if (!document || !data)
        return nullptr;
    FillPatternData* kept = data.get();
    auto pattern = std::make_unique<FillPattern>(std::move(data));
    document->adoptElement(std::make_unique<GenericElement>(document, Document::newElementId(), std::move(pattern)),
                           BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN);
    return kept;
}

} // namespace sandbox
} // namespace olta
