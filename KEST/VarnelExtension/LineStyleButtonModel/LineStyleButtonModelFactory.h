#pragma once
// The one place the host and the library's commands get line-style, line-pattern, line-width and CAD
// line-width models from, for the current document: it holds one prototype of each, filled from the
// document's graphics styles and line types, and make hands out copies.
//
// The style and pattern models point at the document's graphics styles and line types. The factory lets go
// of them when the document changes (getInstance with another document) and when the last UI document that
// shows its document closes; documentSerial() then changes, so that a holder of models made earlier knows to
// make them again. The width models point into the factory's own tables.
#include "VarnelExtensionExport.h"

#include <kest/CommonLineStyleButtonModel.h>
#include <olta/ElementId.h>
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace olta {
class IDocument;
class ILineTypeData;
class IUiDocument;
} // namespace olta

namespace kest {

class CadLineWidthButtonModel;
class LinePatternButtonModel;
class LineStyleButtonModel;
class LineWidthButtonModel;

class VARNELEXTENSION_EXPORT LineStyleButtonModelFactory {
public:
    enum LineStyleButtonModelType : std::uint8_t {
        LineStyle = 0,
        LinePattern = 1,
        LineWidth = 2,
        CadLineWidth = 3,
    };

    // The one factory, bound to the document when that is not null.
    static LineStyleButtonModelFactory* getInstance(olta::IDocument* document);

    // The document's graphics styles (by id) and line types: every prototype is filled again. Either list
    // empty (null line types are left out) changes nothing.
    void setGraphicsStyleIds(const std::vector<olta::ElementId>& styleIds,
                             const std::vector<const olta::ILineTypeData*>& lineTypes);
    // The first of the line types whose name is exactly that; null when none is.
    const olta::ILineTypeData* getLineTypeDataByName(const std::wstring& name) const;
    // A new copy of that kind's prototype, the caller's; empty for any other kind.
    olta::OwnerPtr<CommonLineStyleButtonModel> make(const LineStyleButtonModelType& type) const;

    // The document bound now (null before one is given and after it was let go).
    olta::IDocument* document() const { return m_document; }
    // Changes whenever a document is bound or let go.
    std::uint64_t documentSerial() const { return m_documentSerial; }

    LineStyleButtonModelFactory(const LineStyleButtonModelFactory&) = delete;
    LineStyleButtonModelFactory& operator=(const LineStyleButtonModelFactory&) = delete;

private:
    LineStyleButtonModelFactory();
    ~LineStyleButtonModelFactory();

    void setDocument(olta::IDocument* document);
    // The document goes: the style and pattern prototypes are emptied, as the lists are.
    void forgetDocument();
    void emptyDocumentModels();
    void watchUiDocuments();
    void onUiDocumentClosed(const olta::IUiDocument* uiDocument);

    olta::IDocument* m_document = nullptr;
    std::vector<olta::ElementId> m_graphicsStyleIds;
    std::vector<const olta::ILineTypeData*> m_lineTypes;
    std::vector<int> m_lineWidths;
    std::vector<std::pair<int, double>> m_cadLineWidths;
    olta::OwnerPtr<LineStyleButtonModel> m_lineStylePrototype;
    olta::OwnerPtr<LinePatternButtonModel> m_linePatternPrototype;
    olta::OwnerPtr<LineWidthButtonModel> m_lineWidthPrototype;
    olta::OwnerPtr<CadLineWidthButtonModel> m_cadLineWidthPrototype;

    struct UiDocumentWatch;
    std::unique_ptr<UiDocumentWatch> m_watch;
    std::uint64_t m_documentSerial = 0;
};

} // namespace kest
