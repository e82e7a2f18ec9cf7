/*
 * Makes the add-in's document commands callable as Word macros. A bind call stores the document,
 * and a command macro looks it up at the moment it runs, so a new bind redirects the macros
 * without registering them anew. Registration and removal walk the same table and belong in pairs.
 */
#include "templates/shortcuts/ShortCutMacros.h"

#include "addin/clsQuillonDoc.h"
#include "platform/runtime/Error.h"
#include "platform/word/KeyBindings.h"

#include <memory>

namespace shortcuts {
namespace {

const QString kTemplateName = QStringLiteral("QuillonShortCuts.dot");

// The document object the keys were last bound to; the add-in owns it.
std::weak_ptr<addin::clsQuillonDoc>& boundDocument() {
    // Weak, so that the binding does not keep a closed document alive.
    static std::weak_ptr<addin::clsQuillonDoc> document;
    return document;
}

QVariant bind(const QVariantList& arguments) {
    // Relies on raise not returning, since the next line takes the first argument.
    if (arguments.isEmpty()) rt::raise(449, rt::standardErrorText(449));
    const auto document = arguments.first().value<std::shared_ptr<addin::clsQuillonDoc>>();
    if (!document) rt::raise(13, rt::standardErrorText(13));
    // Reached only with a real document, so a failed bind leaves the earlier binding in place.
    boundDocument() = document;
    return {};
}

struct Command {
    const char* name;
    void (addin::clsQuillonDoc::*run)();
};
// A new row is enough to have a command registered and removed; its name becomes the end of the
// macro name, as in QuillonShortCuts.Module1.Play.
constexpr Command kCommands[] = {
    {"Play", &addin::clsQuillonDoc::Play},
    {"Pause", &addin::clsQuillonDoc::Pause},
    {"Rewind", &addin::clsQuillonDoc::Rewind},
    {"FastForward", &addin::clsQuillonDoc::FastForward},
    {"Reset", &addin::clsQuillonDoc::Reset},
    {"SelectCurrentWalRecord", &addin::clsQuillonDoc::SelectCurrentWalRecord},
    {"TogglePlaySilence", &addin::clsQuillonDoc::TogglePlaySilence},
    {"ToggleTrackChanges", &addin::clsQuillonDoc::ToggleTrackChanges},
    // The keys the editor names for the header and contact dialogs and the normal audio speed
    // while the document has the focus.
    {"SendAltE", &addin::clsQuillonDoc::SendAltE},
    {"SendAltC", &addin::clsQuillonDoc::SendAltC},
    {"ShowHeaderSummary", &addin::clsQuillonDoc::ShowHeaderSummary},
    {"SetAudioSpeedNormal", &addin::clsQuillonDoc::SetAudioSpeedNormal},
};

QString macroName(const Command& command) { return QStringLiteral("QuillonShortCuts.Module1.") + QLatin1String(command.name); }

}  // namespace

void RegisterShortCutTemplate() {
    word::registerTemplateProcedure(kTemplateName, QStringLiteral("CallBindToQuillon"), bind);
    word::registerMacro(QStringLiteral("BindToQuillon"), bind);
    for (const Command& command : kCommands)
        word::registerMacro(macroName(command), [run = command.run](const QVariantList&) {
            // lock() keeps the document alive until the command returns. It gives null when
            // nothing was bound or the document is gone, which raises 91.
            const auto document = boundDocument().lock();
            if (!document) rt::raise(91, rt::standardErrorText(91));
            (document.get()->*run)();
            return QVariant();
        });
}

void UnregisterShortCutTemplate() {
    word::unregisterTemplateProcedure(kTemplateName, QStringLiteral("CallBindToQuillon"));
    word::unregisterMacro(QStringLiteral("BindToQuillon"));
    for (const Command& command : kCommands) word::unregisterMacro(macroName(command));
    // A later registration starts unbound.
    boundDocument().reset();
}

}  // namespace shortcuts
