#include "KestFilledRegionBoard.h"

#include "KestDebug.h"
#include "Qt/QtKestFilledPatternBoard.h"

#include <kest/AppearanceSetting.h>
#include <kest/Color.h>
#include <kest/PushButton.h>
#include <kest/QtItem.h>
#include <kest/Toolbar.h>
#include <kest/TreeBoard.h>
#include <kest/Utility.h>
#include <olta/IFillPattern.h>
#include <olta/IPolygon.h>
#include <olta/UniqueString.h>

#include <QColor>
#include <QCoreApplication>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>

#include <algorithm>
#include <map>
#include <regex>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestFilledRegionBoard");

// The scale each of these patterns is cut at for a thumbnail; exact, case-sensitive names.
const std::map<std::wstring, double> kPatternThumbnailScales = {
    {L"JIS_WOOD", 25.0}, {L"JIS_STN_1E", 25.0}, {L"GRATE", 5.0}, {L"AR-RROOF", 12.0},
    {L"AR-BRELM", 2.0},  {L"CLAY", 4.5},        {L"GRASS", 0.1},
};

// The name families, each compiled once: every thumbnail of every build looks its name up.
const std::wregex& acadIsoFamily()
{
    static const std::wregex s_expression(L"^ACAD_ISO.*", std::regex_constants::ECMAScript);
    return s_expression;
}
const std::wregex& ansiFamily()
{
    static const std::wregex s_expression(L"^ANSI.*", std::regex_constants::ECMAScript);
    return s_expression;
}
const std::wregex& architecturalFamily()
{
    static const std::wregex s_expression(L"^AR-.*", std::regex_constants::ECMAScript);
    return s_expression;
}

bool matchesNamePattern(const std::wstring& name, const std::wregex& expression)
{
    return std::regex_match(name, expression);
}

double thumbnailScaleOf(const std::wstring& name)
{
    const auto listed = kPatternThumbnailScales.find(name);
    if (listed != kPatternThumbnailScales.end())
        return listed->second;
    if (matchesNamePattern(name, acadIsoFamily()) || matchesNamePattern(name, ansiFamily()))
        return 1.0;
    if (matchesNamePattern(name, architecturalFamily()))
        return 0.04;
    return 1.0;
}

constexpr int previewExtent = 48;
constexpr int previewHeight = 72;  // of the board's height; the grid gets the rest
constexpr int rowHeight = 18;

int ceilingOf(int a, int b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

// Column-major runs: each of the first columns - 1 runs takes the next `rows` patterns (or what remains), the
// last run the rest.
std::vector<std::vector<const olta::IFillPatternData*>> arrangeDatas(
    const std::vector<const olta::IFillPatternData*>& patterns, int columns, int rows)
{
    columns = std::max(columns, 1);
    std::vector<std::vector<const olta::IFillPatternData*>> runs(static_cast<std::size_t>(columns));
    std::size_t next = 0;
    for (int column = 0; column < columns; ++column) {
        const std::size_t remaining = patterns.size() - next;
        const std::size_t take =
            column + 1 < columns ? std::min(remaining, static_cast<std::size_t>(std::max(rows, 0))) : remaining;
        runs[static_cast<std::size_t>(column)].assign(patterns.begin() + static_cast<std::ptrdiff_t>(next),
                                                      patterns.begin() + static_cast<std::ptrdiff_t>(next + take));
        next += take;
    }
    return runs;
}

std::vector<const olta::IFillPatternData*> presentPatterns(const std::vector<const olta::IFillPatternData*>& patterns)
{
    std::vector<const olta::IFillPatternData*> present;
    present.reserve(patterns.size());
    std::copy_if(patterns.begin(), patterns.end(), std::back_inserter(present),
                 [](const olta::IFillPatternData* pattern) { return pattern != nullptr; });
    return present;
}

} // namespace

KestFilledPatternBoard::KestFilledPatternBoard(const std::string& prefix)
{
    m_toolbar = olta::MakeOwner<Toolbar>(olta::UniqueString::Find(prefix + "KestFilledPatternBoard", true));
    auto setting = olta::MakeOwner<AppearanceSetting>(eStylePallet);
    ButtonAppearanceSetting* button = setting->buttonAppearanceSetting();
    if (!button) {
        KEST_WARN(L"pButtonSetting is nullptr");
        return;
    }
    button->setPadding(Region(12, 12, 12, 12));
    button->m_imageExtent = previewExtent;
    button->m_width = -1;
    button->m_height = previewHeight;
    button->m_spacing = 12;
    if (TreeViewAppearanceSetting* tree = setting->treeViewAppearanceSetting()) {
        tree->m_iconWidth = 24;
        tree->m_spacing = 8;
        tree->m_rowHeight = rowHeight;
        tree->m_showHeader = false;
    }
    m_appearanceSetting = setting.get();
    m_toolbar->setAppearanceSetting(std::move(setting));
    m_toolbar->setEventHandler(this);
}

KestFilledPatternBoard::~KestFilledPatternBoard()
{
    // The popup outlives the board only as an empty window: it must not reach the board any more. One that nobody
    // took in goes with the board (while Qt still runs; after that no widget can be deleted).
    if (QtKestFilledPatternBoard* popup = m_qtImpl.data()) {
        popup->forgetBoard();
        if (!popup->parentWidget() && QCoreApplication::instance())
            popup->deleteLater();
    }
    m_currentPatternButton = nullptr;
    m_treeBoard = nullptr;
    m_toolbar.reset();
}

KestFilledPatternBoard* KestFilledPatternBoard::getInstance()
{
    static KestFilledPatternBoard s_board;
    return &s_board;
}

void KestFilledPatternBoard::setPatternDatas(const std::vector<const olta::IFillPatternData*>& patterns)
{
    m_patternDatas = patterns;
}

void KestFilledPatternBoard::setCurrentPattern(const std::wstring& name)
{
    if (name == m_currentPattern)
        return;
    m_currentPattern = name;
    m_selectedPattern = name;
}

const olta::IFillPatternData* KestFilledPatternBoard::getSelectedPatternData() const
{
    if (m_selectedPattern.empty())
        return nullptr;
    const olta::IFillPatternData* pattern = findPattern(m_selectedPattern);
    if (!pattern)
        KEST_WARN(L"currFillPattern is invalid");
    return pattern;
}

void KestFilledPatternBoard::setThumbnailIconSize(int width, int height)
{
    if (width >= 1 && height >= 1)
        m_thumbnailIconSize = {width, height};
}

void KestFilledPatternBoard::setWidth(int width)
{
    m_width = width;
}

void KestFilledPatternBoard::setHeight(int height)
{
    m_height = height - previewHeight;
}

void KestFilledPatternBoard::setMaximumColumn(int columns)
{
    m_maximumColumn = columns;
}

void KestFilledPatternBoard::setReference(Item* reference)
{
    m_reference = reference;
}

void KestFilledPatternBoard::setReferencePosition(EReferencePosition position)
{
    m_referencePosition = position;
}

void KestFilledPatternBoard::build()
{
    setStyle();
    buildControls();
    buildDatas();
}

void KestFilledPatternBoard::exec()
{
    // The popup may end the board while it runs: nothing of the board is touched after.
    if (QtKestFilledPatternBoard* popup = m_qtImpl.data())
        popup->exec();
}

QWidget* KestFilledPatternBoard::getQtImpl() const
{
    return m_qtImpl.data();
}

const olta::IFillPatternData* KestFilledPatternBoard::findPattern(const std::wstring& name) const
{
    for (const olta::IFillPatternData* pattern : m_patternDatas) {
        if (pattern && pattern->GetName() == name)
            return pattern;
    }
    return nullptr;
}

void KestFilledPatternBoard::setStyle()
{
    if (!m_appearanceSetting)
        return;
    ButtonAppearanceSetting* button = m_appearanceSetting->buttonAppearanceSetting();
    if (!button) {
        KEST_WARN(L"pButtonSetting is nullptr");
        return;
    }
    const Color background = Color::fromCode(8, false);
    const Color text = Color::fromCode(0, false);
    const Color border = Color::fromCode(13, false);
    button->setBackgroundColor(background);
    button->setHoverColor(background);
    button->setPressedColor(background);
    button->setTextColor(text);
    button->setHoveredTextColor(text);
    button->setPressedTextColor(text);
    button->setBorderColor(border);
    button->setHoveredBorderColor(border);
    button->setPressedBorderColor(border);
    TreeViewAppearanceSetting* tree = m_appearanceSetting->treeViewAppearanceSetting();
    if (!tree) {
        KEST_WARN(L"treeSetting is nullptr");
        return;
    }
    tree->m_backgroundColor = Color::fromCode(8, false);
    tree->m_textColor = Color::fromCode(0, false);
    tree->m_hoveredColor = Color::fromCode(9, false);
    tree->m_selectedColor = Color::fromCode(9, false);
    tree->m_borderColor = Color::fromCode(13, false);
    tree->m_width = m_width;
    tree->m_height = m_height;
}

void KestFilledPatternBoard::buildControls()
{
    m_toolbar->clearContents();
    m_toolbar->disconnectFromQtItem();
    m_currentPatternButton = nullptr;
    m_treeBoard = nullptr;
    if (!m_currentPattern.empty())
        m_currentPatternButton = appendChildItem<PushButton>(m_toolbar.get());
    if (!m_patternDatas.empty())
        m_treeBoard = appendChildItem<TreeBoard>(m_toolbar.get());
    auto* popup = new QtKestFilledPatternBoard(this, nullptr);
    if (!popup)
        KEST_WARN(L"m_qtImpl is nullptr");
    replacePopup(popup);
}

void KestFilledPatternBoard::replacePopup(QtKestFilledPatternBoard* popup)
{
    // A popup that nobody took in goes once nothing runs it; one that was embedded is its parent's.
    if (QtKestFilledPatternBoard* previous = m_qtImpl.data()) {
        if (!previous->parentWidget()) {
            if (previous->isRunning())
                previous->deleteWhenDone();
            else
                previous->deleteLater();
        }
    }
    m_qtImpl = popup;
}

void KestFilledPatternBoard::buildDatas()
{
    if (m_currentPatternButton) {
        const olta::IFillPatternData* current = findPattern(m_currentPattern);
        // A current pattern missing from the list leaves the preview without a picture; the grid is filled all
        // the same, so that there is something to choose from.
        if (!current) {
            KEST_WARN(L"currFillPattern is invalid");
            m_currentPatternButton->assignInfo(Info(m_currentPattern, m_currentPattern, L""));
        } else {
            m_currentPatternButton->assignInfo(Info(m_currentPattern, m_currentPattern, L""),
                                               generatePixmapByteArray(current, {previewExtent, previewExtent}));
        }
        if (QtItem* shown = m_currentPatternButton->qtItem()) {
            if (QWidget* widget = shown->castQWidget())
                widget->adjustSize();
        }
    }
    if (!m_treeBoard)
        return;
    m_treeBoard->setHasLinkLine(false);
    m_treeBoard->setEnableHovered(true);

    // Every pattern gets one cell: as many rows as fit the height (at least one), as many columns as those rows
    // need; a column limit (1 or more) holds, and the rows then grow to fit.
    const std::vector<const olta::IFillPatternData*> patterns = presentPatterns(m_patternDatas);
    const int count = static_cast<int>(patterns.size());
    int rows = std::max(1, m_height / rowHeight);
    int columns = ceilingOf(count, rows);
    if (m_maximumColumn >= 1 && columns > m_maximumColumn) {
        columns = m_maximumColumn;
        rows = ceilingOf(count, m_maximumColumn);
    }
    const auto runs = arrangeDatas(patterns, columns, rows);
    for (int row = 0; row < rows; ++row) {
        TreeNode* node = m_treeBoard->addTree();
        if (!node)
            continue;
        for (std::size_t column = 0; column < runs.size(); ++column) {
            const auto& run = runs[column];
            if (run.size() <= static_cast<std::size_t>(row))
                continue;
            const olta::IFillPatternData* pattern = run[static_cast<std::size_t>(row)];
            node->setInfo(static_cast<int>(column), Info(pattern->GetName()),
                          generatePixmapByteArray(pattern, m_thumbnailIconSize));
        }
    }
}

void KestFilledPatternBoard::onTreeItemHovered(TreeNode* node, int column)
{
    const Info* info = node ? node->nodeInfo(column) : nullptr;
    if (!info || info->caption() == m_currentPattern)
        return;
    const std::wstring caption = info->caption();
    m_currentPattern = caption;
    const olta::IFillPatternData* pattern = findPattern(caption);
    if (!pattern) {
        KEST_WARN(L"currFillPattern is invalid");
        return;
    }
    const std::wstring image = generatePixmapByteArray(pattern, {previewExtent, previewExtent});
    if (m_currentPatternButton)
        m_currentPatternButton->assignInfo(Info(caption, caption, L""), image);
}

void KestFilledPatternBoard::onTreeItemIconButtonClicked(TreeNode* node, int column)
{
    if (!node)
        return;
    // The caption is read before the popup closes, which hands control to whoever watches it.
    const Info* info = node->nodeInfo(column);
    const std::wstring caption = info ? info->caption() : std::wstring();
    if (QtKestFilledPatternBoard* popup = m_qtImpl.data())
        popup->close();
    if (info)
        m_selectedPattern = caption;
}

std::wstring KestFilledPatternBoard::generatePixmapByteArray(const olta::IFillPatternData* pattern,
                                                             const std::pair<int, int>& size)
{
    if (!pattern) {
        KEST_WARN(L"pattern is nullptr");
        return {};
    }
    const int w = size.first;
    const int h = size.second;
    if (w < 1 || h < 1) {
        KEST_WARN(L"size is illegal");
        return {};
    }
    olta::OwnerPtr<olta::IPolygon> region = olta::IPolygon::Create();
    region->AddPolyCurve(olta::IPolyCurve::Create({olta::Vector2d(2, 2), olta::Vector2d(w - 2, 2),
                                                   olta::Vector2d(w - 2, h - 2), olta::Vector2d(2, h - 2),
                                                   olta::Vector2d(2, 2)}));
    std::vector<olta::Vector3d> triangles;
    std::vector<olta::Vector3d> lines;
    std::vector<olta::Vector3d> points;
    if (!pattern->Discretize(region.get(), thumbnailScaleOf(pattern->GetName()), triangles, lines, points)) {
        KEST_WARN(L"discrete failed");
        return {};
    }

    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QColor colour;
    colour.setNamedColor(QString::fromStdString(Color::fromCode(0, false).hex(true)));
    QPen pen;
    pen.setColor(colour);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    // The cut's y axis points up, the image's down.
    const auto at = [h](const olta::Vector3d& entry) { return QPointF(entry.X(), h - entry.Y()); };
    for (const olta::Vector3d& point : points) {
        const QPointF dot = at(point);
        painter.drawPoints(&dot, 1);
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const QLineF segment(at(lines[i]), at(lines[i + 1]));
        painter.drawLines(&segment, 1);
    }
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const QPointF corners[3] = {at(triangles[i]), at(triangles[i + 1]), at(triangles[i + 2])};
        painter.drawConvexPolygon(corners, 3);
    }
    painter.drawLine(1, 1, w - 1, 1);
    painter.drawLine(w - 1, 1, w - 1, h - 1);
    painter.drawLine(w - 1, h - 1, 1, h - 1);
    painter.drawLine(1, h - 1, 1, 1);
    painter.end();
    return Utility::convertPixmapToWString(pixmap);
}

} // namespace kest
