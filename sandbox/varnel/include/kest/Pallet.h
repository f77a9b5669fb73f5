#pragma once
// A framework dialog: a header (caption and buttons), a content widget and a row of footer buttons, drawn by
// the framework in a frameless window. The handler (IPalletEventHandler) hears the clicks: a footer click
// first sets the footer's clicked index and closes the pallet only when the handler answers true; a header
// click sets the header's clicked index and leaves closing to the handler. Shown modally, the pallet runs a
// local event loop and show returns once it closed.
//
// The content widget: shown inside the pallet from show on. With the content flag set the pallet owns it:
// it deletes the widget when it is disposed of (hide(true), or its destruction) or when a later show finds
// another widget in its place. Without the flag the widget stays its caller's: the pallet gives it back
// (without a parent) when it is disposed of.
#include <kest/Info.h>
#include <olta/OwnerPtr.h>
#include <olta/WeakReferenceable.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace kest {

class Pallet;

// The keys a pallet reports to its handler.
enum EPalletKey : int { ePalletKeyCancel = 0, ePalletKeyConfirm = 1 };

class IPalletEventHandler : public olta::WeakReferenceable {
public:
    virtual void onHeaderTabChanged(Pallet* pallet, int index);
    virtual void onHeaderButtonClicked(Pallet* pallet);
    // True lets the pallet close.
    virtual bool onFooterButtonClicked(Pallet* pallet);
    virtual void onRefreshStyle();
    // Escape (ePalletKeyCancel) and Return or Enter (ePalletKeyConfirm) pressed in the pallet; with a handler
    // the pallet does nothing else about them.
    virtual void onKeyEvent(Pallet* pallet, int key);
    ~IPalletEventHandler() override = default;
};

class PalletHeader {
public:
    void addButton(const Info& info) { m_buttons.push_back(info); }
    const std::vector<Info>& buttons() const { return m_buttons; }

    // Written directly.
    // The header's own info: its icon (with the tooltip) shown before the caption while m_showsInfoIcon is
    // set; null shows none.
    olta::OwnerPtr<Info> m_info;
    bool m_isDraggable = false;        // dragging the header moves the pallet
    bool m_hasSeparator = false;       // a line under the header
    bool m_isCaptionCentered = false;  // the caption in the middle of the header, else at its left
    bool m_showsInfoIcon = false;
    std::int32_t m_clickedIndex = -1;  // the header button clicked last

private:
    std::vector<Info> m_buttons;
};

class PalletFooter {
public:
    // Written directly: the buttons' captions, left to right, and the index of the one clicked last.
    std::list<std::wstring> m_captions;
    std::int32_t m_clickedIndex = -1;
};

class Pallet {
public:
    // A pallet that stays on top of every other window, or an ordinary one.
    explicit Pallet(bool stayOnTop);
    ~Pallet();
    Pallet(const Pallet&) = delete;
    Pallet& operator=(const Pallet&) = delete;

    // Modal: returns once the pallet closed; a pallet that is showing modally already is not shown again.
    // Otherwise returns at once. Caption, size, header, footer and content are taken from the members.
    void show(bool modal);
    // Closes the pallet; with dispose the window goes too, and with it an owned content widget.
    void hide(bool dispose);
    // Sets the size the pallet opens at, and resizes it when shown.
    void resize(int width, int height);
    // Sets where the pallet opens (its top left corner, in screen pixels), and moves it when shown; until
    // then it opens centred over the active window.
    void moveTo(int x, int y);

    void setWantBorder(bool want) { m_wantBorder = want; }
    bool wantBorder() const { return m_wantBorder; }
    void setMinWidth(int width) { m_minWidth = width; }
    void setMinHeight(int height) { m_minHeight = height; }
    int minWidth() const { return m_minWidth; }
    int minHeight() const { return m_minHeight; }
    // Followed weakly.
    void setEventHander(IPalletEventHandler* handler);
    IPalletEventHandler* eventHandler() const { return m_handler.Get(); }
    void setQtContent(QWidget* content, bool owned);

    PalletHeader& rHeader() { return m_header; }
    const PalletHeader& rHeader() const { return m_header; }
    PalletFooter& rFooter() { return m_footer; }
    const PalletFooter& rFooter() const { return m_footer; }

    bool isStayOnTop() const { return m_stayOnTop; }
    bool isVisible() const;
    bool isShowingModally() const;
    // The pallet's window, from the first show until it is disposed of; null otherwise.
    QDialog* qtWidget() const;

    // Written directly.
    std::wstring m_caption;
    std::int32_t m_x = 0;              // where it opens, once moved or shown
    std::int32_t m_y = 0;
    std::int32_t m_width = 0;          // the size it opens at; 0: from its contents
    std::int32_t m_height = 0;
    std::int32_t m_contentWidth = 0;   // the least size of the content area
    std::int32_t m_contentHeight = 0;
    QWidget* m_qtContent = nullptr;
    bool m_ownsQtContent = false;
    bool m_isPallet = true;            // false: a plain window showing its content only, without header or footer

private:
    struct Window;
    friend struct Window;
    bool m_stayOnTop;
    bool m_placed = false;  // moveTo was called
    bool m_wantBorder = false;
    int m_minWidth = 0;
    int m_minHeight = 0;
    olta::WeakPtr<IPalletEventHandler> m_handler;
    PalletHeader m_header;
    PalletFooter m_footer;
    std::unique_ptr<Window> m_window;
};

} // namespace kest
