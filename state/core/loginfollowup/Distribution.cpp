// Distributions of dictations released from a pended state: the request to each target,
// a marker per dictation until the server confirms it, the completion that removes it,
// and the start-up warning about the ones an earlier session left unconfirmed.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

namespace {

// Prefix and suffix frame the dictation number in the marker's name: 4711 gives "Local_4711.rdd".
// WarnAboutFailedDistributions cuts the number out again by their lengths.
const QString kMarkerPrefix = QStringLiteral("Local_");
const QString kMarkerSuffix = QStringLiteral(".rdd");

// The number becomes part of a file name, so a text with separators or dots is refused, and so is
// an empty one.
bool isDictationNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

}  // namespace

// The login names the marker folder: a login that is no plain name names none.
QString clsStateMain::DistributionMarkerFolder() const {
    const auto connection = ConnectionInfo();
    const QString login = connection ? connection->Transcriptionist() : m_sTranscriptionist;
    // An empty result means that there is no folder, and callers have to test for it. A login of
    // ".." would otherwise point outside the application's own folder.
    if (login.isEmpty() || login.contains(QLatin1Char('/')) || login.contains(QLatin1Char('\\')) ||
        login == QLatin1String(".") || login == QLatin1String(".."))
        return {};
    return m_sAppPath + QLatin1Char('/') + login;
}

// Empty when the login gives no folder or the id is not a number. Test the result before using it
// as a path.
QString clsStateMain::sfnDistributionMarkerFile(const QString& sUtteranceID) const {
    const QString folder = DistributionMarkerFolder();
    if (folder.isEmpty() || !isDictationNumber(sUtteranceID)) return {};
    return folder + QLatin1Char('/') + kMarkerPrefix + sUtteranceID + kMarkerSuffix;
}

void clsStateMain::RecordDistributionRequest(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RecordDistributionRequest"));
    proc.logged([&] {
        const QString marker = sfnDistributionMarkerFile(sUtteranceID);
        if (marker.isEmpty()) rt::raise(rt::err::BadFileNameOrNumber, QStringLiteral("No marker file for dictation ") + sUtteranceID);
        // The folder of a login may not exist yet. mkpath also succeeds when it is already there,
        // so no separate test is needed.
        if (!QDir().mkpath(DistributionMarkerFolder()) ||
            !win::replaceFileAtomically(marker, (rt::CStr(rt::now()) + QStringLiteral("\r\n")).toUtf8()))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("Path/File access error: ") + marker);
    });
}

// The marker is written as the request is posted, so that the completion and the next
// start-up find one for every distribution that was asked for and not yet confirmed.
void clsStateMain::PostGatewaySenderRequest(const QString& sUtteranceID, const QString& sClientTypeID,
                                            const QString& sTarget, bool bDoDistribute) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostGatewaySenderRequest"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        // A failed request is not tried again. Its marker stays behind instead and brings up the
        // warning in a later session.
        spec->SetMaxRetries(0);
        // The "utteranceID" key is read back by HandleDistributionRequest to find the marker, so
        // both places must spell it alike. When bDoDistribute is false, an empty text is sent, not
        // "N".
        followup::add(*spec, DBR_REQUEST_TYPE::DBR_GATEWAYSENDER,
                      {{sUtteranceID, QStringLiteral("utteranceID")},
                       {sClientTypeID, QStringLiteral("sClientTypeID")},
                       {sTarget, QStringLiteral("sTarget")},
                       {bDoDistribute ? QStringLiteral("Y") : QString(), QStringLiteral("sDoDistribute")}});
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_GATEWAYSENDER)});
        spec->SetLocation(CurrentLocation());
        // Comes before the post. In the other order an early confirmation could find no marker to
        // delete, and the one written afterwards would report a finished distribution as failed.
        RecordDistributionRequest(sUtteranceID);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_GATEWAYSENDER, DBRQUEUE::qUploadPriority);
    });
}

// Removes the dictation's marker on success. On an error it tells the user and returns early, so
// the marker remains for WarnAboutFailedDistributions.
void clsStateMain::HandleDistributionRequest(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDistributionRequest"));
    proc.logged([&] {
        const auto generic = followup::take(objDatabaseRequest, DBR_REQUEST_TYPE::DBR_GATEWAYSENDER);
        if (!generic) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve generic request object"));
            return;
        }
        const QString id = followup::textParameter(generic, QStringLiteral("utteranceID"));
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty() || followup::errorCount(generic) > 0) {
            modAppTrace::MsgBox(QStringLiteral("An error occurred while trying to distribute dictation ") + id +
                                    QStringLiteral(" after it was released from a pended state:\r\n\r\n") +
                                    (global.isEmpty() ? followup::firstError(generic) : global),
                                1, QStringLiteral("Quillon MT Warning"), 3);
            return;
        }
        // The name is built by the same function that RecordDistributionRequest uses. A marker
        // that is already gone does no harm, as the result of the removal is not used.
        if (const QString marker = sfnDistributionMarkerFile(id); !marker.isEmpty()) QFile::remove(marker);
    });
}

// Warns only in the pending list review. In any other mode the markers stay on disk untouched
// until a session in that mode reads them.
void clsStateMain::WarnAboutFailedDistributions() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WarnAboutFailedDistributions"));
    proc.ignoring([&] {
        if (WorkQueueMode() != WorkQueueModeType::PendingListReview) return;
        const QString path = DistributionMarkerFolder();
        QDir folder(path);
        // The path itself must be tested too, because a QDir made from an empty path stands for
        // the current directory, which does exist.
        if (path.isEmpty() || !folder.exists()) return;
        const QStringList markers =
            folder.entryList({QLatin1Char('*') + kMarkerSuffix}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (markers.isEmpty()) return;
        QString ids;
        // Cuts the number out of each name. "Local_4711.rdd" has 14 characters; without 6 for the
        // prefix and 4 for the suffix, 4 remain from position 6, which is "4711".
        for (const QString& name : markers)
            ids += name.mid(kMarkerPrefix.size(), name.size() - kMarkerPrefix.size() - kMarkerSuffix.size()) +
                   QStringLiteral("\r\n");
        modAppTrace::MsgBox(QStringLiteral("During a previous QA session, Quillon MT was unable to complete the request to "
                                           "distribute the following documents: \r\n\r\n") +
                                ids + QStringLiteral("\r\n\r\nPlease use WorkWatch to ensure that these documents were "
                                                     "properly distributed."),
                            1, QStringLiteral("Quillon MT Warning"), 3);
        // Deleted only after the box has been shown, so that an error before that keeps the
        // markers for the next start. The loop uses the list read earlier, so it deletes just the
        // files that were named to the user.
        for (const QString& name : markers) folder.remove(name);
    });
}

}  // namespace QNMTState
