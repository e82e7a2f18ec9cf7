// The warning for QA mode on the older word processor: shown, without waiting for it, while
// the user's option asks for it; its box turns the option off and sends the options.
#include "state/core/clsStateMain.h"

#include "shared/clientutil/frmWd2000QAWarning.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

namespace {

class QAWarningLink : public frmWd2000QAWarning::StateObject {
public:
    explicit QAWarningLink(clsStateMain& state) : m_state(state) {}
    void setShowWd2000QAWarning(bool value) override {
        if (clsSettings* options = m_state.Options()) options->setShowWd2000QAWarning(value);
    }
    void PostSendOptions(bool& initialSend) override { m_state.PostSendOptions(initialSend); }

private:
    clsStateMain& m_state;
};

// The form together with the link it calls back through, which lives as long.
class LinkedQAWarning : public QAWarningLink, public frmWd2000QAWarning {
public:
    LinkedQAWarning(clsStateMain& state, trace::Context& component)
        : QAWarningLink(state), frmWd2000QAWarning(component, static_cast<QAWarningLink*>(this)) {}
};

}  // namespace

void clsStateMain::ShowQAWarning() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowQAWarning"));
    proc.topLevel([&] {
        const bool show = m_objOptions && m_objOptions->ShowWd2000QAWarning();
        modAppTrace::GlobalTrace(QStringLiteral("clsStateMain.ShowWd2000QAWarning"),
                                 show ? QStringLiteral(" = True") : QStringLiteral(" = False"));
        if (!show) return;
        proc.step();
        if (!m_frmWd2000QAWarning) m_frmWd2000QAWarning = std::make_unique<LinkedQAWarning>(*this, *m_context);
        m_frmWd2000QAWarning->show();
        m_bQAWarningShown = true;
    });
}

}  // namespace QNMTState
