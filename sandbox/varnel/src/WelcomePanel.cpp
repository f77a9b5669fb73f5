/*
 * Builds the welcome page, a heading above two large clickable cards, as one QWidget tree and
 * turns a click on a card into an event on NotificationChannel1. The setters store caption,
 * description and payload in the panel and then call refresh(), which copies the texts into the
 * widgets. Qt parents own the widgets and may destroy them before the panel goes, so the panel
 * holds them through QPointer and checks before writing to a card.
 */
#include <kest/WorkBench.h>

#include "Theme.h"

#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

namespace kest {

namespace {

// The @ names are not Qt style sheet syntax, so this text goes through detail::setThemedStyleSheet
// rather than straight to the widget. The kestRole selectors match the property set in makeLabel,
// and a new role needs a rule here.
const char* const kWelcomeStyle = R"(
QWidget#kestWelcomeCards { background: transparent; }
QLabel { background: transparent; }
QLabel[kestRole="heading"] { color: @strongText; font-size: 28px; font-weight: 600; }
QLabel[kestRole="subheading"] { color: @mutedText; font-size: 14px; }
QLabel[kestRole="caption"] { color: @strongText; font-size: 18px; font-weight: 600; }
QLabel[kestRole="description"] { color: @mutedText; font-size: 13px; }
QPushButton {
    background: @panel; border: 1px solid @border; border-radius: 8px; padding: 0px;
}
QPushButton:hover { background: @hover; border-color: @accent; }
QPushButton:pressed { background: @pressedFill; border-color: @accent; }
QPushButton:focus { border-color: @accent; }
)";

QLabel* makeLabel(QWidget* parent, const char* objectName, const char* role)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    // Set before the label is first shown: Qt does not re-evaluate property selectors by itself
    // when a dynamic property changes after the style has been applied.
    label->setProperty("kestRole", QString::fromLatin1(role));
    // The button underneath takes the clicks.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Both labels are children of the button, so they go when it goes and all three pointers turn
// null. That is why showTexts tests the button alone.
struct Card {
    QPointer<QPushButton> button;
    QPointer<QLabel> caption;
    QPointer<QLabel> description;
};

Card makeCard(QWidget* parent, const char* buttonName, const char* captionName, const char* descriptionName)
{
    Card card;
    card.button = new QPushButton(parent);
    card.button->setObjectName(QString::fromLatin1(buttonName));
    // A QPushButton takes its size hint from its own text and icon, and this one has neither, so
    // the minimum size is what gives the labels room. At 300 by 120, the margins below leave 256
    // by 84 pixels for them.
    card.button->setMinimumSize(300, 120);
    card.button->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(card.button);
    layout->setContentsMargins(22, 18, 22, 18);
    layout->setSpacing(8);
    card.caption = makeLabel(card.button, captionName, "caption");
    card.description = makeLabel(card.button, descriptionName, "description");
    card.description->setWordWrap(true);
    layout->addWidget(card.caption);
    layout->addWidget(card.description);
    // Takes up spare height, so the two labels stay at the top of a taller card.
    layout->addStretch(1);
    return card;
}

void showTexts(const Card& card, const std::wstring& caption, const std::wstring& description)
{
    if (!card.button)
        return;
    const QString captionText = QString::fromStdWString(caption);
    const QString descriptionText = QString::fromStdWString(description);
    card.caption->setText(captionText);
    card.description->setText(descriptionText);
    // The button has no text of its own, so a screen reader would find it nameless without these
    // two.
    card.button->setAccessibleName(captionText);
    card.button->setAccessibleDescription(descriptionText);
    card.button->setToolTip(descriptionText);
}

void announce(const olta::Any* payload)
{
    // The event lives on this stack frame, so a receiver must not keep its address beyond send().
    WelcomePanelEventArgs args(payload);
    NotificationCenter::get()->send(NotificationChannel1, &args);
}

} // namespace

struct WelcomePanel::Widgets {
    QPointer<QWidget> page;
    Card newDocument;
    Card openLocalDocument;
};

WelcomePanel::WelcomePanel(WorkBench* workBench) : m_widgets(std::make_unique<Widgets>())
{
    // Without a work bench the page has no parent and would be a window of its own; the destructor
    // deletes it either way.
    auto* page = new QWidget(workBench ? workBench->qtWidget() : nullptr);
    m_widgets->page = page;
    page->setObjectName(QStringLiteral("kest.WelcomePanel"));
    detail::setThemedStyleSheet(page, kWelcomeStyle);

    auto* heading = makeLabel(page, "kest.WelcomePanel.heading", "heading");
    heading->setText(QString::fromStdWString(L"欢迎"));
    auto* subheading = makeLabel(page, "kest.WelcomePanel.subheading", "subheading");
    subheading->setText(QString::fromStdWString(L"新建一个项目，或打开本地的项目文件"));

    auto* cards = new QWidget(page);
    cards->setObjectName(QStringLiteral("kestWelcomeCards"));
    auto* cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(24);
    m_widgets->newDocument = makeCard(cards, "kest.WelcomePanel.newDocument", "kest.WelcomePanel.newDocument.caption",
                                      "kest.WelcomePanel.newDocument.description");
    m_widgets->openLocalDocument =
        makeCard(cards, "kest.WelcomePanel.openLocalDocument", "kest.WelcomePanel.openLocalDocument.caption",
                 "kest.WelcomePanel.openLocalDocument.description");
    cardRow->addWidget(m_widgets->newDocument.button);
    cardRow->addWidget(m_widgets->openLocalDocument.button);
    cardRow->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(96, 80, 96, 48);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(subheading);
    layout->addSpacing(28);
    layout->addWidget(cards);
    layout->addStretch(1);

    // The payload members live as long as the panel, and the buttons die with it.
    QObject::connect(m_widgets->newDocument.button, &QPushButton::clicked, page,
                     [this] { announce(&m_newDocumentPayload); });
    // Using page as the context object ends the connection when the page is destroyed. The lambda
    // takes the member's address at click time, so a payload set after construction is the one
    // announced.
    QObject::connect(m_widgets->openLocalDocument.button, &QPushButton::clicked, page,
                     [this] { announce(&m_openLocalDocumentPayload); });
    refresh();
}

WelcomePanel::~WelcomePanel()
{
    // If the parent window has already destroyed the page, the pointer is null and the delete does
    // nothing.
    delete m_widgets->page.data();
}

// Replaces all three values together, so a caller that wants to change only the caption must pass
// the other two again.
void WelcomePanel::setButtonNewDocument(const std::wstring& caption, const std::wstring& description,
                                        const olta::Any& payload)
{
    m_newDocumentCaption = caption;
    m_newDocumentDescription = description;
    m_newDocumentPayload = payload;
    refresh();
}

void WelcomePanel::setButtonOpenLocalDocument(const std::wstring& caption, const std::wstring& description,
                                              const olta::Any& payload)
{
    m_openLocalDocumentCaption = caption;
    m_openLocalDocumentDescription = description;
    m_openLocalDocumentPayload = payload;
    refresh();
}

QWidget* WelcomePanel::qtWidget() const
{
    return m_widgets->page;
}

// Rewrites both cards whichever setter ran.
void WelcomePanel::refresh()
{
    showTexts(m_widgets->newDocument, m_newDocumentCaption, m_newDocumentDescription);
    showTexts(m_widgets->openLocalDocument, m_openLocalDocumentCaption, m_openLocalDocumentDescription);
}

} // namespace kest
