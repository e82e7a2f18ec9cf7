#pragma once
// What the add-in gives a session before it opens a dictation document, and the session's
// get-next once the dictation's files are in the cache.
#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QString>
#include <memory>

class cQuillon;

namespace sessionbench {

// What the add-in gives a session before it opens a dictation document.
struct Surroundings {
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    word::Application app;
    win::HWND container = win::CreateWindowEx(0, QStringLiteral("QuillonContainer"), QStringLiteral("Container"), 0, {}, 0,
                                             [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
                                                 return win::DefWindowProc(w, m, wp, lp);
                                             });
    Surroundings();
    ~Surroundings();

    struct Opened {
        word::DocumentPtr doc;
        std::shared_ptr<cQuillon> session;
        QString error;
    };
    // Get-next's work once the files are in the cache: a new document set up and filled.
    Opened open(const QString& id = QStringLiteral("9001"));
    void close(Opened& o);
};
}  // namespace sessionbench
