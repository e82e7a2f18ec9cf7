// Value access by option ID: the specification of an ID and the dispatch to its store.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "components/enums/SessionEnums.h"
#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
bool isXmlSource(SettingSourceType source) {
    return source == SettingSourceType::srcLocal || source == SettingSourceType::srcRoaming ||
           source == SettingSourceType::srcLoginSpecific || source == SettingSourceType::srcRealm;
}
bool isIniSource(SettingSourceType source) {
    return source == SettingSourceType::srcDefaultIni || source == SettingSourceType::srcTestIni;
}
[[noreturn]] void raiseUnexpectedSource(SettingSourceType source) {
    rt::raise(qint32(QuillonErrors::qnErr_UnexpectedOptionSourceType),
              QStringLiteral("Unexpected SettingSource Type: ") + QString::number(qint32(source)));
}
}  // namespace

void clsSettings::ApplyValueToSetting(qint32 eID, const QString& sValue) {
    trace::ContextScope scope(m_host.context());
    SetValue(sValue, GetSettingSpec(eID));
}

QString clsSettings::DefaultIniFileName() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.OptionIniFile"));
    return proc.topLevel([&] { return m_defaultIniFile; });
}

void clsSettings::setDefaultIniFileName(const QString& sFileName) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.OptionIniFile"));
    proc.topLevel([&] { m_defaultIniFile = sFileName; });
}

QString clsSettings::sfnGetOptionValue(qint32 eOptionType, const QString& sDefault) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.sfnGetOptionValue"));
    return proc.inner([&] {
        proc.step();
        const OptionSpec spec = GetSettingSpec(eOptionType);
        return GetValue(spec, sDefault);
    });
}

void clsSettings::WriteOptionValue(qint32 eID, const QString& sValue) {
    Procedure proc(QStringLiteral("clsSettings.WriteOptionValue"));
    proc.inner([&] {
        proc.step();
        const OptionSpec spec = GetSettingSpec(eID);
        proc.step();
        SetValue(sValue, spec);
    });
}

bool clsSettings::bfnUnsupportedOption(qint32 eID) {
    if (eID > kOptionTypeCount) {
        traceAt(TRACE_LEVEL::tlNORMALLOG, QStringLiteral("clsSettings.bfnUnsupportedOption"),
                QString::number(eID) + QStringLiteral(" > ") + QString::number(kOptionTypeCount));
        return true;
    }
    return m_unsupportedOptions.contains(eID);
}

OptionSpec clsSettings::GetSettingSpec(qint32 eID) {
    Procedure proc(QStringLiteral("clsSettings.GetSettingSpec"));
    return proc.inner([&] {
        proc.step();
        if (bfnUnsupportedOption(eID))
            rt::raise(qint32(QuillonErrors::qnErr_UnexpectedOption),
                      QStringLiteral("Unexpected Option Type: ") + QString::number(eID));
        OptionSpec spec = optionTableEntry(eID);
        if (spec.eSource == SettingSourceType::srcTestIni) spec.sIniFile = m_testIniFile;
        return spec;
    });
}

QString clsSettings::GetValue(const OptionSpec& settingSpec, const QString& sDefault) {
    Procedure proc(QStringLiteral("clsSettings.GetValue"));
    const std::optional<QString> value = proc.logged([&]() -> std::optional<QString> {
        proc.step();
        if (isXmlSource(settingSpec.eSource)) {
            const QString text = GetXMLValue(GetOptionNode(settingSpec), sDefault);
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                    QStringLiteral("settingSpec.sSettingName ") + settingSpec.sSettingName + QStringLiteral(" : ") + text);
            return text;
        }
        proc.step();
        if (isIniSource(settingSpec.eSource)) return sfnOptionFromIni(settingSpec, sDefault);
        raiseUnexpectedSource(settingSpec.eSource);
    });
    if (value) return *value;
    traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
            QStringLiteral("Following error, GetValue returns the default value of: ") + sDefault);
    return sDefault;
}

void clsSettings::SetValue(const QString& sValue, const OptionSpec& settingSpec) {
    Procedure proc(QStringLiteral("clsSettings.SetValue"));
    proc.inner([&] {
        proc.step();
        if (isXmlSource(settingSpec.eSource)) {
            SetXMLValue(GetOptionNode(settingSpec), sValue, settingSpec.eSource);
            return;
        }
        proc.step();
        if (isIniSource(settingSpec.eSource)) {
            WriteOptionToIni(settingSpec, sValue);
            return;
        }
        raiseUnexpectedSource(settingSpec.eSource);
    });
}

// The default INI file is shown normal while either INI file is read or written and
// hidden again afterwards, whichever file it was.
QString clsSettings::sfnOptionFromIni(const OptionSpec& settingSpec, const QString& sDefault) {
    Procedure proc(QStringLiteral("clsSettings.sfnOptionFromIni"));
    return proc.inner([&] {
        proc.step();
        const bool shown = settings::showNormal(m_defaultIniFile);
        proc.step();
        const QString& file =
            settingSpec.eSource == SettingSourceType::srcDefaultIni ? m_defaultIniFile : m_testIniFile;
        QString returned;
        const win::DWORD count = win::GetPrivateProfileString(settingSpec.sSection, settingSpec.sSettingName,
                                                              sDefault, returned, 255, file);
        proc.step();
        settings::hideAgain(m_defaultIniFile, shown);
        return count < 1 ? sDefault : returned;
    });
}

void clsSettings::WriteOptionToIni(const OptionSpec& settingSpec, const QString& sValue) {
    Procedure proc(QStringLiteral("clsSettings.WriteOptionToIni"));
    proc.inner([&] {
        proc.step();
        const bool shown = settings::showNormal(m_defaultIniFile);
        proc.step();
        const QString& file =
            settingSpec.eSource == SettingSourceType::srcDefaultIni ? m_defaultIniFile : m_testIniFile;
        if (!win::WritePrivateProfileString(settingSpec.sSection, settingSpec.sSettingName, sValue, file))
            rt::raise(rt::err::PathFileAccessError);
        proc.step();
        settings::hideAgain(m_defaultIniFile, shown);
    });
}

std::unique_ptr<clsXMLDocument>& clsSettings::XMLSourceDoc(SettingSourceType eSource) {
    switch (eSource) {
    case SettingSourceType::srcLocal: return m_localDoc;
    case SettingSourceType::srcRoaming: return m_roamingDoc;
    case SettingSourceType::srcRealm: return m_realmDoc;
    default: return m_loginSpecificDoc;
    }
}

xml::Node& clsSettings::XMLOptionsTree(SettingSourceType eSource) {
    switch (eSource) {
    case SettingSourceType::srcRoaming: return m_roamingTree;
    case SettingSourceType::srcLocal: return m_localTree;
    case SettingSourceType::srcRealm: return m_realmTree;
    default: return m_loginSpecificTree;
    }
}

}  // namespace QNMTState
