#pragma once
// The records of the notification channels.
#include <kest/NotificationCenter.h>
#include <olta/Any.h>
#include <olta/OwnerPtr.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace kest {

class DynamicPanel;
class IAssetDisplay;
class IDisplayManager;
class IProjectDisplay;
class WorkBench;
enum class EWorkStage : std::uint8_t;

// A welcome-page button was clicked; the payload is the one the add-in gave the button (may be null).
class WelcomePanelEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(WelcomePanelEventArgs)
public:
    explicit WelcomePanelEventArgs(const olta::Any* payload) : m_payload(payload) {}
    const olta::Any* payload() const { return m_payload; }

private:
    const olta::Any* m_payload;
};

// The framework asks for its configurations directory; unanswered, it keeps its own default.
class ConfigurationsEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(ConfigurationsEventArgs)
public:
    void setConfigurationsDirectory(const std::wstring& directory)
    {
        m_directory = directory;
        m_answered = true;
    }
    const std::wstring& configurationsDirectory() const { return m_directory; }
    bool isAnswered() const { return m_answered; }

private:
    std::wstring m_directory;
    bool m_answered = false;
};

// The framework collects configuration files of one kind from every add-in.
class FileCollectingEventArgs : public INotificationCenterEventArgs {
public:
    explicit FileCollectingEventArgs(int kind) : m_kind(kind) {}
    void addFilePath(const std::wstring& path) { m_filePaths.push_back(path); }
    const std::vector<std::wstring>& filePaths() const { return m_filePaths; }

    int m_kind;

private:
    std::vector<std::wstring> m_filePaths;
};

// Kind 0: title-bar files.
class ProductConfigurationsEventArgs : public FileCollectingEventArgs {
    KEST_NOTIFICATION_RECORD(ProductConfigurationsEventArgs)
public:
    using FileCollectingEventArgs::FileCollectingEventArgs;
};

// Kind 1: desktop-layout files.
class ProductDesktopLayoutConfigurationsEventArgs : public FileCollectingEventArgs {
    KEST_NOTIFICATION_RECORD(ProductDesktopLayoutConfigurationsEventArgs)
public:
    using FileCollectingEventArgs::FileCollectingEventArgs;
};

// Further title-bar and toolbar files of add-ins.
class MinorConfigurationsEventArgs : public FileCollectingEventArgs {
    KEST_NOTIFICATION_RECORD(MinorConfigurationsEventArgs)
public:
    using FileCollectingEventArgs::FileCollectingEventArgs;
};

// The framework collects dynamic panels; it owns what it is given.
class GetDynamicPanelEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(GetDynamicPanelEventArgs)
public:
    GetDynamicPanelEventArgs();
    ~GetDynamicPanelEventArgs() override;
    void add(olta::OwnerPtr<DynamicPanel> panel);
    std::vector<olta::OwnerPtr<DynamicPanel>> takePanels();
    std::size_t panelCount() const { return m_panels.size(); }

private:
    std::vector<olta::OwnerPtr<DynamicPanel>> m_panels;
};

// The work bench has switched to another stage.
class WorkStagePostSwitchedEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(WorkStagePostSwitchedEventArgs)
public:
    WorkStagePostSwitchedEventArgs(WorkBench* workBench, EWorkStage stage) : m_workBench(workBench), m_stage(stage) {}
    WorkBench* workBench() const { return m_workBench; }
    EWorkStage workStage() const { return m_stage; }

private:
    WorkBench* m_workBench;
    EWorkStage m_stage;
};

// The canvas's OK (true) or Cancel (false) button was pressed.
class OkCancelEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(OkCancelEventArgs)
public:
    explicit OkCancelEventArgs(bool ok) : m_ok(ok) {}
    bool isOk() const { return m_ok; }

private:
    bool m_ok;
};

// Notices 1 created, 2 activated, 3 deactivated, 4 closed, 5 name changed (channel 0);
// requests 6 activate, 7 close (channel 1).
class UiViewEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(UiViewEventArgs)
public:
    UiViewEventArgs(int type, int uiDocumentId, int uiViewId, std::uint64_t windowId = 0, std::wstring caption = {},
                    std::wstring tooltip = {})
        : m_type(type), m_uiDocumentId(uiDocumentId), m_uiViewId(uiViewId), m_windowId(windowId),
          m_caption(std::move(caption)), m_tooltip(std::move(tooltip)) {}
    int type() const { return m_type; }
    int uiDocumentId() const { return m_uiDocumentId; }
    int uiViewId() const { return m_uiViewId; }
    std::uint64_t windowId() const { return m_windowId; }
    const std::wstring& caption() const { return m_caption; }
    const std::wstring& tooltip() const { return m_tooltip; }

private:
    int m_type;
    int m_uiDocumentId;
    int m_uiViewId;
    std::uint64_t m_windowId;
    std::wstring m_caption;
    std::wstring m_tooltip;
};

// Notices 1 activated, 2 deactivated, 3 closed (channel 0); request 4 close (channel 1).
class UiDocumentEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(UiDocumentEventArgs)
public:
    UiDocumentEventArgs(int type, int uiDocumentId, std::wstring documentName = {})
        : m_type(type), m_uiDocumentId(uiDocumentId), m_documentName(std::move(documentName)) {}
    int type() const { return m_type; }
    int uiDocumentId() const { return m_uiDocumentId; }
    const std::wstring& documentName() const { return m_documentName; }

private:
    int m_type;
    int m_uiDocumentId;
    std::wstring m_documentName;
};

// An add-in asks on channel 0 whether the framework shows the window of that native id anywhere; whatever
// shows it answers with the widget holding it.
class UiViewSeekerEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(UiViewSeekerEventArgs)
public:
    explicit UiViewSeekerEventArgs(std::uint64_t windowId) : m_windowId(windowId) {}
    std::uint64_t windowId() const { return m_windowId; }
    void setHolder(QWidget* holder) { m_holder = holder; }
    // Null while nobody answered.
    QWidget* holder() const { return m_holder; }

private:
    std::uint64_t m_windowId;
    QWidget* m_holder = nullptr;
};

// The user wants to close the desktop; the add-in answers whether it may.
class CloseDesktopEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(CloseDesktopEventArgs)
public:
    void setWantToCloseDesktop(bool want) { m_wantToCloseDesktop = want; }
    bool wantToCloseDesktop() const { return m_wantToCloseDesktop; }

private:
    bool m_wantToCloseDesktop = false;
};

// An asset display's notices to the framework (channel 0).
class AssetDisplayEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(AssetDisplayEventArgs)
public:
    enum EType : int { Created = 1, Activated = 2, Deactivated = 3, Closed = 4, CaptionChanged = 5 };
    AssetDisplayEventArgs(EType type, IAssetDisplay* assetDisplay) : m_type(type), m_assetDisplay(assetDisplay) {}
    EType type() const { return m_type; }
    IAssetDisplay* assetDisplay() const { return m_assetDisplay; }

private:
    EType m_type;
    IAssetDisplay* m_assetDisplay;
};

// A project display's notices; all go on channel 0 except ClosingStarted, which goes on channel 1.
class ProjectDisplayEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(ProjectDisplayEventArgs)
public:
    enum EType : int {
        Created = 1,
        Activated = 2,
        Deactivated = 3,
        ClosingStarted = 4,
        Closed = 5,
        CaptionChanged = 6,
        AssetDisplayClosed = 7
    };
    ProjectDisplayEventArgs(EType type, IProjectDisplay* projectDisplay)
        : m_type(type), m_projectDisplay(projectDisplay) {}
    EType type() const { return m_type; }
    IProjectDisplay* projectDisplay() const { return m_projectDisplay; }

private:
    EType m_type;
    IProjectDisplay* m_projectDisplay;
};

// The display manager's notices (channel 0).
class DisplayManagerEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(DisplayManagerEventArgs)
public:
    enum EType : int { ShowingAllChanged = 1 };
    DisplayManagerEventArgs(EType type, IDisplayManager* displayManager)
        : m_type(type), m_displayManager(displayManager) {}
    EType type() const { return m_type; }
    IDisplayManager* displayManager() const { return m_displayManager; }

private:
    EType m_type;
    IDisplayManager* m_displayManager;
};

// The preferences that the user changed, each entry with its new value. Entry 0 is the theme (an int:
// 1 dark, 0 light).
class Preferences {
public:
    void setChangedEntry(int entry, olta::Any value)
    {
        for (auto& changed : m_changed) {
            if (changed.first == entry) {
                changed.second = std::move(value);
                return;
            }
        }
        m_changed.emplace_back(entry, std::move(value));
    }
    // The entry's new value, or null when that entry did not change.
    const olta::Any* changedEntryBy(int entry) const
    {
        for (const auto& changed : m_changed) {
            if (changed.first == entry)
                return &changed.second;
        }
        return nullptr;
    }
    std::vector<int> changedEntries() const
    {
        std::vector<int> entries;
        for (const auto& changed : m_changed)
            entries.push_back(changed.first);
        return entries;
    }

private:
    std::vector<std::pair<int, olta::Any>> m_changed;
};

// The user changed preferences (channel 1).
class PreferencesChangedEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(PreferencesChangedEventArgs)
public:
    explicit PreferencesChangedEventArgs(Preferences preferences = {}) : m_preferences(std::move(preferences)) {}
    const Preferences& preferences() const { return m_preferences; }

private:
    Preferences m_preferences;
};

} // namespace kest
