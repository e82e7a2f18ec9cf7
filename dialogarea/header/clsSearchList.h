#pragma once
// clsSearchList: one pick list of the institution, its descriptions and their keys in two
// parallel arrays that the parser fills in place, its drop-down list box and the sorted
// string list that finds descriptions in it. clsSearchLists: all of them by tree name.
#include "HeaderLinks.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/runtime/Collection.h"

#include <QString>
#include <memory>

class clsStringList;
class clsXMLDocument;

class clsSearchList {
public:
    clsSearchList();
    ~clsSearchList();
    clsSearchList(const clsSearchList&) = delete;
    clsSearchList& operator=(const clsSearchList&) = delete;

    void AddListBox(header::HeaderHost& host, const QString& sTreeNode);
    void InitArraySize(const clsXMLDocument& objDocument);
    // Sorts and shows the list; a failure is the institution's configuration error, after
    // which the session ends.
    void FillListBox();
    // The position for a description: typed text by prefix, a server's text whole (with
    // its code or without), which then gains the list's full entry. A server's text the
    // list lacks answers -1 after telling the user.
    qint32 DescriptionIndex(QString& sDescription, bool bServerChange);
    QString Key(qint32 lIndex);
    void ShowListBox();
    QString TreeNode() const { return m_treeNode; }
    void setTreeNode(const QString& s) { m_treeNode = s; }
    QString RowNode() const { return m_rowNode; }
    void setRowNode(const QString& s) { m_rowNode = s; }
    QString DescriptionNode() const { return m_descriptionNode; }
    void setDescriptionNode(const QString& s) { m_descriptionNode = s; }
    QString KeyNode() const { return m_keyNode; }
    void setKeyNode(const QString& s) { m_keyNode = s; }
    const modArrayUtils::ArrayVar<QString>& ppDescriptionList() const { return m_descriptions; }
    const modArrayUtils::ArrayVar<QString>& ppKeyList() const { return m_keys; }
    const rt::Collection<qint16>& AssociatedFieldTypeIDs() const { return m_associatedFieldTypeIDs; }
    void AddFieldTypeID(qint16 nFieldTypeID);
    header::PickListBox* ListBox() const { return m_listBox.get(); }
    static bool bfnDescriptionContainsCode(const QString& sDescription);

private:
    void InitHeight(qint32 lRows);
    void AssociateWithStringList();

    QString m_treeNode, m_rowNode, m_descriptionNode, m_keyNode;
    modArrayUtils::ArrayVar<QString> m_descriptions;
    modArrayUtils::ArrayVar<QString> m_keys;
    qint32 m_lastIndex = 0;
    header::HeaderHost* m_host = nullptr;
    std::unique_ptr<header::PickListBox> m_listBox;
    std::unique_ptr<clsStringList> m_stringList;
    float m_charHeight = 0;
    rt::Collection<qint16> m_associatedFieldTypeIDs;
};

class clsSearchLists {
public:
    // A list whose tree name is held already (in any case) raises the duplicate-key error.
    std::shared_ptr<clsSearchList> Add(std::shared_ptr<clsSearchList> objList);
    bool ContainsTree(const QString& sTreeNode) const { return m_lists.Contains(sTreeNode); }
    qint32 Count() const { return m_lists.Count(); }
    std::shared_ptr<clsSearchList> item(const rt::CollectionIndex& index) const { return m_lists.Item(index); }
    void Remove(const rt::CollectionIndex& index) { m_lists.Remove(index); }
    auto begin() const { return m_lists.begin(); }
    auto end() const { return m_lists.end(); }
    // Reads every list's rows from the institution file in one pass; failures are logged.
    void Populate(const QString& sPath);
    void HideAll();

private:
    rt::Collection<std::shared_ptr<clsSearchList>> m_lists;
};
