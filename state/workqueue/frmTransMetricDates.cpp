#include "frmTransMetricDates.h"
#include "MetricsDates.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/DatePicker.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QDateTimeEdit>
#include "platform/runtime/Clock.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QPushButton>

namespace QNMTState {

namespace {

constexpr qint32 kDate = qint32(GUITYPEID::gtDate);
constexpr qint32 kOkCancel = 1;

trace::Context& contextOf(clsStateMain* state) { return state ? state->context() : trace::current(); }

void logBoth(const QString& sSource, const QString& sText) {
    modAppTrace::GlobalErrorsLog(sSource, sText, 2, true, true);
}

}  // namespace

frmTransMetricDates::frmTransMetricDates(clsStateMain* state, QWidget* parent)
    : forms::Form(parent),
      Label3(Add(QStringLiteral("Label"), QStringLiteral("Label3"))),
      dtStartDate(Add(QStringLiteral("DTPicker"), QStringLiteral("dtStartDate"))),
      Label6(Add(QStringLiteral("Label"), QStringLiteral("Label6"))),
      dtEndDate(Add(QStringLiteral("DTPicker"), QStringLiteral("dtEndDate"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmTransMetricDates"));
    setWindowTitle(QStringLiteral("Quillon MT - Enter Date Range"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(4500, 3195);
    Label3.setGeometry(810, 570, 1155, 270);
    metricsdates::makePickerLabel(Label3, QStringLiteral("Start Date:"));
    dtStartDate.setGeometry(2160, 525, 1320, 330);
    Label6.setGeometry(765, 990, 1185, 270);
    metricsdates::makePickerLabel(Label6, QStringLiteral("End Date:"));
    dtEndDate.setGeometry(2160, 945, 1320, 330);
    cmdOK.setGeometry(960, 1845, 990, 300);
    cmdOK.setText(QStringLiteral("&OK"));
    cmdCancel.setGeometry(2220, 1845, 1080, 300);
    cmdCancel.setText(QStringLiteral("Cance&L"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmTransMetricDates::cmdOK_Click);
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, &frmTransMetricDates::cmdCancel_Click);
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Form_Unload(); });
}

forms::DatePicker& frmTransMetricDates::picker(const forms::Control& control) const { return *control.as<forms::DatePicker>(); }

void frmTransMetricDates::Form_Load() {
    trace::Procedure proc(contextOf(m_state), QStringLiteral("frmTransMetricDates.Form_Load"));
    proc.logged([&] {
        const QDateTime today(rt::now().date(), QTime(0, 0));
        if (!m_state) {
            logBoth(proc.source(), QStringLiteral("gObjQuillonClient (QNMTSTATE) is not initialized. Be sure to call the init "
                                                  "method before loading the form."));
        } else {
            for (const forms::Control* control : {&dtStartDate, &dtEndDate})
                m_state->ApplyDateFormat(&picker(*control), kDate);
        }
        proc.step();
        picker(dtStartDate).setValue(today);
        picker(dtEndDate).setValue(today);
    });
}

QString frmTransMetricDates::StartDate() const { return metricsdates::pickerText(picker(dtStartDate)); }

QString frmTransMetricDates::EndDate() const { return metricsdates::pickerText(picker(dtEndDate)); }

void frmTransMetricDates::cmdOK_Click() {
    trace::Procedure proc(contextOf(m_state), QStringLiteral("frmTransMetricDates.cmdOK_Click"));
    proc.topLevel([&] {
        QString sStart = StartDate();
        QString sEnd = EndDate();
        trace2(proc.source(), QStringLiteral("Local format startdate is ") + sStart);
        trace2(proc.source(), QStringLiteral("Local format enddate is ") + sEnd);
        proc.step();
        const QString refused = modQuillonClientUtils::sfnDateRangeCheck(sStart, sEnd);
        if (!refused.isEmpty()) {
            modAppTrace::MsgBox(refused + QStringLiteral("\r\nPlease respecify the dates."), kOkCancel, QStringLiteral("Quillon"), 3);
            return;
        }
        proc.step();
        hide();
        if (m_state) m_state->ShowTranscriptionMetrics(sStart, sEnd);
    });
}

void frmTransMetricDates::reportCancelled(const QString& sSource) {
    if (m_state)
        m_state->Fire_TransMetricsComplete(true);
    else
        logBoth(sSource, QStringLiteral("gObjQuillonClient is Nothing."));
}

void frmTransMetricDates::cmdCancel_Click() {
    trace::Procedure proc(contextOf(m_state), QStringLiteral("frmTransMetricDates.cmdCancel_Click"));
    proc.logged([&] {
        reportCancelled(proc.source());
        hide();
    });
}

void frmTransMetricDates::Form_Unload() {
    trace::Procedure proc(contextOf(m_state), QStringLiteral("frmTransMetricDates.Form_Unload"));
    proc.logged([&] { reportCancelled(proc.source()); });
}

}  // namespace QNMTState
