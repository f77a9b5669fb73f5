/*
 * Carries progress into a Bulletin, either from a caller's setValue or, when attached, from the
 * platform's reporter manager through ProgressChanged. The constructor sets the bulletin's range,
 * registers the object as an observer and hides the bottom bar's own display. The destructor takes
 * the registration back, makes the display's member item visible again and sends the finish text
 * as an announcement. The finish text and the icon are read only then, so they may be set in
 * either order while the object lives.
 */
#include "KestProgressBar.h"

#include "KestDebug.h"

#include <kest/Announcement.h>
#include <kest/BottomToolbar.h>
#include <kest/Bulletin.h>
#include <kest/NotificationCenter.h>

#include <cmath>
#include <utility>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestProgressBar");

constexpr int kMinimum = 0;
constexpr int kMaximum = 100;

// The bottom bar's default progress display, or null when there is none.
ProgressBar* defaultProgressBar()
{
    BottomToolbar* bottomBar = BottomToolbar::get();
    return bottomBar ? bottomBar->getProgressBar() : nullptr;
}

// The platform's reporter manager; without one, the warning says what is not done.
olta::IProgressReporterManager* reporterManager(const char* caller, const wchar_t* consequence)
{
    olta::IProgressReporterManager* manager = olta::IProgressReporterManager::Get();
    if (!manager)
        KEST_WARN_AS(caller, std::wstring(L"The progress reporter manager is missing: ") + consequence);
    return manager;
}

// A reporter may answer any number: the bulletin shows 0 to 100.
unsigned int bulletinValue(double value)
{
    // Both limits are tested before the cast, since converting a negative or too large double to
    // unsigned is undefined. So -5 gives 0, 250 gives 100, and 99.7 is cut to 99, not rounded. NaN
    // would fail both tests and reach the cast: the caller must filter it out.
    if (value <= kMinimum)
        return kMinimum;
    if (value >= kMaximum)
        return kMaximum;
    return static_cast<unsigned int>(value);
}

} // namespace

KestProgressBar::KestProgressBar(bool attach) : m_attach(attach), m_bulletin(olta::MakeOwner<Bulletin>())
{
    m_bulletin->setRange(kMinimum, kMaximum);
    m_bulletin->setValue(kMinimum);
    if (m_attach) {
        olta::IProgressReporterManager* manager =
            reporterManager(KEST_FUNCTION_NAME(), L"the platform's progress is not followed");
        if (manager)
            manager->AddObserver(this);
    }
    showDefaultProgressBar(false);
}

KestProgressBar::~KestProgressBar()
{
    // The manager got a raw pointer to this object, so it is taken back before the members are
    // destroyed; a later ProgressChanged would reach a dead bulletin.
    if (m_attach) {
        olta::IProgressReporterManager* manager =
            reporterManager(KEST_FUNCTION_NAME(), L"the progress bar is not taken off its observers");
        if (manager)
            manager->DeleteObserver(this);
    }
    showDefaultProgressBar(true);
    showResult();
}

void KestProgressBar::show(bool flag)
{
    if (m_attach) {
        // The reporter of an earlier show goes with its replacement.
        m_reporter = olta::IProgressReporter::CreateProgressReporter(L"KestProgressBar", true);
        // Same range as the bulletin, so a value means the same in both.
        if (m_reporter)
            m_reporter->SetRange(kMinimum, kMaximum);
        else
            KEST_WARN(L"No progress reporter could be created: the progress is shown without one");
    }
    m_bulletin->show(0, flag);
}

void KestProgressBar::setValue(unsigned int value)
{
    m_bulletin->setValue(value);
}

unsigned int KestProgressBar::value() const
{
    return m_bulletin->value();
}

void KestProgressBar::close()
{
    m_bulletin->close();
    // The reporter is null until an attached show has created one, so closing without a show
    // touches the bulletin only.
    if (m_reporter && m_attach) {
        m_reporter->Finish();
        m_reporter->Close();
    }
}

void KestProgressBar::finished()
{
    close();
}

void KestProgressBar::setFinishText(const std::wstring& text)
{
    m_finishText = text;
}

std::wstring KestProgressBar::finishText() const
{
    return m_finishText;
}

void KestProgressBar::setIcon(const std::wstring& icon)
{
    m_icon = icon;
}

std::wstring KestProgressBar::icon()
{
    return m_icon;
}

void KestProgressBar::ProgressChanged(olta::IProgressReporter* reporter)
{
    if (!reporter) {
        KEST_WARN(L"pTopReporter为空");
        return;
    }
    // Called by the platform: what the reporter or the bulletin throws stays here.
    try {
        const double progress = reporter->GetValue();
        // NaN is dropped here because bulletinValue cannot clamp it; the bulletin keeps its last
        // value.
        if (std::isnan(progress))
            return;
        m_bulletin->setValue(bulletinValue(progress));
    } catch (...) {
        KEST_WARN(L"The progress could not be shown" + detail::whatWasThrown());
    }
}

// The member item gets that visibility; the display itself is hidden either way.
void KestProgressBar::showDefaultProgressBar(bool visible)
{
    ProgressBar* progress = defaultProgressBar();
    if (!progress)
        return;
    if (Item* member = progress->m_memberItem)
        member->setVisible(visible);
    progress->setVisible(false);
}

void KestProgressBar::showResult()
{
    // Without a finish text the object goes silently, even if an icon was set.
    if (m_finishText.empty())
        return;
    NotificationCenter* center = NotificationCenter::get();
    if (!center)
        return;
    auto announcement = olta::MakeOwner<LowDegreeAnnouncement>();
    announcement->setInfo(Info(m_finishText, L"", m_icon));
    // The arguments take over the announcement and live in this frame, so they last until send has
    // returned.
    AnnouncementEventArgs args{olta::OwnerPtr<Announcement>(std::move(announcement))};
    center->send(NotificationChannel0, &args);
}

} // namespace kest
