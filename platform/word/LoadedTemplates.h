#pragma once
// The templates whose macros and keys the application's dialogs offer, in the order they
// offer them: the template being customized, the active document when it is a template,
// its template, the templates of the other documents open (a dictation's template while
// the application's own document is in front), and Normal last.
#include <QStringList>

namespace word {

class Application;

QStringList loadedTemplates(Application& application);

}  // namespace word
