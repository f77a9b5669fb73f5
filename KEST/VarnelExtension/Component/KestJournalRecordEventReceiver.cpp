#include "KestJournalRecordEventReceiver.h"

#include "KestDebug.h"

#include <olta/Any.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QLatin1String>
#include <QMetaObject>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QTableWidget>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("Component/KestJournalRecordEventReceiver");

// The debug-mode dialog is looked for this many parents up from the widget, no further.
constexpr int debugModeDialogParentLimit = 30;

// Header texts are read under the accessible-description role.
constexpr int headerTextRole = Qt::AccessibleDescriptionRole;

// Widgets whose contents change from run to run, so replay cannot compare them. The object's own class
// name is matched, never a base class.
constexpr const char* unverifiedClassNames[] = {
    "ApplyOrCancelWidget",
    "ElementEditHelper",
    "olta::QtBalloonTip",
    "QtNotificationBar",
    "QtNotificationHistoryPanel",
    "QtNotificationMessageBox",
    "PreviewColorWidget",
    "ViewerWidget",
    "KestBindFamParamToConstraintDlg",
    "DependencyGraphView",
    "GraphicsStyleTable",
    "ImportedObjectDocumentStylePage",
    "ImportedObjectModelViewStylePage",
    "QtLevelItemWidget",
    "TableEditorForMaterial",
    "TableEditorForTextStyle",
    "DrawingViewerWidget",
    "ZNTRichTextEdit",
    "ZNTRichTextEditFindAndReplaceWidget",
    "ZNTRichTextEditTableValueTest",
    "QComboxGroups",
    "CComponentTypeEdit",
    "QtCharEdit",
    "QtColorEditWidget",
    "QtFontEditWidget",
    "QtAbstractPropertyBrowser",
    "QtBoolEdit",
    "QtKeySequenceEdit",
    "jaq::OrthogonalGridGroupWidget",
    "jaq::RadialGridGroupWidget",
    "pyx::OrthogonalGridGroupWidget",
    "pyx::RadialGridGroupWidget",
    "IPVSExportFloorSelectionWidget",
    "IPVSExportRuleMatchingWidget",
    "RuskLevelItemWidget",
    "zv::ZvFamilyManagerTabPage",
    "QtTreePropertyBrowser",
    "zv::ZvQtBalloonTip",
    "RuskModelViewItemWidget",
    "jaq::DetailListWidgetOperaterDlg",
    "QAxWidget",
    "PropertyWidget::CComponentTypeEdit",
    "olta::QtNotificationBar",
    "PropertyWidget::QComboxGroups",
    "jaq::UploadDownloadFileDlg",
};

// Dialogs of the material and journal tools: what happens inside them does not belong to the user's work.
constexpr const char* unrecordedDialogClassNames[] = {
    "MaterialSelectionDialog",
    "MaterialSettingInquiryDialog",
    "ReplayJournalContentDlg",
    "TimeRecordingDlg",
};

// The graphics-style table's material column, whose presses, releases and focus losses are not recorded.
const struct {
    std::wstring name = L"GraphicsStyleTable";
    std::wstring rowHeader;  // any row
    std::wstring columnHeader = L"材质";
} materialTable{};

// The pointer an Any holds, or null when it holds something else: a wrong value is a bad input, and an
// exception must not leave the journal, which runs inside Qt's event dispatch.
template <class T>
T* heldPointer(const olta::Any& value)
{
    try {
        return olta::any_cast<T*>(value);
    } catch (const olta::anyimpl::bad_any_cast&) {
        return nullptr;
    }
}

// The journal asks about every event, and most class names differ from the wanted one in the first letter.
bool sameName(const char* className, const char* wanted)
{
    return className && className[0] == wanted[0] && std::strcmp(className, wanted) == 0;
}

// "Qtitan::RibbonBar" lies in the namespace "Qtitan"; "Qtitan" and "QtitanBar" do not.
bool startsWithNameSpace(const char* className, std::string_view nameSpace)
{
    return className[0] == nameSpace[0] && std::strncmp(className, nameSpace.data(), nameSpace.size()) == 0 &&
           className[nameSpace.size()] == ':' && className[nameSpace.size() + 1] == ':';
}

bool IsQObjectDescendantOfNameSpace(const QObject* object, std::string_view nameSpace)
{
    for (const QObject* current = object; current; current = current->parent()) {
        const QMetaObject* metaObject = current->metaObject();
        if (!metaObject) {
            KEST_WARN(L"pQMetaObject无效");
            return false;
        }
        const char* className = metaObject->className();
        if (!className || !*className) {
            KEST_WARN(L"pObject->metaObject()->className()不应该有为空的情况");
            return false;
        }
        if (startsWithNameSpace(className, nameSpace))
            return true;
    }
    return false;
}

bool IsQObjectDescendantWithNameSpace(const QMetaObject* metaObject, std::string_view nameSpace)
{
    for (const QMetaObject* current = metaObject; current; current = current->superClass()) {
        const char* className = current->className();
        if (!className || !*className) {
            KEST_WARN(L"pObject->metaObject()->className()不应该有为空的情况");
            return false;
        }
        if (startsWithNameSpace(className, nameSpace))
            return true;
    }
    return false;
}

// What a class says to the rules of the recording questions, worked out once for each meta-object: the
// journal asks at every widget that an event visits, each question walks the widget's parents, and a chain of
// widgets holds few classes.
enum ClassFact : unsigned {
    DebugModeDialog = 1u << 0,    // the class is "DebugModeDlg"
    UnrecordedDialog = 1u << 1,   // one of the tools' dialogs
    EndsNameSpaceWalk = 1u << 2,  // a class of the namespace Qtitan, or one without a name
    QtitanByClass = 1u << 3,      // the class or a base lies in Qtitan, and no class before it lacks a name
    NamelessByClass = 1u << 4,    // a class on the way up the bases lacks a name before any lies in Qtitan
    TableWidget = 1u << 5,        // a QTableWidget
};

// Out of line: only a class seen for the first time needs it.
[[gnu::noinline]] unsigned factsOf(const QMetaObject* metaObject)
{
    const char* className = metaObject->className();
    const bool named = className && *className;
    unsigned facts = 0;
    if (named && sameName(className, "DebugModeDlg"))
        facts |= DebugModeDialog;
    for (const char* dialog : unrecordedDialogClassNames) {
        if (named && sameName(className, dialog))
            facts |= UnrecordedDialog;
    }
    if (!named || startsWithNameSpace(className, "Qtitan"))
        facts |= EndsNameSpaceWalk;
    for (const QMetaObject* current = metaObject; current; current = current->superClass()) {
        const char* name = current->className();
        if (!name || !*name) {
            facts |= NamelessByClass;
            break;
        }
        if (startsWithNameSpace(name, "Qtitan")) {
            facts |= QtitanByClass;
            break;
        }
    }
    if (metaObject->inherits(&QTableWidget::staticMetaObject))
        facts |= TableWidget;
    return facts;
}

// The facts of a class, from a small table by meta-object. An entry also holds the meta-object's name and
// data tables, so that a meta-object built at run time and freed is not taken for one built later at its
// address.
inline unsigned classFacts(const QMetaObject* metaObject)
{
    struct Entry {
        const QMetaObject* metaObject = nullptr;
        const void* strings = nullptr;
        const void* data = nullptr;
        unsigned facts = 0;
    };
    static Entry s_entries[64];
    Entry& entry = s_entries[(reinterpret_cast<std::uintptr_t>(metaObject) >> 4) % std::size(s_entries)];
    if (entry.metaObject != metaObject || entry.strings != metaObject->d.stringdata ||
        entry.data != metaObject->d.data)
        entry = {metaObject, metaObject->d.stringdata, metaObject->d.data, factsOf(metaObject)};
    return entry.facts;
}

// The object's meta-object and the facts of its class, which the caller has; a missing meta-object is a broken
// object.
bool IsQObjectOfDebugModeDlgType(const QMetaObject* metaObject, unsigned facts)
{
    if (!metaObject) {
        KEST_WARN(L"pQMetaObject无效");
        return false;
    }
    return facts & DebugModeDialog;
}

bool hasObjectName(const QObject* object, QLatin1String objectName)
{
    // Most names differ in length, which the comparison itself would not look at first.
    const QString name = object->objectName();
    return name.size() == objectName.size() && name == objectName;
}

// The rules of the recording question that look up the chain from the object to its top, in their order: the
// debug-mode dialog within reach, the tools' dialogs, the Qtitan namespace by class and along the chain, the
// login form. The chain is walked once, each level's class looked at once; the rules are then answered from
// what the walk saw, in their order, each with the warnings that it writes.
bool IsQObjectInUnrecordedChain(const QObject* object)
{
    const QLatin1String loginForm("JaqCollaborationLoginForm");
    unsigned ownFacts = 0;
    bool inToolDialog = false;
    bool inLoginForm = false;
    // The level where the walk for the namespace Qtitan along the chain ends: a Qtitan class or a broken level.
    const QObject* nameSpaceWalkEnd = nullptr;
    int parents = 0;
    for (const QObject* current = object; current; current = current->parent(), ++parents) {
        const QMetaObject* metaObject = current->metaObject();
        const unsigned facts = metaObject ? classFacts(metaObject) : EndsNameSpaceWalk;
        // On the levels within its reach, the debug-mode rule warns about a broken level and goes on.
        if (parents <= debugModeDialogParentLimit && IsQObjectOfDebugModeDlgType(metaObject, facts))
            return true;
        if (parents == 0)
            ownFacts = facts;
        inToolDialog = inToolDialog || (facts & UnrecordedDialog);
        if (!nameSpaceWalkEnd && (facts & EndsNameSpaceWalk))
            nameSpaceWalkEnd = current;
        inLoginForm = inLoginForm || hasObjectName(current, loginForm);
    }
    if (inToolDialog)
        return true;
    if (ownFacts & QtitanByClass)
        return true;
    // The walk along the bases ends at a class without a name: it warns and answers false.
    if (ownFacts & NamelessByClass)
        IsQObjectDescendantWithNameSpace(object->metaObject(), "Qtitan");
    // The levels below the end said nothing: taken up there, the walk answers (and warns) as the whole one.
    if (nameSpaceWalkEnd && IsQObjectDescendantOfNameSpace(nameSpaceWalkEnd, "Qtitan"))
        return true;
    return inLoginForm;
}

bool IsScrollAreaViewport(const QObject* object)
{
    return object && hasObjectName(object, QLatin1String("qt_scrollarea_viewport"));
}

// What qobject_cast asks, from the class's facts: a broken object, which lacks a meta-object, is no table.
bool isTableWidget(const QObject* object)
{
    const QMetaObject* metaObject = object->metaObject();
    return metaObject && (classFacts(metaObject) & TableWidget);
}

QTableWidget* FindAncestorTableWidget(const QObject* object)
{
    if (!object)
        return nullptr;
    for (QObject* current = object->parent(); current; current = current->parent()) {
        if (isTableWidget(current))
            return static_cast<QTableWidget*>(current);
    }
    return nullptr;
}

bool IsQObjectInTableCell(const QObject* object, const QEvent* event, const std::wstring& tableName,
                          const std::wstring& rowHeaderText, const std::wstring& columnHeaderText)
{
    if (!object)
        return false;
    QObject* parent = object->parent();
    QTableWidget* table = parent && isTableWidget(parent) ? static_cast<QTableWidget*>(parent) : nullptr;
    if (!table)
        table = FindAncestorTableWidget(parent);
    if (!table || table->objectName().toStdWString() != tableName)
        return false;

    int row = -1;
    int column = -1;
    const int rowCount = table->rowCount();
    const int columnCount = table->columnCount();
    for (int r = 0; r < rowCount && row < 0; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            if (table->cellWidget(r, c) == object) {
                row = r;
                column = c;
                break;
            }
        }
    }

    if (row < 0) {
        // Without a cell there is nothing to judge by: only a press or release on the viewport names a cell,
        // the one under the pointer.
        const auto* mouseEvent = dynamic_cast<const QMouseEvent*>(event);
        if (!mouseEvent || !IsScrollAreaViewport(object))
            return false;
        const QTableWidget* viewportTable = FindAncestorTableWidget(object);
        if (!viewportTable)
            return false;
        row = viewportTable->rowAt(mouseEvent->pos().y());
        column = viewportTable->columnAt(mouseEvent->pos().x());
        if (row == -1 || column == -1)
            return false;
    }

    std::wstring rowHeader;
    std::wstring columnHeader;
    if (const QAbstractItemModel* model = table->model()) {
        rowHeader = model->headerData(row, Qt::Vertical, headerTextRole).toString().toStdWString();
        columnHeader = model->headerData(column, Qt::Horizontal, headerTextRole).toString().toStdWString();
    }
    return (rowHeaderText.empty() || rowHeader == rowHeaderText) &&
           (columnHeaderText.empty() || columnHeader == columnHeaderText);
}

} // namespace

bool KestJournalRecordEventReceiver::ShouldIgnoreRecordQEvent(const olta::IUIObject* uiObject,
                                                              const olta::IUIEvent* uiEvent)
{
    if (!uiObject || !uiEvent) {
        KEST_WARN(L"输入pIUIObject和pIUIEvent不应该有为空的情况");
        return false;
    }
    const QObject* object = heldPointer<QObject>(uiObject->GetObject());
    if (!object) {
        KEST_WARN(L"输入pIUIObject中存储的控件对象类型不是QObject");
        return false;
    }
    const QEvent* event = heldPointer<QEvent>(uiEvent->GetEvent());
    if (!event) {
        KEST_WARN(L"输入pIUIEvent中存储的事件对象类型不是QEvent");
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        return IsQObjectInTableCell(object, event, materialTable.name, materialTable.rowHeader,
                                    materialTable.columnHeader);
    default:
        return false;
    }
}

bool KestJournalRecordEventReceiver::ShouldIgnoreRecordQWidget(const olta::IUIObject* uiObject)
{
    if (!uiObject) {
        KEST_WARN(L"输入pIUIObject不应该有为空的情况");
        return false;
    }
    const QObject* object = heldPointer<QObject>(uiObject->GetObject());
    if (!object) {
        KEST_WARN(L"输入pIUIObject中存储的控件对象类型不是QObject");
        return false;
    }

    // Only its presence counts: set to false it still marks the widget.
    if (object->dynamicPropertyNames().contains(QByteArrayLiteral("IsDefinition")))
        return true;

    return IsQObjectInUnrecordedChain(object);
}

bool KestJournalRecordEventReceiver::ShouldIgnoreVerifyQWidget(const olta::IUIObject* uiObject)
{
    if (!uiObject) {
        KEST_WARN(L"输入pIUIObject不应该有为空的情况");
        return false;
    }
    const QObject* object = heldPointer<QObject>(uiObject->GetObject());
    if (!object) {
        KEST_WARN(L"输入pIUIObject中存储的控件对象类型不是QObject");
        return false;
    }

    // The framework's and the library's own widgets, and everything inside them.
    if (IsQObjectDescendantOfNameSpace(object, "kest"))
        return true;

    const QMetaObject* metaObject = object->metaObject();
    if (!metaObject) {
        KEST_WARN(L"pQMetaObject无效");
        return false;
    }
    const char* className = metaObject->className();
    for (const char* name : unverifiedClassNames) {
        if (sameName(className, name))
            return true;
    }
    return false;
}

bool KestJournalRecordEventReceiver::ShouldIgnoreRecordPopup()
{
    return false;
}

} // namespace kest
