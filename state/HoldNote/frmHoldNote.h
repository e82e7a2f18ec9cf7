/*
 * Declares the dialog through which a user edits the pending note and owner of one record, with
 * its controls left public so that other code can reach and drive them. A caller sets the
 * work-queue mode, has the load step run, fills the owner list and then hands over a record
 * through one of the note initialisers. The click handlers work on that same shared record, so
 * accepted edits show up in the caller's object.
 */
#pragma once
// The pending-note dialog: edits the pending note of one dictation record and its owner,
// and in review mode before an upload lets the user pend or unpend the dictation.
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/Context.h"

#include <QDialog>
#include <memory>

class ComboBoxExtension;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class frmHoldNote : public QDialog {
    Q_OBJECT
public:
    // The component is kept as a reference, so it must outlive the dialog.
    explicit frmHoldNote(trace::Context& component, QWidget* parent = nullptr);

    // The load step runs on first use, after the work-queue mode was set.
    void ensureLoaded();

    void InitOwnerSelection(const QString& sXMLFileName);
    void InitNotePriorToPendingListUpload(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit);
    void InitNote(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bQAMode, bool bIsSplit = false,
                  bool bPriorToUpload = false);
    bool Reviewed() const { return m_bReviewed; }
    bool bShowing() const { return m_bShowing; }
    void setbShowing(bool value) { m_bShowing = value; }
    qint32 WorkQueueMode() const { return qint32(m_eWorkQueueMode); }
    // The number is cast without a range check, so pass only values of WorkQueueModeType.
    void setWorkQueueMode(qint32 value) { m_eWorkQueueMode = WorkQueueModeType(value); }

    // The controls, by their names.
    QLabel* lblPendedBy;
    QLabel* lblPendedOn;
    QFrame* fraAssign;
    QRadioButton* optKeepCurrentOwner;
    QRadioButton* optSelectOwner;
    QLabel* lblSelectOwner;
    ComboBoxExtension* ComboBoxExtension1;
    QGroupBox* Frame1;
    QPlainTextEdit* txtNote;
    // Button panel shown for a review before upload; an ordinary edit shows fraDefault in its
    // place.
    QFrame* fraUnpendDialog;
    QPushButton* cmdUnpend;
    QPushButton* cmdPend;
    QPushButton* cmdCancelUnpend;
    QPushButton* cmdHelp;
    QLabel* Label1;
    QFrame* fraDefault;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdPend_Click();
    void cmdUnpend_Click();
    void cmdCancelUnpend_Click();
    void cmdHelp_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    // QDialog sends Escape here, which is how that key can act as the Cancel of the showing panel.
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void buildControls();
    QString noteText() const;
    void setNoteText(const QString& text);
    bool heldModeIs(WorkQueueModeType mode) const;
    bool OwnerRequiredAndUnassigned(QString& message);
    void AssignOwnerID();
    bool NoteTextHasChanged() const;
    void ComboBoxExtension1_SelectionChange();
    void showingFocus();

    trace::Context& m_component;
    bool m_loaded = false;
    WorkQueueModeType m_eWorkQueueMode = WorkQueueModeType::Normal;
    // Shared ownership keeps the record alive for as long as the dialog refers to it.
    std::shared_ptr<ReqServer::clsUtteranceObject> m_objUtterance;
    QString m_sOriginalNote;
    QString m_sOwnerID;
    bool m_bOwnerSelection = false;
    bool m_bReviewed = false;
    bool m_bShowing = false;
};
