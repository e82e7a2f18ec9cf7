/*
 * Holds settings as plain values: a setter stores what it is given without checking it, and a
 * getter returns what was stored last. No setter touches a second member, so whoever switches
 * location must write each related value itself. Until that is done, a reader sharing the object
 * can see new and old values side by side.
 */
#pragma once
// The connection settings of one request queue. The queue makes one and every request of
// the queue shares it, so what the client or a location switch writes is seen by all of
// them. The password lives in memory only, masked: nothing writes it to a file or a trace.
#include "platform/http/MaskedSecret.h"

#include <QString>
#include <QtGlobal>

namespace ReqServer {

// Sharing works through one object. The class can be copied, but a copy goes its own way and no
// longer sees later writes.
class clsConnectInfo {
public:
    // The text getters return a reference to the member, so a reference kept by a caller shows
    // later writes. Copy the text where the value at one moment is needed.
    const QString& DownloadPath() const { return m_DownloadPath; }
    void SetDownloadPath(const QString& value) { m_DownloadPath = value; }
    const QString& Transcriptionist() const { return m_Transcriptionist; }
    void SetTranscriptionist(const QString& value) { m_Transcriptionist = value; }
    // Goes in and out as a MaskedSecret, so this class never handles the password as a plain
    // QString.
    const http::MaskedSecret& Password() const { return m_Password; }
    void SetPassword(const http::MaskedSecret& value) { m_Password = value; }
    const QString& QuillonClientPath() const { return m_QuillonClientPath; }
    void SetQuillonClientPath(const QString& value) { m_QuillonClientPath = value; }
    const QString& CurrentLocation() const { return m_CurrentLocation; }
    void SetCurrentLocation(const QString& value) { m_CurrentLocation = value; }
    qint16 CurrentLocationID() const { return m_CurrentLocationID; }
    // A qint16 ends at 32767; a larger number would be narrowed at the call, before it gets here.
    void SetCurrentLocationID(qint16 value) { m_CurrentLocationID = value; }
    const QString& CurrentDatabaseURL() const { return m_CurrentDatabaseURL; }
    // Stored apart from the URL stem and the location; none of them is worked out from another.
    void SetCurrentDatabaseURL(const QString& value) { m_CurrentDatabaseURL = value; }
    const QString& InformationURL() const { return m_InformationURL; }
    void SetInformationURL(const QString& value) { m_InformationURL = value; }
    const QString& InstitutionID() const { return m_InstitutionID; }
    void SetInstitutionID(const QString& value) { m_InstitutionID = value; }
    const QString& QuillonVersion() const { return m_QuillonVersion; }
    void SetQuillonVersion(const QString& value) { m_QuillonVersion = value; }
    const QString& MachineID() const { return m_MachineID; }
    void SetMachineID(const QString& value) { m_MachineID = value; }
    const QString& Realm() const { return m_Realm; }
    void SetRealm(const QString& value) { m_Realm = value; }
    const QString& InstitutionDirectory() const { return m_InstitutionDirectory; }
    void SetInstitutionDirectory(const QString& value) { m_InstitutionDirectory = value; }
    const QString& RealTimePath() const { return m_RealTimePath; }
    void SetRealTimePath(const QString& value) { m_RealTimePath = value; }
    const QString& RealTimeTemplateChooser() const { return m_RealTimeTemplateChooser; }
    void SetRealTimeTemplateChooser(const QString& value) { m_RealTimeTemplateChooser = value; }
    const QString& CurrentUrlStem() const { return m_CurrentUrlStem; }
    void SetCurrentUrlStem(const QString& value) { m_CurrentUrlStem = value; }

private:
    QString m_DownloadPath;
    QString m_Transcriptionist;
    http::MaskedSecret m_Password;
    QString m_QuillonClientPath;
    QString m_CurrentLocation;
    // Needs its initial value because a plain integer member would otherwise start undefined,
    // while the QString members start empty by themselves.
    qint16 m_CurrentLocationID = 0;
    QString m_InstitutionID;
    QString m_CurrentDatabaseURL;
    QString m_InformationURL;
    QString m_QuillonVersion;
    QString m_MachineID;
    QString m_Realm;
    QString m_InstitutionDirectory;
    QString m_RealTimePath;
    QString m_RealTimeTemplateChooser;
    QString m_CurrentUrlStem;
};

}  // namespace ReqServer
