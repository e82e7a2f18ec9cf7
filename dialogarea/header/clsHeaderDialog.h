#pragma once
// clsHeaderDialog: the header dialog manager, one per editor run. It loads the header
// definitions, owns every header form, the pick lists, the usage map and the loaded
// dictation's header state, chooses the header for a dictation and finishes header changes.
#include "HeaderLinks.h"
#include "clsHeaderState.h"
#include "clsHeaderUsageMap.h"
#include "SearchListPicker.h"
#include "clsSearchList.h"
#include "platform/runtime/Collection.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <map>
#include <memory>

// The header forms by the text of their institutionHeaderID.
class clsHeaderInstances {
public:
    std::shared_ptr<header::HeaderForm> Add(std::shared_ptr<header::HeaderForm> objForm);
    qint32 Count() const { return m_forms.Count(); }
    std::shared_ptr<header::HeaderForm> item(const rt::CollectionIndex& index) const { return m_forms.Item(index); }
    void Remove(const rt::CollectionIndex& index) { m_forms.Remove(index); }
    auto begin() const { return m_forms.begin(); }
    auto end() const { return m_forms.end(); }

private:
    rt::Collection<std::shared_ptr<header::HeaderForm>> m_forms;
};

class clsHeaderDialog : public header::RegionHeader {
public:
    explicit clsHeaderDialog(header::HeaderHost& host);
    ~clsHeaderDialog() override;
    clsHeaderDialog(const clsHeaderDialog&) = delete;
    clsHeaderDialog& operator=(const clsHeaderDialog&) = delete;

    void Init(const QString& sDefinitionsPath);
    // After TearDown there are none: object not set.
    clsHeaderInstances& HeaderInstances();
    void RestoreOriginalHeaderFile();
    void ApplyAddendumHeader(const QString& sAddendumFile);
    void InitializeHeaderInstance(const QString& sHeaderFile);
    std::shared_ptr<header::HeaderForm> CurrentHeaderInstance() const { return m_currentHeaderInstance; }
    void setCurrentHeaderInstance(std::shared_ptr<header::HeaderForm> objForm) { m_currentHeaderInstance = std::move(objForm); }
    QString KeyNodeValue(const QString& sKeyLocator, QString& sDescription, bool bServerChange) override;
    void Show(bool bEnabled);
    bool NewHeaderRequired();
    void TearDown();
    clsSearchLists* SearchLists() const { return m_searchLists.get(); }
    void AddNewSearchList(const QString& sTree, const QString& sRow, const QString& sDescription, const QString& sKey);
    bool SearchListExists(const QString& sTree) const;
    void HideListBoxes();
    bool RetrievingChangedHeader() const override { return m_retrievingChangedHeader; }
    void setRetrievingChangedHeader(bool b) { m_retrievingChangedHeader = b; }
    bool ChangedForThisDictation() const { return m_changedForThisDictation; }
    void setChangedForThisDictation(bool b) { m_changedForThisDictation = b; }
    clsHeaderState* headerState() const { return m_headerState.get(); }
    qint16 CurrentHeaderID() const { return m_currentHeaderID; }

    // modCaseHeader's current-header functions, which the field values call.
    void MarkCurrentHeaderChanged(bool bChanged) override;
    void FlushCurrentHeaderState() override;
    // ---- RegionHeader: the header as the fields see it.
    clsHeaderState* CurrentHeaderState() override { return headerState(); }
    // Made once per list.
    std::shared_ptr<inputcontrols::PickList> SearchList(const QString& sTreeNodeName) override;
    bool HasHeaderDialog() override { return true; }

private:
    void LoadDefinitions();
    void RetrieveApplicationConsoleSettings();
    void SaveDateFormat();
    void LayoutHeaders();
    void FillLists();
    void InitUsageMap();
    void ChangeOrginalUtteranceIDWithCurrentlyLoadedDictation(const QString& sFile);
    void FinishHeaderChange();
    void ReplaceSearchLists(std::unique_ptr<clsSearchLists> lists);

    header::HeaderHost& m_host;
    QString m_definitionsPath;
    std::map<clsSearchList*, std::shared_ptr<header::SearchListPicker>> m_pickers;
    std::unique_ptr<clsSearchLists> m_searchLists;
    std::unique_ptr<clsXMLDocument> m_definitions;
    std::unique_ptr<clsHeaderUsageMap> m_usageMap;
    qint16 m_currentHeaderID = 0;
    bool m_retrievingChangedHeader = false;
    bool m_changedForThisDictation = false;
    std::unique_ptr<clsHeaderInstances> m_headerInstances;
    std::shared_ptr<header::HeaderForm> m_currentHeaderInstance;
    std::shared_ptr<clsHeaderState> m_headerState;
};
