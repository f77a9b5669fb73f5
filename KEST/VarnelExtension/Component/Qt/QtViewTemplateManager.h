#pragma once
// The Qt widgets of the view-template manager and of its two dialogs. Each widget knows its model object and
// sets the model's widget reference to itself; a model that goes first unlinks its widget (see the models).
#include <QPointer>
#include <QWidget>

#include <vector>

class QListWidget;
class QTableWidget;

namespace kest {

class KestLeftListWidgetSection;
class KestNewTemplateDialog;
class KestRightTableSection;
class KestTableCellDialog;
class KestTopToolBarSection;
class KestViewTemplateManager;
class QtToolbar;

// The manager's content: the top section above a row of the left and the right section.
class QtViewTemplateManager : public QWidget {
public:
    QtViewTemplateManager(KestViewTemplateManager* owner, QWidget* parent);

private:
    KestViewTemplateManager* m_owner;
};

class QtTopToolBarSection : public QWidget {
public:
    QtTopToolBarSection(KestTopToolBarSection* owner, QWidget* parent);
    // The section goes: the widget keeps what it shows and follows it no more.
    void unlinkOwner() { m_owner = nullptr; }

private:
    void buildToolbar();
    KestTopToolBarSection* m_owner;
};

class QtLeftListWidgetSection : public QWidget {
public:
    QtLeftListWidgetSection(KestLeftListWidgetSection* owner, QWidget* parent);
    void unlinkOwner() { m_owner = nullptr; }
    // Shows the current group's template names again, with the current one selected, without reporting the
    // change back to the section.
    void refreshList();
    QListWidget* listWidget() const { return m_list; }

private:
    void buildList();
    void fillList();
    void onCurrentRowChanged(int row);
    KestLeftListWidgetSection* m_owner;
    QListWidget* m_list = nullptr;
};

class QtRightTableSection : public QWidget {
    Q_OBJECT

public:
    QtRightTableSection(KestRightTableSection* owner, QWidget* parent);
    void unlinkOwner() { m_owner = nullptr; }
    // Fills the table from the section's rows afresh.
    void fillTable();
    QTableWidget* table() const { return m_table; }

private:
    void buildTable();
    void onCellChanged(int row, int column);
    KestRightTableSection* m_owner;
    QTableWidget* m_table = nullptr;
    // The widgets that showed the drop-down and button holders of the latest fill: hidden, they go at the next.
    std::vector<QPointer<QtToolbar>> m_holderWidgets;
};

class QtTableCellDialog : public QWidget {
public:
    QtTableCellDialog(KestTableCellDialog* owner, QWidget* parent);

private:
    KestTableCellDialog* m_owner;
};

class QtNewTemplateDialog : public QWidget {
public:
    QtNewTemplateDialog(KestNewTemplateDialog* owner, QWidget* parent);

private:
    KestNewTemplateDialog* m_owner;
};

} // namespace kest
