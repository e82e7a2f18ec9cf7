// The server's option profile: the roaming tree, its realm options, the offline copy and
// the text of the changed options that goes back to the server.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "components/enums/SessionEnums.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
const QString kProfileFormatError = QStringLiteral("Unexpected format to options XML retrieved from Server");

// The suffix turns the plain category "Realm" into the one GetRealms filters on. A devURL or
// prodURL option becomes "RealmNorvane", which is offered at every location, and other names take
// the upper-cased location, so "abc" gives "RealmABC". "Realmplaypen" keeps its lower case and so
// cannot equal a category built from an upper-cased location; RealmURL still finds that realm by
// name.
QString realmSuffix(const QString& name, const QString& location) {
    if (name == QStringLiteral("devURL") || name == QStringLiteral("prodURL")) return QStringLiteral("Norvane");
    if (name == QStringLiteral("playpenURL")) return QStringLiteral("playpen");
    return location.toUpper();
}
}  // namespace

// Empty text means there is no server profile: an empty tree is built and then filled from the INI
// settings. Text that parses but has no InfoResponse/Options element raises the format error.
void clsSettings::InitializeRoamingOptionsXML(const QString& sXML, bool /*bTest*/) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.InitializeOptionsXML"));
    proc.inner([&] {
        proc.step();
        m_roamingDoc = std::make_unique<clsXMLDocument>();
        // The old handle belongs to the document just replaced. Clearing it means that a load that
        // raises leaves a null tree, which AddRealmOptions, UploadableOptionsXML and
        // SaveLastDownloadedOptions test for.
        m_roamingTree = xml::Node();
        if (!sXML.isEmpty()) {
            m_roamingDoc->LoadXMLFromMemory(sXML);
            proc.step();
            m_roamingTree = m_roamingDoc->RetrieveNode(QStringLiteral("InfoResponse/Options"));
            if (m_roamingTree.isNull()) rt::raise(-1, kProfileFormatError);
        } else {
            InitOptionsFromScratch(SettingSourceType::srcRoaming, QString());
            proc.step();
            LoadRoamingOptionsFromINI();
        }
        proc.step();
        // The realm options are taken from the roaming tree, so the tree must be filled by now.
        // The flag comes last and is not set when a step before it raises.
        AddRealmOptions();
        setRoamingOptionsInitialized(true);
    });
}

// A copy of each realm option goes to the realm tree, so the roaming tree keeps the
// profile as the server sent it.
void clsSettings::AddRealmOptions() {
    Procedure proc(QStringLiteral("clsSettings.AddRealmOptions"));
    proc.inner([&] {
        proc.step();
        if (m_roamingTree.isNull()) return;
        const xml::NodeList realms = m_roamingTree.selectNodes(QStringLiteral("option[category=\"Realm\"]"));
        if (realms.length() == 0) return;
        // Read after the early returns, so a profile without realm options does not need a
        // location.
        const QString location = sfnGetOptionValue(3);
        for (const xml::Node& option : realms) {
            proc.step();
            xml::Node copy = m_roamingDoc->CloneNode(option, true);
            const QString name = NodeText(copy.selectSingleNode(QStringLiteral("name")), QString());
            xml::Node category = copy.selectSingleNode(QStringLiteral("category"));
            // The category changes on the copy only. The selection above matches the exact text
            // "Realm", so an original changed here would be missed on the next run.
            if (!category.isNull()) category.setText(category.text() + realmSuffix(name, location));
            // Running this again with the same profile adds no duplicates: AddOptionNode skips a
            // realm with the same name, category and value, and replaces one whose value differs.
            AddOptionNode(SettingSourceType::srcRealm, copy);
        }
    });
}

// Collects the options that SetXMLValue marked and sends only their ID and value. The result is
// empty when there is no tree or nothing is marked, so a caller can tell that there is nothing to
// post. The marks stay in place, so a second call returns the same options again.
QString clsSettings::UploadableOptionsXML() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.UploadableOptionsXML"));
    return proc.inner([&] {
        proc.step();
        if (m_roamingTree.isNull()) return QString();
        const xml::NodeList marked = m_roamingTree.selectNodes(QStringLiteral("option[upload=\"TRUE\"]"));
        if (marked.length() == 0) return QString();
        proc.step();
        clsXMLDocument upload;
        upload.Init(QString(), QStringLiteral("InfoResponse"));
        const xml::Node options = upload.AppendChildFromParent(upload.RetrieveNode(QStringLiteral("InfoResponse")),
                                                               QStringLiteral("Options"));
        for (const xml::Node& source : marked) {
            proc.step();
            const xml::Node option = upload.AppendChildFromParent(options, QStringLiteral("option"));
            for (const char* child : {"optionID", "value"}) {
                const xml::Node from = m_roamingDoc->RetrieveChildNode(source, QString::fromLatin1(child), true);
                upload.AppendChildFromParent(option, QString::fromLatin1(child), from.text());
            }
        }
        return upload.sfnFormattedDocument(0, true, false);
    });
}

// ---- Typed accessors

bool clsSettings::UseNorvaneDictionaries() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.UseNorvaneDictionaries"));
    return proc.topLevel([&] {
        // "True" is the default handed to the lookup. The test for empty text comes before CBool,
        // so an option stored with an empty value counts as on and is not converted.
        const QString value = sfnGetOptionValue(qint32(OPTION_TYPE::optUseNorvaneDictionaries), QStringLiteral("True"));
        return value.isEmpty() || rt::CBool(value);
    });
}

// ---- The offline copy

void clsSettings::setRoamingOptionsInitialized(bool bNewValue) {
    m_bRoamingOptionsInitialized = bNewValue;
}

namespace {
// Saving, loading and the existence check share this path, so they cannot come to disagree about
// the file.
QString offlineCopyPath() { return modAppTrace::AppPath() + QStringLiteral("/RoamingOptions.xml"); }
}  // namespace

// Never raises: a failed save is logged and must not stop the shutdown. The copy is
// replaced whole, so a failed save leaves the last one.
void clsSettings::SaveLastDownloadedOptions() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.SaveLastDownloadedOptions"));
    proc.logged([&] {
        proc.step();
        if (!m_roamingDoc || m_roamingTree.isNull()) return;
        QString path = offlineCopyPath();
        // Windows refuses a plain create-and-overwrite of a hidden file, and the last save left
        // this one hidden. The attributes therefore go back to normal before the write and are set
        // to hidden again after it.
        if (settings::fileExists(path)) settings::setAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
        proc.step();
        m_roamingDoc->WriteObjectToConfigFile(path);
        proc.step();
        settings::setAttributes(path, win::FILE_ATTRIBUTE_HIDDEN);
    });
}

// Without a saved copy this falls back to an empty profile filled from the INI settings.
// InitializeRoamingOptionsXML then makes its own document in place of the one created here.
void clsSettings::LoadLastDownloadedOptions() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LoadLastDownloadedOptions"));
    proc.inner([&] {
        proc.step();
        const QString path = offlineCopyPath();
        m_roamingDoc = std::make_unique<clsXMLDocument>();
        m_roamingTree = xml::Node();
        if (!settings::fileExists(path)) {
            modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("QuillonClient Initializing RoamingOptionsXML "));
            InitializeRoamingOptionsXML(QString());
            return;
        }
        proc.step();
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("QuillonClient Reading Roaming Options"));
        m_roamingDoc->ReadConfigFileToObject(path);
        // The copy is read, never written back: the roaming tree has no file of its own.
        m_roamingDoc->setConfigFile(QString());
        m_roamingTree = m_roamingDoc->RetrieveNode(QStringLiteral("InfoResponse/Options"));
        // The copy must have the same InfoResponse/Options shape as the server's text, and fails
        // with the same error.
        if (m_roamingTree.isNull()) rt::raise(-1, kProfileFormatError);
    });
}

// Only the file's presence is tested. A copy without the expected elements still answers true, and
// the error comes from LoadLastDownloadedOptions.
bool clsSettings::OfflineProfileExists() {
    trace::ContextScope scope(m_host.context());
    return settings::fileExists(offlineCopyPath());
}

}  // namespace QNMTState
