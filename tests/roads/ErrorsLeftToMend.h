#pragma once
// The errors log's entries the roads still meet where no fault of theirs brings them, each
// with what is left to mend, the one every start writes, and those every fault planted on
// the wire brings; every road passes them. A row goes once its cause is mended: the roads then fail on its entry again.
#include "tests/support/SessionErrors.h"

#include <QRegularExpression>
#include <vector>

namespace roads {

struct ErrorLeftToMend {
    int severity;
    const char* member;  // the procedure that reports it; empty: any
    const char* description;  // a pattern
    const char* why;
};

inline constexpr ErrorLeftToMend kErrorsLeftToMend[] = {
    // Written by every start as its logs begin, no fault: it stays in an errors log only where a
    // start that begins no log of its own (a second copy, refused) writes into the one of the
    // session running in that minute.
    {4, "", "^This is an informational message only to provide a link to applicationError for TraceSifter\\.$",
     "the start's link for the log reader"},
    // Brought by the faults roads plant on the wire (a dropped, slow or cut-off answer).
    {4, "", "^Communications Error \\(internal msg\\)\\.  icError: ", "a transfer failure, as every one is logged"},
    {2, "", "^An error occurred while attempting to update header information for dictation \\d+\\.  network communications error",
     "a header update the servlet keeps failing"},
};

inline std::vector<testsupport::ExpectedError> errorsLeftToMend() {
    std::vector<testsupport::ExpectedError> rows;
    for (const ErrorLeftToMend& row : kErrorsLeftToMend)
        rows.push_back({row.severity, QRegularExpression(QString::fromLatin1(row.description)), QString::fromLatin1(row.member)});
    return rows;
}

}  // namespace roads
