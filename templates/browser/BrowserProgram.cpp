/*
 * Keeps the template browser program's shared state in one lasting trace context, so every caller
 * of browserProgram reaches the same windows and word server.
 */
#include "templates/browser/BrowserProgram.h"

#include "platform/com/Factory.h"
#include "templates/browser/clsQuillonBrowser.h"

namespace templates {

trace::Context& browserContext() {
    static trace::Context& context = trace::lastingContext(QStringLiteral("QNBrowserV10"), QStringLiteral("QuillonBrowser"));
    return context;
}

BrowserProgram& browserProgram() { return browserContext().module<BrowserProgram>(); }

void registerQuillonBrowser(std::function<word::Application*()> wordServer) {
    // Stored before the class is registered, so it is in place when a browser is first made.
    browserProgram().wordServer = std::move(wordServer);
    com::registerClass(QStringLiteral("QNBrowserV10.clsQuillonBrowser"), QString::fromLatin1(::clsQuillonBrowser::classId),
                       [] { return std::make_shared<clsQuillonBrowser>(); });
}

}  // namespace templates
