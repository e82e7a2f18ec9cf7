/*
 * Makes the editor's trace context at the first call, hands out the same one afterwards, and keeps
 * the command line in its module state.
 */
#include "EditorContext.h"

namespace editor {

trace::Context& editorContext() {
    static trace::Context& context = trace::lastingContext(QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT"));
    return context;
}

}  // namespace editor

namespace editor {

namespace {
struct CommandLine {
    QString text;
};
}  // namespace

void setCommandLine(const QString& text) { editorContext().module<CommandLine>().text = text; }
QString commandLine() { return editorContext().module<CommandLine>().text; }

}  // namespace editor
