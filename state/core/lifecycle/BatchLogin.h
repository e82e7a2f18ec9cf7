#pragma once
// The batch login of "QNBatch.ini" (section "BatchEntries": "Login", "Password", "Inst").
// The file holds a password, so it is read only when nobody but its owner, the user, can
// read it; any other file is refused and logged, and the login window is shown instead.
#include <QString>

namespace QNMTState {

struct BatchLoginValues {
    QString login;
    QString password;
    QString institution;
    bool complete() const { return !login.isEmpty() && !password.isEmpty() && !institution.isEmpty(); }
};

// Empty values when the file is missing or refused.
BatchLoginValues GetBatchLoginValues(const QString& appPath);
// Why the file may not be read ("" when it may): not a plain file of the user's, or
// readable or writable by others.
QString sfnBatchFileRefusal(const QString& file);
QString sfnBatchIniValue(const QString& sKeyName, const QString& sFileName);

}  // namespace QNMTState
