#pragma once
// A document open with its plan view current, and what the preview tests look at.
#include "Kernel/PreviewSpace/KestPreviewSpaceInput.h"

#include "SampleDocument.h"
#include "SandboxTest.h"

#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <memory>
#include <string>
#include <vector>

namespace kest::test {

class PreviewTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        sample = std::make_unique<SampleDocument>(L"项目");
        uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
        ASSERT_NE(uiDocument, nullptr);
        planView = manager()->GetCurrentUiView();
        ASSERT_NE(planView, nullptr);
        // Translated texts are told apart from those passed as they are.
        olta::sandbox::loadTranslationTable(L"VarnelExtension",
                                            {{L"创建预览视图", L"Create the preview view"}, {L"预览", L"Preview"}});
    }
    void TearDown() override
    {
        olta::sandbox::reset();
        sample.reset();
        SandboxTest::TearDown();
    }

    static olta::IUiDocumentViewManager* manager() { return olta::IUiDocumentViewManager::Get(); }

    KestPreviewSpaceInput input(const KestPreviewData& data = PlaneViewPreview, bool activate = true) const
    {
        KestPreviewSpaceInput made;
        made.wgtInfo = {L"预览", 400, 300, true};
        made.uiDocument = uiDocument;
        made.previewData = data;
        made.modifyActionCommand = L"PreviewModifyCmd";
        made.activatePreviewView = activate;
        made.canvasOptionFlag = true;
        return made;
    }

    std::wstring dump() const { return olta::sandbox::dumpDocument(sample->document); }
    int openGroups() const { return olta::sandbox::openTransactionGroupCount(sample->document); }
    // The views of the UI document other than the plan.
    std::vector<olta::IUiView*> otherViews() const
    {
        std::vector<olta::IUiView*> views;
        for (olta::IUiView* view : uiDocument->GetAllUiViews()) {
            if (view != planView)
                views.push_back(view);
        }
        return views;
    }
    // The records of one kind since a mark.
    static std::vector<olta::sandbox::TransactionRecord> records(olta::sandbox::TransactionRecord::Kind kind,
                                                                 std::size_t from = 0)
    {
        std::vector<olta::sandbox::TransactionRecord> found;
        const auto& all = olta::sandbox::transactionRecords();
        for (std::size_t index = from; index < all.size(); ++index) {
            if (all[index].kind == kind)
                found.push_back(all[index]);
        }
        return found;
    }

    std::unique_ptr<SampleDocument> sample;
    olta::sandbox::UiDocument* uiDocument = nullptr;
    olta::IUiView* planView = nullptr;
};

} // namespace kest::test
