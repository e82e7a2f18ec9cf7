#pragma once
// The work flow and the dialog controller as the document object calls them until their
// own classes join the editor: no next dictation is asked for and no header or review
// dialog is shown (its height is 0).
#include "editor/document/DocumentHost.h"

namespace editor {

class NoWorkFlow : public WorkFlow {
public:
    void SetBusy(bool) override {}
    void GetNext(bool) override {}
    QString DictationRequestedAt() const override { return {}; }
};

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
