#pragma once
// The template browser program: its one component (its logs and trace identity), the two
// windows every object of the program shares, and the word processor its browser opens
// documents in.
#include "shared/trace/Context.h"

#include <QPointer>
#include <functional>

namespace word {
class Application;
}

namespace templates {

class frmBrowser;
class frmDummy;

struct BrowserProgram {
    QPointer<frmBrowser> browser;
    QPointer<frmDummy> dummy;
    std::function<word::Application*()> wordServer;
};

trace::Context& browserContext();
BrowserProgram& browserProgram();

// Lets the session make the browser by its class identifier; wordServer is the word
// processor whose documents the session pastes from.
void registerQuillonBrowser(std::function<word::Application*()> wordServer);

}  // namespace templates
