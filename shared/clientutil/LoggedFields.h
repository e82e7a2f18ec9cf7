#pragma once
// The request fields that logs mask: those carrying a password, and those carrying document
// text or patient details. Both the client's request trace and the development servlet's
// request log use them.
#include <QString>
#include <QStringList>

namespace loggedfields {

inline const QStringList& passwordFields() {
    static const QStringList names = {QStringLiteral("password"), QStringLiteral("pwd"), QStringLiteral("newPassword")};
    return names;
}

inline const QStringList& privateFields() {
    static const QStringList names = {QStringLiteral("holdNote"),        QStringLiteral("pendingReasons"),
                                      QStringLiteral("patientLastName"), QStringLiteral("medicalRecordNumber"),
                                      QStringLiteral("visitCode"),       QStringLiteral("fileContent")};
    return names;
}

inline bool isPassword(const QString& name) { return passwordFields().contains(name, Qt::CaseInsensitive); }
inline bool isPrivate(const QString& name) { return privateFields().contains(name, Qt::CaseInsensitive); }

}  // namespace loggedfields
