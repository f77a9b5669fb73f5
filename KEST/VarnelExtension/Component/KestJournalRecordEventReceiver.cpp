#include "KestJournalRecordEventReceiver.h"

#include "KestDebug.h"

#include <olta/Any.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QDynamicPropertyChangeEvent>
#include <QLatin1String>
#include <QMetaObject>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QPointer>
#include <QTableWidget>
#include <QThread>
#include <QWidget>
#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace kest {
namespace {

KEST_WARNING_SOURCE_FILE("Component/KestJournalRecordEventReceiver");

// A widget that carries this dynamic property is not recorded (looked for as QByteArrayLiteral too).
const char* const isDefinitionProperty = "IsDefinition";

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
    // The class or one of its bases is one that a recording rule names (a table included). While an object
    // is being destroyed its class reads as each of its bases in turn, so only such a class can change an
    // answer then.
    NamedByARule = 1u << 6,
};

bool namedByARule(const char* className)
{
    if (sameName(className, "DebugModeDlg") || startsWithNameSpace(className, "Qtitan"))
        return true;
    for (const char* dialog : unrecordedDialogClassNames) {
        if (sameName(className, dialog))
            return true;
    }
    return false;
}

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
        facts |= TableWidget | NamedByARule;
    for (const QMetaObject* current = metaObject; current; current = current->superClass()) {
        const char* name = current->className();
        if (name && *name && namedByARule(name))
            facts |= NamedByARule;
    }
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
// what the walk saw, in their order, each with the warnings that it writes. Out of line, as every walk: most
// questions are answered from a kept chain.
[[gnu::noinline]] bool IsQObjectInUnrecordedChain(const QObject* object)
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

// The cell test from the table on: the table is the nearest QTableWidget above the object, or null.
[[gnu::noinline]] bool IsQObjectInTableCellOf(const QObject* object, QTableWidget* table, const QEvent* event,
                            const std::wstring& tableName, const std::wstring& rowHeaderText,
                            const std::wstring& columnHeaderText)
{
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
        // the one under the pointer (of the same nearest table).
        const auto* mouseEvent = dynamic_cast<const QMouseEvent*>(event);
        if (!mouseEvent || !IsScrollAreaViewport(object))
            return false;
        row = table->rowAt(mouseEvent->pos().y());
        column = table->columnAt(mouseEvent->pos().x());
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

[[gnu::noinline]] bool IsQObjectInTableCell(const QObject* object, const QEvent* event, const std::wstring& tableName,
                          const std::wstring& rowHeaderText, const std::wstring& columnHeaderText)
{
    if (!object)
        return false;
    QObject* parent = object->parent();
    QTableWidget* table = parent && isTableWidget(parent) ? static_cast<QTableWidget*>(parent) : nullptr;
    if (!table)
        table = FindAncestorTableWidget(parent);
    return IsQObjectInTableCellOf(object, table, event, tableName, rowHeaderText, columnHeaderText);
}

// ---- answers kept per widget ------------------------------------------------------------------------------
// The journal asks both recording questions at every widget that an event visits on its way up, and each
// question is about the widget's whole chain of parents: walked each time, a press through a deep chain costs
// many times its delivery. So what the chain says to the rules is kept per widget, worked out from its parent's,
// for chains of polished widgets (built, so their classes read as their own) of the GUI thread with no broken
// level (the walks that warn are walked every time). A kept answer holds while the chain stays as it was:
// - a reparenting, a rename or a change of the "IsDefinition" property of any widget of a kept chain makes every
//   kept answer stale (the widgets of kept chains are watched for it);
// - the widget asked about must be the same object (not one built later at its address), under the same parent;
// - an object's class reads as each of its bases while it is destroyed: the levels whose class or a base is one
//   that a rule names are kept with their class and looked at again each time.

// Levels of a chain that are looked at again each time; a chain with more is not kept.
constexpr int maxLevelsLookedAtAgain = 4;
// Deeper chains are walked each time.
constexpr int maxKeptChainDepth = 64;
// Debug-mode dialog distance standing for "none within reach".
constexpr int noDebugModeDialog = debugModeDialogParentLimit + 1;

// What is looked at on each question comes first, on one cache line.
struct KeptChain {
    const QObject* address = nullptr;
    unsigned generation = 0;
    bool unrecorded = false;  // the answer of the widget question
    bool isDefinition = false;
    bool inToolDialog = false;
    bool inQtitanChain = false;  // a level's own class lies in Qtitan
    bool inLoginForm = false;
    const QObject* parent = nullptr;
    const QMetaObject* metaObject = nullptr;
    QPointer<QObject> object;  // null once the object is destroyed, whatever comes at its address then
    QTableWidget* tableAbove = nullptr;  // the nearest table above the object
    unsigned classFacts = 0;
    int debugModeDistance = noDebugModeDialog;  // parents up to the nearest debug-mode dialog, capped
    int levelsLookedAtAgain = 0;
    struct Level {
        const QObject* object = nullptr;
        const QMetaObject* metaObject = nullptr;
    } lookedAtAgain[maxLevelsLookedAtAgain];
};

// Kept chains by object address; a chain that meets another's slot replaces it.
KeptChain s_keptChains[1024];
// Raised by every change that may make a kept chain stale; a chain kept under another value is stale.
unsigned s_generation = 1;

KeptChain& keptSlot(const QObject* object)
{
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    return s_keptChains[((address >> 4) ^ (address >> 14)) % std::size(s_keptChains)];
}

void forgetKeptChains()
{
    for (KeptChain& kept : s_keptChains)
        kept = KeptChain();
    ++s_generation;
}

// Watches the widgets of kept chains: their reparenting, their renames and a change of their "IsDefinition"
// property make the kept chains stale. It lives with the application, while a filter exists; the kept chains go
// with it.
class ChainWatcher final : public QObject {
public:
    using QObject::QObject;
    ~ChainWatcher() override { forgetKeptChains(); }

    void watch(QObject* object)
    {
        object->installEventFilter(this);
        connect(object, &QObject::objectNameChanged, this, &ChainWatcher::changed, Qt::UniqueConnection);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A question between the two works the chain out as it is then; the second makes that stale again.
        const QEvent::Type type = event->type();
        if (type == QEvent::ParentAboutToChange || type == QEvent::ParentChange ||
            (type == QEvent::DynamicPropertyChange &&
             static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == isDefinitionProperty))
            changed();
        return false;
    }

private:
    void changed() { ++s_generation; }
};

QPointer<ChainWatcher> s_watcher;
int s_filters = 0;  // filters alive: the watcher goes with the last

ChainWatcher* chainWatcher()
{
    if (!s_watcher) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || application->thread() != QThread::currentThread())
            return nullptr;
        s_watcher = new ChainWatcher(application);
    }
    return s_watcher;
}

// The object's own class is looked at again only when a rule names it or a base: a polished widget's class
// changes only while it is destroyed, and then reads as its bases.
inline bool isCurrent(const KeptChain& kept, const QObject* object)
{
    if (kept.address != object || kept.generation != s_generation || object->parent() != kept.parent ||
        kept.object.isNull())
        return false;
    for (int i = 0; i < kept.levelsLookedAtAgain; ++i) {
        if (kept.lookedAtAgain[i].object->metaObject() != kept.lookedAtAgain[i].metaObject)
            return false;
    }
    return true;
}

// A level of a chain that may be kept: a polished widget of the watcher's thread, of a sound class.
bool mayBeKept(const QObject* level, const ChainWatcher* watcher)
{
    if (!level->isWidgetType() || !static_cast<const QWidget*>(level)->testAttribute(Qt::WA_WState_Polished) ||
        level->thread() != watcher->thread())
        return false;
    const QMetaObject* metaObject = level->metaObject();
    if (!metaObject)
        return false;
    const char* className = metaObject->className();
    return className && *className && !(classFacts(metaObject) & NamelessByClass);
}

// The kept chain of the object, worked out (with those of its parents) when there is none; null for a chain
// that is not kept, which the rules then walk.
[[gnu::noinline]] const KeptChain* workOutChain(const QObject* object)
{
    ChainWatcher* watcher = chainWatcher();
    if (!watcher)
        return nullptr;
    const QObject* levels[maxKeptChainDepth];
    int depth = 0;
    KeptChain above;  // the chain above the levels still to work out; none at the top
    bool aboveKept = false;
    for (const QObject* current = object; current; current = current->parent()) {
        const KeptChain& kept = keptSlot(current);
        if (current != object && isCurrent(kept, current)) {
            above = kept;
            aboveKept = true;
            break;
        }
        if (depth == maxKeptChainDepth || !mayBeKept(current, watcher))
            return nullptr;
        levels[depth++] = current;
    }
    const QLatin1String loginForm("JaqCollaborationLoginForm");
    for (int i = depth - 1; i >= 0; --i) {
        auto* level = const_cast<QObject*>(levels[i]);
        KeptChain chain;
        chain.address = level;
        chain.object = level;
        chain.parent = level->parent();
        chain.metaObject = level->metaObject();
        chain.generation = s_generation;
        chain.classFacts = classFacts(chain.metaObject);
        const unsigned facts = chain.classFacts;
        chain.debugModeDistance = (facts & DebugModeDialog)
                                      ? 0
                                      : (aboveKept ? std::min(above.debugModeDistance + 1, noDebugModeDialog)
                                                   : noDebugModeDialog);
        chain.inToolDialog = (facts & UnrecordedDialog) || (aboveKept && above.inToolDialog);
        chain.inQtitanChain = (facts & EndsNameSpaceWalk) || (aboveKept && above.inQtitanChain);
        chain.inLoginForm = hasObjectName(level, loginForm) || (aboveKept && above.inLoginForm);
        if (aboveKept) {
            chain.tableAbove = (above.classFacts & TableWidget) ? static_cast<QTableWidget*>(above.object.data())
                                                                : above.tableAbove;
            chain.levelsLookedAtAgain = above.levelsLookedAtAgain;
            std::copy(std::begin(above.lookedAtAgain), std::end(above.lookedAtAgain), chain.lookedAtAgain);
        }
        if (facts & NamedByARule) {
            if (chain.levelsLookedAtAgain == maxLevelsLookedAtAgain)
                return nullptr;
            chain.lookedAtAgain[chain.levelsLookedAtAgain++] = {level, chain.metaObject};
        }
        chain.isDefinition = level->dynamicPropertyNames().contains(QByteArrayLiteral("IsDefinition"));
        chain.unrecorded = chain.isDefinition || chain.debugModeDistance <= debugModeDialogParentLimit ||
                           chain.inToolDialog || (facts & QtitanByClass) || chain.inQtitanChain || chain.inLoginForm;
        KeptChain& slot = keptSlot(level);
        // A widget that held its slot before is watched already.
        if (slot.address != level || slot.object.isNull())
            watcher->watch(level);
        slot = chain;
        above = std::move(chain);
        aboveKept = true;
    }
    return &keptSlot(object);
}

inline const KeptChain* keptChain(const QObject* object)
{
    const KeptChain& kept = keptSlot(object);
    return isCurrent(kept, object) ? &kept : workOutChain(object);
}

} // namespace

KestJournalRecordEventReceiver::KestJournalRecordEventReceiver()
{
    ++s_filters;
}

KestJournalRecordEventReceiver::~KestJournalRecordEventReceiver()
{
    // Without a filter nothing asks: the watched widgets are let go.
    if (--s_filters == 0)
        delete s_watcher.data();
}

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
        // Most widgets lie in no table: a kept chain says so at once.
        if (const KeptChain* kept = keptChain(object)) {
            return kept->tableAbove &&
                   IsQObjectInTableCellOf(object, kept->tableAbove, event, materialTable.name,
                                          materialTable.rowHeader, materialTable.columnHeader);
        }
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

    if (const KeptChain* kept = keptChain(object))
        return kept->unrecorded;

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
