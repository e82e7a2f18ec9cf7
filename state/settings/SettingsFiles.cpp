// The option files: where they live, how each tree is loaded or created, the repair of
// an old local file, the seeding from the legacy INI file and the login identity.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "components/enums/SessionEnums.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace QNMTState {

using settings::fileExists;
using settings::traceAt;
using trace::Procedure;

namespace {
// The realm flag and the login nodes are added under this element. Path literals such as
// "InfoResponse/Options" spell the same name, so a change here must be made there too.
const QString kInfoResponse = QStringLiteral("InfoResponse");
const QString kPedalHelp = QStringLiteral("Specifies the input device to which your footpedal is attached.  Defaults to COM1.");
const QString kLocationHelp = QStringLiteral("Specifies the location of the server.  Defaults to 1 (for Kestrel | Norvane)");
}  // namespace

// Sets only the flag, the file paths and the unsupported list; no option file is opened here. All
// the paths sit directly in the application folder.
clsSettings::clsSettings(StateHost& host) : m_host(host) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.Class_Initialize"));
    proc.topLevel([&] {
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("QuillonClient m_bRoamingOptionsInitialized = False"));
        m_bRoamingOptionsInitialized = false;
        const QString folder = modAppTrace::AppPath();
        m_testIniFile = folder + QStringLiteral("/LabTest.ini");
        m_defaultIniFile = folder + QStringLiteral("/QuillonClient.ini");
        m_localFile = folder + QStringLiteral("/LocalOptions.xml");
        m_realmFile = folder + QStringLiteral("/LoginRealm.xml");
        m_loginSpecificFile = folder + QStringLiteral("/LoginSpecific.xml");
        m_unsupportedOptions = {qint32(OPTION_TYPE::optClientID), qint32(OPTION_TYPE::optDatabaseURL),
                                qint32(OPTION_TYPE::optLogShipperSetting)};
    });
}

clsSettings::~clsSettings() = default;

// ---- Login identity

// The four identity properties forward to their option; failures go to the error box.
QString clsSettings::IdentityOption(qint32 eID, const char* name) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.") + QString::fromLatin1(name));
    return proc.topLevel([&] { return sfnGetOptionValue(eID); });
}
void clsSettings::setIdentityOption(qint32 eID, const char* name, const QString& sValue) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.") + QString::fromLatin1(name));
    proc.topLevel([&] { WriteOptionValue(eID, sValue); });
}

QString clsSettings::LoginID() { return IdentityOption(qint32(OPTION_TYPE::optLoginID), "LoginID"); }
void clsSettings::setLoginID(const QString& sValue) { setIdentityOption(qint32(OPTION_TYPE::optLoginID), "LoginID", sValue); }
QString clsSettings::ClientID() { return IdentityOption(qint32(OPTION_TYPE::optClientID), "ClientID"); }
void clsSettings::setClientID(const QString& sValue) { setIdentityOption(qint32(OPTION_TYPE::optClientID), "ClientID", sValue); }
QString clsSettings::Location() { return IdentityOption(qint32(OPTION_TYPE::optLocation), "Location"); }
void clsSettings::setLocation(const QString& sValue) { setIdentityOption(qint32(OPTION_TYPE::optLocation), "Location", sValue); }
QString clsSettings::LoginLocation() { return IdentityOption(qint32(OPTION_TYPE::optLoginLocation), "LoginLocation"); }
void clsSettings::setLoginLocation(const QString& sValue) {
    setIdentityOption(qint32(OPTION_TYPE::optLoginLocation), "LoginLocation", sValue);
}

// The document and the tree handle are replaced together, since the old handle would still refer
// to a node of the discarded document. m_bRoamingOptionsInitialized is left as it is.
void clsSettings::ClearRoamingOptions() {
    trace::ContextScope scope(m_host.context());
    m_roamingDoc = std::make_unique<clsXMLDocument>();
    m_roamingTree = xml::Node();
}

// ---- The local tree

void clsSettings::InitLocalOptions() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.InitLocalOptions"));
    proc.inner([&] {
        try {
            proc.step();
            // Document and handle are both reset before the file is touched, so that after a
            // failure no node of an earlier load remains in use.
            m_localDoc = std::make_unique<clsXMLDocument>();
            m_localTree = xml::Node();
            if (fileExists(m_localFile)) {
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Found local XML file.") + m_localFile);
                proc.step();
                m_localDoc->ReadConfigFileToObject(m_localFile);
                m_localTree = m_localDoc->RetrieveNode(QStringLiteral("InfoResponse/Options"));
                FixLocalOptions();
            } else {
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                        QStringLiteral("Didn't find local XML file. ") + m_localFile);
                proc.step();
                // The order matters: the new tree comes before the options that go into it, the
                // document needs its file name before the transfer writes it, and the file must be
                // on disk before it can be hidden, as setAttributes raises when it cannot reach
                // it.
                InitOptionsFromScratch(SettingSourceType::srcLocal, QString());
                m_localDoc->setConfigFile(m_localFile);
                TransferLocalOptionsFromINI();
                settings::setAttributes(m_localFile, win::FILE_ATTRIBUTE_HIDDEN);
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("So created one from INI settings."));
            }
        } catch (...) {
            const rt::Error first = rt::currentAsError();
            modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(first), 2);
            win::SetFileAttributes(m_localFile, win::FILE_ATTRIBUTE_NORMAL);
            QFile file(m_localFile);
            // If the file cannot be opened, this error goes to the caller in place of the first
            // one, which by now has been logged.
            if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                    QStringLiteral("File content of LocalOptions.xml after parse failure: \r\n\r\n") +
                        QString::fromUtf8(file.readAll()));
            file.close();
            throw first;
        }
    });
}

// Brings the option with ID 11 in an older local file up to date with a "USB PORT" choice, a name
// and a help text. It works on the tree in memory and does not itself call
// WriteObjectToConfigFile.
void clsSettings::FixLocalOptions() {
    Procedure proc(QStringLiteral("clsSettings.FixLocalOptions"));
    proc.logged([&] {
        proc.step();
        // The predicate selects the optionID element itself, so the option is its parent. The
        // comparison is numeric, so " 11 " matches as well as "11".
        const xml::Node id = m_localTree.selectSingleNode(QStringLiteral("option/optionID[. = 11]"));
        if (id.isNull()) return;
        xml::Node option = id.parentNode();
        xml::Node combo = m_localDoc->RetrieveChildNode(option, QStringLiteral("comboItems"));
        if (combo.isNull()) {
            traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                    QStringLiteral("Unable to find the Combo Item Collection Node. Exiting Subroutine"));
            return;
        }
        proc.step();
        // The "USB PORT" entry also marks the repair as done. When it is there the method leaves
        // at once, without touching name or help text, so repeated loads add it only once.
        for (const xml::Node& item : combo.childNodes())
            if (item.text() == QStringLiteral("USB PORT")) return;
        // A deep copy of an existing item gives the new one the same element name and structure;
        // only its text is replaced.
        xml::Node usb = m_localDoc->CloneNode(combo.firstChild(), true);
        usb.setText(QStringLiteral("USB PORT"));
        combo.appendChild(usb);
        proc.step();
        m_localDoc->AppendChildFromParent(option, QStringLiteral("name"), QStringLiteral("Input Device"), true);
        m_localDoc->AppendChildFromParent(option, QStringLiteral("helpText"), kPedalHelp, true);
    });
}

// Expects m_localDoc to have its tree and file name already, as InitLocalOptions arranges. The
// four settings are created first and the file is written after the loop, so an error part way
// skips that write.
void clsSettings::TransferLocalOptionsFromINI() {
    Procedure proc(QStringLiteral("clsSettings.TransferLocalOptionsFromINI"));
    proc.logged([&] {
        proc.step();
        InitLegacyOptions();
        for (const OPTION_TYPE id : {OPTION_TYPE::optLocation, OPTION_TYPE::optCommPort, OPTION_TYPE::optLoginID,
                                     OPTION_TYPE::optQuillonVersion})
            CreateSettingFromINI(qint32(id));
        proc.step();
        m_localDoc->WriteObjectToConfigFile();
    });
}

// The file goes aside as "LocalOptions.xml.bad" rather than away, so the damage can
// still be looked at after the rebuild.
void clsSettings::DestroyLocalOptionsFile() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.DestroyLocalOptionsFile"));
    proc.inner([&] {
        proc.step();
        // Attributes are cleared first, so neither the copy nor the delete meets a hidden or
        // read-only file. A missing file already fails at this step.
        settings::setAttributes(m_localFile, win::FILE_ATTRIBUTE_NORMAL);
        // keepAside raises when it cannot copy, so the delete below is reached only once the copy
        // exists. The document in memory stays as it is; a later InitLocalOptions finds no file
        // and builds a new one.
        settings::keepAside(m_localFile);
        proc.step();
        if (!win::DeleteFile(m_localFile)) rt::raise(rt::err::PermissionDenied);
    });
}

// ---- The legacy INI and the default fields

void clsSettings::InitLegacyOptions() {
    // Built on first use and then kept, so each method that reads the INI file can call this first
    // without creating a second reader.
    if (m_legacyOptions) return;
    m_legacyOptions = std::make_unique<clsOptions>();
    m_legacyOptions->setOptionIniFile(m_defaultIniFile);
}

void clsSettings::CreateSettingFromINI(qint32 optionID) {
    Procedure proc(QStringLiteral("clsSettings.CreateSettingFromINI"));
    proc.inner([&] {
        proc.step();
        // A fresh struct for each option, since GetSettingFieldsFromINI does not clear name,
        // value, help text or combo items.
        udtSettingFields fields;
        GetSettingFieldsFromINI(optionID, fields);
        proc.step();
        CreateSetting(fields);
    });
}

void clsSettings::GetSettingFieldsFromINI(qint32 optionID, udtSettingFields& fields) {
    Procedure proc(QStringLiteral("clsSettings.GetSettingFieldsFromINI"));
    proc.inner([&] {
        proc.step();
        InitLegacyOptions();
        clsOptions& ini = *m_legacyOptions;
        // Common defaults come first and a case overrides only what differs. For optCommPort the
        // category goes from "Login" to "Foot Pedal", the GUI type from -1 to 3 and
        // bStartsImmediately from false to true; optLoginID keeps the defaults and adds just a
        // name and a value.
        fields.eID = optionID;
        fields.sCategory = QStringLiteral("Login");
        fields.eGuiType = -1;
        fields.ePrivilegeRequired = qint32(PrivilegeDefinition::NoPrivilege);
        fields.bStartsImmediately = false;
        fields.bHasComboItems = false;
        switch (OPTION_TYPE(optionID)) {
        case OPTION_TYPE::optLoginID:
            fields.sName = QStringLiteral("logidID");
            fields.sValue = ini.LoginID();
            break;
        case OPTION_TYPE::optLocation:
            fields.sName = QStringLiteral("location");
            fields.sValue = ini.Location();
            break;
        case OPTION_TYPE::optInfoURL:
            fields.sName = QStringLiteral("infoURL");
            fields.sValue = ini.DatabaseInformationURL();
            break;
        case OPTION_TYPE::optQuillonVersion:
            fields.sName = QStringLiteral("QuillonVersion");
            fields.sValue = ini.QuillonVersion();
            break;
        case OPTION_TYPE::optCommPort:
            fields.sName = QStringLiteral("Input Device");
            fields.sCategory = QStringLiteral("Foot Pedal");
            fields.eGuiType = 3;
            fields.bStartsImmediately = true;
            fields.sHelpString = kPedalHelp;
            fields.bHasComboItems = true;
            // FixLocalOptions compares with the exact text "USB PORT", so the two spellings must
            // stay the same.
            fields.arrComboItems = {QStringLiteral("NONE"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                                    QStringLiteral("COM3"), QStringLiteral("COM4"), QStringLiteral("COM5"),
                                    QStringLiteral("COM6"), QStringLiteral("USB PORT")};
            fields.sValue = ini.CommPort();
            break;
        case OPTION_TYPE::optLocationID:
            fields.sName = QStringLiteral("locationID");
            fields.eGuiType = 1;
            fields.ePrivilegeRequired = qint32(PrivilegeDefinition::NorvanePrivilege);
            fields.sHelpString = kLocationHelp;
            fields.sValue = ini.LocationID();
            break;
        case OPTION_TYPE::optDevURL:
            fields.sName = QStringLiteral("devURL");
            fields.sCategory = QStringLiteral("RealmNorvane");
            fields.sValue = ini.DevURL();
            break;
        case OPTION_TYPE::optProdURL:
            fields.sName = QStringLiteral("prodURL");
            fields.sCategory = QStringLiteral("RealmNorvane");
            fields.sHelpString = kLocationHelp;
            fields.sValue = ini.ProdURL();
            break;
        case OPTION_TYPE::optWordZoom:
            fields.sName = QStringLiteral("Word Zoom");
            fields.sCategory = QStringLiteral("Transcription");
            fields.sValue = QStringLiteral("100");
            break;
        // An ID without a case keeps the defaults and gets no name or value here, so an option to
        // be seeded through CreateSettingFromINI needs its own case above.
        default: break;
        }
    });
}

void clsSettings::LoadRoamingOptionsFromINI() {
    Procedure proc(QStringLiteral("clsSettings.LoadRoamingOptionsFromINI"));
    proc.inner([&] {
        proc.step();
        InitLegacyOptions();
        // Tries the IDs from 1 to kOptionTypeCount inclusive, so a new ID is reached only if that
        // count covers it. Unsupported IDs are dropped before their spec is looked up, and options
        // of another source before the INI value is read.
        for (qint32 id = 1; id <= kOptionTypeCount; ++id) {
            if (bfnUnsupportedOption(id)) continue;
            const OptionSpec spec = GetSettingSpec(id);
            if (spec.eSource != SettingSourceType::srcRoaming) continue;
            proc.step();
            const QString value = m_legacyOptions->sfnGetOptionValue(id);
            // An empty INI value adds no option here.
            if (!value.isEmpty()) AddOption(spec, true, value);
        }
    });
}

// ---- The realm tree

void clsSettings::InitRealmOptions() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.InitRealmOptions"));
    proc.inner([&] {
        proc.step();
        m_realmDoc = std::make_unique<clsXMLDocument>();
        m_realmTree = xml::Node();
        if (!fileExists(m_realmFile)) {
            InitOptionsFromScratch(SettingSourceType::srcRealm, QString());
            // The flag goes in before LoadInitialRealmsFromINI because that method ends by writing
            // the document. Added later, it would miss that write, and the next load would seed
            // the realms again. The file name has to be set before the call for the same reason.
            m_realmDoc->AddNode(kInfoResponse, QStringLiteral("InitialRealmsLoaded"), QStringLiteral("TRUE"));
            m_realmDoc->setConfigFile(m_realmFile);
            proc.step();
            LoadInitialRealmsFromINI();
            settings::setAttributes(m_realmFile, win::FILE_ATTRIBUTE_HIDDEN);
            return;
        }
        proc.step();
        m_realmDoc->ReadConfigFileToObject(m_realmFile);
        m_realmTree = m_realmDoc->RetrieveNode(QStringLiteral("InfoResponse/Options"));
        const xml::Node flag = m_realmDoc->RetrieveNode(QStringLiteral("InfoResponse/InitialRealmsLoaded"));
        if (flag.isNull()) {
            LoadInitialRealmsFromINI();
            return;
        }
        // Starts as false, so text that CBool cannot convert is logged and then treated like a
        // flag of FALSE: the realms are loaded from the INI file.
        bool loaded = false;
        try {
            loaded = rt::CBool(flag.text());
        } catch (...) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         proc.topLevelText(rt::Error(rt::err::TypeMismatch,
                                                                     QStringLiteral("Unable to convert value of InitialRealmsLoaded to Boolean"))),
                                         2);
        }
        proc.step();
        // A failure of this load is ignored, so the realm tree already read from the file stays in
        // use. In the two branches above, the same failure reaches the caller.
        if (!loaded) proc.ignoring([&] { LoadInitialRealmsFromINI(); });
    });
}

void clsSettings::LoadInitialRealmsFromINI() {
    Procedure proc(QStringLiteral("clsSettings.LoadInitialRealmsFromINI"));
    proc.inner([&] {
        proc.step();
        InitLegacyOptions();
        for (const OPTION_TYPE id : {OPTION_TYPE::optProdURL, OPTION_TYPE::optDevURL, OPTION_TYPE::optInfoURL})
            CreateSettingFromINI(qint32(id));
        proc.step();
        m_realmDoc->WriteObjectToConfigFile();
    });
}

// ---- The login-specific tree

QString clsSettings::LoginNodeName() const {
    // The login becomes an XML element name, which may not start with a digit. So "42ab" gives
    // "Login_42ab", "ab42" is used unchanged and an empty login gives "NoLogin". Saved trees are
    // found by this name, so a change in the mapping would leave them unfound.
    const QString login = m_host.Transcriptionist();
    if (login.isEmpty()) return QStringLiteral("NoLogin");
    if (login.front().isDigit()) return QStringLiteral("Login_") + login;
    return login;
}

void clsSettings::NewLoginSpecificDocument() {
    m_loginSpecificDoc = std::make_unique<clsXMLDocument>();
    m_loginSpecificDoc->setTraceFlushes(true);
    m_loginSpecificTree = xml::Node();
}

void clsSettings::InitLoginSpecificOptions() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.InitLoginSpecificOptions"));
    proc.logged([&] {
        proc.step();
        const QString loginNode = LoginNodeName();
        NewLoginSpecificDocument();
        if (!fileExists(m_loginSpecificFile)) {
            CreateLoginSpecificOptionsFromScratch(false, loginNode);
            return;
        }
        proc.step();
        // Errors are swallowed here; loaded becomes true only when the whole lambda ran. A file
        // that parses but lacks this login is no failure: childElement passes a null parent
        // through, so the tree simply ends up null.
        const bool loaded = proc.ignoring([&] {
            m_loginSpecificDoc->ReadConfigFileToObject(m_loginSpecificFile);
            const xml::Node root = m_loginSpecificDoc->RetrieveNode(kInfoResponse);
            m_loginSpecificTree = settings::childElement(settings::childElement(root, loginNode), QStringLiteral("Options"));
            return true;
        });
        // What a failed parse left behind is no tree to add to.
        if (!loaded) NewLoginSpecificDocument();
        if (!m_loginSpecificTree.isNull()) return;
        proc.step();
        // Two cases arrive here: a readable file with no tree for this login, and an empty
        // document after a failed read. A login node that cannot be added comes back null, which
        // is taken as a corrupt file and leads to the rebuild.
        xml::Node node = proc.ignoring([&] { return m_loginSpecificDoc->AddNode(kInfoResponse, loginNode); });
        if (node.isNull()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("LoginSpecific.xml appears to be corrupt.  Recreating file."), 2);
            // Passing true starts another new document and has the old file kept aside. An error
            // in the rebuild is ignored as well, so it does not reach the caller.
            proc.ignoring([&] { CreateLoginSpecificOptionsFromScratch(true, loginNode); });
            return;
        }
        m_loginSpecificTree = m_loginSpecificDoc->AppendChildFromParent(node, QStringLiteral("Options"));
    });
}

void clsSettings::CreateLoginSpecificOptionsFromScratch(bool bNewDocument, const QString& sLoginNode) {
    Procedure proc(QStringLiteral("clsSettings.CreateLoginSpecificOptionsFromScratch"));
    proc.inner([&] {
        proc.step();
        if (bNewDocument) NewLoginSpecificDocument();
        // The new tree is built before the old file is copied or overwritten, so a failure at this
        // step skips both.
        InitOptionsFromScratch(SettingSourceType::srcLoginSpecific, sLoginNode);
        proc.step();
        // The rebuild drops the other logins' trees: what the old file held is kept aside.
        if (bNewDocument && fileExists(m_loginSpecificFile)) settings::keepAside(m_loginSpecificFile);
        m_loginSpecificDoc->setConfigFile(m_loginSpecificFile);
        m_loginSpecificDoc->WriteObjectToConfigFile();
        settings::setAttributes(m_loginSpecificFile, win::FILE_ATTRIBUTE_HIDDEN);
    });
}

}  // namespace QNMTState

namespace QNMTState {

void clsSettings::LogIniFileContents() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LogIniFileContents"));
    proc.topLevel([&] {
        proc.step();
        // The INI file is made normal for the read and hidden after it. setAttributes raises when
        // the file cannot be reached, so in that case nothing is traced.
        settings::setAttributes(m_defaultIniFile, win::FILE_ATTRIBUTE_NORMAL);
        proc.step();
        settings::traceIniItems(m_defaultIniFile, proc.source());
        proc.step();
        settings::setAttributes(m_defaultIniFile, win::FILE_ATTRIBUTE_HIDDEN);
    });
}

// Changes one option in the saved tree of every login that has it, not just the current one, then
// writes the file once. While there is no login-specific document yet, the call does nothing.
void clsSettings::ApplyValueToAllLogins(qint32 eOptionID, const QString& sValue) {
    trace::ContextScope scope(m_host.context());
    if (!m_loginSpecificDoc) return;
    const xml::Node root = m_loginSpecificDoc->RetrieveNode(QStringLiteral("InfoResponse"));
    if (root.isNull()) rt::raise(-1, QStringLiteral("Unexpected format of ") + m_loginSpecificFile);
    for (const xml::Node& login : root.childNodes()) {
        const xml::Node options = settings::childElement(login, QStringLiteral("Options"));
        // IDs are compared as text here, so "7" does not match "07", whereas optionWithId compares
        // them as numbers. A login that lacks the option or its value element is passed over;
        // nothing is created for it.
        const xml::Node option = settings::firstOptionWhere(options, QStringLiteral("optionID"), QString::number(eOptionID));
        xml::Node value = settings::childElement(option, QStringLiteral("value"));
        if (!value.isNull()) value.setText(sValue);
    }
    m_loginSpecificDoc->WriteObjectToConfigFile();
}

}  // namespace QNMTState
