#pragma once
#include "VarnelExtensionExport.h"

#include <olta/IProgressReporter.h>
#include <olta/OwnerPtr.h>

#include <string>

namespace kest {

class Bulletin;

// A long operation's progress, 0 to 100, shown in a bulletin of the framework in place of the bottom bar's
// default progress display for as long as the object lives. Attached, it follows the platform's progress
// reporting and makes a reporter of its own at each show. A finish text set before its end is announced
// when it goes.
class VARNELEXTENSION_EXPORT KestProgressBar : public olta::IProgressObserver {
public:
    explicit KestProgressBar(bool attach = true);
    ~KestProgressBar() override;
    KestProgressBar(const KestProgressBar&) = delete;
    KestProgressBar& operator=(const KestProgressBar&) = delete;

    // The flag is the bulletin's (modal).
    void show(bool flag);
    void setValue(unsigned int value);
    unsigned int value() const;
    // Both end the display, and finish and close the reporter of an attached object.
    void close();
    void finished();

    void setFinishText(const std::wstring& text);
    std::wstring finishText() const;
    void setIcon(const std::wstring& icon);
    std::wstring icon();

protected:
    void ProgressChanged(olta::IProgressReporter* reporter) override;

private:
    void showDefaultProgressBar(bool visible);
    void showResult();

    bool m_attach;
    olta::OwnerPtr<Bulletin> m_bulletin;
    olta::OwnerPtr<olta::IProgressReporter> m_reporter;
    std::wstring m_finishText;
    std::wstring m_icon;
};

} // namespace kest
