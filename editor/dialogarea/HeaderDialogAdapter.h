#pragma once
// The header dialog manager (clsHeaderDialog) as the dialog area drives it. Its dialog state
// and its current form's members come from the header forms, which the editor binds here.
#include "DialogLinks.h"
#include "editor/header/clsHeaderDialog.h"

#include <functional>

namespace dialogarea {

class HeaderDialogAdapter : public HeaderDialogLink {
public:
    using CurrentForm = std::function<HeaderInstance*()>;
    HeaderDialogAdapter(clsHeaderDialog& objHeaderDialog, IDialogImpl& objImpl, CurrentForm currentForm)
        : m_dialog(objHeaderDialog), m_impl(objImpl), m_currentForm(std::move(currentForm)) {}

    IDialogImpl& Implementation() override { return m_impl; }
    void Init(const QString& sDefinitionsPath) override { m_dialog.Init(sDefinitionsPath); }
    void InitializeHeaderInstance(const QString& sHeaderFile) override { m_dialog.InitializeHeaderInstance(sHeaderFile); }
    HeaderInstance* CurrentHeader() override { return m_dialog.CurrentHeaderInstance() ? m_currentForm() : nullptr; }
    // Empty before a dictation's header state is loaded.
    QString CurrentUtteranceID() override { return m_dialog.headerState() ? m_dialog.headerState()->UtteranceID() : QString(); }
    void setRetrievingChangedHeader(bool b) override { m_dialog.setRetrievingChangedHeader(b); }
    void setChangedForThisDictation(bool b) override { m_dialog.setChangedForThisDictation(b); }
    void TearDown() override { m_dialog.TearDown(); }

private:
    clsHeaderDialog& m_dialog;
    IDialogImpl& m_impl;
    CurrentForm m_currentForm;
};

}  // namespace dialogarea
