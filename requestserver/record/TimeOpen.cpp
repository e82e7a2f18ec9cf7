// The seconds a dictation was open in the editor, less its pauses, and the audio speed
// it was closed at.
#include "clsUtteranceObject.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

// The time is stored as given; CalculateTimeOpen is what checks that it is a date. Nothing is
// saved here, so the new opening stays in memory until a later call writes the record.
void clsUtteranceObject::SetFileOpened(const QString& sOpenTime) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.FileOpened"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(),
                                 QString::number(UtteranceID()) + QStringLiteral(" opened at ") + sOpenTime);
        setText("FileOpened", sOpenTime);
        // The pauses counted are those of this opening, so each close takes them off once.
        setText("TimePaused", QStringLiteral("0"));
        // A pause left running by an earlier opening must not reach into this one: with the start
        // empty, ResumeFromPause adds nothing.
        m_sPauseStart.clear();
    });
}

// Adds the working seconds of this opening to the stored total and saves the record. Opened at
// 10:00:00, closed at 10:10:00, with 120 seconds of pauses and 300 seconds stored before, it gets
// 600 - 120 = 480 and stores 780. FileOpened stays set, so call this once per SetFileOpened, and
// end a running pause with ResumeFromPause first, since TimePaused holds finished pauses only.
void clsUtteranceObject::CalculateTimeOpen(const QString& sCloseTime) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.CalculateTimeOpen"));
    proc.logged([&] {
        const QString openTime = FileOpened();
        modAppTrace::GlobalTrace(proc.source(),
                                 QString::number(UtteranceID()) + QStringLiteral(" closed at ") + sCloseTime);
        // Without two readable dates there is no span to measure, so the total and the file stay
        // as they were.
        if (!rt::IsDate(sCloseTime) || !rt::IsDate(openTime)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Bad date format. Open: ") + openTime +
                                                            QStringLiteral(". Close: ") + sCloseTime);
            return;
        }
        proc.step();
        const QString stored = text("AggregateTimeOpen");
        const qint64 before = stored.isEmpty() ? 0 : rt::CLng(stored);
        // A close before the open, or pauses longer than the opening, add nothing.
        const qint64 session =
            rt::DateDiff(QStringLiteral("s"), rt::CDate(openTime), rt::CDate(sCloseTime)) - TimePaused();
        proc.step();
        // The sum is built in 64 bits and narrowed only here. A session of -30 counts as 0, so a
        // close does not lower the total.
        const qint32 total = rt::CLng(double(before + qMax<qint64>(session, 0)));
        setText("AggregateTimeOpen", QString::number(total));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("AggregateTimeOpen = ") + QString::number(total));
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

// Reads 0 until a close has stored a total. Other text goes straight to rt::CLng, unlike in
// TimePaused, which tests it first.
qint32 clsUtteranceObject::AggregateTimeOpen() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AggregateTimeOpen"));
    return proc.inner([&] {
        const QString stored = text("AggregateTimeOpen");
        return stored.isEmpty() ? 0 : rt::CLng(stored);
    });
}

// The start is kept in a member and not in the XML store, so it does not outlive the object. A
// second call before ResumeFromPause moves the start forward, and the seconds before it are not
// counted.
void clsUtteranceObject::StartPause() {
    trace::ContextScope scope(context());
    m_sPauseStart = rt::CStr(rt::Now());
    modAppTrace::GlobalTrace(QStringLiteral("clsUtteranceObject.StartPause"),
                             QStringLiteral("Starting pause at ") + m_sPauseStart);
}

void clsUtteranceObject::ResumeFromPause() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ResumeFromPause"));
    proc.inner([&] {
        // A resume without a pause of its own has nothing to add: the pause it ends was counted.
        if (m_sPauseStart.isEmpty()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No pause in progress."));
            return;
        }
        proc.step();
        // SetTimePaused adds to the count, so it is given this pause alone: with 40 seconds
        // stored, a pause of 12 makes 52.
        SetTimePaused(qint32(rt::DateDiff(QStringLiteral("s"), rt::CDate(m_sPauseStart), rt::Now())));
        // Ends the pause; a second resume would otherwise count again from the same start.
        m_sPauseStart.clear();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("TimePaused = ") + QString::number(TimePaused()));
    });
}

qint32 clsUtteranceObject::TimePaused() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Get_TimePaused"));
    return proc.inner([&] {
        const QString stored = text("TimePaused");
        // A missing element or text that is no number counts as no pause, so CalculateTimeOpen can
        // subtract the result without a test.
        const qint32 seconds = rt::IsNumeric(stored) ? rt::CLng(stored) : 0;
        modAppTrace::GlobalTrace(QStringLiteral("clsUtteranceObject.TimePaused"),
                                 QStringLiteral("Returning ") + QString::number(seconds));
        return seconds;
    });
}

void clsUtteranceObject::SetTimePaused(qint32 lSecondsPaused) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Let_TimePaused"));
    proc.inner([&] {
        const QString source = QStringLiteral("clsUtteranceObject.TimePaused");
        const qint32 before = TimePaused();
        modAppTrace::GlobalTrace(source, QStringLiteral("TimePaused Before Assignment = ") + QString::number(before));
        modAppTrace::GlobalTrace(source, QStringLiteral("Seconds Paused: ") + QString::number(lSecondsPaused));
        proc.step();
        // Adding as double keeps the sum from overflowing 32 bits before rt::CLng converts it.
        setText("TimePaused", QString::number(rt::CLng(double(before) + lSecondsPaused)));
    });
}

void clsUtteranceObject::SetClosingAudioSpeed(qint16 nSpeed) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ClosingAudioSpeed"));
    proc.inner([&] {
        setText("ClosingAudioSpeed", QString::number(nSpeed));
        proc.step();
        // This writes the whole record, so other changes still held in memory reach the file too.
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

qint16 clsUtteranceObject::ClosingAudioSpeed() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ClosingAudioSpeed"));
    return proc.inner([&] {
        const QString stored = text("ClosingAudioSpeed");
        return stored.isEmpty() ? qint16(0) : rt::CInt(stored);
    });
}

}  // namespace ReqServer
