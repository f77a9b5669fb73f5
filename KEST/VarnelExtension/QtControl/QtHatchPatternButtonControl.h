#pragma once
#include "VarnelExtensionExport.h"

#include <kest/IItemEventHandler.h>
#include <kest/Layout.h>
#include <olta/OwnerPtr.h>

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace olta {
class IFillPatternData;
}

namespace kest {

class AppearanceSetting;
class KestFilledPatternBoard;
class PushButton;
class Toolbar;

// A button that shows a hatch pattern (its thumbnail and name). A click opens a fill-pattern board of its own,
// below the button or, when its screen has too little room below, above it; the pattern picked there becomes the
// button's. It starts with the hatch patterns of the current document and shows the first.
class VARNELEXTENSION_EXPORT QtHatchPatternButtonControl : public QWidget, public IItemEventHandler {
    Q_OBJECT

public:
    explicit QtHatchPatternButtonControl(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtHatchPatternButtonControl() override;

    // Shows the first pattern of that name; false (changing nothing) when none has it.
    bool setCurrentPattern(const std::wstring& name);
    // As setCurrentPattern, but a name that no pattern has is shown all the same, without a picture.
    void reset(const std::wstring& name);
    // The pattern the button shows (the one last picked or set).
    std::wstring currentPattern();
    const std::vector<const olta::IFillPatternData*>& hatchPatternDatas() const;
    // The patterns the next board offers; the button keeps what it shows.
    void setCustomHatchPatternDatas(std::vector<const olta::IFillPatternData*>& patterns);

    // The most columns of the board (at least 1; 3 unless set).
    void setMaxDataColumn(int value);
    int maxDataColumn() const { return m_maxDataColumn; }
    // The button's thumbnail size, from the next pattern shown on.
    void setHatchPixmapSize(int width, int height);

    void setBorderRadiu(int radius);
    int borderRadiu();
    void setSizeConstraint(ELayoutSizeConstraint constraint);
    ELayoutSizeConstraint sizeConstraint();
    void setTextAlign(int alignment);
    int textAlign() const;

protected:
    using IItemEventHandler::onClicked;
    void onClicked(Item* item) override;

private:
    void initControl();
    void initData();
    void build();
    void pickFromBoard();
    // Shows the name with the pattern's picture, or without one for no pattern.
    void showOnButton(const std::wstring& name, const olta::IFillPatternData* pattern);

    olta::OwnerPtr<Toolbar> m_toolbar;
    olta::OwnerPtr<KestFilledPatternBoard> m_board;
    PushButton* m_button = nullptr;
    AppearanceSetting* m_appearanceSetting = nullptr;
    int m_maxDataColumn = 3;
    std::pair<int, int> m_hatchPixmapSize{24, 16};
};

} // namespace kest
