#pragma once
// frmOptionsDialog: "Quillon MT - Profile Settings". Built at every opening from the
// options the store lists: one tab per category, one control per option the user may
// change. OK checks and applies the changed values and has the changed roaming options
// sent; Cancel, the close box, Reset and Escape put values back.
#include "clsTabs.h"

#include "platform/forms/Form.h"
#include "platform/forms/TabStrip.h"
#include "state/settings/clsSettings.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace QNMTState {

class frmOptionsDialog : public forms::Form {
    Q_OBJECT
public:
    struct ControlRecord {
        QString initialValue;
        QString shownValue;
        QString newValue;
        bool changed = false;
        qint32 optionID = 0;
        forms::Control* control = nullptr;
        QString optionName;
        qint32 initialListPosition = -1;
    };

    explicit frmOptionsDialog(StateHost& host, QWidget* parent = nullptr);
    ~frmOptionsDialog() override;

    // Builds the dialog; a build error goes to the caller, the dialog as far as it was built.
    void Init(clsSettings& settings, qint32 loginPrivileges);
    void GetCurrentControlValues();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void TabStrip1_Click();

    // The design-time controls; of each control array, its element 0.
    forms::Control& TabStrip1;
    forms::Control& chkOption;
    forms::Control& txtLabel;
    forms::Control& cmbOption;
    forms::Control& txtOption;
    forms::Control& chkApplyToAllInstitutions;
    forms::Control& cmdOK;
    forms::Control& cmdCancel;
    forms::Control& cmdReset;
    forms::Control& lblImmediateOptions;
    forms::Control& lblNoImmediateOptions;

    forms::TabStrip* tabStrip() const;
    const std::vector<ControlRecord>& records() const { return m_records; }
    // The page of a category; null when it has none.
    std::shared_ptr<clsTab> page(const QString& category) const;
    QString shownTabCaption() const { return m_shownTab; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void LoadOptions(const std::optional<xml::NodeList>& list, qint32 privileges, bool local, bool loginSpecific);
    void AddInputControl(const udtSettingFields& fields);
    bool bfnShowApplyToAll(const udtSettingFields& fields);
    double InputControlWidth(double used, const udtSettingFields& fields);
    void InitTab(const udtSettingFields& fields);
    forms::Control& InitializeNewControl(const udtSettingFields& fields, qint32& listPosition);
    forms::Control& InitializeNewLabel(const QString& text, const QString& helpText, bool immediate);
    void WidenLabelToItsName(forms::Control& label);
    // The designed element the first time, a newly loaded one after that.
    forms::Control& NextElement(forms::Control& first);
    void CheckForTabChange();
    void ShowPage(const QString& caption);

    void ReflectCheckOptionChange(qint32 record);
    void ReflectComboBoxChange(qint32 record);
    void ComboBoxTextChange(qint32 record);
    void NoteTextBoxChange(qint32 record);
    void ReflectTextBoxChange(qint32 record);
    void ResetAllValues(bool cancel);
    void RestoreCheckOptionValue(qint32 record, bool cancel);
    void ResetComboBox(qint32 record, bool cancel);
    void ResetTextBox(qint32 record, bool cancel);
    void OptionKeyUp(forms::Control& control, qint32 keyCode);
    void EscapeIn(const forms::Control& control);
    void ApplyToAllVisibility(bool visible);
    // The record a control carries in its tag; -1 for none.
    qint32 RecordOf(const forms::Control& control) const;
    void SelectTabOf(const forms::Control* control);

    StateHost& m_host;
    clsSettings* m_settings = nullptr;
    std::unique_ptr<clsTabs> m_tabs;
    std::shared_ptr<clsTab> m_currentTab;
    qint16 m_tabCount = 0;
    QHash<QString, qint32> m_elementsUsed;
    QString m_shownTab;
    std::vector<ControlRecord> m_records;
    bool m_suppress = false;
    bool m_textGuard = false;
    bool m_immediate = false;
};

}  // namespace QNMTState
