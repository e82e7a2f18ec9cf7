// Re-aligning the recognized words with the user's tracked insertions.
#include "cHighlightRange.h"

#include "HighlightTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbArray.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileDialogs.h"
#include "shared/trace/Procedure.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QFile>

using trace::Procedure;
using namespace highlighttrace;

namespace {

// Gathers the tracked changes of the document for the word timeline and for a text log. ReSynch
// walks the revisions, keeps the start and end of the insertions and hands both arrays to
// m_WALTimer in one call, so a corrupt revision found midway means that nothing is applied. The
// other methods work apart from it: one sums up a collection of revisions, and LogRevisionInfo
// writes one line per revision to a file whose path sits in a static string shared by all
// instances.
constexpr qint32 kInsertion = 1;
constexpr qint32 kDeletion = 2;

}  // namespace

// Returns false when the revisions contradict themselves, and true when they were read through,
// even if none was an insertion. The lambda's early returns need no clean-up of their own, because
// restore is destroyed on the way out of the method.
bool cHighlightRange::ReSynch() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.ReSynch"));
    // Whatever the outcome, the view is left as the user had it.
    struct Restore {
        cHighlightRange& self;
        ~Restore() {
            // A destructor that lets an exception out ends the program, so errors from these two
            // calls are swallowed here.
            try {
                if (self.m_document) self.m_document->SetShowRevisions(false);
                if (self.m_objWordApp) self.m_objWordApp->SetScreenUpdating(true);
            } catch (...) {
            }
        }
    } restore{*this};
    return proc.logged([&] {
        proc.step();
        m_objWordApp->SetScreenUpdating(false);
        m_document->SetShowRevisions(true);
        const auto revisions = m_document->Revisions();
        // The number of insertions is not known yet, so both arrays get room for every revision
        // and are trimmed after the loop. Revision numbers start at 1, while the array slots
        // filled here start at 0.
        rt::VbArray<qint32> starts(0, revisions.Count()), ends(0, revisions.Count());
        qint32 n = 0, previous = -1;
        trace2(proc.source(), QStringLiteral("Beginning to process revisions"));
        for (qint32 k = 1; k <= revisions.Count(); ++k) {
            proc.step();
            const auto revision = revisions.Item(k);
            if (heavyDebug()) trace2(proc.source(), QStringLiteral("Examining revision %1").arg(k));
            // The check compares neighbours, and it runs before the type is looked at, so a
            // repeated index among deletions also ends the run. The starting value -1 stands for
            // no revision seen yet.
            if (revision->Index() == previous) {
                logError(proc.source(), QStringLiteral("Corrupted revisions.  Duplicate indexes: %1").arg(previous), 5);
                return false;
            }
            previous = revision->Index();
            const auto range = revision->Range();
            const qint32 start = range->Start(), end = range->End();
            if (revision->Type() != kInsertion) {
                if (heavyDebug())
                    trace2(proc.source(), QStringLiteral("Revision was not an insert.  Type = %1 Start = %2. End = %3")
                                              .arg(revision->Type()).arg(start).arg(end));
                continue;
            }
            // An insertion with equal start and end passes and is kept; an end before the start is
            // refused.
            if (end < start) {
                logError(proc.source(), QStringLiteral("Corrupted revisions. Revision %1 start > end.").arg(revision->Index()), 2);
                return false;
            }
            if (heavyDebug()) {
                // The text is read for the trace alone. If Word refuses it, the positions are
                // already in start and end, so the insertion is still recorded below.
                try {
                    const QString text = range->Text();
                    trace2(proc.source(), QStringLiteral("Revision was an insert.  Text = %1  >>> Start = %2. End = %3")
                                              .arg(text).arg(start).arg(end));
                } catch (const rt::Error&) {
                    trace2(proc.source(), QStringLiteral("Revision was an insert in locked region. Start = %1. End = %2")
                                              .arg(start).arg(end));
                }
            }
            // n moves on for insertions alone, so the slots stay dense. Revisions of types 1, 2, 1
            // at 10-15, 20-22 and 30-34 give starts 10, 30 and ends 15, 34, with n at 2.
            starts(n) = start;
            ends(n) = end;
            ++n;
        }
        proc.step();
        // The view is put back before the timeline is changed; restore repeats these two calls on
        // exit, which also covers the early returns above.
        m_document->SetShowRevisions(false);
        m_objWordApp->SetScreenUpdating(true);
        // With no insertions the new upper bound would be -1, so trimming and applying are both
        // skipped. With two insertions the bound is 1, which leaves slots 0 and 1.
        if (n > 0) {
            starts.ReDimPreserve(n - 1);
            ends.ReDimPreserve(n - 1);
            QString lines = QStringLiteral("Number of inserts: %1").arg(n);
            for (qint32 k = 0; k < n; ++k) lines += QStringLiteral("\r\n%1) Start: %2. End: %3").arg(k).arg(starts(k)).arg(ends(k));
            trace2(proc.source(), lines);
            m_WALTimer->ApplyRevisions(starts, ends);
        }
        trace2(proc.source(), QStringLiteral("Successfully processed revisions."));
        return true;
    });
}

// Answers whether the collection holds a deletion and adds up the text length of all its
// revisions, whatever their type. An insertion of 5 characters and a deletion of 3 give true and
// 8; an empty collection gives false and 0.
QVariant cHighlightRange::bfnRevisionsContainDeletion(const word::Items<word::Revision>& RevColl,
                                                     qint32& lTotalLenRevisions) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.bfnRevisionsContainDeletion"));
    // Cleared ahead of the guarded part, so that the caller does not see an old total if the first
    // revision fails.
    lTotalLenRevisions = 0;
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        bool deletion = false;
        for (qint32 i = 1; i <= RevColl.Count(); ++i) {
            proc.step();
            const auto revision = RevColl.Item(i);
            // The loop does not stop at the first deletion, because the total needs the remaining
            // revisions too.
            if (revision->Type() == kDeletion) deletion = true;
            lTotalLenRevisions += qint32(revision->Range()->Text().size());
        }
        return QVariant(deletion);
    });
}

namespace {
// Hands out a reference, so callers assign and clear the one stored path. An empty path means that
// no log has been started.
QString& revisionLog() {
    static QString path;
    return path;
}
}  // namespace

QString cHighlightRange::RevisionLogFile() { return revisionLog(); }
// Forgets the path and leaves the file on disk; the next LogRevisionInfo then builds a new name.
void cHighlightRange::ClearRevisionLogFile() { revisionLog().clear(); }

// Writes one revision as a line of tab-separated fields: kind, start, end, text and date. The
// first call after the path is empty chooses the file, and later calls add to it.
void cHighlightRange::LogRevisionInfo(const word::Revision& Rev) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cHighlightRange.LogRevisionInfo"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        QString& log = revisionLog();
        const bool create = log.isEmpty();
        if (create) {
            const QString dictation = modWavePlayer::DictationName();
            // The name loses its last four characters below, as in "memo.wav" to "memo".
            // QString::left returns the whole string for a negative length, so a shorter name is
            // refused here, before the path is set.
            if (dictation.size() < 4) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
            // The documents folder as the file dialogs find it: an unset path is never the root.
            log = word::UserDocumentsFolder() + QStringLiteral("/QNRevLog") +
                            dictation.left(dictation.size() - 4) + QStringLiteral("_") +
                            rt::now().toString(QStringLiteral("HHmmss")) + QStringLiteral(".txt");
        }
        const qint32 type = Rev.Type();
        const QString kind = type == kDeletion    ? QStringLiteral("Delete")
                             : type == kInsertion ? QStringLiteral("Insert")
                                                  : QStringLiteral("Other(%1)").arg(type);
        const auto range = Rev.Range();
        QString text = range->Text();
        // The limit applies to the text as Word gives it; the replacement below can make it
        // longer, as it puts two characters in place of one.
        if (text.size() > 32767) rt::raise(6, QStringLiteral("Overflow"));
        // Line breaks inside the text would split the record over several lines. A carriage return
        // followed by a line feed becomes two marks.
        text.replace(QChar(13), QStringLiteral("^P")).replace(QChar(10), QStringLiteral("^P"));
        const QString line = kind + QLatin1Char('\t') + QString::number(range->Start()) + QLatin1Char('\t') +
                             QString::number(range->End()) + QLatin1Char('\t') + documentText(text) + QLatin1Char('\t') +
                             Rev.Date().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("\r\n");
        proc.step();
        QFile file(log);
        // create was taken before the path was filled in, so it still tells a new log, which is
        // truncated, from one that is being continued.
        if (!file.open(create ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append))
            rt::raise(75, QStringLiteral("Path/File access error"));
        file.write(line.toUtf8());
    });
}
