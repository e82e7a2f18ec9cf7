#pragma once
// A dialog controller that shows no header or review dialog (its height is 0), for a main
// window made without the header area: the window's own tests and the road of the work flow
// alone.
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
