// The metrics window's make-up, its readying and loading, and its commands.
#include "shared/editorutil/HelpWindow.h"
#include "frmTranscriptionMetrics.h"
#include "MetricsDates.h"
#include "modQuillonClientMain.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/DatePicker.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QDateTimeEdit>
#include <QHeaderView>
#include "platform/forms/ListView.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace QNMTState {

namespace {

constexpr qint32 kDate = qint32(GUITYPEID::gtDate);
constexpr qint32 kOkCancel = 1;
constexpr qint32 kShowNormal = 1;
constexpr qint32 kShift = 1;
constexpr qint64 kDarkRed = 0x0000C0;  // 0x00BBGGRR
constexpr qint64 kPurple = 0x400040;
constexpr qint64 kBlue = 0xFF0000;
const QString kMoreInfoHint = QStringLiteral("Press the \"More Info\" button for additional information on this topic.");

struct Column {
    const char* key;
    const char* caption;
    double width;
    qint32 alignment = forms::lvwColumnLeft;
};

// The design's widths fit a narrower font than the one shown: a shown column is as wide as
// its caption needs where that is wider, so every caption reads whole.
void addColumns(forms::ListView& list, std::initializer_list<Column> columns) {
    const QFontMetrics metrics = list.header()->fontMetrics();
    for (const Column& column : columns) {
        const QString caption = QLatin1String(column.caption);
        const double width = column.width > 0 ? std::max(column.width, forms::toTwips(metrics.horizontalAdvance(caption) + 16))
                                              : column.width;
        list.columnHeaders().Add(caption, width, QLatin1String(column.key), column.alignment);
    }
}

void makeHeading(forms::Control& label, const QString& caption) {
    label.setText(caption);
    QFont bold = label.widget()->font();
    bold.setBold(true);
    label.widget()->setFont(bold);
    label.setForeColor(kPurple);
}

// A child every reply row must have: its absence ends the loading, as any reading fault does.
QString childText(const xml::Node& row, const char* name) {
    const xml::Node child = row.selectSingleNode(QLatin1String(name));
    if (!child) rt::raise(rt::err::ObjectNotSet);
    return child.text();
}

// The 1-based place of a header among its list's columns.
qint32 columnIndex(forms::ListView& list, const forms::ColumnHeader& header) {
    for (qint32 i = 1; i <= list.columnHeaders().Count(); ++i)
        if (&list.columnHeaders().Item(i) == &header) return i;
    rt::raise(35600, QStringLiteral("Index out of bounds"));
}

// The list's own sort on a column's texts: the same column again flips the order.
void textSort(forms::ListView& list, qint32 nColumn) {
    const qint32 key = nColumn - 1;
    if (list.Sorted() && list.SortKey() == key) {
        list.setSortOrder(list.SortOrder() == 0 ? 1 : 0);
    } else {
        list.setSortOrder(0);
        list.setSortKey(key);
    }
    list.setSorted(true);
}

}  // namespace

frmTranscriptionMetrics::frmTranscriptionMetrics(clsStateMain& state, QWidget* parent)
    : forms::Form(parent),
      lblRetrievingMetrics(Add(QStringLiteral("Label"), QStringLiteral("lblRetrievingMetrics"))),
      lblTrainingLink(Add(QStringLiteral("Label"), QStringLiteral("lblTrainingLink"))),
      Frame1(Add(QStringLiteral("Frame"), QStringLiteral("Frame1"))),
      Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"), &Frame1)),
      lvMetricsControl(Add(QStringLiteral("ListView"), QStringLiteral("lvMetrics"), &Frame1)),
      QCLineCreditLabel(Add(QStringLiteral("Label"), QStringLiteral("QCLineCreditLabel"), &Frame1)),
      Label2(Add(QStringLiteral("Label"), QStringLiteral("Label2"), &Frame1)),
      lvCalculationsControl(Add(QStringLiteral("ListView"), QStringLiteral("lvCalculations"), &Frame1)),
      Label4(Add(QStringLiteral("Label"), QStringLiteral("Label4"), &Frame1)),
      dtStartDateControl(Add(QStringLiteral("DTPicker"), QStringLiteral("dtStartDate"), &Frame1)),
      Label5(Add(QStringLiteral("Label"), QStringLiteral("Label5"), &Frame1)),
      dtEndDateControl(Add(QStringLiteral("DTPicker"), QStringLiteral("dtEndDate"), &Frame1)),
      Frame2(Add(QStringLiteral("Frame"), QStringLiteral("Frame2"))),
      Label3(Add(QStringLiteral("Label"), QStringLiteral("Label3"), &Frame2)),
      lvFeatureAnalysisControl(Add(QStringLiteral("ListView"), QStringLiteral("lvFeatureAnalysis"), &Frame2)),
      lblFeedback(Add(QStringLiteral("Label"), QStringLiteral("lblFeedback"), &Frame2)),
      txtFeedbackControl(Add(QStringLiteral("RichTextBox"), QStringLiteral("txtFeedback"), &Frame2)),
      cmdMoreInfo(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdMoreInfo"), &Frame2)),
      cmdExit(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdExit"))),
      cmdRefresh(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdRefresh"))),
      cmdPrint(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdPrint"))),
      cmdClear(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdClear"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmTranscriptionMetrics"));
    setWindowTitle(QStringLiteral("Quillon MT Transcription Metrics"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_menuBar = new forms::MenuBar(*this);
    m_menuBar->AddEntry(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    // Its Exit and Refresh buttons lie less than a title bar above its bottom edge: the size
    // is the client's, below the menu bar.
    setClientSize(14385, 10140);
    connect(m_menuBar, &forms::MenuBar::Click, this, [this] { mnuHelp_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { mnuHelp_Click(); });

    lblRetrievingMetrics.setGeometry(4305, 120, 2955, 255);
    makeHeading(lblRetrievingMetrics, QStringLiteral("Retrieving Transcription Metrics..."));
    lblRetrievingMetrics.setForeColor(kDarkRed);
    lblTrainingLink.setGeometry(240, 360, 10335, 375);
    lblTrainingLink.setText(
        QStringLiteral("Click this link to learn more about the FAR features and how you can use them effectively."));
    QFont link = lblTrainingLink.widget()->font();
    link.setPointSizeF(12);
    link.setUnderline(true);
    lblTrainingLink.widget()->setFont(link);
    lblTrainingLink.setForeColor(kBlue);
    lblTrainingLink.widget()->setCursor(Qt::PointingHandCursor);
    lblTrainingLink.widget()->installEventFilter(this);

    Frame1.setGeometry(240, 645, 14000, 4395);
    Label1.setGeometry(210, 315, 2235, 255);
    makeHeading(Label1, QStringLiteral("Completed transcriptions:"));
    lvMetricsControl.setGeometry(210, 600, 8430, 1860);
    addColumns(lvMetrics(), {{"a", "Dictation ID", 1300}, {"b", "Type", 1500}, {"c", "Uploaded At", 2200},
                             {"d", "Lines", 1100}, {"e", "Time to Complete", 2000}, {"f", "", 0}});
    QCLineCreditLabel.setGeometry(9000, 1080, 4575, 1455);
    QCLineCreditLabel.setText(QStringLiteral(
        "In Pending List Management mode, the lines column refers to the number of lines credited to the QC user, not "
        "necessarily the total lines in the document.  For more details, please consult with your manager."));
    QCLineCreditLabel.as<QLabel>()->setWordWrap(true);
    QCLineCreditLabel.widget()->hide();
    Label2.setGeometry(270, 2820, 2235, 255);
    makeHeading(Label2, QStringLiteral("Metrics:"));
    lvCalculationsControl.setGeometry(210, 3120, 5655, 975);
    addColumns(lvCalculations(), {{"a", "Dictation Type", 1440}, {"b", "Total Lines", 1440},
                                  {"c", "Lines/hr (Median)", 1440}, {"", "Lines/hr (Avg)", 1240}});
    Label4.setGeometry(6030, 3210, 1050, 270);
    metricsdates::makePickerLabel(Label4, QStringLiteral("Start Date:"));
    dtStartDateControl.setGeometry(7215, 3165, 1500, 330);
    Label5.setGeometry(6000, 3750, 1080, 285);
    metricsdates::makePickerLabel(Label5, QStringLiteral("End Date:"));
    dtEndDateControl.setGeometry(7215, 3705, 1500, 330);

    Frame2.setGeometry(240, 5115, 14000, 4095);
    Label3.setGeometry(240, 270, 3390, 270);
    makeHeading(Label3, QStringLiteral("Recent Feature Usage:"));
    lvFeatureAnalysisControl.setGeometry(195, 495, 13500, 1785);
    addColumns(lvFeatureAnalysis(), {{"a", "Feature", 2000}, {"b", "Usage", 4000}, {"c", "Optimal", 500, forms::lvwColumnCenter},
                                     {"d", "Comment", 6000}, {"e", "Date", 1000}});
    lblFeedback.setGeometry(210, 2490, 3390, 270);
    makeHeading(lblFeedback, QStringLiteral("Feedback:"));
    txtFeedbackControl.setGeometry(180, 2760, 12060, 1095);
    txtFeedback().setReadOnly(true);
    cmdMoreInfo.setGeometry(12600, 3150, 1050, 345);
    cmdMoreInfo.setText(QStringLiteral("&More Info..."));

    cmdExit.setGeometry(7695, 9570, 1260, 300);
    cmdExit.setText(QStringLiteral("E&Xit"));
    cmdRefresh.setGeometry(9435, 9570, 1260, 300);
    cmdRefresh.setText(QStringLiteral("&Refresh"));
    cmdPrint.setGeometry(11205, 9570, 1260, 300);
    cmdPrint.setText(QStringLiteral("&Print"));
    cmdClear.setGeometry(12930, 9555, 1260, 300);
    cmdClear.setText(QStringLiteral("C&Lear"));

    connect(cmdExit.as<QPushButton>(), &QPushButton::clicked, this, &frmTranscriptionMetrics::cmdExit_Click);
    connect(cmdRefresh.as<QPushButton>(), &QPushButton::clicked, this, &frmTranscriptionMetrics::cmdRefresh_Click);
    connect(cmdPrint.as<QPushButton>(), &QPushButton::clicked, this, &frmTranscriptionMetrics::cmdPrint_Click);
    connect(cmdClear.as<QPushButton>(), &QPushButton::clicked, this, &frmTranscriptionMetrics::cmdClear_Click);
    connect(cmdMoreInfo.as<QPushButton>(), &QPushButton::clicked, this, &frmTranscriptionMetrics::cmdMoreInfo_Click);
    connect(&lvMetrics(), &forms::ListView::ColumnClick, this, &frmTranscriptionMetrics::lvMetrics_ColumnClick);
    connect(&lvCalculations(), &forms::ListView::ColumnClick, this, &frmTranscriptionMetrics::lvCalculations_ColumnClick);
    connect(&lvFeatureAnalysis(), &forms::ListView::ColumnClick, this, &frmTranscriptionMetrics::lvFeatureAnalysis_ColumnClick);
    connect(this, &forms::Form::KeyDown, this, &frmTranscriptionMetrics::Form_KeyDown);
    connect(this, &forms::Form::QueryUnload, this, [this](bool&, qint32 nUnloadMode) { Form_QueryUnload(nUnloadMode); });
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Form_Unload(); });
    // A window loaded for a reply that came back without Init gets Init's reset all the same.
    ResetTotals();
}

frmTranscriptionMetrics::~frmTranscriptionMetrics() { lblTrainingLink.widget()->removeEventFilter(this); }

forms::ListView& frmTranscriptionMetrics::lvMetrics() const { return *lvMetricsControl.as<forms::ListView>(); }
forms::ListView& frmTranscriptionMetrics::lvCalculations() const { return *lvCalculationsControl.as<forms::ListView>(); }
forms::ListView& frmTranscriptionMetrics::lvFeatureAnalysis() const { return *lvFeatureAnalysisControl.as<forms::ListView>(); }
forms::DatePicker& frmTranscriptionMetrics::dtStartDate() const { return *dtStartDateControl.as<forms::DatePicker>(); }
forms::DatePicker& frmTranscriptionMetrics::dtEndDate() const { return *dtEndDateControl.as<forms::DatePicker>(); }
forms::RichTextBox& frmTranscriptionMetrics::txtFeedback() const { return *txtFeedbackControl.as<forms::RichTextBox>(); }

bool frmTranscriptionMetrics::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTrainingLink.widget() && event->type() == QEvent::MouseButtonRelease) lblTrainingLink_Click();
    return forms::Form::eventFilter(watched, event);
}

void frmTranscriptionMetrics::Form_Load() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.Form_Load"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        cmdRefresh.widget()->setEnabled(false);
        setKeyPreview(true);
    });
}

void frmTranscriptionMetrics::ResetTotals() {
    m_lEditedSeconds = m_lEditedLines = m_lStandardSeconds = m_lStandardLines = 0;
    m_lEditedLastIndex = m_lStandardLastIndex = -1;
    m_darrEditedRates.assign(1, 0.0);
    m_darrStandardRates.assign(1, 0.0);
}

void frmTranscriptionMetrics::ClearReport() {
    for (forms::ListView* list : {&lvMetrics(), &lvCalculations(), &lvFeatureAnalysis()}) list->listItems().Clear();
    txtFeedback().setText(QString());
    m_sMoreInfoURL.clear();
}

void frmTranscriptionMetrics::Init(const QString& sStartDate, const QString& sEndDate, const QString& sInstitution,
                                   const QString& sPrefix) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.Init"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        trace2(proc.source(), QStringLiteral("Reset all values and controls."));
        ResetTotals();
        m_sInstitution = sInstitution;
        m_sLinkPrefix = sPrefix;
        proc.step();
        lblRetrievingMetrics.widget()->show();
        ClearReport();
        proc.step();
        const QString pattern = m_state.GetDateCustomFormat(kDate, true);
        dtStartDate().setValue(metricsdates::dateOfText(sStartDate, pattern));
        dtEndDate().setValue(metricsdates::dateOfText(sEndDate, pattern));
        for (forms::DatePicker* picker : {&dtStartDate(), &dtEndDate()}) m_state.ApplyDateFormat(picker, kDate);
        proc.step();
        cmdMoreInfo.widget()->setEnabled(false);
        if (m_state.WorkQueueMode() == WorkQueueModeType::PendingListReview) QCLineCreditLabel.widget()->show();
        update();
    });
}

void frmTranscriptionMetrics::LoadListView(const QString& sXML) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.LoadListView"));
    const bool ended = proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        cmdRefresh.widget()->setEnabled(false);
        ClearReport();
        trace2(proc.source(), QStringLiteral("Entering sub."));
        proc.step();
        xml::Document reply;
        if (!reply.loadXML(sXML)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error loading transcription metrics XML."), 2, true, true);
            return true;
        }
        proc.step();
        QString sMessage;
        if (const xml::Node message = reply.selectSingleNode(QStringLiteral("InfoResponse/StartUpMessage/message")))
            sMessage = message.text();
        else
            trace2(proc.source(), QStringLiteral("Optional transcription metrics message node."));
        if (const xml::Node address = reply.selectSingleNode(QStringLiteral("InfoResponse/StartUpMessage/messageURL")))
            m_sMoreInfoURL = address.text();
        else
            trace2(proc.source(), QStringLiteral("Optional transcription metrics messageURL node."));
        QString sFeedback;
        if (!m_sMoreInfoURL.isEmpty())
            sFeedback = (sMessage.isEmpty() ? QString() : sMessage + QStringLiteral("\r\n")) + m_sMoreInfoURL +
                        QStringLiteral("\r\n") + kMoreInfoHint;
        else if (!sMessage.isEmpty())
            sFeedback = sMessage + QLatin1Char('.');
        txtFeedback().setText(sFeedback);
        cmdMoreInfo.widget()->setEnabled(!m_sMoreInfoURL.isEmpty());

        proc.step();
        lvMetrics().setSorted(false);
        const xml::NodeList rows = reply.selectNodes(QStringLiteral("InfoResponse/Row"));
        for (qint32 i = 0; i < rows.length(); ++i) {
            const xml::Node row = rows.item(i);
            const auto item = lvMetrics().listItems().Add(0, {}, childText(row, "utteranceID"));
            item->setSubItems(1, sfnTranscriptionType(childText(row, "Type")));
            item->setSubItems(2, childText(row, "transcriptionEnd"));
            item->setSubItems(3, childText(row, "lineCount"));
            const QString duration = childText(row, "transcriptionDuration");
            if (rt::IsNumeric(duration)) {
                const qint32 seconds = rt::CLng(duration);
                QString shown;
                modQuillonClientUtils::dfnHoursFromSeconds(seconds, shown);
                item->setSubItems(4, shown);
                item->setSubItems(5, QString::number(seconds));
            } else {
                item->setSubItems(4, QString());
                item->setSubItems(5, QStringLiteral("0"));
            }
            AddRowToTotals(rt::CLng(item->SubItems(3)), rt::CLng(item->SubItems(5)), bfnIsEdited(item->SubItems(1)));
        }
        proc.step();
        AddCalcRows();
        modQuillonClientMain::ListViewSortOnNonStringField(lvMetrics(), 3, true);
        proc.step();
        const xml::NodeList statistics = reply.selectNodes(QStringLiteral("InfoResponse/FARStatistics"));
        for (qint32 i = 0; i < statistics.length(); ++i) {
            const xml::Node statistic = statistics.item(i);
            const auto item = lvFeatureAnalysis().listItems().Add(0, {}, childText(statistic, "feature"));
            item->setSubItems(1, childText(statistic, "assessmentValue"));
            item->setSubItems(2, childText(statistic, "isFeatureUsedOptimally"));
            item->setSubItems(3, childText(statistic, "comment"));
            item->setSubItems(4, sfnLongDateToShortDate(childText(statistic, "assessmentDate")));
        }
        proc.step();
        lblRetrievingMetrics.widget()->hide();
        update();
        cmdRefresh.widget()->setEnabled(true);
        return true;
    });
    // A loading that failed may be asked for again.
    if (!ended) cmdRefresh.widget()->setEnabled(true);
}

void frmTranscriptionMetrics::cmdRefresh_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.cmdRefresh_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString sStart = metricsdates::pickerText(dtStartDate());
        const QString sEnd = metricsdates::pickerText(dtEndDate());
        trace2(proc.source(), QStringLiteral("Local format startdate is ") + sStart);
        trace2(proc.source(), QStringLiteral("Local format enddate is ") + sEnd);
        proc.step();
        const QString refused = modQuillonClientUtils::sfnDateRangeCheck(sStart, sEnd);
        if (!refused.isEmpty()) {
            modAppTrace::MsgBox(refused + QStringLiteral("\r\nPlease respecify the date range."), kOkCancel,
                                QStringLiteral("Quillon"), 3);
            return;
        }
        proc.step();
        const QString pattern = m_state.GetDateCustomFormat(kDate, false);
        const QString sFormattedStart = rt::Format(*dtStartDate().Value(), pattern);
        const QString sFormattedEnd = rt::Format(*dtEndDate().Value(), pattern);
        m_state.PostTranscriptionMetricsRequest(sFormattedStart, sFormattedEnd);
        proc.step();
        Init(sFormattedStart, sFormattedEnd, m_sInstitution, m_sLinkPrefix);
        cmdRefresh.widget()->setEnabled(false);
    });
}

void frmTranscriptionMetrics::cmdPrint_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.cmdPrint_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString sCaption = lblRetrievingMetrics.Text();
        lblRetrievingMetrics.setText(QStringLiteral("Printing Transcription Metrics..."));
        lblRetrievingMetrics.widget()->show();
        proc.step();
        setTopMost(false);
        SendPrintText();
        proc.step();
        lblRetrievingMetrics.widget()->hide();
        lblRetrievingMetrics.setText(sCaption);
    });
}

void frmTranscriptionMetrics::cmdClear_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.cmdClear_Click"));
    proc.topLevel([&] { ClearReport(); });
}

void frmTranscriptionMetrics::cmdMoreInfo_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.cmdMoreInfo_Click"));
    proc.topLevel([&] {
        setTopMost(false);
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letViewFeedbackLink, m_sMoreInfoURL);
        proc.step();
        modShellExecute::LaunchBrowser(m_sMoreInfoURL, kShowNormal);
    });
}

void frmTranscriptionMetrics::cmdExit_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.cmdExit_Click"));
    proc.logged([&] {
        m_state.Fire_TransMetricsComplete(false);
        proc.step();
        cmdRefresh.widget()->setEnabled(false);
        hide();
    });
}

void frmTranscriptionMetrics::mnuHelp_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.mnuHelp_Click"));
    proc.topLevel([&] {
        QString sHelpFile;
        modHelpFile::ShowHelp(win::HWND(winId()), modHelpFile::HelpContextOf(*this), sHelpFile);
        trace2(proc.source(), QStringLiteral("Display Transcription Metric help context."));
    });
}

void frmTranscriptionMetrics::lblTrainingLink_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.lblTrainingLink_Click"));
    proc.logged([&] {
        const QString address = m_sLinkPrefix + QStringLiteral("/training/FAR/FARMenu.htm");
        cmdRefresh.widget()->setEnabled(false);
        hide();
        proc.step();
        modShellExecute::LaunchBrowser(address, kShowNormal);
    });
}

void frmTranscriptionMetrics::Form_KeyDown(qint32& keyCode, qint32 shift) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.Form_KeyDown"));
    proc.logged([&] {
        if (shift != kShift) return;
        // A key stands for its button's click, so a disabled button's key does nothing.
        const auto click = [](forms::Control& button) {
            if (button.widget()->isEnabled()) button.as<QPushButton>()->click();
        };
        switch (keyCode) {
        case 'C': click(cmdClear); break;
        case 'X': click(cmdExit); break;
        case 'M': click(cmdMoreInfo); break;
        case 'P': click(cmdPrint); break;
        case 'R': click(cmdRefresh); break;
        case 'H': mnuHelp_Click(); break;
        default: break;
        }
    });
}

void frmTranscriptionMetrics::lvMetrics_ColumnClick(const forms::ColumnHeader& header) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.lvMetrics_ColumnClick"));
    proc.logged([&] {
        const qint32 column = columnIndex(lvMetrics(), header);
        if (header.Text == QLatin1String("Lines") || header.Text == QLatin1String("Dictation ID")) {
            modQuillonClientMain::ListViewSortOnNonStringField(lvMetrics(), qint16(column), false);
        } else if (header.Text == QLatin1String("Uploaded At")) {
            modQuillonClientMain::ListViewSortOnNonStringField(lvMetrics(), qint16(column), true);
        } else {
            trace2(proc.source(), QStringLiteral("Performing STRING sort on column ") + header.Text);
            textSort(lvMetrics(), column);
        }
    });
}

void frmTranscriptionMetrics::lvCalculations_ColumnClick(const forms::ColumnHeader& header) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.lvCalculations_ColumnClick"));
    proc.logged([&] {
        const qint32 column = columnIndex(lvCalculations(), header);
        if (header.Text == QLatin1String("Dictation Type"))
            textSort(lvCalculations(), column);
        else
            modQuillonClientMain::ListViewSortOnNonStringField(lvCalculations(), qint16(column), false);
    });
}

void frmTranscriptionMetrics::lvFeatureAnalysis_ColumnClick(const forms::ColumnHeader& header) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.lvFeatureAnalysis_ColumnClick"));
    proc.logged([&] {
        auto& list = lvFeatureAnalysis();
        list.setSortKey(columnIndex(list, header) - 1);
        list.setSortOrder(list.SortOrder() == 0 ? 1 : 0);
    });
}

void frmTranscriptionMetrics::Form_QueryUnload(qint32 nUnloadMode) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.Form_QueryUnload"));
    proc.topLevel([&] { trace2(proc.source(), modQuillonClientUtils::sfnFormUnloadMode(qint16(nUnloadMode))); });
}

void frmTranscriptionMetrics::Form_Unload() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmTranscriptionMetrics.Form_Unload"));
    proc.topLevel([&] {
        m_state.SetTranscriptionMetricsFormLoaded(false);
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndTransMetrics, QString());
    });
}

}  // namespace QNMTState
