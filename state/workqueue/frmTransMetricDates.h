#pragma once
// "Quillon MT - Enter Date Range": the first step of the transcription metrics. OK hands
// a checked range to the state object, which shows the metrics window; Cancel and the
// dialog's unloading end the report as cancelled. Loaded once a session, then shown and
// hidden; it keeps the dates last chosen.
#include "platform/forms/Form.h"

namespace forms {
class DatePicker;
}

namespace QNMTState {

class clsStateMain;

class frmTransMetricDates : public forms::Form {
    Q_OBJECT
public:
    // Without a state object the dialog only logs what it would have asked of it.
    explicit frmTransMetricDates(clsStateMain* state, QWidget* parent = nullptr);

    forms::Control& Label3;
    forms::Control& dtStartDate;
    forms::Control& Label6;
    forms::Control& dtEndDate;
    forms::Control& cmdOK;
    forms::Control& cmdCancel;

    // The pickers' dates as the system's date texts.
    QString StartDate() const;
    QString EndDate() const;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Unload();
    void reportCancelled(const QString& sSource);
    forms::DatePicker& picker(const forms::Control& control) const;

    clsStateMain* m_state;
};

}  // namespace QNMTState
