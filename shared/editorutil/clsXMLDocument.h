#pragma once
// clsXMLDocument: the one XML class of the system. It binds one document to a
// configuration file and a root element, loads files and texts with readable error
// texts, selects by path, builds nodes along slash-separated paths, and writes the
// document back with the system's own line writer (declaration, one element per line,
// four blanks per level, CR LF, UTF-8), never with the parser's save.
#include "platform/xml/Dom.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>
#include <vector>

namespace win {
class FileToRead;
}

class clsXMLDocument {
public:
    clsXMLDocument();

    bool Asynch() const { return m_asynch; }
    void setAsynch(bool bNewValue) { m_asynch = bNewValue; }

    QString ConfigFile() const { return m_configFile; }
    void setConfigFile(const QString& sConfigFile) { m_configFile = sConfigFile; }

    void LoadXMLFromMemory(const QString& sXML);
    void ReadConfigFileToObject(const QString& sConfigFile);

    // An empty sConfigFile writes to the bound file and hands its path back.
    void WriteObjectToConfigFile(QString& sConfigFile);
    void WriteObjectToConfigFile();
    void AssignPropertyValue(const QString& sPropertyName, const QString& sValue);

    QString CurrentXMLDisplay() const;
    QStringList GetDownloadNames(qint16& nNumEntries) const;
    void QuickFlush();

    xml::Node AddNode(const QString& sParent, const QString& sChild, const QString& sValue = {});
    xml::Node RetrieveChildNode(const xml::Node& objParent, const QString& sChild, bool bRaiseErrorIfNotThere = false);
    xml::Node AppendChildFromParent(xml::Node objParent, const QString& sChild, const QString& sValue = {},
                                    bool bCheckForExistence = false);
    void Init(const QString& sConfigFile, const QString& sRootNodeName);
    xml::Node RetrieveNode(const QString& sFullNodeName) const;
    xml::NodeList RetrieveNodeList(const QString& sFullNodeName) const;

    QString sfnFormattedXML(const xml::NodeList& objNodeList, qint16 nNumSpaces, bool bUseIndent = false) const;
    QString sfnFormattedDocument(qint16 nSpaces = 0, bool bInsertSpaces = false, bool bIncludeXMLVersion = false) const;

    bool NodeWithThisValueExists(const QString& sFullNodePath, const QString& sValue) const;

    // Also true while the trace level is 5 or higher.
    bool TraceFlushes() const;
    void setTraceFlushes(bool bNewValue) { m_traceFlushes = bNewValue; }

    void RemoveNode(xml::Node objParentNode, const xml::Node& objChildNode);
    void ReplaceNode(xml::Node objParentNode, const xml::Node& objOldChildNode, xml::Node objNewChildNode);
    xml::Node CloneNode(const xml::Node& objNode, bool bDeep);
    QString ChildNodeValue(const xml::Node& objParentNode, const QString& sChildNodeName) const;
    QString NodeText(const xml::Node& objNode) const;

private:
    QString NodeText(pugi::xml_node node) const;
    void TryLoadXML(const QString& path) const;
    // file: the file at the path, opened to be read with its attributes (none for a text).
    void LoadXML(bool fromMemory, const QString& pathOrText, const win::FileToRead* file = nullptr);
    void ReadConfigFileToObject(const QString& sConfigFile, const win::FileToRead& file);
    void SetupRootNodeFromScratch(const QString& rootName);
    void WriteNodeListToFile(std::string& file, const std::vector<pugi::xml_node>& nodes, qint16 indentation) const;
    xml::Node AddChild(const QString& parentPath, const QString& childName, const QString& value);

    QString m_configFile;
    xml::Document m_document;
    xml::Node m_rootNode;
    QString m_rootName;
    bool m_traceFlushes = false;
    bool m_asynch = false;
};
