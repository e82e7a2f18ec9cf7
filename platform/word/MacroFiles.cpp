/*
 * Keeps macro projects in files and counts who uses them. Opening a path either adds one holder to
 * the listed project or lists a new one filled from its file; closing takes a holder away and
 * unlists the project with the last one. Opens and closes therefore have to pair up. Closing
 * writes nothing, so edits last only if the project was saved before.
 */
#include "MacroFiles.h"

#include "Macros.h"
#include "TemplateKeyFile.h"
#include "platform/win/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace word {
namespace {

const QRegularExpression& moduleHead() {
    static const QRegularExpression head(QStringLiteral("^Attribute VB_Name = \"([^\"]*)\"$"));
    return head;
}

bool sameFile(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// How many opens hold each listed project.
std::map<const VBProject*, qint32>& holders() {
    // Keyed by the project object rather than its path, so a rename leaves the count intact. An
    // entry is erased before its project is unlisted.
    static std::map<const VBProject*, qint32> counts;
    return counts;
}

QString templateFile(const QString& attachedTemplate) {
    // An absolute path gives the template one spelling, as projects are found by comparing path
    // text without regard to case.
    return attachedTemplate.isEmpty() || !QFileInfo::exists(attachedTemplate) ? QString() : QFileInfo(attachedTemplate).absoluteFilePath();
}

// Each head line ends the module before it and starts the next; text ahead of the first head is
// dropped. A head M followed by "Sub A" and "End Sub" becomes module M with two lines.
void readModules(VBProject& project, const QString& text) {
    std::shared_ptr<VBComponent> module;
    QStringList code;
    const auto finish = [&] {
        if (module && !code.isEmpty()) module->CodeModule().AddFromString(code.join(QStringLiteral("\r\n")));
        code.clear();
    };
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QChar('\n'))) {
        const auto head = moduleHead().match(line);
        if (head.hasMatch()) {
            finish();
            module = project.AddComponent(head.captured(1));
        } else if (module) {
            code << line;
        }
    }
    // The line break that ends the file ends the last line; it opens no line of its own.
    if (!code.isEmpty() && code.back().isEmpty()) code.removeLast();
    finish();
}

}  // namespace

QString MacroProjectFilePath(const QString& path) { return path + QStringLiteral(".vba"); }

std::shared_ptr<VBProject> MacroProjectOf(const QString& path) {
    // A project no file holds belongs to no document either.
    if (path.isEmpty()) return nullptr;
    const VBProjects projects;
    for (qint32 i = 1; i <= projects.Count(); ++i)
        if (const auto project = projects.Item(i); sameFile(project->FileName, path)) return project;
    return nullptr;
}

std::shared_ptr<VBProject> OpenMacroProject(const QString& path) {
    if (auto listed = MacroProjectOf(path)) {
        ++holders()[listed.get()];
        return listed;
    }
    const auto project = VBProjects().Add(IsTemplateFile(path) ? QFileInfo(path).completeBaseName() : QStringLiteral("Project"));
    project->FileName = path;
    QFile file(MacroProjectFilePath(path));
    if (file.open(QIODevice::ReadOnly)) readModules(*project, QString::fromUtf8(file.readAll()));
    holders()[project.get()] = 1;
    return project;
}

void CloseMacroProject(const QString& path) {
    const auto project = MacroProjectOf(path);
    // With two holders the first close lowers the count to 1 and stops here; the second reaches 0
    // and goes on to unlist the project.
    if (!project || --holders()[project.get()] > 0) return;
    holders().erase(project.get());
    VBProjects().Remove(project);
}

void OpenMacroProjects(const QString& document, const QString& attachedTemplate) {
    OpenMacroProject(document);
    // A template opened as a document may be its own attached template; it is then held once, and
    // CloseMacroProjects applies the same test to match.
    if (const QString file = templateFile(attachedTemplate); !file.isEmpty() && !sameFile(file, document)) OpenMacroProject(file);
}

void CloseMacroProjects(const QString& document, const QString& attachedTemplate) {
    CloseMacroProject(document);
    if (const QString file = templateFile(attachedTemplate); !file.isEmpty() && !sameFile(file, document)) CloseMacroProject(file);
}

void SaveMacroProject(const VBProject& project) {
    const QString target = MacroProjectFilePath(project.FileName);
    if (project.VBComponents().Count() == 0 && !QFileInfo::exists(target)) return;
    QString text;
    for (const auto& module : project.VBComponents()) {
        text += QStringLiteral("Attribute VB_Name = \"") + module->Name + QStringLiteral("\"\r\n");
        const word::CodeModule& code = module->CodeModule();
        // Each module's code ends with a line break, so the next head starts its own line;
        // readModules drops the one that ends the file.
        if (code.CountOfLines() > 0) text += code.Lines(1, code.CountOfLines()) + QStringLiteral("\r\n");
    }
    win::replaceFile(target, text.toUtf8());
}

void RenameMacroProject(const QString& from, const QString& to) {
    if (sameFile(from, to)) return;
    // Another project already listed under the new path gives way, as a lookup returns only the
    // first match.
    if (const auto stale = MacroProjectOf(to)) {
        holders().erase(stale.get());
        VBProjects().Remove(stale);
    }
    if (const auto project = MacroProjectOf(from)) project->FileName = to;
}

}  // namespace word
