// The template chooser's arguments of a header form, taken from its entity, work type and
// speaker fields and its grid's exam type.
#include "clsHeaderInstance.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"

namespace {

// The form as the arguments read it.
class FormArgsHeader : public editor::TemplateArgsHeader {
public:
    explicit FormArgsHeader(clsHeaderInstance& form) : m_form(form) {}
    QString CurrentKeyRegionID(qint32 lFieldTypeID) override { return m_form.CurrentKeyRegionID(lFieldTypeID); }
    QString CurrentKeyRegionDisplay(qint32 lFieldTypeID) override { return m_form.CurrentKeyRegionDisplay(lFieldTypeID); }
    QString ExamType() override { return m_form.ExamType(); }

private:
    clsHeaderInstance& m_form;
};

}  // namespace

editor::clsTemplateChooserArgs* clsHeaderInstance::CurrentTemplateChooserArgs(bool bInitialRefresh) {
    trace::Procedure proc(QStringLiteral("clsHeaderInstance.CurrentTemplateChooserArgs"));
    return proc.logged([&]() -> editor::clsTemplateChooserArgs* {
        proc.step();
        if (!m_templateChooserArgs) rt::raise(rt::err::ObjectNotSet);
        // The same arguments serve every dictation of this form: a new one starts empty.
        if (bInitialRefresh) m_templateChooserArgs->Clear();
        proc.step();
        FormArgsHeader header(*this);
        m_templateChooserArgs->Refresh(header, bInitialRefresh);
        return m_templateChooserArgs.get();
    });
}
