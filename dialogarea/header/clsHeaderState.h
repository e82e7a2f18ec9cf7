/*
 * Wraps one XML document and keeps handles to the nodes used most, so reads and writes act on the
 * document itself and not on a separate model. Init comes first: it loads the document and binds
 * those handles, and methods that find a needed handle null raise an error. Setters change memory
 * only, and Flush carries the whole document to the write-back file. The changed flag is itself a
 * node in the document, so it is saved along with the data it describes.
 */
#pragma once
// clsHeaderState: the editor's live copy of one dictation's header state file. Every
// value the header area shows lives in this document; callers change its nodes and flush.
// The rows of visits and orders (searchResults) and their cells are handled here too.
#include "platform/runtime/Collection.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsHeaderState {
public:
    clsHeaderState() = default;
    // Not copyable: the node handles belong to this object's own document.
    clsHeaderState(const clsHeaderState&) = delete;
    clsHeaderState& operator=(const clsHeaderState&) = delete;

    // Hands out the document for direct editing. Edits made this way do not set the changed flag.
    clsXMLDocument& XMLDoc() { return m_doc; }
    // Loads the file (a missing one gives an empty root) and binds the write-back path.
    void Init(const QString& sPath);
    void AddFieldValuePair(xml::Node objFieldValuePair);
    bool FieldExists(qint16 nFieldTypeID);
    QString FieldValue(qint16 nFieldTypeID);
    QString CurrentFieldValue(qint32 eFieldTypeID);
    void ApplyNewSearchResults(xml::Node objSearchResults);
    void AddPostedUpdate(xml::Node objUpdate);
    void MarkRowIndices();
    void AddTemporaryVisitRow(xml::Node objRow, bool bCheckForExisting);
    void SetGridCellValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType, const QString& sValue);
    void AddEmptySearchResults();
    void SaveOriginalGrid();
    QString FormattedXML();
    qint16 FieldValuePairColumn(qint32 lFieldTypeID, qint32 lSubType);
    void SetUtteranceID(const QString& sNewID);
    // Answers from the cached member, without a document lookup.
    QString UtteranceID() const { return m_utteranceID; }
    xml::NodeList FieldValuePairNodes() const { return m_fieldValuePairNodes; }
    bool Changed();
    void setChanged(bool bChanged);
    void Flush();
    QString GridCellValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType);
    void UpdateGridValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType, const QString& sValue);
    // Null when the loaded file had no searchResults element, so test it before use.
    xml::Node SearchResults() const { return m_searchResults; }
    xml::Node ResultRowNode(qint32 lRow);
    xml::Node GridValueNode(const xml::Node& objRow, qint32 lFieldTypeID, qint32 lSubType);
    bool CellOverrideExists(const xml::Node& objCell);
    void RestoreOriginalGrid();
    void ResetSingleCell(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType);
    xml::NodeList SelectedRows();
    xml::NodeList GridRows();
    void SetRowSelected(qint32 lRow, bool bSelected);
    bool RowSelectionsHaveChanged();
    bool DoFlush() const { return m_doFlush; }
    // Lets a caller make several changes without a write for each. Turning it back on writes
    // nothing by itself; call Flush afterwards.
    void setDoFlush(bool bDoFlush) { m_doFlush = bDoFlush; }

private:
    void InitStateChangeNode();
    void InitUtteranceID();
    void CreateColumnMap();
    void MapFieldValuePairs(const xml::NodeList& cells);
    QString ColumnMapIndex(const xml::Node& cell);
    QString CCSubFieldType(const xml::Node& cell);
    void ResetCellNode(const xml::Node& cell);
    bool TempVisitRowExists();
    void AddTempVisitNodeToOriginalGrid(xml::Node row);
    bool RowSelectionStatusChanged(const xml::Node& row, bool bSelected);
    void SetRowSelectionChanged(const xml::Node& row, const QString& text);
    void SetAllRowSelectionsChanged();
    xml::Node root() const;

    clsXMLDocument m_doc;
    xml::NodeList m_fieldValuePairNodes;
    // InfoResponse/dictation, the parent of the field pairs; null when the file lacks it.
    xml::Node m_dictation;
    QString m_utteranceID;
    xml::Node m_searchResults;
    std::unique_ptr<rt::Collection<qint16>> m_columnMap;
    // Holds the text y or n. InitStateChangeNode creates it when the file has none.
    xml::Node m_changed;
    bool m_doFlush = true;
};
