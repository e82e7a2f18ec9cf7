#pragma once
// frmLinkDocument: the modal preview of the dictation chosen in the addendum search, its
// header values and its document with every tracked change accepted, and the user's
// choice: link, link and insert (a signed dictation) or amend (an unsigned one). While it
// is open the document's text is kept off the clipboard. Places and sizes are twips.
#include "AddendumLinks.h"
#include "platform/forms/Form.h"

#include <optional>

namespace forms {
class RichTextBox;
}

namespace addendum {

class ClipboardWatch;

class frmLinkDocument : public forms::Form, public LinkPreview {
    Q_OBJECT
public:
    static constexpr double kTextTop = 2400, kTextTopLinkable = 2100, kTextHeight = 5895, kExplanationHeight = 300;

    // Form_Load.
    explicit frmLinkDocument(LinkDocumentArea& area, QWidget* parent = nullptr);
    ~frmLinkDocument() override;

    // The chosen dictation's id must be digits (error 13 otherwise, before any file is named).
    void Init(const QString& sUtteranceID, bool bSigned, qint32 lLinkStatus, const QString& sAppPath,
              const QString& sCurrentUtteranceID, const QString& sCurrentDocumentVersion) override;
    void ShowModally() override;

    bool Canceled() const override { return m_bCanceled; }
    qint32 Action() const override { return m_lAction; }
    QString DocumentToInsert() const override { return m_sDocumentToInsert; }
    QString DocumentText() const override { return m_sDocumentText; }
    QString PatientFirstName() const override { return m_sPatientFirstName; }
    QString PatientLastName() const override { return m_sPatientLastName; }
    QString MRN() const override { return m_sMRN; }
    QString VisitCode() const override { return m_sVisitCode; }
    QString SpeakerName() const override { return m_sSpeakerName; }
    QString WorkType() const override { return m_sWorkType; }
    QString StartDate() const override { return m_sStartDate; }
    QString EndDate() const override { return m_sEndDate; }
    QString BusinessEntity() const override { return m_sBusinessEntity; }

    // The buttons, as the user reaches them.
    void cmdCancel_Click();
    void cmdLink_Click();
    void cmdLinkAndInsert_Click();

    forms::Control& control(const QString& sName) const { return controls().Item(sName); }
    forms::RichTextBox& rtbDictationText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void build();
    void ParseDictationInfo();
    void ParseDictationText();
    void EnableInput();
    void SetDictationText(const QString& sText);
    void StripTrackChangesFromFile();
    void IgnoreMTRCs();
    // The document file's text, each line ended by CR LF; none when there is no file.
    std::optional<QString> ReadDocumentFile(const QString& sProcedure);
    QString DownloadFile(const char* sExtension) const;
    // A button's end: the choice stands and the form hides.
    void choose(qint32 lAction);
    void Form_Activate();
    void rtbDictationText_KeyDown(qint32 keyCode);
    void rtbDictationText_LostFocus();
    void rtbDictationText_MouseMove();
    void rtbDictationText_SelChange();
    void EmptyClipboard();

    LinkDocumentArea& m_area;
    ClipboardWatch* m_clipboard = nullptr;
    // Set once the form is made: its events reach the filter from then on.
    forms::RichTextBox* m_rtbDictationText = nullptr;
    QString m_sUtteranceID, m_sAppPath, m_sCurrentUtteranceID, m_sCurrentDocumentVersion;
    bool m_bSigned = false;
    bool m_bCanLink = false;
    bool m_bCanceled = true;
    qint32 m_lAction = laNone;
    bool m_bCtrlSeen = false, m_bASeen = false;
    QString m_sDocumentToInsert, m_sDocumentText, m_sPatientFirstName, m_sPatientLastName, m_sMRN, m_sVisitCode,
        m_sSpeakerName, m_sWorkType, m_sStartDate, m_sEndDate, m_sBusinessEntity;
};

}  // namespace addendum
