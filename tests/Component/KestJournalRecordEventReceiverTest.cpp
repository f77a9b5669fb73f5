// The journal-record filter, reached as the platform's journal reaches it: through the receiver that the
// main window registers.
#include <Component/KestMainWindow.h>

#include "SandboxTest.h"

#include <olta/Any.h>
#include <olta/Journal.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Classes that the filter knows by their meta-object class names. Each has its own Q_OBJECT, so that
// metaObject()->className() reads exactly the name the filter looks for.
class DebugModeDlg : public QWidget {
    Q_OBJECT
};
// Its own Q_OBJECT gives it a class name of its own, so an exact comparison with "DebugModeDlg"
// does not match it. The dialog cases expect false for it, which shows that the debug-mode rule
// does not follow inheritance.
class DerivedDebugModeDlg : public DebugModeDlg {
    Q_OBJECT
};
class MaterialSelectionDialog : public QWidget {
    Q_OBJECT
};
class MaterialSettingInquiryDialog : public QWidget {
    Q_OBJECT
};
class ReplayJournalContentDlg : public QWidget {
    Q_OBJECT
};
class TimeRecordingDlg : public QWidget {
    Q_OBJECT
};
class DerivedMaterialSelectionDialog : public MaterialSelectionDialog {
    Q_OBJECT
};
// The name starts with the same letters as the namespace but has no "::" after them. A rule that
// compared only the first letters would wrongly match it.
class QtitanLookalike : public QWidget {
    Q_OBJECT
};
namespace Qtitan {
// moc writes the qualified name, so className() reads "Qtitan::RibbonBar". The namespace part of
// that text is what the filter can match on.
class RibbonBar : public QWidget {
    Q_OBJECT
};
} // namespace Qtitan
namespace qtitan {
// Differs from the class above in one letter's case, so it shows that the namespace is compared
// case-sensitively.
class RibbonBar : public QWidget {
    Q_OBJECT
};
} // namespace qtitan
// The class name has no namespace, but the base class is in Qtitan. The cases expect the widget
// itself to be left out and its children to be recorded, so the filter looks at base classes for
// the widget asked about but not for its parents.
class CustomRibbonBar : public Qtitan::RibbonBar {
    Q_OBJECT
};

namespace kest {
class JournalFilterTestPanel : public QWidget {
    Q_OBJECT
};
} // namespace kest
namespace kest_test {
// The namespace begins with "kest" but goes on. Together with kestrel below it checks that the
// whole namespace name has to match, once with an underscore after the common part and once with a
// letter.
class Panel : public QWidget {
    Q_OBJECT
};
} // namespace kest_test
namespace kestrel {
class Panel : public QWidget {
    Q_OBJECT
};
} // namespace kestrel

// A table of a class of its own.
class StyleTableWidget : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
};

// The widgets that replay does not verify, and some near misses.
class ApplyOrCancelWidget : public QWidget {
    Q_OBJECT
};
class ElementEditHelper : public QWidget {
    Q_OBJECT
};
namespace olta {
// The same short name can stand in the list with and without a namespace. QtNotificationBar is
// listed both globally and in olta, so each of the two needs a class and an entry of its own.
class QtBalloonTip : public QWidget {
    Q_OBJECT
};
class QtNotificationBar : public QWidget {
    Q_OBJECT
};
} // namespace olta
class QtNotificationBar : public QWidget {
    Q_OBJECT
};
class QtNotificationHistoryPanel : public QWidget {
    Q_OBJECT
};
class QtNotificationMessageBox : public QWidget {
    Q_OBJECT
};
class PreviewColorWidget : public QWidget {
    Q_OBJECT
};
class ViewerWidget : public QWidget {
    Q_OBJECT
};
class KestBindFamParamToConstraintDlg : public QWidget {
    Q_OBJECT
};
class DependencyGraphView : public QWidget {
    Q_OBJECT
};
class GraphicsStyleTable : public QWidget {
    Q_OBJECT
};
class ImportedObjectDocumentStylePage : public QWidget {
    Q_OBJECT
};
class ImportedObjectModelViewStylePage : public QWidget {
    Q_OBJECT
};
class QtLevelItemWidget : public QWidget {
    Q_OBJECT
};
class TableEditorForMaterial : public QWidget {
    Q_OBJECT
};
class TableEditorForTextStyle : public QWidget {
    Q_OBJECT
};
class DrawingViewerWidget : public QWidget {
    Q_OBJECT
};
class ZNTRichTextEdit : public QWidget {
    Q_OBJECT
};
class ZNTRichTextEditFindAndReplaceWidget : public QWidget {
    Q_OBJECT
};
class ZNTRichTextEditTableValueTest : public QWidget {
    Q_OBJECT
};
class QComboxGroups : public QWidget {
    Q_OBJECT
};
class CComponentTypeEdit : public QWidget {
    Q_OBJECT
};
class QtCharEdit : public QWidget {
    Q_OBJECT
};
class QtColorEditWidget : public QWidget {
    Q_OBJECT
};
class QtFontEditWidget : public QWidget {
    Q_OBJECT
};
class QtAbstractPropertyBrowser : public QWidget {
    Q_OBJECT
};
class QtBoolEdit : public QWidget {
    Q_OBJECT
};
class QtKeySequenceEdit : public QWidget {
    Q_OBJECT
};
namespace jaq {
class OrthogonalGridGroupWidget : public QWidget {
    Q_OBJECT
};
class RadialGridGroupWidget : public QWidget {
    Q_OBJECT
};
class DetailListWidgetOperaterDlg : public QWidget {
    Q_OBJECT
};
class UploadDownloadFileDlg : public QWidget {
    Q_OBJECT
};
} // namespace jaq
namespace pyx {
class OrthogonalGridGroupWidget : public QWidget {
    Q_OBJECT
};
class RadialGridGroupWidget : public QWidget {
    Q_OBJECT
};
} // namespace pyx
class IPVSExportFloorSelectionWidget : public QWidget {
    Q_OBJECT
};
class IPVSExportRuleMatchingWidget : public QWidget {
    Q_OBJECT
};
class RuskLevelItemWidget : public QWidget {
    Q_OBJECT
};
namespace zv {
class ZvFamilyManagerTabPage : public QWidget {
    Q_OBJECT
};
class ZvQtBalloonTip : public QWidget {
    Q_OBJECT
};
} // namespace zv
class QtTreePropertyBrowser : public QWidget {
    Q_OBJECT
};
class RuskModelViewItemWidget : public QWidget {
    Q_OBJECT
};
class QAxWidget : public QWidget {
    Q_OBJECT
};
namespace PropertyWidget {
class CComponentTypeEdit : public QWidget {
    Q_OBJECT
};
class QComboxGroups : public QWidget {
    Q_OBJECT
};
} // namespace PropertyWidget

// ViewerWidget is listed, this subclass is not. The verify query goes by the object's own class
// name, so the expected answer is false although the base would be left out.
class DerivedViewerWidget : public ViewerWidget {
    Q_OBJECT
};
// listed only inside jaq::
class UploadDownloadFileDlg : public QWidget {
    Q_OBJECT
};
// a listed name as a prefix
class ViewerWidgetFrame : public QWidget {
    Q_OBJECT
};
namespace zv {
// listed only inside jaq::
class DetailListWidgetOperaterDlg : public QWidget {
    Q_OBJECT
};
} // namespace zv

namespace {

// An object that answers no meta-object, as a broken object handed to the journal may.
class ObjectWithoutMetaObject : public QObject {
public:
    // Qt code that asks an object for its class, such as qobject_cast or inherits(), goes through
    // this function and would dereference the null pointer. Test code should therefore handle
    // these objects through plain QObject pointers.
    const QMetaObject* metaObject() const override { return nullptr; }
};

// A meta-object built at run time may be freed and another one built at its address. This object's meta-object
// stays at one address, which holds the meta-objects of other classes in turn.
class ObjectOfChangingClass : public QObject {
public:
    using QObject::QObject;
    // The address returned is that of a member, so it is the same for the whole life of the
    // object, whatever class the contents describe. An answer remembered by meta-object address
    // would be found again here after the class has changed.
    const QMetaObject* metaObject() const override { return &m_metaObject; }
    // Copies the small structure of pointers, not the data behind them. The sources used are the
    // staticMetaObject of compiled classes, whose data lives as long as the program, so the copy
    // needs no clean-up.
    void becomes(const QMetaObject& other) { m_metaObject = other; }

private:
    QMetaObject m_metaObject = QObject::staticMetaObject;
};

using olta::sandbox::UIEvent;
using olta::sandbox::UIObject;

// The filter's records name its source file in this form exactly, without extension.
const char* const fileOfTheFilter = "Component/KestJournalRecordEventReceiver";
// The three names below are compared as whole strings with the function recorded in a warning, so
// renaming a query in the filter means changing them here too.
const std::string queryEvent = "kest::KestJournalRecordEventReceiver::ShouldIgnoreRecordQEvent";
const std::string queryWidget = "kest::KestJournalRecordEventReceiver::ShouldIgnoreRecordQWidget";
const std::string queryVerify = "kest::KestJournalRecordEventReceiver::ShouldIgnoreVerifyQWidget";

// Says that pIUIObject and pIUIEvent should not be null. The event query gives this one message
// whether the first, the second or both pointers are null, whereas the two widget queries use the
// shorter text below.
const std::wstring nullArguments = L"输入pIUIObject和pIUIEvent不应该有为空的情况";
const std::wstring nullObjectArgument = L"输入pIUIObject不应该有为空的情况";
// Says that the control stored in pIUIObject is not a QObject. It is expected for a foreign type,
// for an empty value and also for a stored QObject pointer that is null.
const std::wstring notAnObject = L"输入pIUIObject中存储的控件对象类型不是QObject";
const std::wstring notAnEvent = L"输入pIUIEvent中存储的事件对象类型不是QEvent";
// Says that pQMetaObject is invalid. The helpers and the verify query share this text, so the
// tests tell them apart by the function name in the warning.
const std::wstring noMetaObject = L"pQMetaObject无效";

// The parameter type matters: a derived pointer is converted to QObject* before olta::Any sees it.
// An Any built straight from a QWidget* holds another type, and the filter refuses it, as the
// bad-input cases show.
UIObject wrap(QObject* object) { return UIObject(olta::Any(object)); }
UIEvent wrap(QEvent* event) { return UIEvent(olta::Any(event)); }

// Owns the main window, whose construction registers the filter with the journal.
class JournalFilterTest : public kest::test::SandboxTest {
protected:
    // The mark is taken last, so warnings written while the window is being built do not count as
    // new. The receiver is fetched from the journal's list and not created here, and exactly one
    // entry is required so that front() is certain to be the window's filter.
    void SetUp() override
    {
        SandboxTest::SetUp();
        m_window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
        ASSERT_EQ(olta::sandbox::journalReceivers().size(), 1u);
        m_receiver = olta::sandbox::journalReceivers().front();
        ASSERT_NE(m_receiver, nullptr);
        m_warningsBefore = olta::sandbox::warnings().size();
    }

    // The window goes first because it took its place in the journal while the sandbox was set up.
    // m_receiver points to nothing usable from here on.
    void TearDown() override
    {
        m_window.reset();
        SandboxTest::TearDown();
    }

public:  // so that tables of cases can hold them as member pointers
    // The wrappers are locals that outlive the call, and the receiver gets their addresses. A null
    // object passed here becomes a wrapper around a null pointer, not a null argument, so the
    // tests for null arguments call the receiver directly.
    bool ignoresEvent(QObject* object, QEvent* event)
    {
        const UIObject uiObject = wrap(object);
        const UIEvent uiEvent = wrap(event);
        return m_receiver->ShouldIgnoreRecordQEvent(&uiObject, &uiEvent);
    }
    bool ignoresWidget(QObject* object)
    {
        const UIObject uiObject = wrap(object);
        return m_receiver->ShouldIgnoreRecordQWidget(&uiObject);
    }
    bool ignoresVerify(QObject* object)
    {
        const UIObject uiObject = wrap(object);
        return m_receiver->ShouldIgnoreVerifyQWidget(&uiObject);
    }

protected:
    // The warnings written since the window was built (or since the test moved the mark).
    std::vector<olta::sandbox::WarningRecord> newWarnings() const
    {
        // Copies the records from the mark to the end; with 3 warnings at the mark and 5 now, it
        // returns the last 2. The mark must not be greater than the current size, so a test that
        // shortened the list would have to move the mark as well.
        const auto& all = olta::sandbox::warnings();
        return {all.begin() + static_cast<std::ptrdiff_t>(m_warningsBefore), all.end()};
    }

    std::unique_ptr<kest::KestMainWindow> m_window;
    // Not owned. It is valid for as long as the window keeps the filter registered, which the
    // lifetime test checks by destroying the window.
    olta::IJournalRecordEventReceiver* m_receiver = nullptr;
    // Tests with several parts set this again before each part, so that newWarnings() covers just
    // the part under way.
    std::size_t m_warningsBefore = 0;
};

// ---- events in the graphics-style table -------------------------------------------------------------------

// Column 0 is the material column by its accessible description; column 1 only shows the word; column 2
// has no description. Column 0 being the material column is what exposes a cell judged by row 0 / column 0.
constexpr int materialColumn = 0;
constexpr int materialTextColumn = 1;
constexpr int otherColumn = 2;
// Three rows and columns are enough to put a cell away from the edges and to have a first and a
// last one. The positions outside the table are computed from these counts, so they follow when
// the counts change.
constexpr int rows = 3;
constexpr int columns = 3;

// Builds the same table under any object name and for any table class derived from QTableWidget.
// The tests can thus change one thing at a time, the name or the class, and run the same cases.
// The caller owns the table, which owns its items and cell widgets.
template <class Table = QTableWidget>
std::unique_ptr<QTableWidget> makeStyleTable(const char* objectName)
{
    auto table = std::make_unique<Table>(rows, columns);
    table->setObjectName(QString::fromLatin1(objectName));
    // Visible text and accessible description are deliberately swapped between this header and the
    // next. A rule that read the visible text would pick column 1 and not column 0, and the press
    // and release cases would fail.
    auto* material = new QTableWidgetItem(QStringLiteral("Material"));
    material->setData(Qt::AccessibleDescriptionRole, QStringLiteral("材质"));
    table->setHorizontalHeaderItem(materialColumn, material);
    auto* shown = new QTableWidgetItem(QStringLiteral("材质"));
    shown->setData(Qt::AccessibleDescriptionRole, QStringLiteral("Material"));
    table->setHorizontalHeaderItem(materialTextColumn, shown);
    table->setHorizontalHeaderItem(otherColumn, new QTableWidgetItem(QStringLiteral("Colour")));
    // Row headers have descriptions too: the material rule takes any row.
    for (int r = 0; r < rows; ++r) {
        auto* rowHeader = new QTableWidgetItem(QString::number(r + 1));
        rowHeader->setData(Qt::AccessibleDescriptionRole, QStringLiteral("row %1").arg(r + 1));
        table->setVerticalHeaderItem(r, rowHeader);
    }
    // Fixed widths make the horizontal positions predictable: three columns of 80 end at 240. The
    // point 20 pixels further right, at 260, still fits in a table 500 wide.
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(c, 80);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Created without a parent because setCellWidget() takes ownership and moves it into
            // the viewport. The inner line edit is a grandchild of the viewport, which makes an
            // event inside the cell widget different from one on the cell widget itself.
            auto* container = new QWidget;
            container->setObjectName(QStringLiteral("cell_%1_%2").arg(r).arg(c));
            auto* inner = new QLineEdit(container);
            inner->setObjectName(QStringLiteral("inner_%1_%2").arg(r).arg(c));
            table->setCellWidget(r, c, container);
        }
    }
    // An editor in the viewport that is no cell widget, like the one a delegate opens.
    auto* editor = new QLineEdit(table->viewport());
    // The name is how makeInput() finds this editor. The viewport also contains a line edit in
    // each cell widget, so a search by type alone could return one of those.
    editor->setObjectName(QStringLiteral("cellEditor"));
    // Leaves free space below the last row and to the right of the last column, which the two
    // viewport cases for empty space need.
    table->resize(500, 300);
    return table;
}

enum class Target {
    CellWidget,       // the cell widget of (row, column)
    CellWidgetChild,  // a widget inside that cell widget
    ViewportAtCell,   // the viewport, at the centre of (row, column)
    ViewportBelow,    // the viewport, below the last row
    ViewportRight,    // the viewport, right of the last column
    Editor,           // a child of the viewport that is no cell widget
    Table,            // the table itself
};

// One question to the event query with its expected answer. Row and column count for the two cell
// targets and for ViewportAtCell; for the other targets they are ignored and written as 0.
struct TableCase {
    const char* name;
    Target target;
    // makeInput() chooses the event class from this value, so that the object handed over really
    // has the type that its type() announces.
    QEvent::Type type;
    int row;
    int column;
    bool ignored;
};

// On a cell widget, press, release and focus-out are left out; on the viewport, just press and
// release over a material cell. The near misses change one thing each. For example a press at row
// 1, column 2 must be recorded, and a rule that looked at cell (0, 0) would answer true there and
// fail.
const TableCase tableCases[] = {
    {"press on a material cell", Target::CellWidget, QEvent::MouseButtonPress, 1, materialColumn, true},
    {"release on a material cell", Target::CellWidget, QEvent::MouseButtonRelease, 1, materialColumn, true},
    {"focus-out of a material cell", Target::CellWidget, QEvent::FocusOut, 2, materialColumn, true},
    {"press on a cell of row 0", Target::CellWidget, QEvent::MouseButtonPress, 0, materialColumn, true},
    {"press where the header only shows the word", Target::CellWidget, QEvent::MouseButtonPress, 1,
     materialTextColumn, false},
    {"press in a column without description", Target::CellWidget, QEvent::MouseButtonPress, 1, otherColumn, false},
    {"focus-out in another column", Target::CellWidget, QEvent::FocusOut, 0, otherColumn, false},
    {"key press on a material cell", Target::CellWidget, QEvent::KeyPress, 1, materialColumn, false},
    {"key release on a material cell", Target::CellWidget, QEvent::KeyRelease, 1, materialColumn, false},
    {"double click on a material cell", Target::CellWidget, QEvent::MouseButtonDblClick, 1, materialColumn, false},
    {"focus-in of a material cell", Target::CellWidget, QEvent::FocusIn, 1, materialColumn, false},
    {"press inside a material cell widget", Target::CellWidgetChild, QEvent::MouseButtonPress, 1, materialColumn,
     false},
    {"focus-out inside a material cell widget", Target::CellWidgetChild, QEvent::FocusOut, 1, materialColumn, false},
    {"viewport press over a material cell", Target::ViewportAtCell, QEvent::MouseButtonPress, 2, materialColumn,
     true},
    {"viewport release over a material cell", Target::ViewportAtCell, QEvent::MouseButtonRelease, 0,
     materialColumn, true},
    {"viewport press over another cell", Target::ViewportAtCell, QEvent::MouseButtonPress, 2, otherColumn, false},
    {"viewport key press over a material cell", Target::ViewportAtCell, QEvent::KeyPress, 1, materialColumn, false},
    {"viewport focus-out", Target::ViewportAtCell, QEvent::FocusOut, 0, materialColumn, false},
    {"viewport press below the rows", Target::ViewportBelow, QEvent::MouseButtonPress, 0, 0, false},
    {"viewport press right of the columns", Target::ViewportRight, QEvent::MouseButtonPress, 0, 0, false},
    {"focus-out of an editor that is no cell widget", Target::Editor, QEvent::FocusOut, 0, 0, false},
    {"press on an editor that is no cell widget", Target::Editor, QEvent::MouseButtonPress, 0, 0, false},
    {"press on the table itself", Target::Table, QEvent::MouseButtonPress, 0, 0, false},
};

// The object and the event of a case; the event is made with the object's own coordinates.
struct CaseInput {
    // Belongs to the table, so it must not be used after the table is gone. The event belongs to
    // this structure and has to be kept until the query has returned.
    QObject* object = nullptr;
    std::unique_ptr<QEvent> event;
};

// Turns a case into a real object and event. Viewport positions are read from the table's current
// layout, so the table should be shown before this is called for those targets.
CaseInput makeInput(QTableWidget& table, const TableCase& c)
{
    CaseInput input;
    // A point just inside the top left corner, used when the target is a widget and the place
    // within it does not matter. The viewport targets replace it, because there the position alone
    // says which cell is meant.
    QPoint pos(2, 2);
    switch (c.target) {
    case Target::CellWidget:
        input.object = table.cellWidget(c.row, c.column);
        break;
    case Target::CellWidgetChild:
        // The search needs no name here, since the container holds a single line edit.
        input.object = table.cellWidget(c.row, c.column)->findChild<QLineEdit*>();
        break;
    case Target::ViewportAtCell:
        input.object = table.viewport();
        // visualRect() answers in viewport coordinates, the same ones that a mouse event sent to
        // the viewport carries, so no mapping is needed.
        pos = table.visualRect(table.model()->index(c.row, c.column)).center();
        break;
    case Target::ViewportBelow:
        input.object = table.viewport();
        // Start of the last row plus its height plus 20. With rows 30 high that is 60 + 30 + 20 =
        // 110, below the last row. The x of 10 lies in the material column, so the missing row is
        // the sole reason to record the press.
        pos = QPoint(10, table.rowViewportPosition(rows - 1) + table.rowHeight(rows - 1) + 20);
        break;
    case Target::ViewportRight:
        input.object = table.viewport();
        // Start of the last column plus its width plus 20, so 160 + 80 + 20 = 260. The y of 10 is
        // near the top, level with the first row, so what is missing here is the column.
        pos = QPoint(table.columnViewportPosition(columns - 1) + table.columnWidth(columns - 1) + 20, 10);
        break;
    case Target::Editor:
        input.object = table.viewport()->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        break;
    case Target::Table:
        input.object = &table;
        break;
    }
    switch (c.type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        input.event = std::make_unique<QMouseEvent>(c.type, QPointF(pos), Qt::LeftButton, Qt::LeftButton,
                                                    Qt::NoModifier);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        input.event = std::make_unique<QFocusEvent>(c.type, Qt::MouseFocusReason);
        break;
    // The cases reach this branch with KeyPress and KeyRelease. A case with a new kind of event
    // needs a branch of its own above, or it would be built as a key event with the wrong type.
    default:
        input.event = std::make_unique<QKeyEvent>(c.type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        break;
    }
    return input;
}

class JournalFilterTableTest : public JournalFilterTest {
protected:
    // A failed ASSERT in the base SetUp() returns from that function but not from this one, hence
    // the check before going on. The table is shown and waited for because row and column
    // positions are read from it later.
    void SetUp() override
    {
        JournalFilterTest::SetUp();
        if (HasFatalFailure())
            return;
        m_table = makeStyleTable("GraphicsStyleTable");
        m_table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_table.get()));
    }
    // Destroys the table while the window and the sandbox still exist, the reverse of the order in
    // which they were made.
    void TearDown() override
    {
        m_table.reset();
        JournalFilterTest::TearDown();
    }

    std::unique_ptr<QTableWidget> m_table;
};

// Checks the facts about Qt that the table cases build on. If a change in Qt's layout or naming
// broke them, this test would fail as well and point to the cause, where the others would just
// show wrong answers.
TEST_F(JournalFilterTableTest, TableLayoutTheCasesRelyOn)
{
    // Cell widgets live in the viewport, which lives in the table.
    EXPECT_EQ(m_table->cellWidget(1, materialColumn)->parent(), m_table->viewport());
    EXPECT_EQ(m_table->viewport()->parent(), m_table.get());
    EXPECT_EQ(m_table->viewport()->objectName(), QStringLiteral("qt_scrollarea_viewport"));
    // rowAt() gives -1 where no row lies. The sum is the same as in makeInput(), so this proves
    // that the point used for the case below the rows really misses them; columnAt() does the same
    // for the right side.
    EXPECT_EQ(m_table->rowAt(m_table->rowViewportPosition(rows - 1) + m_table->rowHeight(rows - 1) + 20), -1);
    const int right = m_table->columnViewportPosition(columns - 1) + m_table->columnWidth(columns - 1) + 20;
    EXPECT_EQ(m_table->columnAt(right), -1);
    // The point must also be inside the visible viewport, as a real press would be. A narrower
    // table would break this before it broke the case itself.
    EXPECT_LT(right, m_table->viewport()->width());
}

// Runs the cases on a plain QTableWidget with the expected object name. No case may write a
// warning, since recording an event is an ordinary answer and not an error.
TEST_F(JournalFilterTableTest, LeavesOutOnlyPressReleaseAndFocusOutInTheMaterialColumn)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.name);
        CaseInput input = makeInput(*m_table, c);
        ASSERT_NE(input.object, nullptr);
        EXPECT_EQ(ignoresEvent(input.object, input.event.get()), c.ignored);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// The class name here is "StyleTableWidget", so comparing it with "QTableWidget" would fail. The
// same answers as for the plain table show that the filter accepts subclasses.
TEST_F(JournalFilterTableTest, KnowsATableOfItsOwnClassByItsBase)
{
    const std::unique_ptr<QTableWidget> derived = makeStyleTable<StyleTableWidget>("GraphicsStyleTable");
    derived->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(derived.get()));
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.name);
        CaseInput input = makeInput(*derived, c);
        EXPECT_EQ(ignoresEvent(input.object, input.event.get()), c.ignored);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// The name contains the expected one as a prefix, so only a comparison of the full name passes.
// Every case must give false here, including those marked as ignored, because c.ignored describes
// the table with the right name.
TEST_F(JournalFilterTableTest, RecordsEverythingInATableOfAnotherName)
{
    const std::unique_ptr<QTableWidget> other = makeStyleTable("GraphicsStyleTableCopy");
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.name);
        CaseInput input = makeInput(*other, c);
        EXPECT_FALSE(ignoresEvent(input.object, input.event.get()));
    }
}

// Three ways of not being in a table: no parent at all, a parent that is no table, and an object
// that is not even a widget. The search upwards has to end quietly in each of them.
TEST_F(JournalFilterTableTest, RecordsEventsOutsideAnyTable)
{
    QWidget orphan;
    orphan.setObjectName(QStringLiteral("orphan"));
    QWidget parent;
    parent.setObjectName(QStringLiteral("parent"));
    auto* child = new QLineEdit(&parent);
    child->setObjectName(QStringLiteral("child"));
    QObject plainObject;
    plainObject.setObjectName(QStringLiteral("plainObject"));
    for (QObject* object : {static_cast<QObject*>(&orphan), static_cast<QObject*>(child), &plainObject}) {
        SCOPED_TRACE(object->objectName().toStdString());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QFocusEvent focusOut(QEvent::FocusOut);
        EXPECT_FALSE(ignoresEvent(object, &press));
        EXPECT_FALSE(ignoresEvent(object, &focusOut));
    }
    EXPECT_TRUE(newWarnings().empty());
}

// ---- widgets left out of the recording --------------------------------------------------------------------

// Builds a widget tree; the returned root owns it, `target` is the widget asked about.
using TreeBuilder = std::function<std::unique_ptr<QObject>(QObject*& target)>;

// Makes a root of the given class with a chain of plain widgets below it and asks about the
// lowest. nested<DebugModeDlg>(30) puts the dialog exactly 30 parents above the target; with 0
// levels the target is the root itself. Each widget is owned by its parent, so the returned root
// frees the chain.
template <class Root>
TreeBuilder nested(int levels)
{
    return [levels](QObject*& target) -> std::unique_ptr<QObject> {
        auto root = std::make_unique<Root>();
        root->setObjectName(QStringLiteral("root"));
        QWidget* current = root.get();
        for (int i = 0; i < levels; ++i) {
            current = new QWidget(current);
            current->setObjectName(QStringLiteral("level%1").arg(i + 1));
        }
        target = current;
        return root;
    };
}

// Sets a dynamic property on the target, or on its parent when onParent is true, to show that the
// property is not inherited. The lambda copies the name pointer and not the text, so callers
// should pass string literals.
TreeBuilder withProperty(const char* name, QVariant value, bool onParent = false)
{
    return [=](QObject*& target) -> std::unique_ptr<QObject> {
        auto root = std::make_unique<QWidget>();
        root->setObjectName(QStringLiteral("root"));
        auto* child = new QWidget(root.get());
        child->setObjectName(QStringLiteral("target"));
        (onParent ? static_cast<QObject*>(root.get()) : child)->setProperty(name, value);
        target = child;
        return root;
    };
}

// The chain consists of plain QWidgets, so nothing but the object name of the root can lead to a
// match.
TreeBuilder namedAncestor(const char* objectName, int levels)
{
    return [=](QObject*& target) -> std::unique_ptr<QObject> {
        auto root = std::make_unique<QWidget>();
        root->setObjectName(QString::fromLatin1(objectName));
        QWidget* current = root.get();
        for (int i = 0; i < levels; ++i) {
            current = new QWidget(current);
            current->setObjectName(QStringLiteral("level%1").arg(i + 1));
        }
        target = current;
        return root;
    };
}

// Describes a widget tree and the expected answer. The test that uses it decides which query is
// asked, so the same tree may be ignored for recording and still be verified.
struct TreeCase {
    const char* name;
    TreeBuilder build;
    bool ignored;
};

// IsDefinition counts by being present, so false and an empty text leave the widget out too. The
// debug-mode rule reaches 30 parents up and no further, whereas the other dialogs are found at 40
// levels and the login form at 35. The pair at 30 and 31 fixes the limit on both sides.
TEST_F(JournalFilterTest, LeavesOutTheWidgetsOfTheDefinitionDebugAndToolDialogs)
{
    const TreeCase cases[] = {
        {"plain widget", nested<QWidget>(0), false},
        {"plain widget deep down", nested<QWidget>(40), false},
        {"IsDefinition true", withProperty("IsDefinition", true), true},
        {"IsDefinition false", withProperty("IsDefinition", false), true},
        {"IsDefinition an empty text", withProperty("IsDefinition", QString()), true},
        {"IsDefinition only on the parent", withProperty("IsDefinition", true, true), false},
        {"isDefinition in other case", withProperty("isDefinition", true), false},
        {"DebugModeDlg itself", nested<DebugModeDlg>(0), true},
        {"DebugModeDlg 1 level up", nested<DebugModeDlg>(1), true},
        {"DebugModeDlg 30 levels up", nested<DebugModeDlg>(30), true},
        {"DebugModeDlg 31 levels up", nested<DebugModeDlg>(31), false},
        {"class derived from DebugModeDlg", nested<DerivedDebugModeDlg>(0), false},
        {"MaterialSelectionDialog itself", nested<MaterialSelectionDialog>(0), true},
        {"MaterialSelectionDialog 40 levels up", nested<MaterialSelectionDialog>(40), true},
        {"MaterialSettingInquiryDialog", nested<MaterialSettingInquiryDialog>(2), true},
        {"ReplayJournalContentDlg", nested<ReplayJournalContentDlg>(3), true},
        {"TimeRecordingDlg", nested<TimeRecordingDlg>(1), true},
        {"class derived from MaterialSelectionDialog", nested<DerivedMaterialSelectionDialog>(1), false},
        {"Qtitan class", nested<Qtitan::RibbonBar>(0), true},
        {"class derived from a Qtitan class", nested<CustomRibbonBar>(0), true},
        {"inside a Qtitan widget", nested<Qtitan::RibbonBar>(5), true},
        {"inside a widget derived from a Qtitan class", nested<CustomRibbonBar>(2), false},
        {"namespace qtitan in other case", nested<qtitan::RibbonBar>(1), false},
        {"Qtitan only as a prefix", nested<QtitanLookalike>(1), false},
        {"collaboration login form itself", namedAncestor("JaqCollaborationLoginForm", 0), true},
        {"inside the collaboration login form", namedAncestor("JaqCollaborationLoginForm", 35), true},
        {"login form name in other case", namedAncestor("jaqCollaborationLoginForm", 1), false},
        {"login form name with a suffix", namedAncestor("JaqCollaborationLoginForm2", 1), false},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QObject* target = nullptr;
        // The root must stay alive until the query is done, because the target is a bare pointer
        // into its tree.
        const std::unique_ptr<QObject> root = c.build(target);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(ignoresWidget(target), c.ignored);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// ---- widgets left out of verification ---------------------------------------------------------------------

template <class T>
std::unique_ptr<QObject> make()
{
    // Gives a creating function of the same type for each class, so the list below can hold them
    // as plain function pointers.
    return std::make_unique<T>();
}

// Pairs the name that the filter is expected to know with a function that makes an object of that
// class.
struct ListedClass {
    const char* className;
    std::unique_ptr<QObject> (*make)();
};

// In the filter's order.
const ListedClass listedClasses[] = {
    {"ApplyOrCancelWidget", make<ApplyOrCancelWidget>},
    {"ElementEditHelper", make<ElementEditHelper>},
    {"olta::QtBalloonTip", make<olta::QtBalloonTip>},
    {"QtNotificationBar", make<QtNotificationBar>},
    {"QtNotificationHistoryPanel", make<QtNotificationHistoryPanel>},
    {"QtNotificationMessageBox", make<QtNotificationMessageBox>},
    {"PreviewColorWidget", make<PreviewColorWidget>},
    {"ViewerWidget", make<ViewerWidget>},
    {"KestBindFamParamToConstraintDlg", make<KestBindFamParamToConstraintDlg>},
    {"DependencyGraphView", make<DependencyGraphView>},
    {"GraphicsStyleTable", make<GraphicsStyleTable>},
    {"ImportedObjectDocumentStylePage", make<ImportedObjectDocumentStylePage>},
    {"ImportedObjectModelViewStylePage", make<ImportedObjectModelViewStylePage>},
    {"QtLevelItemWidget", make<QtLevelItemWidget>},
    {"TableEditorForMaterial", make<TableEditorForMaterial>},
    {"TableEditorForTextStyle", make<TableEditorForTextStyle>},
    {"DrawingViewerWidget", make<DrawingViewerWidget>},
    {"ZNTRichTextEdit", make<ZNTRichTextEdit>},
    {"ZNTRichTextEditFindAndReplaceWidget", make<ZNTRichTextEditFindAndReplaceWidget>},
    {"ZNTRichTextEditTableValueTest", make<ZNTRichTextEditTableValueTest>},
    {"QComboxGroups", make<QComboxGroups>},
    {"CComponentTypeEdit", make<CComponentTypeEdit>},
    {"QtCharEdit", make<QtCharEdit>},
    {"QtColorEditWidget", make<QtColorEditWidget>},
    {"QtFontEditWidget", make<QtFontEditWidget>},
    {"QtAbstractPropertyBrowser", make<QtAbstractPropertyBrowser>},
    {"QtBoolEdit", make<QtBoolEdit>},
    {"QtKeySequenceEdit", make<QtKeySequenceEdit>},
    {"jaq::OrthogonalGridGroupWidget", make<jaq::OrthogonalGridGroupWidget>},
    {"jaq::RadialGridGroupWidget", make<jaq::RadialGridGroupWidget>},
    {"pyx::OrthogonalGridGroupWidget", make<pyx::OrthogonalGridGroupWidget>},
    {"pyx::RadialGridGroupWidget", make<pyx::RadialGridGroupWidget>},
    {"IPVSExportFloorSelectionWidget", make<IPVSExportFloorSelectionWidget>},
    {"IPVSExportRuleMatchingWidget", make<IPVSExportRuleMatchingWidget>},
    {"RuskLevelItemWidget", make<RuskLevelItemWidget>},
    {"zv::ZvFamilyManagerTabPage", make<zv::ZvFamilyManagerTabPage>},
    {"QtTreePropertyBrowser", make<QtTreePropertyBrowser>},
    {"zv::ZvQtBalloonTip", make<zv::ZvQtBalloonTip>},
    {"RuskModelViewItemWidget", make<RuskModelViewItemWidget>},
    {"jaq::DetailListWidgetOperaterDlg", make<jaq::DetailListWidgetOperaterDlg>},
    {"QAxWidget", make<QAxWidget>},
    {"PropertyWidget::CComponentTypeEdit", make<PropertyWidget::CComponentTypeEdit>},
    {"olta::QtNotificationBar", make<olta::QtNotificationBar>},
    {"PropertyWidget::QComboxGroups", make<PropertyWidget::QComboxGroups>},
    {"jaq::UploadDownloadFileDlg", make<jaq::UploadDownloadFileDlg>},
};

TEST_F(JournalFilterTest, DoesNotVerifyTheListedClasses)
{
    // Notices an entry that was dropped from or added to the list here, which the loop alone would
    // not. Change the number together with the list.
    EXPECT_EQ(std::size(listedClasses), 45u);
    for (const ListedClass& listed : listedClasses) {
        SCOPED_TRACE(listed.className);
        const std::unique_ptr<QObject> object = listed.make();
        // Checks first that the class really reports the listed name. Without it, a class in the
        // wrong namespace would look like a mistake in the filter.
        ASSERT_STREQ(object->metaObject()->className(), listed.className);
        EXPECT_TRUE(ignoresVerify(object.get()));
    }
    EXPECT_TRUE(newWarnings().empty());
}

// Two rules with different reach. The list applies to the widget's own class name alone, so a
// child or a subclass of a listed class is still verified. The kest namespace counts for the
// widget and for its parents at any height, 40 levels in one case.
TEST_F(JournalFilterTest, VerifiesByTheOwnClassNameAndTheKestNamespaceOfTheChain)
{
    const TreeCase cases[] = {
        {"plain widget", nested<QWidget>(0), false},
        {"kest class itself", nested<kest::JournalFilterTestPanel>(0), true},
        {"parent of a kest class", nested<kest::JournalFilterTestPanel>(1), true},
        {"deep inside a kest class", nested<kest::JournalFilterTestPanel>(40), true},
        {"parent in namespace kest_test", nested<kest_test::Panel>(1), false},
        {"namespace kest_test itself", nested<kest_test::Panel>(0), false},
        {"namespace kestrel itself", nested<kestrel::Panel>(0), false},
        {"class derived from a listed class", nested<DerivedViewerWidget>(0), false},
        {"child of a listed class", nested<ViewerWidget>(1), false},
        {"listed name as a prefix", nested<ViewerWidgetFrame>(0), false},
        {"listed name outside its namespace", nested<UploadDownloadFileDlg>(0), false},
        {"listed name in another namespace", nested<zv::DetailListWidgetOperaterDlg>(0), false},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QObject* target = nullptr;
        const std::unique_ptr<QObject> root = c.build(target);
        EXPECT_EQ(ignoresVerify(target), c.ignored);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// ---- bad input --------------------------------------------------------------------------------------------

struct BadInputCase {
    // Holds one call with bad input and the single warning it must produce. The query is a
    // function because the three queries take different arguments, and it receives the filter as a
    // parameter.
    const char* name;
    std::function<bool(olta::IJournalRecordEventReceiver&)> query;
    std::wstring message;
    std::string function;
};

TEST_F(JournalFilterTest, BadInputWarnsAndLeavesNothingOut)
{
    // Objects that every rule would leave out, so that only the bad input can make the answer false.
    MaterialSelectionDialog dialog;
    dialog.setProperty("IsDefinition", true);
    ViewerWidget viewer;
    const std::unique_ptr<QTableWidget> table = makeStyleTable("GraphicsStyleTable");
    QObject* cell = table->cellWidget(0, materialColumn);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The three assertions prove that good input gives true for these objects. A false answer
    // further down is then due to the bad input and not to an object that no rule matches.
    ASSERT_TRUE(ignoresEvent(cell, &press));
    ASSERT_TRUE(ignoresWidget(&dialog));
    ASSERT_TRUE(ignoresVerify(&viewer));

    const UIObject cellObject = wrap(cell);
    const UIEvent pressEvent = wrap(&press);
    // The cast is needed because a bare nullptr fits both wrap() functions and would be ambiguous.
    // It stores a null pointer of the right type, which is a different case from a null wrapper or
    // an empty value.
    const UIObject nullObject = wrap(static_cast<QObject*>(nullptr));
    const UIEvent nullEvent = wrap(static_cast<QEvent*>(nullptr));
    const UIObject emptyValue{olta::Any()};
    // The same cell as in cellObject, stored as a QWidget*. The filter asks for exactly QObject*,
    // so it refuses this value even though the pointer could be converted.
    const UIObject cellAsWidget{olta::Any(table->cellWidget(0, materialColumn))};
    const UIObject dialogAsWidget{olta::Any(static_cast<QWidget*>(&dialog))};
    const UIObject viewerAsItself{olta::Any(&viewer)};
    const UIObject number{olta::Any(42)};
    const UIObject text{olta::Any(std::wstring(L"dialog"))};
    // Stores a QMouseEvent*, whereas the filter expects a QEvent*. The event is the one accepted
    // above; just the stored pointer type differs.
    const UIEvent pressAsMouseEvent{olta::Any(&press)};
    const UIEvent eventText{olta::Any(std::wstring(L"press"))};

    using Receiver = olta::IJournalRecordEventReceiver;
    // The lambdas capture the wrappers by reference, so this table must not outlive them. Each
    // query gets its own null, wrong-type and null-pointer cases, since each one names itself in
    // the warning.
    const BadInputCase cases[] = {
        {"event query, null object", [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(nullptr, &pressEvent); },
         nullArguments, queryEvent},
        {"event query, null event", [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&cellObject, nullptr); },
         nullArguments, queryEvent},
        {"event query, both null", [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(nullptr, nullptr); },
         nullArguments, queryEvent},
        {"event query, null QObject", [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&nullObject, &pressEvent); },
         notAnObject, queryEvent},
        {"event query, object of another pointer type",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&cellAsWidget, &pressEvent); }, notAnObject, queryEvent},
        {"event query, object of a value type",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&number, &pressEvent); }, notAnObject, queryEvent},
        {"event query, empty object value",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&emptyValue, &pressEvent); }, notAnObject, queryEvent},
        {"event query, null QEvent", [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&cellObject, &nullEvent); },
         notAnEvent, queryEvent},
        {"event query, event of another pointer type",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&cellObject, &pressAsMouseEvent); }, notAnEvent,
         queryEvent},
        {"event query, event of a value type",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQEvent(&cellObject, &eventText); }, notAnEvent, queryEvent},
        {"widget query, null object", [&](Receiver& r) { return r.ShouldIgnoreRecordQWidget(nullptr); },
         nullObjectArgument, queryWidget},
        {"widget query, null QObject", [&](Receiver& r) { return r.ShouldIgnoreRecordQWidget(&nullObject); },
         notAnObject, queryWidget},
        {"widget query, object of another pointer type",
         [&](Receiver& r) { return r.ShouldIgnoreRecordQWidget(&dialogAsWidget); }, notAnObject, queryWidget},
        {"widget query, object of a value type", [&](Receiver& r) { return r.ShouldIgnoreRecordQWidget(&text); },
         notAnObject, queryWidget},
        {"widget query, empty value", [&](Receiver& r) { return r.ShouldIgnoreRecordQWidget(&emptyValue); },
         notAnObject, queryWidget},
        {"verify query, null object", [&](Receiver& r) { return r.ShouldIgnoreVerifyQWidget(nullptr); },
         nullObjectArgument, queryVerify},
        {"verify query, null QObject", [&](Receiver& r) { return r.ShouldIgnoreVerifyQWidget(&nullObject); },
         notAnObject, queryVerify},
        {"verify query, object of another pointer type",
         [&](Receiver& r) { return r.ShouldIgnoreVerifyQWidget(&viewerAsItself); }, notAnObject, queryVerify},
        {"verify query, object of a value type", [&](Receiver& r) { return r.ShouldIgnoreVerifyQWidget(&number); },
         notAnObject, queryVerify},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = olta::sandbox::warnings().size();
        // Starts as true so that a call that throws, and so assigns nothing, fails the next check
        // as well.
        bool answer = true;
        EXPECT_NO_THROW(answer = c.query(*m_receiver));
        EXPECT_FALSE(answer);
        const auto& all = olta::sandbox::warnings();
        // Exactly one warning per bad call, also when both arguments are null. The assertion ends
        // the test before back() could read a record left by an earlier case.
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_EQ(all.back().message, c.message);
        EXPECT_EQ(all.back().function, c.function);
        EXPECT_EQ(all.back().file, fileOfTheFilter);
    }
}

// Asks all three queries about one broken object. The record and verify queries warn, each in its
// own way, and the event query stays silent; all three answer false.
TEST_F(JournalFilterTest, ObjectsWithoutMetaObjectWarnAndAreNotLeftOutForIt)
{
    ObjectWithoutMetaObject broken;
    broken.setObjectName(QStringLiteral("broken"));

    EXPECT_FALSE(ignoresWidget(&broken));
    EXPECT_TRUE(olta::sandbox::hasWarning(noMetaObject, "kest::IsQObjectOfDebugModeDlgType"));
    EXPECT_TRUE(olta::sandbox::hasWarning(noMetaObject, "kest::IsQObjectDescendantOfNameSpace"));
    // The two warnings found above must be the only ones. The remaining rules of the widget query
    // therefore pass over a missing meta-object without a word.
    EXPECT_EQ(newWarnings().size(), 2u);

    // Moves the mark so that the records of the first query are not counted for the second.
    m_warningsBefore = olta::sandbox::warnings().size();
    EXPECT_FALSE(ignoresVerify(&broken));
    ASSERT_EQ(newWarnings().size(), 2u);
    // The order is checked too: the namespace helper is asked first, and the verify query then
    // warns in its own name when it comes to read the class name for the list.
    EXPECT_EQ(newWarnings()[0].function, "kest::IsQObjectDescendantOfNameSpace");
    EXPECT_EQ(newWarnings()[1].function, queryVerify);
    EXPECT_EQ(newWarnings()[1].message, noMetaObject);
    // The private helpers write under the filter's file as well.
    for (const olta::sandbox::WarningRecord& warning : newWarnings())
        EXPECT_EQ(warning.file, fileOfTheFilter);

    m_warningsBefore = olta::sandbox::warnings().size();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(ignoresEvent(&broken, &press));
    EXPECT_TRUE(newWarnings().empty());
}

// Each case has three levels: a root that a rule would match, a broken object, and a plain leaf
// that is asked about. Whether the root is still found depends on how the rule behind it treats
// the broken level in between.
TEST_F(JournalFilterTest, ParentsWithoutMetaObjectAreSteppedOver)
{
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> (*makeRoot)();
        // A pointer to one of the fixture's helpers, so that one loop can ask either the record or
        // the verify query.
        bool (JournalFilterTest::*query)(QObject*);
        bool ignored;
        // With a Qtitan root, the debug-mode walk and the namespace walk warn once each, which
        // makes 2. With a dialog root the query has its answer before the namespace walk begins,
        // so there is 1.
        std::size_t warnings;
    };
    const Case cases[] = {
        // The debug-dialog walk warns about the broken parent and goes on.
        {"DebugModeDlg above", [] { return std::unique_ptr<QWidget>(new DebugModeDlg); },
         &JournalFilterTest::ignoresWidget, true, 1},
        // The class walk skips it quietly.
        {"MaterialSelectionDialog above", [] { return std::unique_ptr<QWidget>(new MaterialSelectionDialog); },
         &JournalFilterTest::ignoresWidget, true, 1},
        // The namespace walk stops at it.
        {"Qtitan above", [] { return std::unique_ptr<QWidget>(new Qtitan::RibbonBar); },
         &JournalFilterTest::ignoresWidget, false, 2},
        {"kest above", [] { return std::unique_ptr<QWidget>(new kest::JournalFilterTestPanel); },
         &JournalFilterTest::ignoresVerify, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> root = c.makeRoot();
        auto* broken = new ObjectWithoutMetaObject;
        broken->setObjectName(QStringLiteral("broken"));
        // The class declares no constructor that takes a parent, so the parent is set afterwards.
        // The root then owns the broken object, which owns the leaf.
        broken->setParent(root.get());
        auto* leaf = new QObject(broken);
        leaf->setObjectName(QStringLiteral("leaf"));
        m_warningsBefore = olta::sandbox::warnings().size();
        EXPECT_EQ((this->*c.query)(leaf), c.ignored);
        const auto warnings = newWarnings();
        EXPECT_EQ(warnings.size(), c.warnings);
        for (const auto& warning : warnings)
            EXPECT_EQ(warning.message, noMetaObject);

        // The event query walks the same chain without looking for a class name, so it finds no
        // table and answers false.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(ignoresEvent(leaf, &press));
    }
}

// Checks how far each rule looks by placing broken objects at chosen heights and reading which
// helper complains. The warnings thus show the path of the search even where the answer is the
// same.
TEST_F(JournalFilterTest, EachRuleWarnsAboutTheBrokenLevelsWithinItsReachOnly)
{
    const std::string debugModeRule = "kest::IsQObjectOfDebugModeDlgType";
    const std::string nameSpaceRule = "kest::IsQObjectDescendantOfNameSpace";
    struct Case {
        const char* name;
        std::unique_ptr<QWidget> (*makeRoot)();
        const char* rootName;
        // The widget asked about is level 0 and its parent level 1. In a tree with the root at 40,
        // a broken object at 30 is still seen by the debug-mode rule and one at 31 is not.
        int rootLevel;            // parents from the widget asked about up to the root
        std::vector<int> broken;  // the levels, counted so, of objects without a meta-object
        bool ignored;
        // The whole sequence is compared. A debug-mode dialog at 12 with broken levels 3 and 7
        // gives the debug-mode helper twice and nothing more, because the match ends the query
        // before the namespace rule. The login form gives both names and still true, so its rule
        // comes later.
        std::vector<std::string> warnings;  // the functions that warn, in order
    };
    auto plain = [] { return std::make_unique<QWidget>(); };
    auto debugDialog = [] { return std::unique_ptr<QWidget>(new DebugModeDlg); };
    const Case cases[] = {
        // The debug-mode rule looks 30 parents up; the namespace rule walks on to the first broken level.
        {"a broken level beyond the debug-mode rule's reach", plain, "root", 40, {31}, false, {nameSpaceRule}},
        {"a broken level at the edge of its reach", plain, "root", 40, {30}, false, {debugModeRule, nameSpaceRule}},
        {"two broken levels below a debug-mode dialog", debugDialog, "root", 12, {3, 7}, true,
         {debugModeRule, debugModeRule}},
        {"a debug-mode dialog out of reach above a broken level", debugDialog, "root", 31, {5}, false,
         {debugModeRule, nameSpaceRule}},
        {"the login form above a broken level", plain, "JaqCollaborationLoginForm", 8, {3}, true,
         {debugModeRule, nameSpaceRule}},
        // The namespace rule stops at the first broken level and says nothing of the second.
        {"two broken levels beyond reach", plain, "root", 40, {32, 35}, false, {nameSpaceRule}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> root = c.makeRoot();
        root->setObjectName(QString::fromLatin1(c.rootName));
        QObject* current = root.get();
        // Builds from the top down: with the root at 12 it makes levels 11 to 0, and the last
        // object made is the one asked about. The levels are plain QObjects, so no class name on
        // the way can match a rule.
        for (int level = c.rootLevel - 1; level >= 0; --level) {
            const bool broken = std::find(c.broken.begin(), c.broken.end(), level) != c.broken.end();
            QObject* child = broken ? new ObjectWithoutMetaObject : new QObject;
            child->setObjectName(QStringLiteral("level%1").arg(level));
            child->setParent(current);
            current = child;
        }
        m_warningsBefore = olta::sandbox::warnings().size();
        EXPECT_EQ(ignoresWidget(current), c.ignored);
        std::vector<std::string> functions;
        for (const olta::sandbox::WarningRecord& warning : newWarnings()) {
            EXPECT_EQ(warning.message, noMetaObject);
            functions.push_back(warning.function);
        }
        EXPECT_EQ(functions, c.warnings);
    }
}

// The object keeps one meta-object address while the class behind it changes. An answer cached by
// address alone would repeat the one for the earlier class.
TEST_F(JournalFilterTest, AnswersForTheClassThatAMetaObjectHoldsNow)
{
    struct Case {
        const char* name;
        const QMetaObject* metaObject;
        bool ignored;
    };
    // The order matters: from each entry to the next, the answer for the object or the one for its
    // child changes, so a stale answer would show at every step. The two Qtitan entries follow
    // this too: the derived class is left out itself, but its child is not.
    const Case cases[] = {
        {"debug-mode dialog", &DebugModeDlg::staticMetaObject, true},
        {"plain widget", &QWidget::staticMetaObject, false},
        {"Qtitan class", &Qtitan::RibbonBar::staticMetaObject, true},
        {"plain object", &QObject::staticMetaObject, false},
        {"tool dialog", &MaterialSelectionDialog::staticMetaObject, true},
        {"class derived from a Qtitan class", &CustomRibbonBar::staticMetaObject, true},
        {"plain widget again", &QWidget::staticMetaObject, false},
    };
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    auto* object = new ObjectOfChangingClass(&root);
    object->setObjectName(QStringLiteral("object"));
    auto* child = new QObject(object);
    child->setObjectName(QStringLiteral("child"));
    // Asked about the object itself and about a child of it, as the journal asks along an event's way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changes the class in place, with no new object, so the filter is given no sign of it
        // other than the contents of the meta-object.
        object->becomes(*c.metaObject);
        ASSERT_STREQ(object->metaObject()->className(), c.metaObject->className());
        EXPECT_EQ(ignoresWidget(object), c.ignored);
        // A Qtitan class only leaves out what lies inside it when the class is Qtitan's own.
        const bool childIgnored = c.ignored && c.metaObject != &CustomRibbonBar::staticMetaObject;
        EXPECT_EQ(ignoresWidget(child), childIgnored);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// ---- the journal and the window ---------------------------------------------------------------------------

TEST_F(JournalFilterTest, FifthQueryLeavesNothingOut)
{
    // This query takes no object and no event, so there is no input to vary and one call covers
    // it.
    EXPECT_FALSE(m_receiver->ShouldIgnoreRecordPopup());
}

TEST_F(JournalFilterTest, RegisteredForTheLifetimeOfTheWindow)
{
    EXPECT_EQ(olta::sandbox::journalReceivers().size(), 1u);
    // Destroys the window early to see its effect on the journal. m_receiver must not be used
    // after this line; TearDown() then resets an empty pointer, which does nothing.
    m_window.reset();
    EXPECT_TRUE(olta::sandbox::journalReceivers().empty());
}

// Goes through the journal itself and does not call the filter. It shows that the answers have
// their effect: the event on one widget is dropped and the same event on its sibling is kept.
TEST_F(JournalFilterTest, JournalDoesNotRecordWhatTheFilterLeavesOut)
{
    QWidget root;
    root.setObjectName(QStringLiteral("journalRoot"));
    auto* definition = new QWidget(&root);
    definition->setObjectName(QStringLiteral("definitionWidget"));
    // False on purpose: the presence of the property decides, not its value.
    definition->setProperty("IsDefinition", false);
    auto* plain = new QWidget(&root);
    plain->setObjectName(QStringLiteral("plainWidget"));

    // Recording is on just while the two presses are sent, so other events of the test do not fill
    // the records. sendEvent() delivers at once, which means that both presses are handled before
    // recording is switched off.
    olta::sandbox::setUiRecording(true);
    for (QWidget* widget : {definition, plain}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    }
    olta::sandbox::setUiRecording(false);

    // Guards against an empty journal. If nothing at all were recorded, the check that the
    // definition widget is absent would pass without proving anything.
    bool plainRecorded = false;
    for (const auto& record : olta::sandbox::uiEventRecords()) {
        EXPECT_NE(record.objectName, "definitionWidget");
        plainRecorded = plainRecorded ||
                        (record.objectName == "plainWidget" && record.eventType == QEvent::MouseButtonPress);
    }
    EXPECT_TRUE(plainRecorded);
}

// ---- answers kept between two questions ------------------------------------------------------------------
// The filter keeps what a chain of shown widgets says to its rules; every change between two questions must
// still give the answer that a walk of the chain as it is now gives.

// A chain of widgets below a root of the given class, shown (so polished); levels[0] is the root, the last
// level the widget asked about.
struct ShownChain {
    std::unique_ptr<QWidget> root;
    std::vector<QWidget*> levels;
    QWidget* target() const { return levels.back(); }
};

template <class Root>
ShownChain shownChain(int levels, const char* rootName = "root")
{
    ShownChain chain;
    chain.root = std::make_unique<Root>();
    chain.root->setObjectName(QString::fromLatin1(rootName));
    chain.levels.push_back(chain.root.get());
    for (int i = 0; i < levels; ++i) {
        auto* level = new QWidget(chain.levels.back());
        level->setObjectName(QStringLiteral("level%1").arg(i + 1));
        chain.levels.push_back(level);
    }
    chain.root->resize(100, 100);
    chain.root->show();
    return chain;
}

// Moves a widget under another, shown again as the user would see it.
void moveUnder(QWidget* widget, QWidget* parent)
{
    widget->setParent(parent);
    widget->show();
}

struct ChangeCase {
    const char* name;
    std::function<ShownChain()> build;
    std::function<void(ShownChain&, QWidget& elsewhere)> change;
    bool before;
    bool after;
};

TEST_F(JournalFilterTest, AnswersAfterAChangeBetweenTwoQuestionsAsAWalkWould)
{
    const ChangeCase cases[] = {
        {"an ancestor renamed to the login form", [] { return shownChain<QWidget>(5); },
         [](ShownChain& c, QWidget&) { c.levels[2]->setObjectName(QStringLiteral("JaqCollaborationLoginForm")); },
         false, true},
        {"the login form renamed", [] { return shownChain<QWidget>(5, "JaqCollaborationLoginForm"); },
         [](ShownChain& c, QWidget&) { c.root->setObjectName(QStringLiteral("form")); }, true, false},
        {"the widget itself renamed to the login form", [] { return shownChain<QWidget>(2); },
         [](ShownChain& c, QWidget&) { c.target()->setObjectName(QStringLiteral("JaqCollaborationLoginForm")); },
         false, true},
        {"moved into a debug-mode dialog", [] { return shownChain<QWidget>(3); },
         [](ShownChain& c, QWidget&) {
             auto* dialog = new DebugModeDlg;
             dialog->setObjectName(QStringLiteral("dialog"));
             moveUnder(dialog, c.root.get());
             moveUnder(c.levels[2], dialog);
         },
         false, true},
        {"moved out of a tool dialog", [] { return shownChain<MaterialSelectionDialog>(3); },
         [](ShownChain& c, QWidget& elsewhere) { moveUnder(c.levels[1], &elsewhere); }, true, false},
        {"the widget itself moved out of a tool dialog", [] { return shownChain<MaterialSelectionDialog>(3); },
         [](ShownChain& c, QWidget& elsewhere) { moveUnder(c.target(), &elsewhere); }, true, false},
        {"moved into a Qtitan widget", [] { return shownChain<QWidget>(3); },
         [](ShownChain& c, QWidget&) {
             auto* ribbon = new Qtitan::RibbonBar;
             ribbon->setObjectName(QStringLiteral("ribbon"));
             moveUnder(ribbon, c.root.get());
             moveUnder(c.levels[1], ribbon);
         },
         false, true},
        {"a debug-mode dialog moved out of reach", [] { return shownChain<DebugModeDlg>(30); },
         [](ShownChain& c, QWidget&) {
             auto* extra = new QWidget;
             extra->setObjectName(QStringLiteral("extra"));
             moveUnder(extra, c.root.get());
             moveUnder(c.levels[1], extra);
         },
         true, false},
        {"IsDefinition set", [] { return shownChain<QWidget>(2); },
         [](ShownChain& c, QWidget&) { c.target()->setProperty("IsDefinition", false); }, false, true},
        {"IsDefinition removed", [] {
             ShownChain chain = shownChain<QWidget>(2);
             chain.target()->setProperty("IsDefinition", true);
             return chain;
         },
         [](ShownChain& c, QWidget&) { c.target()->setProperty("IsDefinition", QVariant()); }, true, false},
        {"IsDefinition set on the parent only", [] { return shownChain<QWidget>(2); },
         [](ShownChain& c, QWidget&) { c.levels[1]->setProperty("IsDefinition", true); }, false, false},
        {"another property set", [] {
             ShownChain chain = shownChain<QWidget>(2);
             chain.target()->setProperty("IsDefinition", true);
             return chain;
         },
         [](ShownChain& c, QWidget&) { c.target()->setProperty("isDefinition", QVariant()); }, true, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownChain chain = c.build();
        QWidget elsewhere;
        elsewhere.setObjectName(QStringLiteral("elsewhere"));
        elsewhere.show();
        // Asked twice, so that the second answer is a kept one.
        EXPECT_EQ(ignoresWidget(chain.target()), c.before);
        EXPECT_EQ(ignoresWidget(chain.target()), c.before);
        c.change(chain, elsewhere);
        EXPECT_EQ(ignoresWidget(chain.target()), c.after);
        EXPECT_EQ(ignoresWidget(chain.target()), c.after);
    }
    EXPECT_TRUE(newWarnings().empty());
}

// A widget whose class reads as one class after another, as a widget's does while it is destroyed: first its
// own, then each of its bases in turn.
class WidgetOfChangingClass : public QWidget {
public:
    const QMetaObject* metaObject() const override { return m_metaObject; }
    void becomes(const QMetaObject& other) { m_metaObject = &other; }

private:
    const QMetaObject* m_metaObject = &QWidget::staticMetaObject;
};

TEST_F(JournalFilterTest, AnswersForTheClassesThatADestroyedAncestorReadsAs)
{
    struct Case {
        const char* name;
        std::vector<const QMetaObject*> classes;  // in turn, each of the next a base
        std::vector<bool> ignored;
    };
    const Case cases[] = {
        {"a class derived from the debug-mode dialog", {&DerivedDebugModeDlg::staticMetaObject,
                                                        &DebugModeDlg::staticMetaObject, &QWidget::staticMetaObject},
         {false, true, false}},
        {"a class derived from a tool dialog", {&DerivedMaterialSelectionDialog::staticMetaObject,
                                                &MaterialSelectionDialog::staticMetaObject,
                                                &QWidget::staticMetaObject},
         {false, true, false}},
        {"the debug-mode dialog", {&DebugModeDlg::staticMetaObject, &QWidget::staticMetaObject}, {true, false}},
        {"a Qtitan class", {&Qtitan::RibbonBar::staticMetaObject, &QWidget::staticMetaObject}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetOfChangingClass root;
        root.setObjectName(QStringLiteral("root"));
        root.becomes(*c.classes.front());
        auto* child = new QWidget(&root);
        child->setObjectName(QStringLiteral("child"));
        auto* grandChild = new QWidget(child);
        grandChild->setObjectName(QStringLiteral("grandChild"));
        root.show();
        for (std::size_t i = 0; i < c.classes.size(); ++i) {
            SCOPED_TRACE(c.classes[i]->className());
            root.becomes(*c.classes[i]);
            EXPECT_EQ(ignoresWidget(grandChild), c.ignored[i]);
            EXPECT_EQ(ignoresWidget(grandChild), c.ignored[i]);
            EXPECT_EQ(ignoresWidget(child), c.ignored[i]);
        }
        root.becomes(QWidget::staticMetaObject);
    }
    EXPECT_TRUE(newWarnings().empty());
}

TEST_F(JournalFilterTest, AWidgetBuiltWhereAnotherWasDestroyedIsAskedAboutAfresh)
{
    // Under the same parent, with nothing else changed: only the name of the one at the address differs.
    ShownChain chain = shownChain<QWidget>(2);
    alignas(QWidget) unsigned char storage[sizeof(QWidget)];
    auto* first = new (storage) QWidget(chain.target());
    first->setObjectName(QStringLiteral("JaqCollaborationLoginForm"));
    first->show();
    EXPECT_TRUE(ignoresWidget(first));
    EXPECT_TRUE(ignoresWidget(first));
    first->~QWidget();
    auto* second = new (storage) QWidget(chain.target());
    second->setObjectName(QStringLiteral("second"));
    second->show();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(storage));
    EXPECT_FALSE(ignoresWidget(second));
    second->~QWidget();
}

TEST_F(JournalFilterTest, AChangeWhileNoFilterExistsIsSeenByTheNextFilter)
{
    ShownChain chain = shownChain<QWidget>(3);
    EXPECT_FALSE(ignoresWidget(chain.target()));
    EXPECT_FALSE(ignoresWidget(chain.target()));
    m_window.reset();
    chain.levels[1]->setObjectName(QStringLiteral("JaqCollaborationLoginForm"));
    m_window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
    ASSERT_EQ(olta::sandbox::journalReceivers().size(), 1u);
    m_receiver = olta::sandbox::journalReceivers().front();
    EXPECT_TRUE(ignoresWidget(chain.target()));
}

TEST_F(JournalFilterTableTest, AnswersAfterAChangeOfTheTableBetweenTwoPresses)
{
    QWidget* cell = m_table->cellWidget(1, materialColumn);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(ignoresEvent(cell, &press));
    EXPECT_TRUE(ignoresEvent(cell, &press));
    m_table->setObjectName(QStringLiteral("GraphicsStyleTableCopy"));
    EXPECT_FALSE(ignoresEvent(cell, &press));
    m_table->setObjectName(QStringLiteral("GraphicsStyleTable"));
    EXPECT_TRUE(ignoresEvent(cell, &press));

    // The cell widget moved out of the table lies in no table.
    QWidget elsewhere;
    elsewhere.setObjectName(QStringLiteral("elsewhere"));
    elsewhere.show();
    moveUnder(cell, &elsewhere);
    EXPECT_FALSE(ignoresEvent(cell, &press));
    // and moved into another table of the name, it lies in that one.
    const std::unique_ptr<QTableWidget> other = makeStyleTable("GraphicsStyleTable");
    other->show();
    other->setCellWidget(2, materialColumn, cell);
    EXPECT_TRUE(ignoresEvent(cell, &press));
    other->setCellWidget(2, materialColumn, nullptr);
    EXPECT_TRUE(newWarnings().empty());
}

TEST_F(JournalFilterTableTest, OnlyTheNearestTableCounts)
{
    // A table of another name inside a material cell: its cells are judged by itself, not by the outer table.
    std::unique_ptr<QTableWidget> inner = makeStyleTable("InnerTable");
    QTableWidget* innerTable = inner.get();
    m_table->setCellWidget(1, materialColumn, inner.release());
    innerTable->show();
    QWidget* innerCell = innerTable->cellWidget(1, materialColumn);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(ignoresEvent(innerCell, &press));
    EXPECT_FALSE(ignoresEvent(innerCell, &press));
    // The inner table itself is a cell widget of the outer one.
    EXPECT_TRUE(ignoresEvent(innerTable, &press));
    innerTable->setObjectName(QStringLiteral("GraphicsStyleTable"));
    EXPECT_TRUE(ignoresEvent(innerCell, &press));
    EXPECT_TRUE(newWarnings().empty());
}

} // namespace

#include "KestJournalRecordEventReceiverTest.moc"
