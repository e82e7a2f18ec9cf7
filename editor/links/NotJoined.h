#pragma once
// The dialog controller as the document object calls it until its own class joins the
// editor: no header or review dialog is shown (its height is 0).
#include "editor/document/DocumentHost.h"

namespace editor {

class NoDialogController : public DialogController {
public:
    void InitV10ReviewDisplay() override {}
    void InitV9ReviewDisplay() override {}
    void ShowDialog(qint32, bool, const QString&) override {}
    void HideDuringLoad() override {}
    void ResetAfterLoad() override {}
    qint32 GetCurrentDialogHeight() override { return 0; }
    void LoadPendingReasonXML(bool) override {}
    void LoadMTReviewXML() override {}
    void LoadQAReviewXML() override {}
    void SavePendingReasonXML() override {}
    void SaveMTReviewXML() override {}
    void SaveQAReviewXML() override {}
};

}  // namespace editor
