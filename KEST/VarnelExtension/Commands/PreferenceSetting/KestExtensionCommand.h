#pragma once
#include <olta/ICommand.h>
#include <string>

namespace olta {
class IDocument;
class IModelView;
class IUiDocument;
class IUiView;
} // namespace olta

namespace kest {

// The base of the library's platform commands: the platform's command base with the current document and
// view at hand.
class KestExtensionCommand : public olta::CommandBase {
public:
    KestExtensionCommand(const std::wstring& commandId, bool isRepeatable);
    ~KestExtensionCommand() override;

    olta::IDocument* GetCurrentDocument() const;
    olta::IModelView* GetCurrentModelView() const;
    olta::IUiDocument* GetCurrentUIDoc() const;
    olta::IUiView* GetCurrentUIView() const;
};

} // namespace kest
