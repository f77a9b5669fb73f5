#pragma once

namespace olta {

class IApplicationWindow;
class IUiDocument;

class IUiEditModeManager {
public:
    virtual ~IUiEditModeManager() = default;
    virtual void OnUiDocumentEvent4(IUiDocument* uiDocument) = 0;
    virtual void OnUiDocumentEvent6(IUiDocument* uiDocument) = 0;
};

class IUiManager {
public:
    static IUiManager* Get();
    virtual ~IUiManager() = default;
    // The window that the host handed to the platform; null before that.
    virtual IApplicationWindow* GetApplicationWindow() const = 0;
    virtual void SetApplicationWindow(IApplicationWindow* window) = 0;
    virtual IUiEditModeManager* GetUiEditModeManager() = 0;
    // The platform's own follow-up of application event 3.
    virtual void OnApplicationEvent3(int argument) = 0;
};

} // namespace olta
