/*
 * Sets the engine's process-wide settings, then registers under the name "engine" a factory that
 * makes an EngineBrowserControl for the parent it is given.
 */
#include "platform/browser/engine/EngineStart.h"

#include "platform/browser/BrowserBackends.h"
#include "platform/browser/engine/EngineBrowserControl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <unistd.h>

namespace browser {

void installEngine() {
    // A variable that is set but empty counts as unset and is overwritten.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!QFileInfo::exists(QStringLiteral("/dev/dri")) && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerBrowserBackend(QStringLiteral("engine"), [](QWidget* parent) -> WebBrowserControl* {
        return new EngineBrowserControl(parent);
    });
}

}  // namespace browser
