// The ends of the searches and updates of dictation records.
#include "RunningAction.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace ReqServer {
namespace {

using fixture::kTimeOut;
using fixture::Running;
using fixture::texts;

// An update of dictation 812, whose record file lives in the download folder.
struct Update : Running {
    // A null hold note and an empty one are different cases: QString() adds no parameter, while an
    // empty literal adds one without text. The notes expected below differ accordingly.
    explicit Update(DBR_REQUEST_TYPE action, const QString& holdNote = QString())
        : Running(action, {812}) {
        QDir().mkpath(server->DownloadPath());
        // Only the path is set here and no file is written, so a record file found later comes
        // from the handling of the update.
        record(812)->SetConfigFile(cfg());
        if (!holdNote.isNull()) generic()->Parameters()->Add(holdNote, QStringLiteral("HoldNote"));
    }
    QString cfg() const { return server->DownloadPath() + QStringLiteral("/Local_812.cfg"); }
    std::shared_ptr<clsGenericRequest> generic() const { return request->GenericRequests()->Item(1); }
};

TEST(DictationUpdates, AFailedFieldUpdateLeavesAnErrorNoteAndTheRequestGoesOn) {
    // With an empty hold note its line in the error note is a lone colon: "Error:", ":", then the
    // error text.
    Update r(DBR_REQUEST_TYPE::DBR_UPDATEFIELD, QStringLiteral(""));
    r.request->m_objUpdateField_UpdateComplete(true, QStringLiteral("Field is read-only"), QString());
    EXPECT_TRUE(r.record(812)->CurrentHoldNote().contains("Error:\r\n:\r\nField is read-only\r\n"));
    EXPECT_TRUE(QFile::exists(r.cfg()));
    // The generic request keeps the error as well, and one of the two actions is left: a failed
    // field update does not end the request.
    EXPECT_EQ(r.generic()->ErrorMessages()->Item(1), "Field is read-only");
    EXPECT_EQ(r.request->ActionsRemaining(), 1);
    EXPECT_TRUE(r.timerOn());
}

TEST(DictationUpdates, AFailedHeaderUpdateNotesTheCleanedTextAndEndsTheRequest) {
    // The class name up to and including the colon is cut from the text for the note, and the
    // space after it stays, which is why " Patient locked" starts with a blank. The generic
    // request keeps the full text.
    const QString error = QStringLiteral("com.Norvane.penman.UpdateServlet: Patient locked");
    Update r(DBR_REQUEST_TYPE::DBR_UPDATEDICTFIELDS, QStringLiteral("Call back"));
    r.request->m_objUpdateDictFields_RetrievalComplete(true, error, QString());
    EXPECT_TRUE(r.record(812)->CurrentHoldNote().contains("Error:\r\nCall back:\r\n Patient locked\r\n"));
    EXPECT_EQ(r.generic()->ErrorMessages()->Item(1), error);
    EXPECT_EQ(r.request->ActionsRemaining(), 0);

    // Without a HoldNote parameter the line for it is missing altogether, and the error text
    // follows "Error:" directly.
    Update bare(DBR_REQUEST_TYPE::DBR_UPDATEDICTFIELDS);
    bare.request->m_objUpdateDictFields_RetrievalComplete(true, error, QString());
    EXPECT_TRUE(bare.record(812)->CurrentHoldNote().contains("Error:\r\n Patient locked\r\n"));

    // A time-out is not the server's verdict on the update, so no note is left on the record and
    // the action is asked again.
    Update wire(DBR_REQUEST_TYPE::DBR_UPDATEDICTFIELDS);
    wire.request->m_objUpdateDictFields_RetrievalComplete(true, kTimeOut, QString());
    EXPECT_TRUE(wire.record(812)->CurrentHoldNote().isEmpty());
    EXPECT_EQ(wire.request->ActionsRemaining(), 2);
}

TEST(DictationSearches, EachSearchEndsAsItsActionSays) {
    struct Case {
        DBR_REQUEST_TYPE action;
        // The handlers in the table share one signature, so a member pointer lets a single loop
        // call them all. A handler with other parameters needs a test of its own.
        void (clsDatabaseRequest::*handler)(bool, const QString&, const QString&);
        QString error;
        qint16 remaining;  // after the completion, of the two actions
    };
    const Case cases[] = {
        // A failure on the wire of the value search is kept, not asked again; a link ends.
        {DBR_REQUEST_TYPE::DBR_SEARCHVALUES, &clsDatabaseRequest::m_objOnlineSearch_RetrievalComplete, kTimeOut, 1},
        {DBR_REQUEST_TYPE::DBR_LINKDICTATION, &clsDatabaseRequest::m_objLinkDictation_RetrievalComplete, kTimeOut, 0},
        {DBR_REQUEST_TYPE::DBR_DICTATIONSEARCH, &clsDatabaseRequest::m_objDictationSearch_RetrievalComplete,
         QStringLiteral("No such dictation"), 0},
        {DBR_REQUEST_TYPE::DBR_HL7SEARCH, &clsDatabaseRequest::m_objHL7Search_RetrievalComplete, QStringLiteral("No order"), 1},
        {DBR_REQUEST_TYPE::DBR_GATEWAYSENDER, &clsDatabaseRequest::m_objGatewaySender_SendComplete, QStringLiteral("Refused"), 1},
    };
    for (const Case& c : cases) {
        // A new server for each case, so that no count or message carries over from the one
        // before.
        Running r(c.action, {});
        ((*r.request).*c.handler)(true, c.error, QString());
        // The error is kept on the generic request in each case, also where the request ends. The
        // action number is printed to show which case failed.
        EXPECT_EQ(r.request->GenericRequests()->Item(1)->ErrorMessages()->Item(1), c.error) << qint32(c.action);
        EXPECT_EQ(r.request->ActionsRemaining(), c.remaining) << qint32(c.action);
    }
    // The dictation search ends the request on an ordinary error, as in the table, but asks again
    // after a time-out: its generic request stays open and both actions remain.
    Running search(DBR_REQUEST_TYPE::DBR_DICTATIONSEARCH, {});
    search.request->m_objDictationSearch_RetrievalComplete(true, kTimeOut, QString());
    EXPECT_FALSE(search.request->GenericRequests()->Item(1)->Completed());
    EXPECT_EQ(search.request->ActionsRemaining(), 2);

    Running patient(DBR_REQUEST_TYPE::DBR_SEARCHPATIENTINFO, {});
    patient.request->m_objSearchPatientInfo_RetrievalComplete(false, QString(), "<Patients/>");
    EXPECT_EQ(patient.request->GenericRequests()->Item(1)->ResponseStrings()->Item(QStringLiteral("1")), "<Patients/>");
    EXPECT_TRUE(patient.timerOn());
}

TEST(DictationSearches, RequestsWithoutGenericRequestsEndWithTheirOwnText) {
    Running patient(DBR_REQUEST_TYPE::DBR_SEARCHPATIENTINFO, {}, false);
    // Two different states follow: first no collection at all, then a collection without an entry.
    // Each has its own text, so the order of the two checks in the handler matters.
    patient.request->SetGenericRequests(nullptr);
    patient.request->m_objSearchPatientInfo_RetrievalComplete(false, QString(), "<Patients/>");
    EXPECT_EQ(patient.request->GlobalErrorMessage(), "GenericObjects collection uninitialized on return from SearchPatientInfo request.");
    Running other(DBR_REQUEST_TYPE::DBR_SEARCHPATIENTINFO, {}, false);
    other.request->m_objSearchPatientInfo_RetrievalComplete(false, QString(), "<Patients/>");
    EXPECT_EQ(other.request->GlobalErrorMessage(), "No free GenericRequest objects on return from PatientSearch request.");

    // The link has its own text for the missing generic request, and it ends the request even
    // though the link itself succeeded.
    Running link(DBR_REQUEST_TYPE::DBR_LINKDICTATION, {}, false);
    link.request->m_objLinkDictation_RetrievalComplete(false, QString(), "<Linked/>");
    EXPECT_EQ(link.request->GlobalErrorMessage(),
              "Unexpected internal error: Could not retrieve GenericRequest object when handling Link Dictation request.");
    EXPECT_EQ(link.request->ActionsRemaining(), 0);
}

TEST(DictationInformation, ReturnedNotesGoOnTheirRecordsAndTheFilesOfThisMachine) {
    // The information works on the list of the download before it.
    Running r(DBR_REQUEST_TYPE::DBR_DOWNLOAD, {812, 813, 814});
    QDir().mkpath(r.server->DownloadPath());
    const QString cfg812 = r.server->DownloadPath() + QStringLiteral("/Local_812.cfg");
    const QString cfg813 = r.server->DownloadPath() + QStringLiteral("/Local_813.cfg");
    r.record(812)->SetConfigFile(cfg812);
    // Only 812 has a file on disk; 813 has just a path. This separates records whose file must be
    // updated from those whose file must not be created.
    r.record(812)->WriteObjectToConfigFile(cfg812);
    r.record(813)->SetConfigFile(cfg813);
    // The notes are keyed by the number alone, "812", whereas the permissions use "812.0". 814 has
    // no entry and so must keep an empty note.
    r.request->m_objDictationInfo_RetrievalComplete(
        false, texts({"", "", ""}), {{QStringLiteral("812"), QStringLiteral("Call the doctor")}, {QStringLiteral("813"), QStringLiteral("Later")}},
        3);
    EXPECT_EQ(r.record(812)->OriginalHoldNote(), "Call the doctor");
    EXPECT_EQ(r.record(813)->OriginalHoldNote(), "Later");
    EXPECT_TRUE(r.record(814)->OriginalHoldNote().isEmpty());
    QFile file(cfg812);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Call the doctor"));
    // The note is on the record of 813, but no file is made for it: notes are written only to
    // record files that are already there.
    EXPECT_FALSE(QFile::exists(cfg813));
    EXPECT_TRUE(r.timerOn());

    // Errors without a time-out: the texts on their records, no note for anyone.
    Running failed(DBR_REQUEST_TYPE::DBR_DOWNLOAD, {812, 813});
    // The error flag holds for the whole answer here. 813 has an empty error text and a note
    // waiting, yet the note is not taken; only the error of 812 reaches its record.
    failed.request->m_objDictationInfo_RetrievalComplete(true, texts({"Gone utterance 812 documentversion=0", ""}),
                                                         {{QStringLiteral("813"), QStringLiteral("Later")}}, 2);
    EXPECT_FALSE(failed.record(812)->ErrorString().isEmpty());
    EXPECT_TRUE(failed.record(813)->OriginalHoldNote().isEmpty());
    EXPECT_TRUE(failed.timerOn());
}

}  // namespace
}  // namespace ReqServer
