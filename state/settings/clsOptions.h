#pragma once
// clsOptions: the reads of the legacy INI file QuillonClient.ini (section
// "QuillonClientOptions") that seed the option trees of a machine that has none yet.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace QNMTState {

// True when the value is set, numeric and not above 32767 (no lower bound).
bool bfnIsValidNumber(const QVariant& vValue);
// As bfnIsValidNumber, and above 0, or 0 or above when zero is allowed.
bool bfnIsValidPositiveNumber(const QVariant& vValue, bool bAllowZero);

class clsOptions {
public:
    void setOptionIniFile(const QString& path) { m_iniFile = path; }

    // The key's text (at most 254 characters); empty when the key is missing or empty,
    // and for an ID that has no key.
    QString sfnGetOptionValue(qint32 eOptionType);

    QString LoginID() { return sfnGetOptionValue(1); }
    QString Location() { return sfnGetOptionValue(3); }
    QString DatabaseInformationURL() { return sfnGetOptionValue(5); }
    QString QuillonVersion() { return sfnGetOptionValue(7); }
    QString CommPort() { return sfnGetOptionValue(11); }
    QString LocationID() { return sfnGetOptionValue(13); }
    QString DevURL() { return sfnGetOptionValue(20); }
    QString ProdURL() { return sfnGetOptionValue(21); }

private:
    QString m_iniFile;
};

}  // namespace QNMTState
