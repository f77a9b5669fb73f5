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

#include <cstring>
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

bool startsWithNameSpace(std::string_view className, std::string_view nameSpace)
{
    return className.size() > nameSpace.size() + 1 && className.compare(0, nameSpace.size(), nameSpace) == 0 &&
           className.compare(nameSpace.size(), 2, "::") == 0;
}

bool IsQObjectOfDebugModeDlgType(const QObject* object)
{
    if (!object)
        return false;
    const QMetaObject* metaObject = object->metaObject();
    if (!metaObject) {
        KEST_WARN(L"pQMetaObject无效");
        return false;
    }
    return sameName(metaObject->className(), "DebugModeDlg");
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

bool IsQObjectOrAncestorOfClass(const QObject* object, const char* className)
{
    for (const QObject* current = object; current; current = current->parent()) {
        const QMetaObject* metaObject = current->metaObject();
        if (metaObject && sameName(metaObject->className(), className))
            return true;
    }
    return false;
}

bool IsQObjectOrAncestorNamed(const QObject* object, const char* objectName)
{
    const QLatin1String name(objectName);
    for (const QObject* current = object; current; current = current->parent()) {
        if (current->objectName() == name)
            return true;
    }
    return false;
}

bool IsScrollAreaViewport(const QObject* object)
{
    return object && object->objectName() == QLatin1String("qt_scrollarea_viewport");
}

QTableWidget* FindAncestorTableWidget(const QObject* object)
{
    if (!object)
        return nullptr;
    for (QObject* current = object->parent(); current; current = current->parent()) {
        // qobject_cast reads the meta-object, which a broken object may lack.
        if (!current->metaObject())
            continue;
        if (auto* table = qobject_cast<QTableWidget*>(current))
            return table;
    }
    return nullptr;
}

bool IsQObjectInTableCell(const QObject* object, const QEvent* event, const std::wstring& tableName,
                          const std::wstring& rowHeaderText, const std::wstring& columnHeaderText)
{
    if (!object)
        return false;
    QObject* parent = object->parent();
    QTableWidget* table = parent && parent->metaObject() ? qobject_cast<QTableWidget*>(parent) : nullptr;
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
        return IsQObjectInTableCell(object, event, L"GraphicsStyleTable", L"", L"材质");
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
    if (object->dynamicPropertyNames().contains("IsDefinition"))
        return true;

    const QObject* current = object;
    for (int parents = 0; current && parents <= debugModeDialogParentLimit; ++parents, current = current->parent()) {
        if (IsQObjectOfDebugModeDlgType(current))
            return true;
    }

    for (const char* className : unrecordedDialogClassNames) {
        if (IsQObjectOrAncestorOfClass(object, className))
            return true;
    }

    if (IsQObjectDescendantWithNameSpace(object->metaObject(), "Qtitan") ||
        IsQObjectDescendantOfNameSpace(object, "Qtitan"))
        return true;

    return IsQObjectOrAncestorNamed(object, "JaqCollaborationLoginForm");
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
