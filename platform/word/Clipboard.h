#pragma once
// The word processor's clipboard: a copy keeps its exact formats for this application and
// goes to the system clipboard as plain text and rich text, so other programs (and other
// instances) paste it; what another program put there pastes from its rich text or text.
#include "story/Story.h"

namespace word {

class Application;

// What Copy put on the clipboard, with its formats; serial tells the copy apart on the
// system clipboard.
struct Clip {
    QString text;
    std::vector<CharFormat> formats;
    quint64 serial = 0;
};

void copyToClipboard(Application& application, const Story& story, qint32 start, qint32 end);
// What a paste inserts: the application's own copy while the system clipboard still holds
// it, else the system clipboard's rich text, else its text (formats left empty).
Clip clipToPaste(Application& application);

}  // namespace word
