#pragma once
// clsOptions: the legacy INI file QuillonClient.ini (section "QuillonClientOptions"),
// read and written by option ID, with typed properties over it. The settings store
// seeds the option trees of a machine that has none yet from it.
#include "LegacyOptionTable.h"

#include "PropertyDeclarations.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace QNMTState {

// True when the value is set, numeric and not above 32767 (no lower bound).
bool bfnIsValidNumber(const QVariant& vValue);
// As bfnIsValidNumber, and above 0, or 0 or above when zero is allowed.
bool bfnIsValidPositiveNumber(const QVariant& vValue, bool bAllowZero);

struct LegacyOptionRow;

// The INI key of an option ID; null for an ID without one.
const char* LegacyOptionKey(qint32 eOptionType);

class clsOptions {
public:
    QString OptionIniFile() const { return m_iniFile; }
    void setOptionIniFile(const QString& path) { m_iniFile = path; }

    // The key's text (at most 254 characters); empty when the key is missing or empty,
    // when the file is missing, and for an ID that has no key.
    QString sfnGetOptionValue(qint32 eOptionType);

    QString LoginID();
    void setLoginID(const QString& sValue);
    QString ClientID();
    void setClientID(const QString& sValue);
    QString Location();
    void setLocation(const QString& sValue);
    // Held in memory only.
    QString password() const { return m_password; }
    void setPassword(const QString& sValue) { m_password = sValue; }

    QNMT_LEGACY_OPTIONS(QNMT_DECLARE_PROPERTY)

    // Checks the value against the option's rule, asking while it fails; an answer that
    // passes is written back. Cancel, or no box to show, ends it with the value unchanged.
    void ValidateOption(qint32 eOptionType, const QString& sOptionName, QString& vValue);
    // Writes the file's items to the trace log.
    void LogIniFileContents();

private:
    friend struct LegacyOptionsProbe;  // the tests reach the writer
    // Refuses an ID without a key, and the program version (7); never creates the file.
    void WriteOptionValue(qint32 eOptionType, const QString& sValue);
    QVariant GetTyped(const LegacyOptionRow& row);
    void LetTyped(const LegacyOptionRow& row, const QVariant& value);
    QString TextOption(const char* name, qint32 eID);
    void setTextOption(const char* name, qint32 eID, const QString& sValue);

    QString m_iniFile;
    QString m_loginID;
    QString m_password;
};

}  // namespace QNMTState
