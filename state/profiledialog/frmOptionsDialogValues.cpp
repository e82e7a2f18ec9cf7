// The profile dialog's values: changes reflected in the control records, OK, and the
// values put back by Cancel, Reset, Escape and the close box.
#include "frmOptionsDialog.h"

#include "components/enums/SessionEnums.h"
#include "platform/forms/ComboBox.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "platform/win/Input.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QCloseEvent>

namespace QNMTState {

using trace::Procedure;

namespace {

// A value read as a Boolean; false when it does not read as one.
bool readsTrue(const QString& value) {
    try {
        return rt::CBool(value);
    } catch (const rt::Error&) {
        return false;
    }
}

class Suppressed {
public:
    explicit Suppressed(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Suppressed() { m_flag = false; }

private:
    bool& m_flag;
};

}  // namespace

void frmOptionsDialog::ApplyToAllVisibility(bool visible) { chkApplyToAllInstitutions.widget()->setVisible(visible); }

void frmOptionsDialog::ReflectCheckOptionChange(qint32 index) {
    if (m_suppress || index < 0) return;
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.ReflectCheckOptionChange"));
    proc.ignoring([&] {
        ControlRecord& record = m_records[std::size_t(index)];
        const bool state = record.control->as<QCheckBox>()->isChecked();
        record.changed = state != readsTrue(record.initialValue);
        record.newValue = record.changed ? (state ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) : QString();
        if (record.optionID == qint32(OPTION_TYPE::optShowApplyToAllInstitutions)) ApplyToAllVisibility(state);
    });
}

void frmOptionsDialog::ReflectComboBoxChange(qint32 index) {
    if (index < 0) return;
    ControlRecord& record = m_records[std::size_t(index)];
    const QString text = record.control->Text();
    record.changed = text != record.initialValue;
    record.newValue = record.changed ? text : QString();
}

void frmOptionsDialog::ComboBoxTextChange(qint32 index) {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.cmbOption_Change"));
    proc.topLevel([&] {
        if (index < 0) return;
        ControlRecord& record = m_records[std::size_t(index)];
        QVariant value = record.control->Text();
        QString message;
        if (m_settings->bfnIsValidValue(record.optionID, record.optionName, value, message))
            ReflectComboBoxChange(index);
        else
            modAppTrace::MsgBox(message, prompt::style::OKOnly | prompt::style::SystemModal, QString(), 3);
    });
}

// A text that breaks the option's rule is asked for again; a cancelled question puts the
// shown value back and ends the asking.
void frmOptionsDialog::NoteTextBoxChange(qint32 index) {
    if (m_textGuard || index < 0) return;
    ControlRecord& record = m_records[std::size_t(index)];
    const QString text = record.control->Text();
    record.changed = text != record.initialValue;
    record.newValue = record.changed ? text : QString();
}

void frmOptionsDialog::ReflectTextBoxChange(qint32 index) {
    if (m_textGuard || index < 0) return;
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.ReflectTextBoxChange"));
    m_textGuard = true;
    proc.topLevel([&] {
        ControlRecord& record = m_records[std::size_t(index)];
        const QString text = record.control->Text();
        if (text == record.initialValue) {
            record.changed = false;
            record.newValue.clear();
            return;
        }
        QVariant value = text;
        QString message;
        QString valid = text;
        const bool invalid = !m_settings->bfnIsValidValue(record.optionID, record.optionName, value, message);
        if (invalid) valid = m_settings->EnsureOptionIsValid(record.optionID, record.optionName, text, false);
        // A value that meets a rule is never empty: empty, no box could ask for one.
        if (invalid && valid.isEmpty()) {
            record.control->setText(record.shownValue);
            record.changed = record.shownValue != record.initialValue;
            record.newValue = record.changed ? record.shownValue : QString();
            return;
        }
        record.control->setText(valid);
        record.changed = true;
        record.newValue = valid;
    });
    m_textGuard = false;
}

// ---- OK

void frmOptionsDialog::cmdOK_Click() {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.cmdOK_Click"));
    proc.topLevel([&] {
        for (ControlRecord& record : m_records) {
            if (!record.changed) continue;
            proc.step();
            QVariant value = record.newValue;
            QString message;
            if (!m_settings->bfnIsValidValue(record.optionID, record.optionName, value, message)) {
                SelectTabOf(record.control);
                modAppTrace::MsgBox(message, prompt::style::OKOnly, QStringLiteral("Invalid Quillon MT Option Value"), 3);
                record.control->widget()->setFocus();
                return;
            }
            proc.step();
            if (record.optionID == qint32(OPTION_TYPE::optPedalBounceBack))
                m_settings->setPedalBounceBack(rt::CDbl(record.newValue));
            else
                m_settings->ApplyValueToSetting(record.optionID, record.newValue);
            // The dialog shows the option as taking effect at once: the open document's
            // spelling follows it now, not at the next login.
            if (record.optionID == qint32(OPTION_TYPE::optUseNorvaneDictionaries))
                m_host.Fire_DictionarySettingChange(readsTrue(record.newValue));
            record.changed = false;
            record.newValue.clear();
        }
        proc.step();
        m_host.PostSendOptions(false);
        hide();
    });
}

// ---- Values put back

void frmOptionsDialog::cmdCancel_Click() {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.cmdCancel_Click"));
    proc.topLevel([&] {
        ResetAllValues(true);
        hide();
    });
}

void frmOptionsDialog::cmdReset_Click() {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.cmdReset_Click"));
    proc.topLevel([&] { ResetAllValues(false); });
}

void frmOptionsDialog::ResetAllValues(bool cancel) {
    Procedure proc(QStringLiteral("frmOptionsDialog.ResetAllValues"));
    proc.inner([&] {
        for (const forms::Control* box : Elements(chkOption.Name())) RestoreCheckOptionValue(RecordOf(*box), cancel);
        for (const forms::Control* list : Elements(cmbOption.Name())) ResetComboBox(RecordOf(*list), cancel);
        for (const forms::Control* box : Elements(txtOption.Name())) ResetTextBox(RecordOf(*box), cancel);
        // The box serves a record only when option 54 was given to it.
        if (chkApplyToAllInstitutions.widget()->isVisible())
            RestoreCheckOptionValue(RecordOf(chkApplyToAllInstitutions), cancel);
    });
}

void frmOptionsDialog::RestoreCheckOptionValue(qint32 index, bool cancel) {
    if (index < 0) return;
    ControlRecord& record = m_records[std::size_t(index)];
    if (cancel && !record.changed) return;
    const bool state = readsTrue(cancel ? record.shownValue : record.initialValue);
    {
        Suppressed quiet(m_suppress);
        record.control->as<QCheckBox>()->setChecked(state);
    }
    record.changed = false;
    record.newValue.clear();
    m_settings->ApplyValueToSetting(record.optionID, state ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    if (record.optionID == qint32(OPTION_TYPE::optShowApplyToAllInstitutions))
        ApplyToAllVisibility(readsTrue(record.initialValue));
}

void frmOptionsDialog::ResetComboBox(qint32 index, bool cancel) {
    if (index < 0) return;
    ControlRecord& record = m_records[std::size_t(index)];
    if (cancel && !record.changed) return;
    {
        Suppressed quiet(m_suppress);
        if (record.initialListPosition >= 0) record.control->as<forms::ComboBox>()->setListIndex(record.initialListPosition);
    }
    record.changed = false;
    record.newValue.clear();
    m_settings->ApplyValueToSetting(record.optionID, record.initialValue);
}

void frmOptionsDialog::ResetTextBox(qint32 index, bool cancel) {
    if (index < 0) return;
    ControlRecord& record = m_records[std::size_t(index)];
    if (cancel && !record.changed) return;
    const QString text = cancel ? record.shownValue : record.initialValue;
    {
        Suppressed quiet(m_suppress);
        record.control->setText(text);
    }
    record.changed = false;
    record.newValue.clear();
    m_settings->ApplyValueToSetting(record.optionID, text);
}

// A key may have moved the tab strip; in an option, Escape puts the shown value back and
// any other key may have ticked a check box.
void frmOptionsDialog::OptionKeyUp(forms::Control& control, qint32 keyCode) {
    if (&control == &TabStrip1)
        TabStrip1_Click();
    else if (keyCode == win::vk::ESCAPE)
        EscapeIn(control);
    else if (control.Name() == chkOption.Name())
        ReflectCheckOptionChange(RecordOf(control));
}

void frmOptionsDialog::EscapeIn(const forms::Control& control) {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.KeyUp"));
    proc.topLevel([&] {
        const qint32 index = RecordOf(control);
        if (index < 0) return;
        if (control.Name() == chkOption.Name()) RestoreCheckOptionValue(index, true);
        else if (control.Name() == cmbOption.Name()) ResetComboBox(index, true);
        else if (control.Name() == txtOption.Name()) ResetTextBox(index, true);
    });
}

// Escape first puts back the value of the option that has the focus (at the key's release);
// where there is nothing to put back, it is the dialog's Cancel.
void frmOptionsDialog::reject() {
    const forms::Control* focused = ActiveControl();
    const qint32 index = focused ? RecordOf(*focused) : -1;
    if (index >= 0 && m_records[std::size_t(index)].changed) return;
    cmdCancel_Click();
}

void frmOptionsDialog::closeEvent(QCloseEvent* event) {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.Form_QueryUnload"));
    // The dialog is closed only by the user: its owner deletes it without a close.
    proc.logged([&] {
        ResetAllValues(true);
        hide();
        event->ignore();
        m_host.Fire_ActivateWord();
    });
}

}  // namespace QNMTState
