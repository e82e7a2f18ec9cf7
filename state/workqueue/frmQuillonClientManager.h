#pragma once
// "Quillon MT - Dictations in the Queue": the work-queue window of the state program. It is
// loaded the first time the state object shows it, then only shown and hidden (its close
// box minimizes and hides it) until the session ends. Its layout follows the session's
// work-queue mode and the login's privileges, read once at load; its list is filled from
// the download cache at once and from a work-list request to the normal queue, whose
// completion ends the busy state (or the bound on waiting for it does).
#include "QueueGridFile.h"
#include "QueueRows.h"
#include "platform/forms/Form.h"
#include "platform/forms/bridge/ReviewerLists.h"
#include "shared/enums/RecordEnums.h"
#include "shared/enums/RequestEnums.h"
#include "state/core/windows/WorkQueueList.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace forms {
class ListItem;
class ListView;
class MenuBar;
class Toolbar;
class Tool;
namespace bridge {
class SmartCombobox;
}
}  // namespace forms

namespace ReqServer {
class clsStatusString;
class clsUtterances;
}  // namespace ReqServer

namespace QNMTState {

class clsStateMain;

class frmQuillonClientManager : public forms::Form, public WorkQueueList {
    Q_OBJECT
public:
    explicit frmQuillonClientManager(clsStateMain& state, QWidget* parent = nullptr);
    ~frmQuillonClientManager() override;

    // ---- Controls
    forms::Control& lvUtteranceIDControl;
    forms::Control& lblRefresh;
    forms::Control& chkIncludeViewed;
    forms::Control& Frame1;
    forms::Control& Frame2;
    forms::Control& Frame3;
    forms::Control& StatusBar1;
    forms::Control& SmartCombobox1;
    forms::Control& ReviewerSmartCombobox;
    forms::ListView& lvUtteranceID() const;
    forms::Toolbar& Toolbar1() const { return *m_toolbar; }
    // The menu bar: its one entry, "&Help" (mnuHelp).
    forms::MenuBar& MenuBar() const { return *m_menuBar; }
    // The toolbar's buttons 1 to 16 (separators included); a separator's key is empty.
    struct ToolbarButton {
        QString key;
        forms::Tool* tool;
    };
    const std::array<ToolbarButton, 16>& Buttons() const { return m_buttons; }
    forms::Tool& Button(const QString& sKey) const;

    // ---- Life cycle (the state object's ShowQueue loads it; the session's end unloads it)
    void Form_Load();
    bool Loaded() const { return m_bLoaded; }

    // ---- Refresh and busy state
    void RefreshDisplay();
    // Shows the busy message and answers true while a refresh or grade request runs.
    bool RefreshInProcess();
    bool RefreshIsRunning() const { return m_bRefreshInProcess; }
    void GetWorkList(bool bRetrieveLocked);
    void TurnOffRefreshLabel();
    // Shows the list again after a refresh hid it.
    void ShowList();
    void GetInitialDownloadStatus();
    void SetQueueChooserFlag();
    void ClearSelections();
    // How long a refresh or grade request waits for its completion before the busy state
    // ends anyway.
    static constexpr qint32 kRefreshWaitLimitMs = 5 * 60 * 1000;

    // ---- The list: filling, rows and cells, columns
    void FillListView(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances, const QString& sLocation);
    bool bfnItemInList(const QString& sKey) const { return m_rows.bfnItemInList(sKey); }
    std::shared_ptr<ReqServer::clsUtterances> RefreshUtterances() const { return m_colRefreshUtterances; }
    void AddRow(const ReqServer::clsUtteranceObject& objUtterance) override;
    void SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                      const QString& sDocumentVersion) override;
    QString GetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sDocumentVersion);
    std::optional<QString> RowText(const QString& sKey) const override;
    void RemoveRow(const QString& sListViewKey);
    QueueRows& Rows() { return m_rows; }
    QueueGridFile& GridFile() { return m_grid; }
    void InitializeColumnHeaders(const std::shared_ptr<clsQueueGridCols>& colQueueGridColumns);
    void WriteQueueColumnsToXML(const clsQueueGridCols& colQueueColumns);
    // The revise-columns command: the column chooser, modally; a new set is written to the
    // column file and becomes the list's headers (the rows come back with the next fill).
    void ReviseColumns();
    void AdoptColumns(const std::shared_ptr<clsQueueGridCols>& colNewColumns);

    // ---- Reviewed dictation retrieval
    void FillRDRComboBox(const QString& sXML);
    void FillRDRReviewerComboBox(const QString& sXML);
    // The answer of the average-grade request: a number is shown as the grade, any other
    // text as it stands, until the next click on the list. Ends the busy state.
    void SetAverageGrade(const QString& sAverageGrade);
    bool AverageGradeShown() const { return m_bAverageGradeShown; }
    QString CurrentRDRTranscriptionist() const override;
    QString CurrentRDRReviewer() const override;

    // ---- Commands on the selected rows
    // A record the user agreed to download over its edited document: its files go and it is
    // unlocked only once the download's checks have passed.
    struct OverwrittenDictation {
        std::shared_ptr<ReqServer::clsUtteranceObject> record;
        QString status, configFile;
    };
    // The records of the selected rows as the session holds them (the last work list, then
    // the download cache); none after a failure.
    std::shared_ptr<ReqServer::clsUtterances> UtteranceObjectsFromSelections(
        bool bForUnlock, bool bForDownload, std::vector<OverwrittenDictation>* overwritten = nullptr);
    void DoDownload(LOCK_TYPE eLockType);
    void doSourceControlOperation(CONTROL_OPERATION eOperation);
    void RetrieveAverageScore();
    QString sfnFileRootFromUtterance(const QString& sUtteranceID) const;
    void Toolbar1_ButtonClick(const QString& sKey);
    void Toolbar1_ButtonMenuClick(const QString& sKey);
    // The help file at the window's own topic.
    void mnuHelp_Click();
    void DoReturnToEditor();
    void DoEditSelected();
    void EditSelectedFile();
    bool bfnDownloaded(const forms::ListItem& row);
    // The user's own work queue from the selected rows.
    void ConstructWorkQueue();

    // ---- Activity: event 33 on entering, 34 on leaving, strictly alternating
    void LogActivity(bool bEntering);

    bool ReadOnly() const { return m_bReadOnly; }
    bool AfterQueueChooser() const { return m_bAfterQueueChooser; }
    bool Minimized() const { return m_bMinimized; }

    // ---- Handlers (the window's events)
    void Form_Activate();
    void lvUtteranceID_Click();
    void lvUtteranceID_DblClick();
    void lvUtteranceID_ColumnClick(qint32 lColumnIndex);
    // The user's close minimizes and hides; the session's end unloads.
    void Form_QueryUnload(bool& bCancel, qint32 nUnloadMode);
    void Form_Unload();
    void Form_Resize();
    // Keys reach the window first: an Alt key is a shortcut, whatever the other bits.
    void Form_KeyDown(qint32& keyCode, qint32 shift);
    void HandleShortCut(qint32 keyCode, qint32 shift);

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MakeToolbar();
    void MakeLegends();
    void SetReadOnlyButtons();
    void SetRDRButtons();
    void PositionTextLabel(qint16 nIndex);
    void PlaceReviewerChooser();
    // The status bar is aligned to the bottom of the client area, across it, whatever its
    // scaling did to its place; the legend shown rides on its top.
    void AlignStatusBar();
    // Enters the busy state of a posted request, until its answer or the wait's bound.
    // One document version per dictation, and none other on this machine; false after the box.
    bool CheckOneVersionEach(const ReqServer::clsUtterances& colRecords);
    void EnterBusyState(const QString& sCaption, const QString& sMessage);
    void StartRefreshWait();
    void StopRefreshWait();
    void OnRefreshWaitExpired();

    clsStateMain& m_state;
    forms::MenuBar* m_menuBar = nullptr;
    forms::Toolbar* m_toolbar = nullptr;
    std::array<ToolbarButton, 16> m_buttons{};
    QueueGridFile m_grid;
    QueueRows m_rows;
    std::shared_ptr<ReqServer::clsUtterances> m_colRefreshUtterances;
    std::shared_ptr<ReqServer::clsStatusString> m_objStatusString;
    std::unique_ptr<forms::bridge::TranscriptionistList> m_objRDRTranscriptionistList;
    std::unique_ptr<forms::bridge::ReviewerList> m_objRDRReviewerList;
    bool m_bLoaded = false;
    bool m_bDialogFlag = false;
    bool m_bRefreshInProcess = false;
    QString m_sRefreshInProcessMsg;
    bool m_bReadOnly = false;
    bool m_bAfterQueueChooser = false;
    bool m_bMinimized = false;
    double m_dblListWidth = 0;
    forms::Control* m_legend = nullptr;
    bool m_bLeftForMessageBox = false;
    bool m_bAverageGradeShown = false;
    // The first activation comes with the showing of a window whose load started a refresh:
    // the person asked for nothing yet, so it is refused nothing.
    bool m_bShownDuringLoadRefresh = false;
    QString m_sLastRDRTranscriptionist, m_sLastRDRReviewer;
    bool m_bLastIncludeViewed = false;
    quintptr m_lRefreshWaitTimer = 0;
};

}  // namespace QNMTState
