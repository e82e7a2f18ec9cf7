// Option elements and the trees that hold them: finding, creating, filling, reading,
// changing and merging `option` elements.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
const QString kOption = QStringLiteral("option");
const QString kValue = QStringLiteral("value");

// Changes to these two trees go to their files as they are made. Roaming changes are marked for
// upload by SetXMLValue instead.
bool savedAtOnce(SettingSourceType source) {
    return source == SettingSourceType::srcLocal || source == SettingSourceType::srcLoginSpecific;
}
}  // namespace

QString clsSettings::RoamingOptionsXML() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.XML"));
    return proc.inner([&] {
        proc.step();
        // Before a document exists the result is empty text, not an error.
        return m_roamingDoc ? m_roamingDoc->sfnFormattedDocument(0, true, false) : QString();
    });
}

QString clsSettings::LocalXML() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.LocalXML"));
    return proc.inner([&] {
        proc.step();
        return m_localDoc ? m_localDoc->sfnFormattedDocument(0, true, true) : QString();
    });
}

// Builds the empty skeleton for one source and makes its Options element the current tree. The
// shape is InfoResponse/Options, except for login-specific settings, which get a level for the
// login: a child name "abc" gives InfoResponse/abc/Options. An empty child name stands for the
// session's login.
void clsSettings::InitOptionsFromScratch(SettingSourceType eSource, const QString& sChild) {
    Procedure proc(QStringLiteral("clsSettings.InitOptionsFromScratch"));
    proc.inner([&] {
        proc.step();
        // This is a reference to the owning pointer, so a document created here stays with the
        // store. An existing document object is kept and initialized again.
        std::unique_ptr<clsXMLDocument>& doc = XMLSourceDoc(eSource);
        if (!doc) doc = std::make_unique<clsXMLDocument>();
        doc->Init(QString(), QStringLiteral("InfoResponse"));
        xml::Node parent = doc->RetrieveNode(QStringLiteral("InfoResponse"));
        proc.step();
        if (eSource == SettingSourceType::srcLoginSpecific)
            parent = doc->AppendChildFromParent(parent, sChild.isEmpty() ? m_host.Transcriptionist() : sChild);
        const xml::Node options = doc->AppendChildFromParent(parent, QStringLiteral("Options"));
        if (options.isNull())
            rt::raise(-1, QStringLiteral("Unable to to construct top node of XML options tree."),
                      QStringLiteral("clsSettings.InitOptionsFromScratch"));
        // Assigned only after the null test, so a failed build does not replace the current tree
        // with a null one.
        XMLOptionsTree(eSource) = options;
        const char* what = eSource == SettingSourceType::srcLocal     ? "Local"
                           : eSource == SettingSourceType::srcRoaming ? "Roaming"
                           : eSource == SettingSourceType::srcRealm   ? "Realm"
                                                                      : "LoginSpecific";
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                QStringLiteral("Initialized %1 Options Tree").arg(QString::fromLatin1(what)));
    });
}

// Finds an option or creates it, so looking up an unknown option changes the tree. Realm options
// are searched by name and the others by ID. An uninitialized tree is an error, since there is
// nowhere to add the option.
xml::Node clsSettings::GetOptionNode(const OptionSpec& settingSpec) {
    Procedure proc(QStringLiteral("clsSettings.GetOptionNode"));
    return proc.inner([&] {
        proc.step();
        const xml::Node tree = XMLOptionsTree(settingSpec.eSource);
        if (tree.isNull()) {
            // Logged first because the error raised next carries neither the setting's name nor
            // its source.
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Options tree is uninitialized when retrieving option node for ") +
                                             settingSpec.sSettingName + QStringLiteral(". SettingSourceType = ") +
                                             QString::number(qint32(settingSpec.eSource)),
                                         5);
            rt::raise(rt::err::ObjectNotSet);
        }
        proc.step();
        xml::Node option;
        if (settingSpec.eSource == SettingSourceType::srcRealm) {
            traceAt(TRACE_LEVEL::tlDEBUG, proc.source(), QStringLiteral("option[name=") + settingSpec.sSettingName + ']');
            option = settings::firstOptionWhere(tree, QStringLiteral("name"), settingSpec.sSettingName);
        } else {
            traceAt(TRACE_LEVEL::tlDEBUG, proc.source(),
                    QStringLiteral("option[optionID=") + QString::number(settingSpec.eID) + ']');
            option = settings::optionWithId(tree, settingSpec.eID);
        }
        proc.step();
        // AddOption returns the name element, so its parent is the new option. AddOption is told
        // to write no value, so that a missing value stays distinguishable from an empty one:
        // GetXMLValue gives its default only for the former.
        if (option.isNull()) option = AddOption(settingSpec, false, QString()).parentNode();
        return option;
    });
}

// Appends without looking for an existing option, so the caller must have searched first, as
// GetOptionNode does. The result is the new name element, not the option itself.
xml::Node clsSettings::AddOption(const OptionSpec& settingSpec, bool bWithValue, const QString& sValue) {
    Procedure proc(QStringLiteral("clsSettings.AddOption"));
    try {
        proc.step();
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Adding option ") + settingSpec.sSettingName);
        clsXMLDocument& doc = *XMLSourceDoc(settingSpec.eSource);
        xml::Node option = doc.AppendChildFromParent(XMLOptionsTree(settingSpec.eSource), kOption);
        doc.AppendChildFromParent(option, QStringLiteral("optionID"), QString::number(settingSpec.eID));
        xml::Node name = doc.AppendChildFromParent(option, QStringLiteral("name"), settingSpec.sSettingName);
        if (bWithValue) doc.AppendChildFromParent(option, QStringLiteral("value"), sValue);
        proc.step();
        // The option already stands in the tree with its ID, so a lookup by that ID during this
        // call finds it and does not add a second one.
        if (savedAtOnce(settingSpec.eSource)) CreateSettingFromINI(settingSpec.eID);
        return name;
    } catch (...) {
        // Whatever was caught goes on to the caller as a runtime error, its description extended
        // with the place and the option's name.
        rt::Error e = rt::currentAsError();
        e.setDescription(e.description() + QStringLiteral("\r\nRaised at line ") + QString::number(proc.line()) +
                         QStringLiteral(" in ") + proc.location() +
                         QStringLiteral(" while adding the following option: ") + settingSpec.sSettingName +
                         QLatin1Char('.'));
        throw e;
    }
}

// Writes a full description of a setting into its option, creating the option if needed. The tree
// is chosen by the specification found for the ID. An ID without a specification is logged and
// skipped, while later failures raise.
void clsSettings::CreateSetting(const udtSettingFields& SettingFields) {
    Procedure proc(QStringLiteral("clsSettings.CreateSetting"));
    OptionSpec spec;
    try {
        spec = GetSettingSpec(SettingFields.eID);
    } catch (...) {
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(),
                QStringLiteral("Unable to retrieve optionID: ") + QString::number(SettingFields.eID));
        return;
    }
    // A reference to the owner, so the null test below sees the document as it stands after
    // GetOptionNode has run.
    const std::unique_ptr<clsXMLDocument>& docPointer = XMLSourceDoc(spec.eSource);
    xml::Node option = GetOptionNode(spec);
    if (option.isNull())
        rt::raise(-1, QStringLiteral("Unable to retrieve parent node for ") + SettingFields.sName, proc.source());
    if (!docPointer) rt::raise(-1, QStringLiteral("XML DOM Document uninitialized."), proc.source());
    clsXMLDocument& doc = *docPointer;
    // Enumerations are stored as decimal numbers and the immediate-start flag as "1" or "0", which
    // is the form GetSettingFields reads back. Changing a name or format here means changing it
    // there too.
    const std::pair<const char*, QString> children[] = {
        {"optionID", QString::number(SettingFields.eID)},
        {"name", SettingFields.sName},
        {"category", SettingFields.sCategory},
        {"value", SettingFields.sValue},
        {"guiType", QString::number(SettingFields.eGuiType)},
        {"helpText", SettingFields.sHelpString},
        {"privilegeRequired", QString::number(SettingFields.ePrivilegeRequired)},
        {"whenEffectiveInQN", SettingFields.bStartsImmediately ? QStringLiteral("1") : QStringLiteral("0")},
    };
    // Unlike the calls in AddOption, these pass true as the last argument, because the option may
    // already hold some of the children: AddOption itself puts in optionID and name.
    for (const auto& [child, text] : children) doc.AppendChildFromParent(option, QString::fromLatin1(child), text, true);
    if (!SettingFields.bHasComboItems) return;
    xml::Node combo = doc.AppendChildFromParent(option, QStringLiteral("comboItems"), QString(), true);
    // A list that already has items is left as it is. Repeated calls therefore do not double the
    // items, but a changed item list is not taken over either.
    if (!combo.selectSingleNode(QStringLiteral("comboItem")).isNull()) return;
    for (const QString& item : SettingFields.arrComboItems)
        doc.AppendChildFromParent(combo, QStringLiteral("comboItem"), item);
}

// Stores a value and takes care of what must follow: an upload mark for a roaming option, a file
// write for a local or login-specific one. With "5" stored in the roaming tree, setting "5" adds
// no mark and setting "6" does. A mark set earlier stays even if the old value returns.
void clsSettings::SetXMLValue(xml::Node objNode, const QString& sValue, SettingSourceType eSource) {
    Procedure proc(QStringLiteral("clsSettings.SetXMLValue"));
    proc.inner([&] {
        proc.step();
        clsXMLDocument& doc = *XMLSourceDoc(eSource);
        const bool roaming = eSource == SettingSourceType::srcRoaming;
        xml::Node value = settings::childElement(objNode, kValue);
        if (value.isNull()) {
            doc.AppendChildFromParent(objNode, QStringLiteral("value"), sValue);
            // A value that did not exist counts as a change, even when the new text is empty.
            if (roaming) doc.AppendChildFromParent(objNode, QStringLiteral("upload"), QStringLiteral("TRUE"), true);
        } else {
            // The comparison must come before setText, or the new text would be compared with
            // itself and no change would be marked.
            if (roaming && value.text() != sValue)
                doc.AppendChildFromParent(objNode, QStringLiteral("upload"), QStringLiteral("TRUE"), true);
            value.setText(sValue);
        }
        proc.step();
        // The file is written on each call for these sources, also when the text did not change.
        if (savedAtOnce(eSource)) doc.WriteObjectToConfigFile();
    });
}

// The default stands in only for a missing value element. One that is present but empty gives
// empty text.
QString clsSettings::GetXMLValue(const xml::Node& objNode, const QString& sDefault) {
    const xml::Node value = settings::childElement(objNode, kValue);
    return value.isNull() ? sDefault : value.text();
}

// An empty default counts as no default: a null node is then logged and read as empty text, and
// nothing is raised.
QString clsSettings::NodeText(const xml::Node& objNode, const QString& sDefault) {
    if (!objNode.isNull()) return objNode.text();
    if (!sDefault.isEmpty()) return sDefault;
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsSettings.NodeText"), QStringLiteral("Uninitialized node object."), 2);
    return QString();
}

// The reverse of CreateSetting. The texts are stored before the numbers are converted, so a number
// that fails to convert leaves the fields partly filled. Without a comboItems element the combo
// fields are not touched, so a structure that is reused keeps its earlier list.
void clsSettings::GetSettingFields(const xml::Node& objNode, udtSettingFields& SettingFields, SettingSourceType eSource) {
    Procedure proc(QStringLiteral("clsSettings.GetSettingFields"));
    proc.inner([&] {
        proc.step();
        if (objNode.isNull()) rt::raise(-1, QStringLiteral("Uninitialized setting node"), proc.source());
        clsXMLDocument& reader = *XMLSourceDoc(eSource);
        // A null node is not an error at this point: NodeText logs it and gives empty text.
        auto required = [&](const char* child) {
            return NodeText(reader.RetrieveChildNode(objNode, QString::fromLatin1(child), true), QString());
        };
        const QString guiType = required("guiType");
        SettingFields.sCategory = required("category");
        SettingFields.sHelpString = required("helpText");
        SettingFields.sName = required("name");
        SettingFields.sValue = required("value");
        const QString optionID = required("optionID");
        const QString privilege = required("privilegeRequired");
        const QString immediately = required("whenEffectiveInQN");
        proc.step();
        SettingFields.eGuiType = rt::CLng(guiType);
        SettingFields.eID = rt::CLng(optionID);
        SettingFields.ePrivilegeRequired = rt::CLng(privilege);
        // Only the exact text "1" means true; "True" reads as false.
        SettingFields.bStartsImmediately = immediately == QStringLiteral("1");
        proc.step();
        const xml::Node combo = objNode.selectSingleNode(QStringLiteral("comboItems"));
        if (!combo.isNull()) GetComboItems(combo, SettingFields);
    });
}

// An empty list is logged and leaves both the items and the flag as they were. Otherwise the new
// items replace the old ones.
void clsSettings::GetComboItems(const xml::Node& objNode, udtSettingFields& SettingFields) {
    const xml::NodeList items = objNode.selectNodes(QStringLiteral("comboItem"));
    if (items.length() == 0) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsSettings.GetComboItems"),
                                     QStringLiteral("There are no combo items underneath the parent node"), 2);
        return;
    }
    SettingFields.arrComboItems.clear();
    for (const xml::Node& item : items) SettingFields.arrComboItems << item.text();
    SettingFields.bHasComboItems = true;
}

// Merges a ready-made option into a tree: an equal one is kept, a different one is replaced as a
// whole and a new one is appended. The node itself is put in, not a copy, so a caller that must
// keep its own passes a clone, as AddRealmOptions does.
void clsSettings::AddOptionNode(SettingSourceType eSource, xml::Node objNode) {
    Procedure proc(QStringLiteral("clsSettings.AddOptionNode"));
    proc.inner([&] {
        proc.step();
        QString value;
        const xml::Node valueNode = settings::childElement(objNode, kValue);
        if (valueNode.isNull())
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("New setting does not have a value node"), 2);
        else
            value = valueNode.text();
        proc.step();
        xml::Node tree = XMLOptionsTree(eSource);
        clsXMLDocument& doc = *XMLSourceDoc(eSource);
        const bool realm = eSource == SettingSourceType::srcRealm;
        QString key;
        xml::Node existing;
        if (realm) {
            key = NodeText(objNode.selectSingleNode(QStringLiteral("name")), QString());
            const QString category = NodeText(objNode.selectSingleNode(QStringLiteral("category")), QString());
            for (const xml::Node& option : tree.selectNodes(kOption)) {
                const xml::Node name = settings::childElement(option, QStringLiteral("name"));
                const xml::Node group = settings::childElement(option, QStringLiteral("category"));
                // Name and category together identify a realm, so "Main" under "RealmABC" and
                // "Main" under "RealmXYZ" exist side by side.
                if (!name.isNull() && !group.isNull() && name.text() == key && group.text() == category) {
                    existing = option;
                    break;
                }
            }
        } else {
            key = NodeText(objNode.selectSingleNode(QStringLiteral("optionID")), QString());
            // Text that is not a number raises here, before the tree has been changed.
            existing = settings::optionWithId(tree, rt::CLng(key));
        }
        proc.step();
        if (!existing.isNull()) {
            const xml::Node existingValue = settings::childElement(existing, kValue);
            if (existingValue.isNull()) {
                doc.RemoveNode(tree, existing);
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Already existing child does not have value node."), 2);
            } else if (existingValue.text() != value) {
                // The whole option goes, not just its value, so category, help text and the other
                // children also come from the new node.
                doc.RemoveNode(tree, existing);
            } else {
                // Equality is judged by the value alone. Differences in other children are not
                // taken over, and the file is not written.
                traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), key + QStringLiteral(" setting already exists with value = ") + value);
                return;
            }
        }
        // This test stands after the removal on purpose of order: a realm that arrives with a
        // blank value takes the old entry out and adds nothing. Spaces alone count as blank.
        if (realm && value.trimmed().isEmpty()) return;
        proc.step();
        traceAt(TRACE_LEVEL::tlNORMALLOG, proc.source(), QStringLiteral("Adding ") + key + QStringLiteral(" setting. Value = ") + value);
        tree.appendChild(objNode);
        // Written for whichever source was given, not just those savedAtOnce names, so added realm
        // options reach their document's file as well.
        doc.WriteObjectToConfigFile();
    });
}

}  // namespace QNMTState
