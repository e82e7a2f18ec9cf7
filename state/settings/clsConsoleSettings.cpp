/*
 * Loads two XML files and turns selected entries into the enum, flag and number fields that the
 * getters hand out. Init picks the feature file and Init402Settings the institution file; each
 * parses into its own document and then calls InitSettings, which reads the group of values that
 * belongs to that file. ReadFeature and ReadInstitutionValue do the lookup and pass what they find
 * to a small lambda that sets the field. The two loads share no document, so they can run in
 * either order, but a getter shows a file's value only after the matching load.
 */
#include "clsConsoleSettings.h"

#include "SettingsInternal.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
// Prefix for ReadInstitutionValue, which appends the element name: "doTableFormatting" gives
// InfoResponse/institution/institutionRow/doTableFormatting. The trailing slash is needed for
// that.
const QString kRowPath = QStringLiteral("InfoResponse/institution/institutionRow/");


// A realm names part of a file name: no folder separators and no "." or "..".
bool isPlainName(const QString& text) {
    return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) && text != QStringLiteral(".") &&
           text != QStringLiteral("..");
}

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

// The host is held by reference, so it must outlive this object.
clsConsoleSettings::clsConsoleSettings(StateHost& host) : m_host(host) {}
clsConsoleSettings::~clsConsoleSettings() = default;

QString clsConsoleSettings::FeatureFile(const QString& folder, const QString& institutionID, const QString& locationID,
                                        const QString& realm) {
    // The three parts become one file name, so a part that could lead to another folder gives an
    // empty path, which Init takes as a refusal. With folder "/app", institution 12, location 3
    // and realm "main" the result is /app/AppConsoleFeatures_12_3_main.xml.
    if (!rt::IsDecimalDigits(institutionID) || !rt::IsDecimalDigits(locationID) || !isPlainName(realm)) return {};
    return folder + QStringLiteral("/AppConsoleFeatures_") + institutionID + QLatin1Char('_') + locationID +
           QLatin1Char('_') + realm + QStringLiteral(".xml");
}

// The location comes first here, while FeatureFile takes the institution first. Both are QString,
// so the compiler does not notice a swap; it would only show as a wrong file name.
void clsConsoleSettings::Init(const QString& locationID, const QString& institutionID, const QString& realm) {
    Procedure proc(m_host.context(), QStringLiteral("clsConsoleSettings.Init"));
    proc.logged([&] {
        proc.step();
        const QString path = FeatureFile(modAppTrace::AppPath(), institutionID, locationID, realm);
        if (path.isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("No console feature file for institution ") + institutionID +
                                             QStringLiteral(", location ") + locationID + QStringLiteral(" and realm ") +
                                             realm + QStringLiteral(": the IDs must be digits and the realm a plain name."),
                                         2);
            // Leaves before InitSettings, so features read by an earlier Init stay as they were.
            return;
        }
        if (settings::fileExists(path)) {
            proc.step();
            m_featureDoc = std::make_unique<clsXMLDocument>();
            // The root is emptied before the new file is parsed. Should the parse end in an
            // exception, ReadFeature then finds a null root and not a node of the previous
            // document.
            m_featureRoot = xml::Node();
            m_featureDoc->Init(path, QStringLiteral("InfoResponse"));
            m_featureRoot = m_featureDoc->RetrieveNode(QStringLiteral("InfoResponse"));
        } else {
            modAppTrace::GlobalErrorsLog(proc.source(), path + QStringLiteral(" does not exist."), 2);
        }
        proc.step();
        // Also runs when the file does not exist. On a first call the root is then still null and
        // each ReadFeature returns without a change; after an earlier successful Init the features
        // are read again from that older document.
        InitSettings(false);
    });
}

void clsConsoleSettings::Init402Settings() {
    Procedure proc(m_host.context(), QStringLiteral("clsConsoleSettings.Init402Settings"));
    proc.logged([&] {
        proc.step();
        // Unlike Init, this takes both IDs from the host, so the host must know them before the
        // call.
        const QString institutionID = m_host.InstitutionID();
        const QString locationID = m_host.LocationID();
        if (!rt::IsDecimalDigits(institutionID) || !rt::IsDecimalDigits(locationID)) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("No institution file for institution ") + institutionID +
                                             QStringLiteral(" and location ") + locationID +
                                             QStringLiteral(": the IDs must be digits."),
                                         2);
            return;
        }
        const QString path = modQuillonClientUtils::sfnSearchListXML(m_host.AppPath(), institutionID, locationID);
        if (settings::fileExists(path)) {
            proc.step();
            // A new document replaces the old one only when the file exists; otherwise the reads
            // below work on whatever an earlier call loaded, if anything.
            m_institutionDoc = std::make_unique<clsXMLDocument>();
            m_institutionDoc->Init(path, QStringLiteral("InfoResponse"));
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Initialized 402 XML"));
        } else {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Request 402 xml file(") + path + QStringLiteral(") not initialized."), 2);
        }
        proc.step();
        InitSettings(true);
    });
}

// The flag chooses the source: false reads the features from m_featureRoot, true the formatting
// values from m_institutionDoc.
void clsConsoleSettings::InitSettings(bool bInstitution) {
    if (!bInstitution) {
        // Most features here can only be switched on. With the option on, the field goes from
        // V6Interface to V8Interface; with it off, the lambda does nothing, so a value set before,
        // by a setter or an earlier Init, survives.
        ReadFeature("templateInterface", [this](bool on) { if (on) m_templateInterface = TemplateInterfaceType::V8Interface; });
        ReadFeature("mtInstruction", [this](bool on) { if (on) m_mtInstruction = MTInstructionType::UseV9; });
        ReadFeature("mtReviewInterface", [this](bool on) { if (on) m_qaReviewInterface = QAReviewInterfaceType::v10Interface; });
        ReadFeature("XPLMU", [this](bool on) { if (on) m_pendingReasonInterface = PendingReasonInterfaceType::v10Interface; });
        ReadFeature("searchCCList", [this](bool on) { if (on) m_ccListInterface = CCListInterfaceType::v9Interface; });
        ReadFeature("assignPendedDictationOwner", [this](bool on) { if (on) m_assignPendOwner = AssignPendOwnerType::UsePostV9; });
        // This one follows the file both ways: an option that is off sets the field to false, even
        // if an earlier Init had set it to true.
        ReadFeature("inTextMTReview", [this](bool on) { m_enhancedInTextMTReview = on; });
        ReadFeature("customDateFormat", [this](bool on) { if (on) m_useCustomDateFormat = true; });
        ReadFeature("disableAmendment", [this](bool on) { if (on) m_disableAmendment = true; });
        return;
    }
    const QString source = QStringLiteral("clsConsoleSettings.InitSettings");
    ReadInstitutionValue("doTableFormatting", true, [&](const QString& text) {
        m_doTableFormatting = modXMLUtilities::BoolFromYN(text, false);
        traceAt(TRACE_LEVEL::tlNORMALLOG, source, QStringLiteral("NodeText: ") + text +
                                                      QStringLiteral(". DoTableFormatting = ") + trueFalse(m_doTableFormatting));
    });
    ReadInstitutionValue("tableLineLengthLimit", true, [&](const QString& text) {
        m_maxTableLineLength = rt::CLng(text);
        traceAt(TRACE_LEVEL::tlNORMALLOG, source, QStringLiteral("Length = ") + QString::number(m_maxTableLineLength));
    });
    // Passes false for logWhenMissing, so an absent element is only traced, while the two values
    // above report it in the error log.
    ReadInstitutionValue("oneSpaceAfterPeriod", false, [&](const QString& text) {
        m_insertOneSpaceAfterPeriod = modXMLUtilities::BoolFromYN(text, false);
        traceAt(TRACE_LEVEL::tlNORMALLOG, source,
                QStringLiteral("NodeText: ") + text + QStringLiteral(". InsertOneSpaceAfterPeriod = ") +
                    trueFalse(m_insertOneSpaceAfterPeriod));
    });
}

// Looks up one option and hands its yes/no value to apply. The option name also forms the trace
// source, such as clsConsoleSettings.GetXPLMU. With no feature root apply is not called at all, so
// even inTextMTReview keeps its value.
void clsConsoleSettings::ReadFeature(const char* optionName, const std::function<void(bool)>& apply) {
    Procedure proc(QStringLiteral("clsConsoleSettings.Get") + QString::fromLatin1(optionName));
    proc.logged([&] {
        proc.step();
        if (m_featureRoot.isNull()) return;
        apply(modXMLUtilities::BoolFromYN(ConsoleSetting(QString::fromLatin1(optionName)), false));
    });
}

// Scans the applicationOptionRow children of the root and returns the optionSetting of the first
// row whose optionName matches. The comparison is case-sensitive, a later duplicate is ignored,
// and no match gives an empty string. ReadFeature has already checked that the root is not null.
QString clsConsoleSettings::ConsoleSetting(const QString& optionName) {
    Procedure proc(QStringLiteral("clsConsoleSettings.ConsoleSetting"));
    return proc.logged([&] {
        proc.step();
        for (const xml::Node& row : m_featureRoot.selectNodes(QStringLiteral("applicationOptionRow"))) {
            const xml::Node name = settings::childElement(row, QStringLiteral("optionName"));
            if (!name.isNull() && name.text() == optionName)
                return modXMLUtilities::ChildNodeValue(row, QStringLiteral("optionSetting"));
        }
        return QString();
    });
}

void clsConsoleSettings::ReadInstitutionValue(const char* element, bool logWhenMissing,
                                              const std::function<void(const QString&)>& apply) {
    Procedure proc(QStringLiteral("clsConsoleSettings.Get") + QString::fromLatin1(element));
    proc.logged([&] {
        proc.step();
        // Without a document the read ends in an error before apply runs, so the field keeps its
        // value.
        if (!m_institutionDoc) rt::raise(rt::err::ObjectNotSet);
        const QString path = kRowPath + QString::fromLatin1(element);
        const xml::Node node = m_institutionDoc->RetrieveNode(path);
        if (node.isNull()) {
            if (logWhenMissing)
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Node is nothing: ") + path, 2);
            else
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Node is nothing: ") + path);
            return;
        }
        proc.step();
        // An element that is present but empty still gets here, so apply must cope with an empty
        // text.
        apply(node.text());
    });
}

}  // namespace QNMTState
