// The header dialog manager's start-up: definitions, flag files, date formats, header
// forms, pick lists and usage map; and its pick-list services to the header forms.
#include "clsHeaderDialog.h"

#include "HeaderDefinitions.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <exception>
#include <optional>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// The interface choices the flag files select.
constexpr qint32 kTemplateV8Interface = 2, kTemplateV6Interface = 1;
constexpr qint32 kMTInstructionUseV9 = 1;
constexpr qint32 kCCListV9Interface = 2;

// Only the presence of the file in the application folder counts; its content is not read.
bool appFlagFileExists(const QString& name) { return QFileInfo::exists(modAppTrace::AppPath() + QLatin1Char('/') + name); }
}  // namespace

std::shared_ptr<header::HeaderForm> clsHeaderInstances::Add(std::shared_ptr<header::HeaderForm> objForm) {
    Procedure proc(QStringLiteral("clsHeaderInstances.Add"));
    return proc.inner([&] {
        proc.step();
        // The header ID is the key, so the form must have its ID before it is added; LayoutHeaders
        // therefore runs the form's Init first.
        m_forms.Add(objForm, objForm->HeaderID());
        return objForm;
    });
}

// The host is kept by reference and must outlive this object. Nothing is loaded until Init is
// called.
clsHeaderDialog::clsHeaderDialog(header::HeaderHost& host)
    : m_host(host), m_headerInstances(std::make_unique<clsHeaderInstances>()) {}

clsHeaderDialog::~clsHeaderDialog() = default;

// Raises after TearDown, which drops the collection.
clsHeaderInstances& clsHeaderDialog::HeaderInstances() {
    if (!m_headerInstances) rt::raise(rt::err::ObjectNotSet);
    return *m_headerInstances;
}

// The order matters. The search lists must exist, still empty, before the headers are laid out,
// because forms add theirs through AddNewSearchList. The definitions must be loaded before the
// date formats and headers are read from them. Filling comes after layout, when the lists are
// known, and the usage map comes last because it is given those lists.
void clsHeaderDialog::Init(const QString& sDefinitionsPath) {
    Procedure proc(QStringLiteral("clsHeaderDialog.Init"));
    proc.inner([&] {
        proc.step();
        m_definitionsPath = sDefinitionsPath;
        ReplaceSearchLists(std::make_unique<clsSearchLists>());
        LoadDefinitions();
        RetrieveApplicationConsoleSettings();
        SaveDateFormat();
        // A header that failed leaves the pick lists and the usage rules to be made, so the
        // other headers' dictations still load; its failure is raised after them.
        std::exception_ptr layoutFailure;
        proc.step();
        try {
            LayoutHeaders();
        } catch (...) {
            layoutFailure = std::current_exception();
        }
        proc.step();
        FillLists();
        proc.step();
        InitUsageMap();
        if (layoutFailure) std::rethrow_exception(layoutFailure);
    });
}

void clsHeaderDialog::LoadDefinitions() {
    Procedure proc(QStringLiteral("clsHeaderDialog.LoadDefinitions"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Before loading xml doc"));
        proc.step();
        m_definitions = std::make_unique<clsXMLDocument>();
        // An error here leaves Init at once, unlike a failed header, since the later steps all
        // need the definitions.
        m_definitions->Init(m_definitionsPath, modHeaderDefinitions::kRootName);
        GlobalTrace(proc.source(), QStringLiteral("After loading xml doc"));
    });
}

void clsHeaderDialog::RetrieveApplicationConsoleSettings() {
    Procedure proc(QStringLiteral("clsHeaderDialog.RetrieveApplicationConsoleSettings"));
    proc.logged([&] {
        // Each flag file is checked under its own Procedure, so an error in one check is logged
        // and the next still runs.
        Procedure v8(QStringLiteral("clsHeaderDialog.CheckForV8Interface"));
        // A missing UseV8.flg is not a failure: the body returns true and the host keeps its
        // settings. Only an error makes logged return false, and then the session template falls
        // back to the V6 interface while the console one is left alone.
        const bool failed = !v8.logged([&] {
            v8.step();
            if (appFlagFileExists(QStringLiteral("UseV8.flg"))) {
                m_host.SetConsoleTemplateInterface(kTemplateV8Interface);
                m_host.SetSessionTemplateInterface(kTemplateV8Interface);
            }
            return true;
        });
        if (failed) proc.ignoring([&] { m_host.SetSessionTemplateInterface(kTemplateV6Interface); });
        Procedure v9(QStringLiteral("clsHeaderDialog.CheckForV9MTInstruction"));
        v9.logged([&] {
            v9.step();
            if (appFlagFileExists(QStringLiteral("UseV9.flg"))) m_host.SetMTInstruction(kMTInstructionUseV9);
        });
        Procedure cc(QStringLiteral("clsHeaderDialog.CheckForV9CCList"));
        cc.logged([&] {
            cc.step();
            if (appFlagFileExists(QStringLiteral("UseCClistV9.flg"))) m_host.SetCCListInterface(kCCListV9Interface);
        });
    });
}

void clsHeaderDialog::SaveDateFormat() {
    Procedure proc(QStringLiteral("clsHeaderDialog.SaveDateFormat"));
    proc.logged([&] {
        proc.step();
        // The name is placed between quotes in the XPath, so it must not contain an apostrophe. A
        // date type without a row is traced and gives an empty pattern, which is still passed to
        // the host.
        auto pattern = [&](const QString& name) {
            const xml::Node node = m_definitions->RetrieveNode(QStringLiteral("//dateTypeRow[dateTypeName='") + name +
                                                               QStringLiteral("']/viewFormat/windowsPattern"));
            if (node.isNull()) {
                GlobalTrace(proc.source(), QStringLiteral("Retrieve Node '") + name + QStringLiteral("' is empty"));
                return QString();
            }
            return node.text();
        };
        const QString withoutTime = pattern(QStringLiteral("DATE_WITHOUT_TIME"));
        const QString withTime = pattern(QStringLiteral("DATE_WITH_TIME"));
        const QString fallback = pattern(QStringLiteral("FALLBACK_DATE_TYPE"));
        proc.step();
        // The time pattern is fixed here; the other three come from the definitions. An error
        // before this call is logged and leaves the host without the formats, but Init goes on.
        m_host.InitDateFormats(withoutTime, withTime, fallback, QStringLiteral("HH:mm:ss"));
    });
}

// A header that cannot be laid out is left out and the others are laid out all the same;
// the first failure is raised once they are.
void clsHeaderDialog::LayoutHeaders() {
    Procedure proc(QStringLiteral("clsHeaderDialog.LayoutHeaders"));
    proc.inner([&] {
        // Holds the first error only. If the second and third of four headers fail, the first and
        // fourth end up in the collection and the second's error is thrown after the loop.
        std::optional<rt::Error> failure;
        for (const xml::Node& node : m_definitions->RetrieveNodeList(QStringLiteral("InfoResponse/header"))) {
            proc.step();
            try {
                std::shared_ptr<header::HeaderForm> form = m_host.NewHeaderInstance(*this);
                form->Init(node);
                // Added only once its Init has succeeded, so the collection holds no half-built
                // form. Search lists the form registered before failing are not taken out again
                // and are filled with the rest.
                HeaderInstances().Add(form);
            } catch (...) {
                if (!failure) failure = rt::currentAsError();
            }
        }
        if (failure) throw *failure;
    });
}

void clsHeaderDialog::FillLists() {
    Procedure proc(QStringLiteral("clsHeaderDialog.FillLists"));
    proc.inner([&] {
        // Works in three passes: each list is sized from the loaded definitions, then all are
        // populated in one call from the definitions path, then the list boxes are filled.
        // Populating has to wait until the last list has its size, and the boxes until the entries
        // are there.
        for (const auto& list : *m_searchLists) {
            proc.step();
            GlobalTrace(proc.source(), QStringLiteral("Before setting size for ") + list->TreeNode());
            list->InitArraySize(*m_definitions);
            GlobalTrace(proc.source(), QStringLiteral("After setting size for ") + list->TreeNode());
        }
        proc.step();
        m_searchLists->Populate(m_definitionsPath);
        for (const auto& list : *m_searchLists) list->FillListBox();
    });
}

void clsHeaderDialog::InitUsageMap() {
    Procedure proc(QStringLiteral("clsHeaderDialog.InitUsageMap"));
    proc.inner([&] {
        proc.step();
        // The map gets a plain pointer to the lists, which stay owned here. Whoever replaces the
        // lists must make a new map as well, as Init does.
        m_usageMap = std::make_unique<clsHeaderUsageMap>(m_searchLists.get());
        m_usageMap->Initialize(m_definitionsPath);
    });
}

void clsHeaderDialog::AddNewSearchList(const QString& sTree, const QString& sRow, const QString& sDescription,
                                       const QString& sKey) {
    Procedure proc(QStringLiteral("clsHeaderDialog.AddNewSearchList"));
    proc.inner([&] {
        proc.step();
        auto list = std::make_shared<clsSearchList>();
        list->AddListBox(m_host, sTree);
        list->setKeyNode(sKey);
        list->setDescriptionNode(sDescription);
        list->setRowNode(sRow);
        list->setTreeNode(sTree);
        proc.step();
        // The node names are set before the list is added, since the collection receives nothing
        // but the list and later finds it by its tree name.
        m_searchLists->Add(list);
    });
}

// Lets a form check whether a tree already has a list before adding one. The comparison is exact,
// including case. Without any collection it raises, whereas KeyNodeValue returns an empty string.
bool clsHeaderDialog::SearchListExists(const QString& sTree) const {
    Procedure proc(QStringLiteral("clsHeaderDialog.SearchListExists"));
    return proc.inner([&] {
        proc.step();
        if (!m_searchLists) rt::raise(rt::err::ObjectNotSet);
        for (const auto& list : *m_searchLists)
            if (list->TreeNode() == sTree) return true;
        return false;
    });
}

QString clsHeaderDialog::KeyNodeValue(const QString& sKeyLocator, QString& sDescription, bool bServerChange) {
    Procedure proc(QStringLiteral("clsHeaderDialog.KeyNodeValue"));
    return proc.inner([&] {
        proc.step();
        // An unknown tree is answered with an empty key, just like an unknown description, so the
        // caller cannot tell the two apart.
        if (!m_searchLists || !m_searchLists->ContainsTree(sKeyLocator)) return QString();
        const auto list = m_searchLists->item(sKeyLocator);
        // Index 0 is a valid entry; only a negative one means the description was not found.
        const qint32 index = list->DescriptionIndex(sDescription, bServerChange);
        // A description the list lacks has no key.
        return index < 0 ? QString() : list->Key(index);
    });
}

void clsHeaderDialog::HideListBoxes() {
    Procedure proc(QStringLiteral("clsHeaderDialog.HideListBoxes"));
    proc.logged([&] {
        if (m_searchLists) m_searchLists->HideAll();
    });
}

void clsHeaderDialog::Show(bool bEnabled) {
    Procedure proc(QStringLiteral("clsHeaderDialog.Show"));
    proc.inner([&] {
        if (m_currentHeaderInstance) m_currentHeaderInstance->Show(bEnabled);
    });
}

// Releases the lists and their pickers, then the definitions and usage map, and has each form tear
// itself down before the collection lets go of it. A second call finds null pointers and passes
// over them. Init creates lists, definitions and map anew but not the form collection, which only
// the constructor makes.
void clsHeaderDialog::TearDown() {
    Procedure proc(QStringLiteral("clsHeaderDialog.TearDown"));
    proc.logged([&] {
        ReplaceSearchLists(nullptr);
        m_currentHeaderInstance.reset();
        m_definitions.reset();
        m_usageMap.reset();
        if (m_headerInstances) {
            for (const auto& form : *m_headerInstances) form->TearDown();
            m_headerInstances.reset();
        }
    });
}

void clsHeaderDialog::ReplaceSearchLists(std::unique_ptr<clsSearchLists> lists) {
    // Keyed by the list's address: a new list at a freed one's address must not be served
    // the stale picker. A control still holding an old picker keeps it and its list.
    m_pickers.clear();
    m_searchLists = std::move(lists);
}

std::shared_ptr<inputcontrols::PickList> clsHeaderDialog::SearchList(const QString& sTreeNodeName) {
    if (!m_searchLists) rt::raise(rt::err::ObjectNotSet);
    std::shared_ptr<clsSearchList> list = m_searchLists->item(sTreeNodeName);
    // One picker is kept per list, so controls asking for the same tree share it. The lookup
    // creates an empty entry on first use, which the next line fills.
    auto& picker = m_pickers[list.get()];
    // The callback captures this object, so it must outlive any picker a control still holds.
    if (!picker) picker = std::make_shared<header::SearchListPicker>(list, [this] { HideListBoxes(); });
    return picker;
}

void clsHeaderDialog::MarkCurrentHeaderChanged(bool bChanged) {
    Procedure proc(QStringLiteral("modCaseHeader.MarkCurrentHeaderChanged"));
    proc.logged([&] {
        proc.step();
        if (!m_headerState) rt::raise(rt::err::ObjectNotSet);
        m_headerState->setChanged(bChanged);
        // The state is flagged first, then the form's reset follows the same flag. Without a
        // header state the error is logged here and the form is not touched.
        if (m_currentHeaderInstance) m_currentHeaderInstance->ResetEnabled(bChanged);
    });
}

// Writes out the state as it stands, so changes have to be marked before it is called. With no
// header state the error is logged and does not reach the caller.
void clsHeaderDialog::FlushCurrentHeaderState() {
    Procedure proc(QStringLiteral("modCaseHeader.FlushCurrentHeaderState"));
    proc.logged([&] {
        proc.step();
        if (!m_headerState) rt::raise(rt::err::ObjectNotSet);
        m_headerState->Flush();
    });
}
