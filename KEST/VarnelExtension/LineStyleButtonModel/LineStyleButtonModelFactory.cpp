#include "LineStyleButtonModelFactory.h"

#include "LineStyleButtonModel.h"
#include "LineStyleButtonModelFactory_p.h"

#include "KestDebug.h"

#include <olta/IDocument.h>
#include <olta/IElement.h>
#include <olta/IGraphicsStyle.h>
#include <olta/ILineType.h>
#include <olta/IUiDocumentViewManager.h>

namespace kest {

namespace {

LineStyleButtonModelFactory* g_currentFactory = nullptr;

template <class T>
std::vector<const T*> pointersInto(const std::vector<T>& table)
{
    std::vector<const T*> pointers;
    pointers.reserve(table.size());
    for (const T& entry : table)
        pointers.push_back(&entry);
    return pointers;
}

} // namespace

namespace detail {

LineStyleButtonModelFactory* currentLineStyleButtonModelFactory()
{
    return g_currentFactory;
}

} // namespace detail

// Hears when a UI document closes, so that the factory lets go of a document once nothing shows it: a later
// document may be made at the same address.
struct LineStyleButtonModelFactory::UiDocumentWatch final : public olta::IUiDocumentEventHandler {
    explicit UiDocumentWatch(LineStyleButtonModelFactory& factory) : factory(factory) {}
    ~UiDocumentWatch() override
    {
        if (olta::IUiDocumentEvent* joined = source.Get())
            joined->Delete(this);
    }
    void On(olta::IUiDocumentEventArgs* args) override
    {
        // UI-document event 5: closed, while it is still listed.
        if (args && args->GetType() == 5)
            factory.onUiDocumentClosed(args->GetUiDocument());
    }

    LineStyleButtonModelFactory& factory;
    olta::WeakPtr<olta::IUiDocumentEvent> source;
};

LineStyleButtonModelFactory::LineStyleButtonModelFactory()
    : m_lineWidths{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      m_cadLineWidths{{1, 0.18}, {2, 0.35}, {3, 0.5}, {4, 0.7},  {5, 0.8},   {6, 0.9},
                      {7, 1.0},  {8, 1.06}, {9, 1.2}, {10, 1.4}, {11, 1.58}, {12, 2.0}},
      m_lineStylePrototype(olta::MakeOwner<LineStyleButtonModel>()),
      m_linePatternPrototype(olta::MakeOwner<LinePatternButtonModel>()),
      m_lineWidthPrototype(olta::MakeOwner<LineWidthButtonModel>()),
      m_cadLineWidthPrototype(olta::MakeOwner<CadLineWidthButtonModel>()),
      m_watch(std::make_unique<UiDocumentWatch>(*this))
{
}

LineStyleButtonModelFactory::~LineStyleButtonModelFactory()
{
    if (g_currentFactory == this)
        g_currentFactory = nullptr;
}

LineStyleButtonModelFactory* LineStyleButtonModelFactory::getInstance(olta::IDocument* document)
{
    static LineStyleButtonModelFactory s_factory;
    s_factory.watchUiDocuments();
    if (document && document != s_factory.m_document)
        s_factory.setDocument(document);
    g_currentFactory = &s_factory;
    return &s_factory;
}

void LineStyleButtonModelFactory::watchUiDocuments()
{
    // Joined on first use, or later when the platform could not be reached then.
    if (m_watch->source.Get())
        return;
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::IUiDocumentEvent* source = manager ? manager->GetUiDocumentEvent() : nullptr;
    if (source && source->Add(m_watch.get()))
        m_watch->source = olta::WeakPtr<olta::IUiDocumentEvent>(source);
}

void LineStyleButtonModelFactory::setDocument(olta::IDocument* document)
{
    m_document = document;
    m_graphicsStyleIds.clear();
    m_lineTypes.clear();
    // The models must not reach the former document's styles and line types, which may go with it.
    emptyDocumentModels();
    ++m_documentSerial;
}

void LineStyleButtonModelFactory::forgetDocument()
{
    m_document = nullptr;
    m_graphicsStyleIds.clear();
    m_lineTypes.clear();
    emptyDocumentModels();
    ++m_documentSerial;
}

void LineStyleButtonModelFactory::emptyDocumentModels()
{
    m_lineStylePrototype = olta::MakeOwner<LineStyleButtonModel>();
    m_linePatternPrototype = olta::MakeOwner<LinePatternButtonModel>();
}

void LineStyleButtonModelFactory::onUiDocumentClosed(const olta::IUiDocument* uiDocument)
{
    if (!m_document || !uiDocument || uiDocument->GetDocument() != m_document)
        return;
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        for (const olta::IUiDocument* other : manager->GetAllUiDocuments()) {
            if (other && other != uiDocument && other->GetDocument() == m_document)
                return;
        }
    }
    forgetDocument();
}

void LineStyleButtonModelFactory::setGraphicsStyleIds(const std::vector<olta::ElementId>& styleIds,
                                                      const std::vector<const olta::ILineTypeData*>& lineTypes)
{
    std::vector<const olta::ILineTypeData*> kept;
    kept.reserve(lineTypes.size());
    for (const olta::ILineTypeData* lineType : lineTypes) {
        if (lineType)
            kept.push_back(lineType);
    }
    if (styleIds.empty() || kept.empty())
        return;
    m_graphicsStyleIds = styleIds;
    m_lineTypes = std::move(kept);

    // Each prototype is made anew before it is filled: the width tables are the same pointers every time, and
    // a model given its own list again would not draw the new line types.
    m_linePatternPrototype = olta::MakeOwner<LinePatternButtonModel>();
    m_linePatternPrototype->setSourceData(m_lineTypes);

    m_lineWidthPrototype = olta::MakeOwner<LineWidthButtonModel>();
    m_lineWidthPrototype->setSourceData(pointersInto(m_lineWidths));

    m_lineStylePrototype = olta::MakeOwner<LineStyleButtonModel>();
    if (!m_document) {
        KEST_WARN(L"no document is given: the graphics styles are left out");
    } else {
        std::vector<const olta::IGraphicsStyle*> styles;
        for (const olta::ElementId& id : m_graphicsStyleIds) {
            const olta::IElement* element = m_document->GetElement(id);
            const void* style = element ? element->QueryObject(olta::IGraphicsStyle::ClassType()) : nullptr;
            if (style)
                styles.push_back(static_cast<const olta::IGraphicsStyle*>(style));
        }
        m_lineStylePrototype->setSourceData(styles);
    }

    m_cadLineWidthPrototype = olta::MakeOwner<CadLineWidthButtonModel>();
    m_cadLineWidthPrototype->setSourceData(pointersInto(m_cadLineWidths));
}

const olta::ILineTypeData* LineStyleButtonModelFactory::getLineTypeDataByName(const std::wstring& name) const
{
    for (const olta::ILineTypeData* lineType : m_lineTypes) {
        if (lineType->GetName() == name)
            return lineType;
    }
    return nullptr;
}

olta::OwnerPtr<CommonLineStyleButtonModel> LineStyleButtonModelFactory::make(const LineStyleButtonModelType& type) const
{
    switch (type) {
    case LineStyle:
        return olta::OwnerPtr<CommonLineStyleButtonModel>(olta::MakeOwner<LineStyleButtonModel>(*m_lineStylePrototype));
    case LinePattern:
        return olta::OwnerPtr<CommonLineStyleButtonModel>(
            olta::MakeOwner<LinePatternButtonModel>(*m_linePatternPrototype));
    case LineWidth:
        return olta::OwnerPtr<CommonLineStyleButtonModel>(olta::MakeOwner<LineWidthButtonModel>(*m_lineWidthPrototype));
    case CadLineWidth:
        return olta::OwnerPtr<CommonLineStyleButtonModel>(
            olta::MakeOwner<CadLineWidthButtonModel>(*m_cadLineWidthPrototype));
    }
    return olta::OwnerPtr<CommonLineStyleButtonModel>();
}

} // namespace kest
