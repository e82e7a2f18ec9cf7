#pragma once
// The document's template chooser: the arguments it takes from the current header, and
// what the document needs from the rest of the editor to create, refresh and show it.
#include "dialogarea/header/TemplateChooserArgs.h"
#include "platform/http/MaskedSecret.h"
#include "platform/win/Types.h"

#include <QString>
#include <functional>
#include <memory>

namespace templates {
class clsTemplateChooser;
}

namespace editor {

// What the document asks of the editor for its chooser.
struct TemplateChooserServices {
    // clsSessionSettings.TemplateInterface: 1 the add-in's own form, 2 the chooser.
    std::function<qint32()> templateInterface;
    // A new chooser with its browser and preview framer bound.
    std::function<std::shared_ptr<templates::clsTemplateChooser>()> newChooser;
    // The state manager's TemplateChooserURL, LastTemplateDownload (as text), password and
    // Transcriptionist.
    std::function<QString()> templateChooserURL, lastTemplateDownload, transcriptionist;
    std::function<http::MaskedSecret()> password;
    // clsHeaderInstance.CurrentTemplateChooserArgs: cleared first on an initial refresh,
    // refreshed from the header; raises 91 without a current header.
    std::function<clsTemplateChooserArgs&(bool bInitialRefresh)> currentTemplateChooserArgs;
    // modQuillonMT.QuillonBusyEvent (0 when none could be had) and AddinMessageHwnd.
    std::function<win::HANDLE()> busyEvent;
    std::function<qint32()> addinMessageHwnd;
};

}  // namespace editor
