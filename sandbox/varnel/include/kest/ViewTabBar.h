#pragma once
// The work bench's view tabs: one tab per asset display that an add-in announced on channel 0, in the
// order they were announced. A click on a tab asks its display to activate, a tab's close button asks it
// to close; the tabs themselves change only when the displays' notices say so.
#include <QTabBar>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kest {

class IAssetDisplay;

class ViewTabBar : public QTabBar {
    Q_OBJECT
public:
    // Shows a display's widget in the canvas area; called with null when no display is shown any more.
    using ContentShower = std::function<void(QWidget*)>;

    explicit ViewTabBar(QWidget* parent = nullptr);
    ~ViewTabBar() override;

    // The tab bar of the live work bench (WorkBench::get()), or null.
    static ViewTabBar* get();

    void setContentShower(ContentShower shower);

    // The (UI-document id, UI-view id) of each tab, in tab order; (-1, -1) for a tab whose display shows
    // no platform view.
    std::vector<std::pair<int, int>> idsOfUiDocAndUiView() const;

    // The display of a tab, or null for an index out of range.
    IAssetDisplay* assetDisplayAt(int index) const;
    // The tab of a display, or -1.
    int indexOf(const IAssetDisplay* display) const;
    // The display whose widget is shown, or null.
    IAssetDisplay* shownAssetDisplay() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kest
