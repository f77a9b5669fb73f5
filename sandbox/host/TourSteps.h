#pragma once
// What further steps of the tour, in other files, are made of; the tour runs them with the rest.
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace host::tour {

struct Step {
    const char* picture;  // written once the step is done; null when the step writes its own pictures
    std::function<bool()> act;  // false: the step could not be done
};

// The user clicks the real button of that object name (in the desktop window, or under the parent), picks
// the workspace's tab in the title bar; false when it is not there or cannot be clicked.
bool click(const char* objectName);
bool click(QWidget* parent, const char* objectName);
bool chooseWorkspace(const wchar_t* name);
// Until the condition holds, or a few seconds went by.
bool waitFor(const std::function<bool()>& condition);
// A picture of the desktop window, with the window shown over it drawn where it lies.
bool save(const QString& directory, const char* picture, QWidget* over = nullptr);

// The developer tests' steps, run with the test switch on (TestCaseTour.cpp).
std::vector<Step> testCaseSteps(const QString& directory);

} // namespace host::tour
