/*
 * Maps option IDs to the keys of one INI section and moves their text between the file and the
 * caller. Option reads go through sfnGetOptionValue and writes through WriteOptionValue; both find
 * the key with LegacyOptionKey, and the named text properties are thin wrappers over these two.
 * The path given to setOptionIniFile is the state they share, so it has to be set before the first
 * access. The number checks at the top stand apart from the file and judge a value's text before
 * it is converted.
 */
#include "clsOptions.h"

#include "AccessorGuard.h"
#include "SettingsInternal.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <map>

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {

const QString kSection = QStringLiteral("QuillonClientOptions");

// The IDs are fixed numbers with gaps: 4 has no key, and after 50 only 129 follows. The map is
// built at the first call and then kept, and its texts are literals, so the pointers that
// LegacyOptionKey returns stay valid.
const std::map<qint32, const char*>& legacyKeys() {
    static const std::map<qint32, const char*> keys = {
        {1, "Transcriptionist"}, {2, "ClientID"}, {3, "Location"}, {5, "InfoURL"}, {6, "LoginPrivileges"},
        {7, "QuillonVersion"}, {8, "TrainingMode"}, {9, "SaveWordDocs"}, {10, "ContactListVersion"},
        {11, "ComPort"}, {12, "InstitutionID"}, {13, "LocationID"}, {14, "PendDocumentsWithNewContact"},
        {15, "NumberOfDictationsInCache"}, {16, "MinutesBeforeCommTimeOut"}, {17, "TraceLevel"},
        {18, "DictationsToTriggerCommWarning"}, {19, "SecondsBeforeUploadAllowed"}, {20, "DevURL"},
        {21, "ProdURL"}, {22, "PlayPenURL"}, {23, "ScriptingEnabled"}, {24, "SuppressNameChangeErrors"},
        {25, "LogShipperSetting"}, {26, "ManualWorkqueueRefresh"}, {27, "HLT"}, {28, "WordsInRectangle"},
        {29, "AudioBounceBack"}, {30, "ReflectConfidence"}, {31, "PromptOnUpload"}, {32, "PreviousAudioSpeed"},
        {33, "CanSetDefaultAudioSpeed"}, {34, "TemplateLocationSpec"}, {35, "NewInstall"}, {36, "NewInstallDir"},
        {37, "ForceCrash"}, {38, "MiniDumpLevel"}, {39, "SecondsBetweenRetries"},
        {40, "PromptOnHighPriorityDicts"}, {41, "RemoveUntouchedDownloads"}, {42, "ReleaseEditedDownloadsOnExit"},
        {43, "QAMode"}, {44, "EnabledForPendingListReview"}, {45, "UploadRTF"}, {46, "Realm"},
        {47, "TrapDeletes"}, {48, "LongContactDisplay"}, {49, "HighPriorityLevel"}, {50, "EnableDemoLooping"},
        {129, "XPLMPromptOnUpload"},
    };
    return keys;
}

}  // namespace

const char* LegacyOptionKey(qint32 eOptionType) {
    const auto key = legacyKeys().find(eOptionType);
    return key == legacyKeys().end() ? nullptr : key->second;
}

// The numeric test comes first because CDbl needs a text that is a number. The limit is the
// largest qint16: "32767" passes, "32768" does not, and "-5" passes because only the top is
// checked.
bool bfnIsValidNumber(const QVariant& vValue) {
    if (vValue.isNull() || !rt::IsNumeric(vValue.toString())) return false;
    return rt::CDbl(vValue.toString()) <= 32767;
}

// Builds on bfnIsValidNumber, so the upper limit of 32767 holds here too. "0" passes only with
// bAllowZero, "-1" in neither case.
bool bfnIsValidPositiveNumber(const QVariant& vValue, bool bAllowZero) {
    if (!bfnIsValidNumber(vValue)) return false;
    const double value = rt::CDbl(vValue.toString());
    return bAllowZero ? value >= 0 : value > 0;
}

// A missing file reads as empty: the store seeds a machine that may never have had one.
QString clsOptions::sfnGetOptionValue(qint32 eOptionType) {
    Procedure proc(QStringLiteral("clsOptions.sfnGetOptionValue"));
    return proc.inner([&] {
        proc.step();
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(),
                QStringLiteral("Entering sub. OptionType: ") + QString::number(eOptionType));
        const char* key = LegacyOptionKey(eOptionType);
        if (!key) {
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Unexpected Option Type"));
            return QString();
        }
        // Tested before showNormal, so a missing file is not touched at all.
        if (!settings::fileExists(m_iniFile)) return QString();
        proc.step();
        const bool shown = settings::showNormal(m_iniFile);
        QString value;
        // The default for a missing key is a single space, which the trimmed test below turns into
        // an empty result.
        win::GetPrivateProfileString(kSection, QString::fromLatin1(key), QStringLiteral(" "), value, 255, m_iniFile);
        proc.step();
        settings::hideAgain(m_iniFile, shown);
        traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Exiting sub. Entry: ") + QString::fromLatin1(key));
        // Trimming serves only the test for blank text; a value with content is returned with its
        // spaces as read.
        return value.trimmed().isEmpty() ? QString() : value;
    });
}

void clsOptions::WriteOptionValue(qint32 eOptionType, const QString& sValue) {
    Procedure proc(QStringLiteral("clsOptions.WriteOptionValue"));
    typed::guarded(proc, typed::Failure::BoxResetOnOK, [&] {
        proc.step();
        const char* key = LegacyOptionKey(eOptionType);
        // The version has a key in the map and can be read, so it needs its own test here. The
        // error is raised before the file is touched.
        if (!key || eOptionType == qint32(OPTION_TYPE::optQuillonVersion))
            rt::raise(-1, QStringLiteral("Unexpected Option Value: ") + QString::number(eOptionType), proc.source());
        if (eOptionType == qint32(OPTION_TYPE::optCommPort))
            traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Writing new ComPort value: ") + sValue);
        proc.step();
        // The write stands between showNormal and hideAgain, and the flag carries the result of
        // the first to the second. Keep the three in this order.
        const bool shown = settings::showNormal(m_iniFile);
        proc.step();
        win::WritePrivateProfileString(kSection, QString::fromLatin1(key), sValue, m_iniFile);
        proc.step();
        settings::hideAgain(m_iniFile, shown);
    });
}

// The name serves only as the trace source; the ID alone decides which key is read.
QString clsOptions::TextOption(const char* name, qint32 eID) {
    Procedure proc(QStringLiteral("clsOptions.") + QString::fromLatin1(name));
    return typed::guarded(proc, typed::Failure::BoxResetOnOK, [&] { return sfnGetOptionValue(eID); });
}

void clsOptions::setTextOption(const char* name, qint32 eID, const QString& sValue) {
    Procedure proc(QStringLiteral("clsOptions.") + QString::fromLatin1(name));
    typed::guarded(proc, typed::Failure::BoxResetOnOK, [&] { WriteOptionValue(eID, sValue); });
}

// Reads the file again at each call and overwrites m_loginID, so a change made to the file by
// other means is picked up.
QString clsOptions::LoginID() {
    m_loginID = TextOption("LoginID", qint32(OPTION_TYPE::optLoginID));
    return m_loginID;
}

// The member is set before the write, but the next LoginID() replaces it with what the file holds.
void clsOptions::setLoginID(const QString& sValue) {
    m_loginID = sValue;
    setTextOption("LoginID", qint32(OPTION_TYPE::optLoginID), sValue);
}

// ClientID and Location keep no copy in memory: a get reads the file and a set writes it.
QString clsOptions::ClientID() { return TextOption("ClientID", qint32(OPTION_TYPE::optClientID)); }
void clsOptions::setClientID(const QString& sValue) { setTextOption("ClientID", qint32(OPTION_TYPE::optClientID), sValue); }
QString clsOptions::Location() { return TextOption("Location", qint32(OPTION_TYPE::optLocation)); }
void clsOptions::setLocation(const QString& sValue) { setTextOption("Location", qint32(OPTION_TYPE::optLocation), sValue); }

void clsOptions::LogIniFileContents() {
    Procedure proc(QStringLiteral("clsOptions.LogIniFileContents"));
    proc.topLevel([&] {
        proc.step();
        settings::traceIniItems(m_iniFile, proc.source());
    });
}

}  // namespace QNMTState
