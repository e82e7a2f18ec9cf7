#pragma once
// The log uploader's command line: the eight KEY=value settings, the servlet address split
// into host and path, and the command line as the trace may show it.
#include <QString>

namespace logshipper {

struct LaunchSettings {
    QString logRoot;
    QString priorityTimeStamp;
    QString applicationId = QStringLiteral("5");
    QString currentLogin;
    QString currentPassword;
    QString url;             // host part of CURRENTSERVLETURL
    QString servletAddress;  // its path, beginning with "/"
    // False for an "http://" address (the development servlet): the uploads then go as it
    // says, instead of failing on a TLS handshake the servlet never answers.
    bool secure = true;
    bool postSession = false;
    bool showProgress = false;
    // Set by a key that is none of the eight: the close timer is to start.
    bool unexpectedKey = false;

    bool priorityRun() const { return !priorityTimeStamp.isEmpty(); }

    // modLogShipper.AssignCommandlineParm: the key compared in upper case.
    void AssignCommandlineParm(const QString& sName, const QString& sValue);
    // Splits "scheme://host/path..." into url and servletAddress; fails (runtime error)
    // on a value without "//", leaving both as they were.
    void GetURLParts(const QString& sUrl);
    // Parses the line; true when LOGROOT was given.
    bool bfnHaveGoodCommandLine(const QString& sCommandLine);
};

// The command line with "CURRENTPASSWORD=<password>" shown as "CURRENTPASSWORD=******".
QString sfnMaskedCommandLine(const QString& commandLine, const QString& password);

}  // namespace logshipper
