#pragma once
// The macro projects of the running word processor: projects with their protection and
// components, each component's code module as numbered lines. Reaching them needs the
// user's trust in programmatic access (the Security key's AccessVBOM), else 6068.
#include "Items.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace word {

class VBComponent;

class CodeModule {
public:
    explicit CodeModule(VBComponent& parent) : m_parent(parent) {}
    VBComponent& Parent() const { return m_parent; }
    qint32 CountOfLines() const { return qint32(m_lines.size()); }
    // count lines from line start (from 1), joined by CR LF.
    QString Lines(qint32 start, qint32 count) const;
    void ReplaceLine(qint32 line, const QString& text);
    void DeleteLines(qint32 start, qint32 count = 1);
    void AddFromString(const QString& text);
    // Searches from (startLine, startColumn) to (endLine, endColumn), all from 1; on a
    // match the four give its place. An end line past the last searches to the end.
    bool Find(const QString& target, qint32& startLine, qint32& startColumn, qint32& endLine, qint32& endColumn,
              bool wholeWord = false, bool matchCase = false, bool patternSearch = false) const;

private:
    VBComponent& m_parent;
    QStringList m_lines;
};

class VBComponent {
public:
    explicit VBComponent(QString name) : Name(std::move(name)) {}
    QString Name;
    word::CodeModule& CodeModule() { return m_code; }

private:
    word::CodeModule m_code{*this};
};

class VBProject {
public:
    explicit VBProject(QString name) : Name(std::move(name)) {}
    QString Name;
    qint32 Protection = 0;   // 0 open, 1 locked for viewing
    QString FileName;        // the document or template that holds it (MacroFiles.h); empty for none
    Items<VBComponent> VBComponents() const { return Items<VBComponent>(m_components); }
    std::shared_ptr<VBComponent> AddComponent(const QString& name);

private:
    std::vector<std::shared_ptr<VBComponent>> m_components;
};

// The projects of the user's templates and documents; they outlast one application.
class VBProjects {
public:
    qint32 Count() const;
    std::shared_ptr<VBProject> Item(qint32 index) const;
    std::shared_ptr<VBProject> Add(const QString& name);
    void Remove(const std::shared_ptr<VBProject>& project);
    void clear();
};

class MacroEditorWindow;

class VBE {
public:
    VBE(QString version, MacroEditorWindow& mainWindow) : m_version(std::move(version)), m_mainWindow(mainWindow) {}
    // 6068 unless the user trusts programmatic access (always trusted before version 10).
    word::VBProjects VBProjects() const;
    // The editor's window (MacroEditor.h).
    MacroEditorWindow& MainWindow() const { return m_mainWindow; }

private:
    QString m_version;
    MacroEditorWindow& m_mainWindow;
};

}  // namespace word
