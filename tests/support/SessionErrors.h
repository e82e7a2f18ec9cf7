#pragma once
// What a session's programs logged as errors, read from outside as the log uploader's server
// reads it (not through the program's own writer): every `error` element of every errors log
// below an application folder, and every failure of the error writers themselves, which they
// leave in the log folder's "PossibleErrors.log" instead, or of the trace writers, which they
// leave in the summary log. A road test reads them at its end and
// fails on any it did not expect.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

struct LoggedError {
    QString file;  // the log it stands in, by its name
    // 1 a system error, 2 an error, 3 a warning, 4 a notice; 5 and above information only (the
    // session's start, a snapshot's steps); 0 where an error or trace writer failed before any element
    int severity = 0;
    bool displayed = false;  // the box wrapper's record of a box she saw
    QString number, description, component, module, member;
    bool isNotice() const { return severity >= 5; }
    // A box she saw that reports no failure of the program (of severity 1 or 2 it would): the
    // road read it, as it names every box it meets.
    bool isBoxShown() const { return displayed && severity != 1 && severity != 2; }
    QString told() const;  // one line for a failure message
};

// Every error the session left, oldest file first.
std::vector<LoggedError> sessionErrors(const QString& appFolder);

// An entry a road expects of the fault it plants, by its severity and a pattern of its
// description.
struct ExpectedError {
    int severity;
    QRegularExpression description;
    QString member = {};  // the procedure that reports it, where the description alone says too little
};

// The entries no expectation names, each as it reads, leaving out information and the boxes
// she was shown (a road names each box it meets, by its title and text, or fails). A plain day
// leaves none; a road names only what the fault it plants brings (of severity 1 or 2 only
// where the program's answer to that fault is a report of its own failure).
QStringList unexpectedErrors(const std::vector<LoggedError>& logged, const std::vector<ExpectedError>& expected);
// The same of the session below an application folder, as a road's failure says it; empty
// when there is none.
QString unplantedErrors(const QString& appFolder, const std::vector<ExpectedError>& expected);

}  // namespace testsupport
