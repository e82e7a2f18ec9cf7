/*
 * Passes every candidate path through one filter that drops empty paths, repeats and Normal, then
 * appends Normal itself, so the order of the add calls is the order of the list.
 */
#include "LoadedTemplates.h"

#include "Application.h"
#include "TemplateKeyFile.h"

namespace word {

QStringList loadedTemplates(Application& application) {
    const QString normal = application.NormalTemplate()->FullName();
    QStringList templates;
    const auto add = [&](const QString& path) {
        if (path.isEmpty() || path.compare(normal, Qt::CaseInsensitive) == 0) return;
        for (const QString& t : templates)
            if (t.compare(path, Qt::CaseInsensitive) == 0) return;
        templates << path;
    };
    add(application.CustomizationContext());
    try {
        // An rt::Error raised here ends only this block; the loop over the open documents still
        // runs.
        const DocumentPtr active = application.ActiveDocument();
        if (IsTemplateFile(active->FullName())) add(active->FullName());
        add(active->AttachedTemplate());
    } catch (const rt::Error&) {
        // no document open
    }
    Documents& open = application.Documents();
    for (qint32 i = 1; i <= open.Count(); ++i) add(open.Item(i)->AttachedTemplate());
    templates << normal;
    return templates;
}

}  // namespace word
