#pragma once
#include "VarnelExtensionExport.h"

#include <kest/IItemEventHandler.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace olta {
class IFillPatternData;
}

namespace kest {

class AppearanceSetting;
class Item;
class PushButton;
class QtHatchPatternButtonControl;
class QtKestFilledPatternBoard;
class Toolbar;
class TreeBoard;

// Where the board's popup opens beside its reference: the hatch-pattern button sizes the board for the room
// below itself (Below) or above itself (Above). The board only keeps it.
enum class EReferencePosition : std::uint8_t { Below = 0, Above = 1 };

// The chooser of fill patterns: a preview of the current pattern above a grid of thumbnails, shown in a popup
// that exec runs until it closes. Hovering over a thumbnail makes its pattern current; clicking one selects it
// and closes the popup. Patterns are the caller's and are told apart by name.
class VARNELEXTENSION_EXPORT KestFilledPatternBoard : public IItemEventHandler {
public:
    static KestFilledPatternBoard* getInstance();
    ~KestFilledPatternBoard() override;
    KestFilledPatternBoard(const KestFilledPatternBoard&) = delete;
    KestFilledPatternBoard& operator=(const KestFilledPatternBoard&) = delete;

    // The patterns offered, in display order (null entries are passed over).
    void setPatternDatas(const std::vector<const olta::IFillPatternData*>& patterns);
    const std::vector<const olta::IFillPatternData*>& patternDatas() const { return m_patternDatas; }

    // Another name makes both the current and the selected pattern that name; the same name changes nothing.
    void setCurrentPattern(const std::wstring& name);
    std::wstring getCurrentPattern() const { return m_currentPattern; }
    std::wstring getSelectedPattern() const { return m_selectedPattern; }
    // The first pattern of the selected name; null when none is selected, or (with a warning) none has it.
    const olta::IFillPatternData* getSelectedPatternData() const;

    // Ignored unless both are at least 1.
    void setThumbnailIconSize(int width, int height);
    void setWidth(int width);
    // The whole board's height, of which the preview takes 72 pixels; the grid gets the rest.
    void setHeight(int height);
    // The most columns of the grid; below 1, no limit.
    void setMaximumColumn(int columns);
    void setReference(Item* reference);
    Item* getReference() const { return m_reference; }
    void setReferencePosition(EReferencePosition position);
    EReferencePosition getReferencePosition() const { return m_referencePosition; }

    // Styles the board, builds its preview and grid afresh and makes a new popup for them.
    void build();
    // Runs the latest popup until it closes; nothing before the first build.
    void exec();
    // The latest popup (null before the first build, or once an embedding parent deleted it).
    QWidget* getQtImpl() const;

    // The pattern drawn into an image of that size (width, height), in the form items take images; empty when
    // the pattern cannot be drawn.
    static std::wstring generatePixmapByteArray(const olta::IFillPatternData* pattern, const std::pair<int, int>& size);

protected:
    using IItemEventHandler::onClicked;
    void onTreeItemIconButtonClicked(TreeNode* node, int column) override;
    void onTreeItemHovered(TreeNode* node, int column) override;

private:
    friend class QtHatchPatternButtonControl;
    friend class QtKestFilledPatternBoard;

    explicit KestFilledPatternBoard(const std::string& prefix = std::string());

    const Toolbar* getToolbar() const { return m_toolbar.get(); }
    void setStyle();
    void buildControls();
    void buildDatas();
    // The first pattern of that name, or null.
    const olta::IFillPatternData* findPattern(const std::wstring& name) const;
    void replacePopup(QtKestFilledPatternBoard* popup);

    std::vector<const olta::IFillPatternData*> m_patternDatas;
    std::wstring m_currentPattern;
    std::wstring m_selectedPattern;
    std::pair<int, int> m_thumbnailIconSize{24, 16};
    int m_maximumColumn = 0;
    int m_width = 500;
    int m_height = 500;
    EReferencePosition m_referencePosition = EReferencePosition::Below;
    olta::OwnerPtr<Toolbar> m_toolbar;
    PushButton* m_currentPatternButton = nullptr;
    TreeBoard* m_treeBoard = nullptr;
    Item* m_reference = nullptr;
    AppearanceSetting* m_appearanceSetting = nullptr;
    // An embedding parent may delete it.
    QPointer<QtKestFilledPatternBoard> m_qtImpl;
};

} // namespace kest
