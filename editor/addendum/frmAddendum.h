#pragma once
// frmAddendum: the modal search for an earlier dictation of the same patient, to link the
// current dictation to it as an addendum, link it and insert its text, or amend it. This
// file holds the form, its criteria and the query, the start of a search, the checks
// before the chosen dictation is downloaded, the buttons and the busy indication. Places
// and sizes are twips.
#include "AddendumLinks.h"
#include "platform/forms/Form.h"
#include "platform/forms/TimerControl.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

namespace grid {
class clsFlexGrid;
class clsFlexGridCols;
class clsXMLRows;
}
class clsXMLDocument;

namespace forms {
class DatePicker;
class Grid;
}  // namespace forms

namespace addendum {

class frmAddendum : public forms::Form {
    Q_OBJECT
public:
    // The result grid's columns that the form reads by index.
    static constexpr qint32 kShowLinkDocDelay = 500;
    static constexpr qint32 kColLinkStatus = 1, kColDictationID = 2, kColWorkStatus = 3, kColDateSigned = 8, kColVersion = 12;

    // Form_Load.
    explicit frmAddendum(AddendumArea& area, QWidget* parent = nullptr);
    ~frmAddendum() override;

    // What the caller reads once the form is hidden.
    QString FileToBeInserted() const { return m_sFileToBeInserted; }
    QString TextToBeInserted() const { return m_sTextToBeInserted; }
    QString SelectedDictationID() const { return m_sSelectedDictationID; }
    QString PatientFirstName() const { return m_sPatientFirstName; }
    QString PatientLastName() const { return m_sPatientLastName; }
    QString MRN() const { return m_sMRN; }
    QString VisitCode() const { return m_sVisitCode; }
    QString SpeakerName() const { return m_sSpeakerName; }
    QString WorkType() const { return m_sWorkType; }
    QString StartDate() const { return m_sStartDate; }
    QString EndDate() const { return m_sEndDate; }
    QString BusinessEntity() const { return m_sBusinessEntity; }
    qint32 Action() const { return m_lAction; }

    // What the caller writes before Init.
    void setUtteranceID(const QString& s) { m_sUtteranceID = s; }
    QString UtteranceID() const { return m_sUtteranceID; }
    void setSpeaker(const QString& s);
    void setSpeakerCode(const QString& s);
    void setPatientName(const QString& s);
    // Exactly "Unknown" leaves the box empty.
    void setMedicalRecordNumber(const QString& s);
    void setVisitCode(const QString& s);
    void setVisitStart(const QDateTime& d);
    void setVisitEnd(const QDateTime& d);
    QString DocumentVersion() const;
    void setDocumentVersion(const QString& s);
    QString CurrentDocumentVersion() const { return m_sCurrentDocumentVersion; }
    void setCurrentDocumentVersion(const QString& s) { m_sCurrentDocumentVersion = s; }

    void Init(AddendumState& objStateMain);
    // Form_Unload: no state-object event reaches the form afterwards.
    void ReleaseStateMain();

    // The buttons, as the user and the result grid reach them.
    void cmdNewSearch_Click();
    void cmdOK_Click();
    void cmdHelp_Click();
    void cmdCancel_Click();

    // The form's shortcut routines (key code, Shift held).
    void DoAltShortCut(qint32 keyCode, bool bShift);
    void DoCtrlShortCut(qint32 keyCode, bool bShift);

    // The search text of the criteria.
    QString ConstructSearchString();

    // The busy indication.
    void StartStatusLoop(const QString& sText);
    void StopStatusLoop();
    void DisableInput();
    void EnableInput();

    // Set once the first search results are handled.
    bool Initialized() const { return m_bInitialized; }
    void setInitialized(bool b) { m_bInitialized = b; }
    qint32 LinkStatus() const { return m_lLinkStatus; }
    bool Signed() const { return m_bSigned; }
    AddendumState* StateMain() const { return m_objStateMain; }
    grid::clsFlexGrid& FlexGrid() { return *m_objFlexGrid; }
    forms::Grid& flexTranscriptions() const;
    forms::Control& control(const QString& sName) const { return controls().Item(sName); }
    forms::DatePicker& datePicker(const QString& sName) const;

private:
    void dropStateMain();
    // The search answer and the keys (AddendumResults.cpp).
    void m_objStateMain_DictationSearchResults(const QString& sResults, bool bIsError);
    void showSearchResults(const QString& sResults);
    void InitFlexGridCols();
    void AddFlexGridCol(const QString& sHeader, qint32 lWidth, qint32 lMaxChars, bool bIsDate);
    void InitRows(const QString& sResults);
    void ProcessKeyPress(qint32 keyAscii);
    void flexTranscriptions_KeyPress(qint32 keyAscii);
    void flexTranscriptions_DblClick();
    void flexTranscriptions_KeyDown(qint32 keyCode);
    void HandleKeyDown(qint32 keyCode, qint32 shift);
    void connectResultKeys();
    // The chosen dictation's download, preview and link (LinkChoice.cpp).
    void m_objStateMain_LinkDictationCandidate(const QString& sError);
    bool SelectedDictationSuccessfullyDownloaded();
    // The box that says no document came for the chosen dictation.
    void ReportMissingDocument();
    void tmrShowLinkDoc_Timer();
    void ShowLinkDocumentForm();
    void m_objStateMain_LinkDictation(const QString& sResults, bool bIsError);

    void build();
    void InitDatePicker(forms::DatePicker& picker);
    void PerformSearch(const QString& sSearch);
    void PerformDownloadDictation();
    // Until the answer stops it; an error while posting stops it at once.
    void postBusy(const QString& sStatus, const std::function<void(AddendumState&)>& post);
    void tmrStatusLoop_Timer();
    void setInputEnabled(bool bEnabled);
    // A cell's whole number; error 13 for any other text.
    static qint32 WholeNumber(const QString& sText);
    // A property that fills a criteria box or picker, reported under its own name.
    void setBoxText(const char* sProperty, const char* sBox, const QString& sText);
    void setPickerDate(const char* sProperty, const char* sPicker, const QDateTime& d);
    QString boxText(const char* sName) const;

    AddendumArea& m_area;
    AddendumState* m_objStateMain = nullptr;
    std::unique_ptr<grid::clsFlexGrid> m_objFlexGrid;
    std::shared_ptr<grid::clsFlexGridCols> m_objFlexGridCols;
    std::unique_ptr<clsXMLDocument> m_objXMLDocument;
    std::unique_ptr<grid::clsXMLRows> m_objXMLRows;
    com::Subscription m_searchResultsSub, m_candidateSub, m_linkSub;
    forms::TimerControl m_tmrStatusLoop;
    forms::TimerControl m_tmrShowLinkDoc;
    QString m_sStatusText;
    qint32 m_iStatusDots = 0;
    qint32 m_lLinkStatus = 0;
    bool m_bSigned = false;
    bool m_bInitialized = false;
    qint32 m_lAction = laNone;
    QString m_sFileToBeInserted, m_sTextToBeInserted, m_sSelectedDictationID, m_sPatientFirstName, m_sPatientLastName,
        m_sMRN, m_sVisitCode, m_sSpeakerName, m_sWorkType, m_sStartDate, m_sEndDate, m_sBusinessEntity,
        m_sUtteranceID, m_sDocumentVersion, m_sCurrentDocumentVersion;
};

}  // namespace addendum
