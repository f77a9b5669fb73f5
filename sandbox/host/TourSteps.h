#pragma once
// What further steps of the tour, in other files, are made of; the tour runs them with the rest.
#include <QString>

#include <functional>
#include <vector>

class QPoint;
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
// Shown and exposed by the window system.
bool isOnScreen(QWidget* widget);
// Until the condition holds, or a few seconds went by.
bool waitFor(const std::function<bool()>& condition);
// A picture of the desktop window, with the windows shown over it drawn where they lie.
bool save(const QString& directory, const char* picture, QWidget* over = nullptr);
bool save(const QString& directory, const char* picture, const std::vector<QWidget*>& over);
// A press and a release at the point of the widget, as the mouse gives them, the pointer moved there first.
void clickAt(QWidget* widget, const QPoint& point);

// The developer tests' steps, run with the test switch on (TestCaseTour.cpp).
std::vector<Step> testCaseSteps(const QString& directory);
// The table test's step (TableTestTour.cpp), among them.
std::vector<Step> tableTestSteps(const QString& directory);

} // namespace host::tour
