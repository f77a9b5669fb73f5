// User transactions and transaction groups: each keeps a snapshot of its document, so that a transaction
// released without a commit, or an aborted group, brings the document back to exactly what it was. Model views
// made through the platform and their presets.
#include "SandboxState.h"

#include <olta/BuiltInCategory.h>
#include <olta/UserTransaction.h>

#include <map>
#include <memory>
#include <sstream>

namespace olta::sandbox {

struct Document::Snapshot {
    struct View {
        ModelView* view = nullptr;
        std::wstring name;
        BuiltInViewType type = BuiltInViewType::Plan;
        std::wstring typeName;
        ModelViewShape shape;
        bool hasBasic = false;
        std::wstring basicName;
    };
    std::wstring name;
    bool modified = false;
    std::vector<View> views;
    std::size_t elements = 0;
    std::size_t adopted = 0;
};

namespace {

class UserTransaction;

// An open group or transaction of a document; the innermost is the last.
struct Frame {
    bool group = false;
    std::int32_t id = -1;
    std::wstring name;
    std::shared_ptr<const Document::Snapshot> snapshot;
    UserTransaction* transaction = nullptr;
};

struct TransactionStore {
    std::map<const IDocument*, std::vector<Frame>> frames;
    std::vector<TransactionRecord> records;
    std::set<TransactionFault> faults;
    std::int32_t nextId = 1;
};

TransactionStore& store()
{
    static auto* s_store = new TransactionStore;
    return *s_store;
}

bool fails(TransactionFault fault) { return store().faults.count(fault) != 0; }

void record(TransactionRecord entry) { detail::keep(store().records, std::move(entry)); }

Document* sandboxDocument(IDocument* document) { return dynamic_cast<Document*>(document); }

class UserTransaction final : public IUserTransaction {
public:
    UserTransaction(Document* document, std::int32_t id, std::wstring name, bool markModified)
        : m_document(document), m_id(id), m_name(std::move(name)), m_markModified(markModified)
    {
    }
    ~UserTransaction() override;
    bool Commit() override;

    // The group that held it was aborted, or its document went.
    void end() { m_ended = true; }

private:
    Document* m_document;
    std::int32_t m_id;
    std::wstring m_name;
    bool m_markModified;
    bool m_ended = false;
};

std::vector<Frame>& framesOf(const IDocument* document) { return store().frames[document]; }

std::ptrdiff_t indexOf(const std::vector<Frame>& frames, std::int32_t id, bool group)
{
    for (std::size_t index = 0; index < frames.size(); ++index) {
        if (frames[index].id == id && frames[index].group == group)
            return static_cast<std::ptrdiff_t>(index);
    }
    return -1;
}

// Ends the frame at the index and every frame opened inside it; answers the frame's snapshot.
std::shared_ptr<const Document::Snapshot> endFrom(std::vector<Frame>& frames, std::ptrdiff_t index)
{
    std::shared_ptr<const Document::Snapshot> snapshot = frames[static_cast<std::size_t>(index)].snapshot;
    for (auto it = frames.begin() + index; it != frames.end(); ++it) {
        if (it->transaction)
            it->transaction->end();
    }
    frames.erase(frames.begin() + index, frames.end());
    return snapshot;
}

UserTransaction::~UserTransaction()
{
    if (m_ended) {
        record({TransactionRecord::Kind::EndedWithGroup, m_document, m_name, m_id, true, m_markModified});
        return;
    }
    std::vector<Frame>& frames = framesOf(m_document);
    const std::ptrdiff_t index = indexOf(frames, m_id, false);
    if (index < 0)
        return;
    const std::shared_ptr<const Document::Snapshot> snapshot = endFrom(frames, index);
    m_document->restore(*snapshot);
    record({TransactionRecord::Kind::RollBack, m_document, m_name, m_id, true, m_markModified});
}

bool UserTransaction::Commit()
{
    if (m_ended) {
        record({TransactionRecord::Kind::Commit, m_document, m_name, m_id, false, m_markModified});
        return false;
    }
    m_ended = true;
    std::vector<Frame>& frames = framesOf(m_document);
    const std::ptrdiff_t index = indexOf(frames, m_id, false);
    if (index >= 0)
        frames.erase(frames.begin() + index);
    if (m_markModified)
        m_document->setModified(true);
    record({TransactionRecord::Kind::Commit, m_document, m_name, m_id, true, m_markModified});
    return true;
}

std::wstring text(const Vector3d& vector)
{
    std::wostringstream out;
    out.precision(17);
    out << L'(' << vector.GetX() << L", " << vector.GetY() << L", " << vector.GetZ() << L')';
    return out.str();
}

} // namespace

// ---- snapshots ----

std::shared_ptr<const Document::Snapshot> Document::snapshot() const
{
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->name = m_name;
    snapshot->modified = m_modified;
    for (const auto& view : m_modelViews) {
        Snapshot::View kept;
        kept.view = view.get();
        kept.name = view->m_name;
        kept.type = view->m_type;
        kept.typeName = view->m_typeName;
        kept.shape = view->m_shape;
        kept.hasBasic = view->m_basic != nullptr;
        kept.basicName = view->m_basic ? view->m_basic->GetName() : std::wstring();
        snapshot->views.push_back(std::move(kept));
    }
    snapshot->elements = m_elements.size();
    snapshot->adopted = m_adopted.size();
    return snapshot;
}

void Document::restore(const Snapshot& snapshot)
{
    auto kept = [&snapshot](const ModelView* view) {
        for (const Snapshot::View& entry : snapshot.views) {
            if (entry.view == view)
                return true;
        }
        return false;
    };
    // Views of the model views that go close first, while what they show is still there.
    std::vector<ModelView*> going;
    for (const auto& view : m_modelViews) {
        if (!kept(view.get()))
            going.push_back(view.get());
    }
    for (ModelView* view : going)
        detail::closeUiViewsShowing(view);

    std::vector<std::unique_ptr<ModelView>> views;
    for (const Snapshot::View& entry : snapshot.views) {
        for (auto& view : m_modelViews) {
            if (view.get() == entry.view) {
                view->m_name = entry.name;
                view->m_type = entry.type;
                view->m_typeName = entry.typeName;
                view->m_shape = entry.shape;
                if (!entry.hasBasic)
                    view->m_basic.reset();
                else if (view->m_basic)
                    view->m_basic->setName(entry.basicName);
                else
                    view->m_basic = std::make_unique<BasicInformation>(entry.basicName);
                views.push_back(std::move(view));
            }
        }
    }
    for (const auto& view : m_modelViews) {
        if (view)
            unlist(view.get());
    }
    m_modelViews = std::move(views);

    while (m_elements.size() > snapshot.elements) {
        unlist(m_elements.back().get());
        m_elements.pop_back();
    }
    while (m_adopted.size() > snapshot.adopted) {
        unlist(m_adopted.back().get());
        m_adopted.pop_back();
    }
    m_modified = snapshot.modified;
    if (m_name != snapshot.name)
        rename(snapshot.name);
}

void Document::unlist(const IElement* element)
{
    m_byId.erase(element->GetElementId());
    for (auto& [category, elements] : m_byCategory)
        detail::eraseAll(elements, element);
}

std::wstring dumpDocument(const IDocument* document)
{
    const auto* sandboxed = dynamic_cast<const Document*>(document);
    if (!sandboxed)
        return {};
    const Document& d = *sandboxed;
    std::wostringstream out;
    out << L"document " << d.GetName() << L"\nmodified " << d.IsModified() << L'\n';
    for (const auto& [id, element] : d.m_byId)
        out << L"element " << id.AsInt64() << L'\n';
    for (const auto& [category, elements] : d.m_byCategory) {
        out << L"category";
        for (const IElement* element : elements)
            out << L' ' << element->GetElementId().AsInt64();
        out << L'\n';
    }
    for (const auto& view : d.m_modelViews) {
        const ModelViewShape& shape = view->shape();
        const IElementBasicInformation* basic = view->GetBasicInformation();
        out << L"model view " << view->GetElementId().AsInt64() << L" \"" << view->GetName() << L"\" type "
            << static_cast<int>(view->GetViewType()) << L" \"" << view->GetViewTypeName() << L"\" basic "
            << (basic ? L"\"" + basic->GetName() + L"\"" : std::wstring(L"none")) << L" direction "
            << text(shape.direction) << L" origin " << text(shape.origin) << L" right " << text(shape.right)
            << L" up " << text(shape.up) << L" options " << shape.options << L" presets";
        for (const PresetNumber& preset : shape.presets)
            out << L' ' << preset.number << L'=' << preset.value << (preset.relative ? L"r" : L"");
        out << L'\n';
    }
    return out.str();
}

// ---- model views ----

void ModelView::ApplyPresetNumber1(double value, bool relative) { m_shape.presets.push_back({1, value, relative}); }
void ModelView::ApplyPresetNumber2(double value, bool relative) { m_shape.presets.push_back({2, value, relative}); }
void ModelView::ApplyPresetNumber3(double value) { m_shape.presets.push_back({3, value, false}); }
void ModelView::ApplyPresetNumber4(double value) { m_shape.presets.push_back({4, value, false}); }

// ---- control ----

const std::vector<TransactionRecord>& transactionRecords() { return store().records; }

int openTransactionGroupCount(const IDocument* document)
{
    const auto found = store().frames.find(document);
    int count = 0;
    if (found != store().frames.end()) {
        for (const Frame& frame : found->second)
            count += frame.group ? 1 : 0;
    }
    return count;
}

int openTransactionCount(const IDocument* document)
{
    const auto found = store().frames.find(document);
    int count = 0;
    if (found != store().frames.end()) {
        for (const Frame& frame : found->second)
            count += frame.group ? 0 : 1;
    }
    return count;
}

void setTransactionFault(TransactionFault fault, bool failing)
{
    if (failing)
        store().faults.insert(fault);
    else
        store().faults.erase(fault);
}

namespace detail {

void forgetTransactionsOf(const IDocument* document)
{
    const auto found = store().frames.find(document);
    if (found == store().frames.end())
        return;
    for (Frame& frame : found->second) {
        if (frame.transaction)
            frame.transaction->end();
    }
    store().frames.erase(found);
}

void resetTransactions()
{
    TransactionStore& s = store();
    for (auto& [document, frames] : s.frames) {
        for (Frame& frame : frames) {
            if (frame.transaction)
                frame.transaction->end();
        }
    }
    s.frames.clear();
    s.records.clear();
    s.faults.clear();
    s.nextId = 1;
}

} // namespace detail
} // namespace olta::sandbox

namespace olta {

using sandbox::TransactionFault;
using sandbox::TransactionRecord;

OwnerPtr<IUserTransaction> IUserTransaction::Create(IDocument* document, const std::wstring& name, bool markModified)
{
    sandbox::Document* sandboxed = sandbox::sandboxDocument(document);
    if (!sandboxed || sandbox::fails(TransactionFault::CreateTransaction)) {
        sandbox::record({TransactionRecord::Kind::CreateTransaction, document, name, -1, false, markModified});
        return {};
    }
    const std::int32_t id = sandbox::store().nextId++;
    auto* transaction = new sandbox::UserTransaction(sandboxed, id, name, markModified);
    sandbox::framesOf(document).push_back({false, id, name, sandboxed->snapshot(), transaction});
    sandbox::record({TransactionRecord::Kind::CreateTransaction, document, name, id, true, markModified});
    return OwnerPtr<IUserTransaction>(transaction);
}

bool UserTransactionGroupUtils::Start(IDocument* document, const std::wstring& name, std::int32_t& groupId)
{
    sandbox::Document* sandboxed = sandbox::sandboxDocument(document);
    if (!sandboxed || sandbox::fails(TransactionFault::StartGroup)) {
        sandbox::record({TransactionRecord::Kind::StartGroup, document, name, -1, false});
        return false;
    }
    const std::int32_t id = sandbox::store().nextId++;
    sandbox::framesOf(document).push_back({true, id, name, sandboxed->snapshot(), nullptr});
    groupId = id;
    sandbox::record({TransactionRecord::Kind::StartGroup, document, name, id, true});
    return true;
}

bool UserTransactionGroupUtils::Abort(IDocument* document, std::int32_t groupId)
{
    sandbox::Document* sandboxed = sandbox::sandboxDocument(document);
    std::vector<sandbox::Frame>* frames = nullptr;
    std::ptrdiff_t index = -1;
    if (sandboxed && !sandbox::fails(TransactionFault::AbortGroup)) {
        frames = &sandbox::framesOf(document);
        index = sandbox::indexOf(*frames, groupId, true);
    }
    if (index < 0) {
        sandbox::record({TransactionRecord::Kind::AbortGroup, document, {}, groupId, false});
        return false;
    }
    const std::wstring name = (*frames)[static_cast<std::size_t>(index)].name;
    const std::shared_ptr<const sandbox::Document::Snapshot> snapshot = sandbox::endFrom(*frames, index);
    sandboxed->restore(*snapshot);
    sandbox::record({TransactionRecord::Kind::AbortGroup, document, name, groupId, true});
    return true;
}

IModelView* IModelView::Create(IDocument* document, const std::wstring& name, BuiltInViewType type,
                               const Vector3d& direction, const Vector3d& origin, const Vector3d& right,
                               const Vector3d& up, int options)
{
    sandbox::Document* sandboxed = sandbox::sandboxDocument(document);
    // The platform changes a document only inside a transaction.
    const bool possible = sandboxed && !name.empty() && sandbox::openTransactionCount(document) > 0 &&
                          !sandbox::fails(TransactionFault::CreateModelView);
    sandbox::record({TransactionRecord::Kind::CreateModelView, document, name, -1, possible});
    if (!possible)
        return nullptr;
    sandbox::ModelView* view = sandboxed->addModelView(name, type, std::wstring());
    sandbox::ModelViewShape shape;
    shape.direction = direction;
    shape.origin = origin;
    shape.right = right;
    shape.up = up;
    shape.options = options;
    view->setShape(shape);
    return view;
}

} // namespace olta
