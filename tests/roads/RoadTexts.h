#pragma once
// What the roads read on the screen: the texts of the boxes every role meets on its way, and
// the header fields the demo's roads type into, as the widget map names them.
#include <QString>

namespace roads {

// The boxes of the start, by what they read: the first run's notice; a reviewer's question
// of the work-queue mode.
inline const QString kFirstRunNotice = QStringLiteral("Anti-virus software and Quillon MT"),
                     kModeQuestion = QStringLiteral("^Please specify the type of workqueue you want to work with in this session:$");
// The start-up message of the institution the `extras` login belongs to.
inline const QString kWelcome = QStringLiteral(
    "^Welcome to the development institution\\. The servlet on this machine answers every request\\.\\s*Press Ok to continue\\.$");
// What the upload asks of a dictation not heard to its end, and of a review.
inline const QString kNotHeardQuestion =
    QStringLiteral("^You have not listened to .* Are you sure you want to upload the transcription\\?$"),
                     kReviewQuestion = QStringLiteral("^ ?Are you sure you want to upload the transcription\\?$");
// What the program's exit asks, and what it asks with a dictation loaded.
// The window that stands while the program ends.
inline const QString kShuttingDown = QStringLiteral("^Quillon MT is shutting down\\.  Please wait\\.\\.\\.$");
inline const QString kExitQuestion = QStringLiteral("^Do you really want to exit Quillon MT\\?$"),
                     // The same, naming a dictation whose upload the server refused or never answered.
                     kExitQuestionNamingAWaitingUpload = QStringLiteral(
                         "^Dictation \\d+ has not been uploaded yet: the server could not be reached or did not take it\\.  .*"
                         "Do you really want to exit Quillon MT\\?$"),
                     kCloseDocumentQuestion =
                         QStringLiteral("^You currently have an Quillon document loaded\\.  Are you sure you want to close it\\?$");

// The box that says the server answers again, once a request retried after a
// communications warning has gone through.
inline const QString kOnlineTitle = QStringLiteral("^Quillon MT Online$"),
                     kReconnected = QStringLiteral(
                         "^Quillon MT has successfully reestablished a connection to the Kestrel \\| Norvane Database$");

// The demo header's Patient Name, MRN and Visit fields, as the widget map names them.
inline const QString kPatientNameField = QStringLiteral("^txtField10$"), kMrnField = QStringLiteral("^txtField11$"),
                     kVisitField = QStringLiteral("^txtField12$");

}  // namespace roads
