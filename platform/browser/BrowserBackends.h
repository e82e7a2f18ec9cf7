#pragma once
// Which kind of control shows pages, chosen by name: "model" (the page model, no page
// script runs) is always there; "engine" (the web engine) once the program installed it
// (EngineStart.h).
#include <QString>
#include <functional>

class QWidget;

namespace browser {

class WebBrowserControl;
using ControlMaker = std::function<WebBrowserControl*(QWidget* parent)>;

void registerBrowserBackend(const QString& name, ControlMaker maker);
// The one set here, else QUILLON_BROWSER, else "engine" when installed, else "model".
QString browserBackendName();
void setBrowserBackendName(const QString& name);  // empty: back to the default
// A control of the chosen kind; the page model for a name that is not installed.
WebBrowserControl* makeBrowserControl(QWidget* parent = nullptr);

}  // namespace browser
