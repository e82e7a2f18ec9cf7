// The bookmark names of the document's main text, and of its part before a split point.
#include "clsQueue.h"

#include "QueueTrace.h"
#include "platform/word/Range.h"

namespace editor {

namespace {

// Collects the bookmark names of the active document into two optional lists, against which the
// review entries of a dictation being split are later classified. NoteBookMarks takes both lists
// in one go and keeps them as members, so it has to run while the unsplit text is still the active
// document and before ReadAndStorePendingReasons or ReadAndStoreMTRCGrading. Without an active
// document the lookup raises error 91 instead of dereferencing null.
word::Document& activeDocument(QueueDocument& document) {
    const word::DocumentPtr active = document.ActiveDocument();
    if (!active) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return *active;
}

QStringList names(const word::Items<word::Bookmark>& bookmarks) {
    QStringList list;
    for (const auto& bookmark : bookmarks) list << bookmark->Name();
    return list;
}

}  // namespace

std::optional<QStringList> clsQueue::GetAllBookMarks() {
    Procedure proc(QStringLiteral("clsQueue.GetAllBookMarks"));
    std::optional<QStringList> result;
    proc.logged([&] {
        queueTrace(proc, QStringLiteral("Check for bookmarks"));
        proc.step();
        const word::RangePtr range = activeDocument(m_services.document).Range();
        // No bookmarks leaves the result unset rather than an empty list; the classification steps
        // test for that and then do nothing.
        if (range->Bookmarks().Count() <= 0) return;
        queueTrace(proc, QStringLiteral("Book Marks Exists"));
        result = names(range->Bookmarks());
        proc.step();
        queueTrace(proc, QStringLiteral("After Extracting all bookmarks  Total Bookmarks = ") +
                             QString::number(range->Bookmarks().Count()));
    });
    return result;
}

std::optional<QStringList> clsQueue::GetBookMarksFromHighLightedText(const qint32& lEnd) {
    Procedure proc(QStringLiteral("clsQueue.GetBookMarksFromHighLightedText"));
    std::optional<QStringList> result;
    proc.logged([&] {
        proc.step();
        // The part before the split runs from 0 to lEnd, so with lEnd 1200 a bookmark at 300 is
        // listed here and also by GetAllBookMarks, while one at 2000 is listed there alone.
        const word::RangePtr range = activeDocument(m_services.document).Range(0, lEnd);
        queueTrace(proc, QStringLiteral("Checking for bookmarks in highlighted text"));
        if (range->Bookmarks().Count() <= 0) {
            queueTrace(proc, QStringLiteral("No bookmarks present in highlighted doc"));
            return;
        }
        queueTrace(proc, QStringLiteral("Bookmarks found"));
        result = names(range->Bookmarks());
        proc.step();
        queueTrace(proc, QStringLiteral("After Extracting highlighted text bookmarks,  Total highlighted Bookmarks = ") +
                             QString::number(range->Bookmarks().Count()));
    });
    return result;
}

void clsQueue::NoteBookMarks(qint32 lEnd) {
    m_colAllBookMarks = GetAllBookMarks();
    m_colHighLightedBookMarks = GetBookMarksFromHighLightedText(lEnd);
}

}  // namespace editor
