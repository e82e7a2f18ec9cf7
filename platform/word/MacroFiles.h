#pragma once
// A document's or template's macro project outlasts the process: the stand-in's files hold
// no code, so it is kept beside its file in "<file>.vba", its modules one after the other,
// each opened by the line `Attribute VB_Name = "<module>"` as a module's export has it. A
// document's project is named "Project", a template's after the template.
#include <QString>
#include <memory>

namespace word {

class VBProject;

QString MacroProjectFilePath(const QString& path);
// The file's project in VBProjects: read from its ".vba" (no modules without one) the first
// time, the one already listed after that. Each open holds the project until its close.
std::shared_ptr<VBProject> OpenMacroProject(const QString& path);
void CloseMacroProject(const QString& path);
// An open document holds its own project and that of the template attached to it (when the
// template's file is there).
void OpenMacroProjects(const QString& document, const QString& attachedTemplate);
void CloseMacroProjects(const QString& document, const QString& attachedTemplate);
// The file's project when it is listed.
std::shared_ptr<VBProject> MacroProjectOf(const QString& path);
// Writes the project's modules into its file's ".vba", replaced atomically (error 75 when it
// cannot be written); a project without modules and without a ".vba" writes none.
void SaveMacroProject(const VBProject& project);
// A document saved under a new name takes its project along.
void RenameMacroProject(const QString& from, const QString& to);

}  // namespace word
