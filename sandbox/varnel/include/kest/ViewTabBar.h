#pragma once
// The work bench's view tabs, in the order they were announced on channel 0: one tab per asset display that
// an add-in announced, and one per view window that an add-in's view notices announced and no display shows
// (a view tab). A click on a tab asks its display to activate, a tab's close button asks it to close; for a
// view tab both go to the add-in on channel 1 as view requests. The tabs themselves change only when the
// notices say so; a view tab whose view closed goes at the event loop's next pass (until then it is still
// listed by idsOfUiDocAndUiView, but takes no click). Only a tab whose widget is shown looks current. The bar answers a seeker of a window that one of its tabs
// shows.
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

    // The display of a tab, or null for a view tab or an index out of range.
    IAssetDisplay* assetDisplayAt(int index) const;
    // The tab of a display, or -1.
    int indexOf(const IAssetDisplay* display) const;
    // The display whose widget is shown, or null (also while a view tab's window is shown).
    IAssetDisplay* shownAssetDisplay() const;
    // The tab drawn as the current one: the tab whose widget is shown, or -1 while none is (QTabBar itself
    // keeps some tab current whenever it has tabs).
    int shownTab() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kest
