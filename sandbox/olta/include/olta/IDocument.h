#pragma once
#include <olta/ElementId.h>
#include <olta/UniIdentity.h>
#include <olta/Event.h>
#include <olta/Vector3d.h>
#include <olta/WeakReferenceable.h>
#include <string>
#include <vector>

namespace olta {

class IDocument;
class IElement;
class IModelView;

enum class BuiltInViewType : int { Plan = 0, Elevation = 1, View3D = 2, Section = 3, Drafting = 4 };

class IElementBasicInformation {
public:
    virtual ~IElementBasicInformation() = default;
    virtual std::wstring GetName() const = 0;
};

class IModelViewEventArgs {
public:
    IModelViewEventArgs(int type, IModelView* modelView) : m_type(type), m_modelView(modelView) {}
    virtual ~IModelViewEventArgs() = default;
    virtual int GetType() const { return m_type; }
    virtual IModelView* GetModelView() const { return m_modelView; }

private:
    int m_type;
    // Not owned: the args neither copy the model view nor keep it alive.
    IModelView* m_modelView;
};

// Model-view handlers carry no type identity of their own.
class IModelViewEventHandler : public WeakReferenceable {
public:
    // Handlers called in one raise get the same args object, one after the other.
    virtual void On(IModelViewEventArgs* args) = 0;
};

// The source stores plain pointers, so a handler has to be deleted from it by the time it is
// destroyed, or the next raise would call through a dangling pointer.
class IModelViewEvent : public EventSource<IModelViewEventHandler, IModelViewEventArgs> {};

// A model view is an element of its document too: QueryObject on the element with ClassType() gives it.
class IModelView {
public:
    static const char* ClassType();
    // A new model view of the document, listed under BICU_MODEL_VIEW; null when the document is null, the name
    // is empty or the document refuses. Made inside the document's current user transaction, when there is one.
    static IModelView* Create(IDocument* document, const std::wstring& name, BuiltInViewType type,
                              const Vector3d& direction, const Vector3d& origin, const Vector3d& right,
                              const Vector3d& up, int options);
    virtual ~IModelView() = default;
    virtual ElementId GetElementId() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual std::wstring GetViewTypeName() const = 0;
    virtual BuiltInViewType GetViewType() const = 0;
    // Null when the view has no basic information.
    virtual const IElementBasicInformation* GetBasicInformation() const = 0;
    virtual IDocument* GetDocument() const = 0;
    // Null when the model view offers no events.
    virtual IModelViewEvent* GetModelViewEvent() = 0;

    virtual Vector3d GetOrigin() const = 0;
    virtual void SetViewTypeName(const std::wstring& typeName) = 0;
    // The view's preset numbers: 1 and 2 the view range's top and bottom (the flag: relative to the level
    // above rather than the view's own), 3 the depth below the bottom, 4 the cut height.
    virtual void ApplyPresetNumber1(double value, bool relative) = 0;
    virtual void ApplyPresetNumber2(double value, bool relative) = 0;
    virtual void ApplyPresetNumber3(double value) = 0;
    virtual void ApplyPresetNumber4(double value) = 0;
};

class IDocument {
public:
    virtual ~IDocument() = default;
    virtual std::wstring GetName() const = 0;
    virtual bool IsModified() const = 0;
    virtual std::vector<IModelView*> GetModelViews() const = 0;
    virtual IModelView* GetModelViewById(const ElementId& id) const = 0;
    // Null when the document has no element of that id (model views included).
    virtual IElement* GetElement(const ElementId& id) const = 0;
    // The elements of a category (olta::BuiltInCategoryUniIdentities), in the order they joined the document.
    virtual std::vector<IElement*> GetElementsByCategory(const UniIdentity& category) const = 0;
};

class IDocumentEventArgs {
public:
    IDocumentEventArgs(int type, IDocument* document) : m_type(type), m_document(document) {}
    virtual ~IDocumentEventArgs() = default;
    virtual int GetType() const { return m_type; }
    virtual IDocument* GetDocument() const { return m_document; }

private:
    int m_type;
    IDocument* m_document;
};

class IDocumentEventHandler : public IObject {
public:
    virtual void On(IDocumentEventArgs* args) = 0;
};

// A derived class, unlike an alias of the template, can be forward-declared by its name.
class IDocumentEvent : public EventSource<IDocumentEventHandler, IDocumentEventArgs> {};

class IDocumentManager {
public:
    static IDocumentManager* Get();
    virtual ~IDocumentManager() = default;
    virtual IDocumentEvent* GetDocumentEvent() = 0;
    // The vector is the caller's own copy, so a loop over it is not disturbed when the set of
    // documents changes; its pointers keep no document alive.
    virtual std::vector<IDocument*> GetAllDocuments() const = 0;
    // The platform's own follow-up of application event 2.
    virtual void OnApplicationEvent2() = 0;
};

} // namespace olta
