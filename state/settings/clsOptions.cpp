#include "clsOptions.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <map>

namespace QNMTState {
namespace {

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

bool bfnIsValidNumber(const QVariant& vValue) {
    if (vValue.isNull() || !rt::IsNumeric(vValue.toString())) return false;
    return rt::CDbl(vValue.toString()) <= 32767;
}

bool bfnIsValidPositiveNumber(const QVariant& vValue, bool bAllowZero) {
    if (!bfnIsValidNumber(vValue)) return false;
    const double value = rt::CDbl(vValue.toString());
    return bAllowZero ? value >= 0 : value > 0;
}

QString clsOptions::sfnGetOptionValue(qint32 eOptionType) {
    trace::Procedure proc(QStringLiteral("clsOptions.sfnGetOptionValue"));
    return proc.inner([&] {
        proc.step();
        const auto key = legacyKeys().find(eOptionType);
        if (key == legacyKeys().end()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Unexpected Option Type"));
            return QString();
        }
        const bool exists = win::GetFileAttributes(m_iniFile) != win::INVALID_FILE_ATTRIBUTES;
        if (exists) win::SetFileAttributes(m_iniFile, win::FILE_ATTRIBUTE_NORMAL);
        QString value;
        win::GetPrivateProfileString(QStringLiteral("QuillonClientOptions"), QString::fromLatin1(key->second), QStringLiteral(""),
                                     value, 255, m_iniFile);
        if (exists) win::SetFileAttributes(m_iniFile, win::FILE_ATTRIBUTE_HIDDEN);
        return value;
    });
}

}  // namespace QNMTState
