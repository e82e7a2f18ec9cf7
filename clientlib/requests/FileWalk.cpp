/*
 * Downloads files in turn over one form. startFiles sets the range and calls advance, which
 * requests the next file; the form's answer, a received file or an error, comes back to a handler
 * that calls advance again. So the walk is driven by the form's events, with m_position naming the
 * file in flight and the slot for its error. It ends in finish, either past the last position or
 * at once on a time-out.
 */
#include "FileWalk.h"


#include "clientlib/qnClientCommonCode.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// Both separators are refused, whichever the platform uses. A name such as "a..b" passes, since
// only the whole names "." and ".." are special.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

void FileWalk::startFiles(qint32 lower, qint32 upper) {
    m_lower = lower;
    m_upper = upper;
    m_lastPercentage = 0;
    // One before the first position, because advance counts up before it requests anything.
    m_position = lower - 1;
    m_errors.ReDim(lower, upper);
    quillonForm();
    advance();
}

void FileWalk::advance() {
    Procedure proc(m_className + QStringLiteral(".GetNext"));
    proc.inner([&] {
        // A skipped file goes straight on with the next one.
        for (;;) {
            ++m_position;
            // Called before the end test, so a zero-based list also reports 100% once its last
            // file is done.
            CheckStatus();
            if (m_position > m_upper) {
                QStringList errors;
                for (const QString& text : m_errors) errors << text;
                return finish(qnClientCommonCode::didEncounterError(errors));
            }
            proc.step();
            // True means a request is out and the form's next event continues the walk; looping on
            // would send a second one too early.
            if (requestCurrent()) return;
        }
    });
}

// The order matters: the form is free and the derived class has done its closing work before
// listeners hear of the end. Callers do nothing with the walk after this.
void FileWalk::finish(bool errorsEncountered) {
    releaseForm();
    finished(errorsEncountered);
    RetrievalComplete.fire(errorsEncountered);
}

void FileWalk::CheckStatus() {
    Procedure proc(ctx(), m_className + QStringLiteral(".CheckStatus"));
    proc.logged([&] {
        const qint32 count = m_upper - m_lower + 1;
        if (count <= 0) return;
        // Halves go to the even neighbour, as the runtime rounds.
        qint32 percentage = qint32(std::nearbyint(double(m_position) / double(count) * 100.0));
        // Integer division rounds down to a step of five. With three files from position 0,
        // position 1 gives 33.3, then 33, then 30; position 2 gives 66.7, then 67, then 65.
        percentage = percentage / 5 * 5;
        // Reports only a change of step. As the last value starts at 0, the opening 0% is not
        // announced.
        if (percentage == m_lastPercentage) return;
        m_lastPercentage = percentage;
        QString text = QStringLiteral("Downloading ") + m_progressSubject + QStringLiteral("... (") +
                       QString::number(percentage) + QStringLiteral("% complete).");
        DownloadStatus.fire(text);
    });
}

QString FileWalk::copyReceived() const {
    const QString source = m_downloadFolder + QLatin1Char('/') + m_currentFile;
    const QString target = m_finalFolder + QLatin1Char('/') + m_currentFile;
    if (!QDir().mkpath(m_finalFolder)) return QStringLiteral("The folder ") + m_finalFolder + QStringLiteral(" could not be made.");
    // QFile::copy does not overwrite, so an older file of that name has to go first.
    if (QFile::exists(target) && !QFile::remove(target))
        return QStringLiteral("The file ") + target + QStringLiteral(" could not be replaced.");
    QFile received(source);
    if (!received.copy(target))
        return QStringLiteral("The file ") + source + QStringLiteral(" could not be copied to ") + m_finalFolder +
               QStringLiteral(": ") + received.errorString();
    return {};
}

void FileWalk::quillonForm_BinaryReceived() {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_BinaryReceived"));
    proc.topLevel([&] {
        const QString received = m_downloadFolder + QLatin1Char('/') + m_currentFile;
        // A failed copy marks only this file; the walk still goes on to the next.
        if (const QString failure = copyReceived(); !failure.isEmpty()) {
            // The received file stays where it is, so nothing of it is lost.
            m_errors(m_position) = failure;
            modAppTrace::GlobalErrorsLog(proc.source(), failure, 2);
        } else {
            GlobalTrace(proc.source(), QStringLiteral("Copied ") + received + QStringLiteral(" to ") + m_finalFolder);
            QFile::remove(received);
        }
        proc.step();
        advance();
    });
}

void FileWalk::quillonForm_RequestError(QString& message) {
    Procedure proc(ctx(), m_className + QStringLiteral(".m_frmPenman_RequestError"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub. Error: ") + message);
        // An error with "Bad file name" leaves no text in the slot, so it does not count as an
        // error of the run, and the walk moves on.
        if (!message.contains(QLatin1String("Bad file name"), Qt::CaseInsensitive)) {
            m_errors(m_position) = message;
            // On a time-out the remaining files are not requested, and the event reports errors.
            if (modQuillonClientUtils::bfnRequestTimeOutMessage(message)) return finish(true);
        }
        advance();
    });
}

}  // namespace clientlib
