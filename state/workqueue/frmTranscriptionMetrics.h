#pragma once
// "Quillon MT Transcription Metrics": the report of what the user completed in a date
// range. Init readies it for a request; LoadListView fills its three lists from the
// server's reply (the completed transcriptions, the calculated "Metrics:" rows, the recent
// feature usage) and its feedback. From it the user asks again for other dates, prints
// the report through the editor, clears it or follows its links. Exit only hides it.
#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace forms {
struct ColumnHeader;
class DatePicker;
class ListItem;
class ListView;
class MenuBar;
class RichTextBox;
}  // namespace forms

namespace QNMTState {

class clsStateMain;

class frmTranscriptionMetrics : public forms::Form {
    Q_OBJECT
public:
    explicit frmTranscriptionMetrics(clsStateMain& state, QWidget* parent = nullptr);
    ~frmTranscriptionMetrics() override;

    forms::Control& lblRetrievingMetrics;
    forms::Control& lblTrainingLink;
    forms::Control& Frame1;
    forms::Control& Label1;
    forms::Control& lvMetricsControl;
    forms::Control& QCLineCreditLabel;
    forms::Control& Label2;
    forms::Control& lvCalculationsControl;
    forms::Control& Label4;
    forms::Control& dtStartDateControl;
    forms::Control& Label5;
    forms::Control& dtEndDateControl;
    forms::Control& Frame2;
    forms::Control& Label3;
    forms::Control& lvFeatureAnalysisControl;
    forms::Control& lblFeedback;
    forms::Control& txtFeedbackControl;
    forms::Control& cmdMoreInfo;
    forms::Control& cmdExit;
    forms::Control& cmdRefresh;
    forms::Control& cmdPrint;
    forms::Control& cmdClear;
    forms::ListView& lvMetrics() const;
    forms::ListView& lvCalculations() const;
    forms::ListView& lvFeatureAnalysis() const;
    forms::DatePicker& dtStartDate() const;
    forms::DatePicker& dtEndDate() const;
    forms::RichTextBox& txtFeedback() const;
    forms::MenuBar& MenuBar() const { return *m_menuBar; }

    // ---- Loading (the state object calls these)
    void Form_Load();
    void Init(const QString& sStartDate, const QString& sEndDate, const QString& sInstitution, const QString& sPrefix);
    void LoadListView(const QString& sXML);

    // ---- Commands
    void cmdExit_Click();
    void cmdRefresh_Click();
    void cmdPrint_Click();
    void cmdClear_Click();
    void cmdMoreInfo_Click();
    void mnuHelp_Click();
    void lblTrainingLink_Click();
    // Keys reach the window first: Shift alone with C, X, M, P, R or H runs that command.
    void Form_KeyDown(qint32& keyCode, qint32 shift);
    void lvMetrics_ColumnClick(const forms::ColumnHeader& header);
    void lvCalculations_ColumnClick(const forms::ColumnHeader& header);
    void lvFeatureAnalysis_ColumnClick(const forms::ColumnHeader& header);

    // ---- Calculations (MetricsCalculations)
    static QString sfnTranscriptionType(const QString& sType);
    static bool bfnIsEdited(const QString& sDisplayType);
    static QString sfnLongDateToShortDate(const QString& sDateTime);
    // The median of the values; 0 (logged) when there are none.
    static double Median(std::vector<double> darrValues);
    static std::vector<double> BubbleSortArray(std::vector<double> darrValues);
    void AddRowToTotals(qint32 lLines, qint32 lSeconds, bool bEdited);
    void AddCalcRows();

    // ---- Print (MetricsPrint)
    void SendPrintText();
    static void FillLvHeaderArray(QStringList& sarrHeaders, forms::ListView& list, qint32 nLeaveOut);
    static void FillLvValueArray(QStringList& sarrValues, forms::ListView& list, qint32 nColumns, qint32 nLeaveOut);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Init's reset of the sums, the last indexes and the lines-per-hour lists.
    void ResetTotals();
    void ClearReport();
    void AddCalcRow(const QString& sType, qint32 lSeconds, qint32 lLines, const std::vector<double>& darrRates);
    QString PrintTitle() const;
    static void GetNextRow(const forms::ListItem& row, QStringList& sarrValues, qint32& lPosition, qint32 nCells);
    void Form_QueryUnload(qint32 nUnloadMode);
    void Form_Unload();

    clsStateMain& m_state;
    forms::MenuBar* m_menuBar = nullptr;
    QString m_sInstitution, m_sLinkPrefix, m_sMoreInfoURL;
    qint32 m_lEditedSeconds = 0, m_lEditedLines = 0, m_lStandardSeconds = 0, m_lStandardLines = 0;
    qint32 m_lEditedLastIndex = -1, m_lStandardLastIndex = -1;
    std::vector<double> m_darrEditedRates, m_darrStandardRates;
};

}  // namespace QNMTState
