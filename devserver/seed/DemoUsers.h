#pragma once
// The demo institution's users, one for each kind of work the work queue offers and a second
// transcriptionist with the institution's optional features on: each has
// its own options over the institution's profile (its work-queue modes, the rights to them
// and the privileges the queue's download, lock and edit need), and the QA reviewers each
// their own review interface. The demo run seeds them; their passwords are the run's.
#include <QByteArray>
#include <QList>
#include <QString>

namespace devserver {

class DataFolder;

struct DemoRole {
    QString name;    // what `scripts/run --role` takes
    QString login;   // the user's login
    QString mode;    // the work-queue mode the profile holds, as the settings store it
};

// The transcriptionist first; `transcriptionistLogin` names it (the others' logins are fixed).
QList<DemoRole> demoRoles(const QString& transcriptionistLogin = QStringLiteral("demo"));

// The options a role's own profile holds over the institution's (an InfoResponse answer).
QByteArray demoRoleOptions(const QString& role);
// The institution features the role sees otherwise, empty for none.
QByteArray demoRoleFeatures(const QString& role);

// Writes each role's own options and features where the folder has none of them; files
// already there are the owner's and stay.
void seedDemoUsers(DataFolder& data, const QString& transcriptionistLogin);

}  // namespace devserver
