#pragma once
// The header dialog manager (clsHeaderDialog) as the dialog area drives it. Its dialog state
// is its current form's, and its current form's members come from the header forms, which
// the editor binds here.
#include "DialogLinks.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "platform/runtime/Error.h"

#include <functional>

namespace dialogarea {

class HeaderDialogAdapter : public HeaderDialogLink {
public:
    using CurrentForm = std::function<HeaderInstance*()>;
    HeaderDialogAdapter(clsHeaderDialog& objHeaderDialog, CurrentForm currentForm)
        : m_dialog(objHeaderDialog), m_currentForm(std::move(currentForm)) {}

    // Error 91 without a current form.
    IDialogImpl& Implementation() override {
        HeaderInstance* form = CurrentHeader();
        if (!form) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        return form->Implementation();
    }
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
    CurrentForm m_currentForm;
};

}  // namespace dialogarea
