// The documents and model views that tests and the host build.
#include "SandboxState.h"

#include <olta/BuiltInCategory.h>

#include <memory>

namespace olta::sandbox {

namespace {

// One counter serves all documents, so an element id is not repeated in another document until the
// counter restarts.
struct DocumentStore {
    std::vector<std::unique_ptr<Document>> documents;  // creation order
    std::int64_t nextElementId = 1;
};

DocumentStore& store()
{
    static auto* s_store = new DocumentStore;
    return *s_store;
}

// Keeps the order and lends the pointers: the objects stay with their owners, and a pointer ends
// with its object.
template <class To, class From>
std::vector<To*> rawPointers(const std::vector<std::unique_ptr<From>>& owned)
{
    std::vector<To*> pointers;
    pointers.reserve(owned.size());
    for (const auto& object : owned)
        pointers.push_back(object.get());
    return pointers;
}

} // namespace

ModelView::ModelView(Document* document, ElementId id, std::wstring name, BuiltInViewType type, std::wstring typeName)
    : m_document(document), m_id(id), m_name(std::move(name)), m_type(type), m_typeName(std::move(typeName))
{
}

IDocument* ModelView::GetDocument() const { return m_document; }

void* ModelView::QueryObject(const char* kind) const
{
    if (kind && kind == IModelView::ClassType())
        return static_cast<void*>(static_cast<IModelView*>(const_cast<ModelView*>(this)));
    return IElement::QueryObject(kind);
}

void ModelView::rename(std::wstring name)
{
    m_name = std::move(name);
    // The basic information is the element's name as the platform stores it, so it follows.
    if (m_basic)
        m_basic->setName(m_name);
    // The new name is already in place here, so a handler that reads it sees the new one. The
    // arguments live on the stack, and a handler must not keep their address.
    if (!m_eventAbsent) {
        IModelViewEventArgs args(2, this);
        m_event.Raise(&args);
    }
}

Document::Document(std::wstring name) : m_name(std::move(name)) {}

Document::~Document() = default;

std::vector<IModelView*> Document::GetModelViews() const { return rawPointers<IModelView>(m_modelViews); }

// Searches model views alone: the id of an element made by addElement gives null, though both draw
// on one sequence.
IModelView* Document::GetModelViewById(const ElementId& id) const
{
    for (const auto& view : m_modelViews) {
        if (view->GetElementId() == id)
            return view.get();
    }
    return nullptr;
}

IElement* Document::GetElement(const ElementId& id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

std::vector<IElement*> Document::GetElementsByCategory(const UniIdentity& category) const
{
    const auto found = m_byCategory.find(category);
    return found == m_byCategory.end() ? std::vector<IElement*>() : found->second;
}

void Document::list(IElement* element, const UniIdentity& category)
{
    m_byId[element->GetElementId()] = element;
    if (category != UniIdentity())
        m_byCategory[category].push_back(element);
}

ElementId Document::newElementId() { return ElementId(store().nextElementId++); }

ModelView* Document::addModelView(const std::wstring& name, BuiltInViewType type, const std::wstring& typeName)
{
    auto view = std::make_unique<ModelView>(this, newElementId(), name, type, typeName);
    view->setBasicInformation(std::make_unique<BasicInformation>(name));
    m_modelViews.push_back(std::move(view));
    list(m_modelViews.back().get(), BuiltInCategoryUniIdentities::BICU_MODEL_VIEW);
    return m_modelViews.back().get();
}

Element* Document::addElement()
{
    m_elements.push_back(std::make_unique<Element>(this, newElementId()));
    list(m_elements.back().get(), UniIdentity());
    return m_elements.back().get();
}

IElement* Document::adoptElement(std::unique_ptr<IElement> element, const UniIdentity& category)
{
    if (!element)
        return nullptr;
    m_adopted.push_back(std::move(element));
    list(m_adopted.back().get(), category);
    return m_adopted.back().get();
}

void Document::listNullEntry(const UniIdentity& category)
{
    if (category != UniIdentity())
        m_byCategory[category].push_back(nullptr);
}

std::vector<Element*> Document::elements() const { return rawPointers<Element>(m_elements); }

void Document::rename(std::wstring name)
{
    // Set before the event is raised, so handlers read the new name.
    m_name = std::move(name);
    raiseDocumentEvent(3, this);
}

// The store owns the document; the returned pointer is good until destroyDocument or
// destroyAllDocuments ends it.
Document* createDocument(const std::wstring& name)
{
    store().documents.push_back(std::make_unique<Document>(name));
    return store().documents.back().get();
}

void destroyDocument(Document* document)
{
    if (!document)
        return;
    detail::closeUiDocumentsOf(document);
    detail::forgetTransactionsOf(document);
    auto& documents = store().documents;
    for (auto it = documents.begin(); it != documents.end(); ++it) {
        if (it->get() == document) {
            std::unique_ptr<Document> doomed = std::move(*it);
            documents.erase(it);
            return;
        }
    }
}

void CanvasOption::SetFlag(bool value, bool notify)
{
    // Each call counts, even one that sets the value the flag already has.
    m_flag = value;
    lastNotify = notify;
    ++setterCalls;
}

namespace detail {

std::vector<IDocument*> allDocuments() { return rawPointers<IDocument>(store().documents); }

// The front is read anew in each round, so documents that went in the meantime are not touched
// again.
void destroyAllDocuments()
{
    // One at a time: closing a document's UI documents runs handlers that may destroy others.
    while (!store().documents.empty())
        destroyDocument(store().documents.front().get());
}

// Call it when no document is left. With elements 1 and 2 still alive, the next new one would get
// 1 again.
void restartElementIds() { store().nextElementId = 1; }

} // namespace detail
} // namespace olta::sandbox
