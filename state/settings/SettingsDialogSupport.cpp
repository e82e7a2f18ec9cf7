// What the profile dialog asks of the store: the option lists, the fields of an option
// and whether the user may see it, and the checks of entered values.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "components/enums/SessionEnums.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");

// The rule an entered value must meet; options without one take any text.
struct ValueRule {
    enum Kind { PositiveNumber, Range, MiniDumpType } kind;
    qint32 low = 0;
    qint32 high = 0;
};

std::optional<ValueRule> ruleFor(qint32 eID) {
    switch (eID) {
    case 15: case 16: case 18: case 19: case 28: case 29: case 39: case 49: case 71:
        return ValueRule{ValueRule::PositiveNumber};
    case 17: return ValueRule{ValueRule::Range, 0, 5};
    case 27: return ValueRule{ValueRule::Range, 0, 0};
    case 34: return ValueRule{ValueRule::Range, 2, 2};
    case 38: return ValueRule{ValueRule::MiniDumpType};
    default: return std::nullopt;
    }
}

bool meetsRule(const ValueRule& rule, const QVariant& value) {
    switch (rule.kind) {
    case ValueRule::PositiveNumber: return bfnIsValidPositiveNumber(value, false);
    case ValueRule::MiniDumpType: return settings::bfnIsValidMiniDumpType(value);
    case ValueRule::Range: break;
    }
    const QString text = value.toString();
    if (!rt::IsNumeric(text)) return false;
    const qint32 number = rt::CLng(text);
    return number >= rule.low && number <= rule.high;
}

// What the user must enter, after "You must enter ".
QString ruleWording(const ValueRule& rule) {
    switch (rule.kind) {
    case ValueRule::PositiveNumber: return QStringLiteral("a number above 0.");
    case ValueRule::MiniDumpType: return QStringLiteral("a number between 0 and 8.");
    case ValueRule::Range: break;
    }
    if (rule.low == rule.high) return QStringLiteral("the number ") + QString::number(rule.low) + QLatin1Char('.');
    return QStringLiteral("a number between %1 and %2.").arg(rule.low).arg(rule.high);
}
}  // namespace

xml::NodeList clsSettings::RoamingOptionNodes() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.RoamingOptionNodes"));
    return proc.inner([&] {
        proc.step();
        if (m_roamingTree.isNull())
            rt::raise(-1, QStringLiteral("Roaming options uninitialized."), QStringLiteral("clsSettings.RoamingOptionNodes"));
        return m_roamingTree.selectNodes(QStringLiteral("option"));
    });
}

std::optional<xml::NodeList> clsSettings::LocalOptionNodes() { return LoggedOptionNodes(m_localTree, "Local"); }

std::optional<xml::NodeList> clsSettings::LoginSpecificOptionNodes() {
    return LoggedOptionNodes(m_loginSpecificTree, "LoginSpecific");
}

// The tree's options, or nothing when there is no tree (logged, not raised).
std::optional<xml::NodeList> clsSettings::LoggedOptionNodes(const xml::Node& tree, const char* what) {
    const QString source = QStringLiteral("clsSettings.%1OptionNodes").arg(QString::fromLatin1(what));
    Procedure proc(m_host.context(), source);
    return proc.logged([&]() -> std::optional<xml::NodeList> {
        proc.step();
        if (tree.isNull()) rt::raise(-1, QString::fromLatin1(what) + QStringLiteral(" options uninitialized."), source);
        return tree.selectNodes(QStringLiteral("option"));
    });
}

bool clsSettings::GetLocalOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                       qint32 lLoginPrivilege) {
    trace::ContextScope scope(m_host.context());
    return GetOptionFields(objOptionNode, SettingFields, lLoginPrivilege, SettingSourceType::srcLocal);
}

bool clsSettings::GetLoginSpecificFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                         qint32 lLoginPrivilege) {
    trace::ContextScope scope(m_host.context());
    return GetOptionFields(objOptionNode, SettingFields, lLoginPrivilege, SettingSourceType::srcLoginSpecific);
}

bool clsSettings::GetRoamingOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                         qint32 lLoginPrivilege) {
    trace::ContextScope scope(m_host.context());
    return GetOptionFields(objOptionNode, SettingFields, lLoginPrivilege, SettingSourceType::srcRoaming);
}

bool clsSettings::GetOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                  qint32 lLoginPrivilege, SettingSourceType eSource) {
    Procedure proc(QStringLiteral("clsSettings.GetOptionFields"));
    return proc.inner([&] {
        proc.step();
        const QString source = QStringLiteral("clsSettings.RetrieveSetting");
        if (objOptionNode.isNull()) rt::raise(-1, QStringLiteral("OptionNode argument uninitialized."), source);
        if (objOptionNode.nodeName() != QStringLiteral("option"))
            rt::raise(-1, QStringLiteral("Unexpected OptionNode argument nodename: ") + objOptionNode.nodeName(), source);
        const xml::Node id = objOptionNode.selectSingleNode(QStringLiteral("optionID"));
        if (id.isNull()) rt::raise(-1, QStringLiteral("Unable to retrieve optionID."), source);
        try {
            GetSettingSpec(rt::CLng(id.text()));
        } catch (...) {
            return false;
        }
        proc.step();
        GetSettingFields(objOptionNode, SettingFields, eSource);
        proc.step();
        if (SettingFields.eGuiType == -1) return SettingFields.eID == qint32(OPTION_TYPE::optShowApplyToAllInstitutions);
        return bfnHasRequiredPrivilege(SettingFields.ePrivilegeRequired, lLoginPrivilege);
    });
}

bool clsSettings::bfnHasRequiredPrivilege(qint32 ePrivilegeRequired, qint32 lLoginPrivilege) {
    if (ePrivilegeRequired == qint32(PrivilegeDefinition::NoPrivilege)) return true;
    return ((lLoginPrivilege & 7) & ePrivilegeRequired) != 0;
}

bool clsSettings::LogShipperOption(qint32 eID, const QString& sName) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.") + sName);
    return proc.topLevel([&] {
        proc.step();
        QString value = sfnGetOptionValue(eID, QString());
        ValidateOption(eID, sName, value);
        proc.step();
        return rt::CBool(value);
    });
}

bool clsSettings::LogShipperAtLogOff() {
    return LogShipperOption(qint32(OPTION_TYPE::optLogShipperAtLogoff), QStringLiteral("LogShipperAtLogOff"));
}

void clsSettings::setLogShipperAtLogOff(bool bNewValue) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LogShipperAtLogOff"));
    proc.topLevel([&] { WriteOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogoff), rt::CStr(bNewValue)); });
}

bool clsSettings::LogShipperAtLogIn() {
    return LogShipperOption(qint32(OPTION_TYPE::optLogShipperAtLogin), QStringLiteral("LogShipperAtLogIn"));
}

void clsSettings::setLogShipperAtLogIn(bool bNewValue) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LogShipperAtLogIn"));
    proc.topLevel([&] { WriteOptionValue(qint32(OPTION_TYPE::optLogShipperAtLogin), rt::CStr(bNewValue)); });
}

bool clsSettings::bfnIsValidValue(qint32 eID, const QString& sOptionName, QVariant& vValue, QString& sMessage) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.bfnIsValidValue"));
    const QString head = QStringLiteral("You specifed the following value for the option \"") + sOptionName +
                         QStringLiteral("\":  ") + vValue.toString() + QLatin1Char('.') + crlf;
    traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Entering sub. OptionID = ") + QString::number(eID));
    if (vValue.isNull()) vValue = QString();
    bool valid = true;
    if (const std::optional<ValueRule> rule = ruleFor(eID)) {
        QString text;
        try {
            valid = meetsRule(*rule, vValue);
            if (!valid && rule->kind == ValueRule::Range) bfnIsInRange(vValue, rule->low, rule->high, text);
            else if (!valid) text = QStringLiteral("You must enter ") + ruleWording(*rule);
        } catch (...) {
            valid = false;
        }
        if (!valid) sMessage = head + crlf + text;
    }
    traceAt(TRACE_LEVEL::tlHEAVYDEBUG, proc.source(), QStringLiteral("Leaving sub. Option = ") + sOptionName);
    return valid;
}

bool clsSettings::bfnIsInRange(const QVariant& vValue, qint32 lLow, qint32 lHigh, QString& sMessage) {
    Procedure proc(QStringLiteral("clsSettings.bfnIsInRange"));
    return proc.inner([&] {
        proc.step();
        const QString text = vValue.toString();
        if (rt::IsNumeric(text)) {
            const qint32 value = rt::CLng(text);
            if (value >= lLow && value <= lHigh) return true;
        }
        if (lLow == lHigh)
            sMessage = QStringLiteral("Currently, the only valid value for this options is: ") + QString::number(lLow) +
                       QLatin1Char('.');
        else
            sMessage = QStringLiteral("You must enter a number between %1 and %2.").arg(lLow).arg(lHigh);
        return false;
    });
}

}  // namespace QNMTState
