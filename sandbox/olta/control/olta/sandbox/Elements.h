#pragma once
// Test and host control of a document's elements and their parameters (Document::addElement makes them).
// Part of <olta/sandbox/Control.h>.
#include <olta/IElement.h>
#include <olta/IParameterValueStorage.h>
#include <map>
#include <string>

namespace olta::sandbox {

class ElementParameters : public IElementParameters {
public:
    OwnerPtr<IParameter> GetParameterById(int parameterId) const override;

    // Offered from now on under this id, replacing the one before; an empty storage makes a parameter that
    // holds no value. Each GetParameterById hands out a parameter with a copy of the storage.
    void setParameter(int parameterId, const std::wstring& displayName, OwnerPtr<IParameterValueStorage> storage);

private:
    struct Entry {
        std::wstring displayName;
        OwnerPtr<IParameterValueStorage> storage;
    };
    std::map<int, Entry> m_parameters;
};

class Element : public IElement {
public:
    Element(IDocument* document, ElementId id) : m_document(document), m_id(id) {}

    ElementId GetElementId() const override { return m_id; }
    IDocument* GetDocument() const override { return m_documentAbsent ? nullptr : m_document; }
    IElementParameters* GetElementParameters() override { return m_parametersAbsent ? nullptr : &m_parameters; }
    const IElementParameters* GetElementParameters() const override
    {
        return m_parametersAbsent ? nullptr : &m_parameters;
    }

    ElementParameters& parameters() { return m_parameters; }
    // Fault switches: GetDocument / GetElementParameters answer null while set.
    void setDocumentAbsent(bool absent) { m_documentAbsent = absent; }
    void setParametersAbsent(bool absent) { m_parametersAbsent = absent; }

private:
    IDocument* m_document;
    ElementId m_id;
    ElementParameters m_parameters;
    bool m_documentAbsent = false;
    bool m_parametersAbsent = false;
};

} // namespace olta::sandbox
