/*
 * Keeps a table of control makers by name and looks one up each time a control is made. The name
 * is worked out afresh on each call, so setting or registering one affects only controls made
 * afterwards.
 */
#include "platform/browser/BrowserBackends.h"

#include "platform/browser/ModelBrowserControl.h"

#include <QHash>

namespace browser {
namespace {

QHash<QString, ControlMaker>& makers() {
    // Built on first use, so a registration made during static initialization already finds the
    // table.
    static QHash<QString, ControlMaker> table{
        {QStringLiteral("model"), [](QWidget* parent) -> WebBrowserControl* { return new ModelBrowserControl(parent); }}};
    return table;
}

QString& chosenName() {
    static QString name;
    return name;
}

}  // namespace

// A maker registered under a name already in the table replaces the earlier one.
void registerBrowserBackend(const QString& name, ControlMaker maker) { makers().insert(name, std::move(maker)); }

QString browserBackendName() {
    if (!chosenName().isEmpty()) return chosenName();
    const QString fromEnvironment = qEnvironmentVariable("QUILLON_BROWSER");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return makers().contains(QStringLiteral("engine")) ? QStringLiteral("engine") : QStringLiteral("model");
}

void setBrowserBackendName(const QString& name) { chosenName() = name; }

WebBrowserControl* makeBrowserControl(QWidget* parent) {
    const ControlMaker maker = makers().value(browserBackendName(), makers().value(QStringLiteral("model")));
    return maker(parent);
}

}  // namespace browser
