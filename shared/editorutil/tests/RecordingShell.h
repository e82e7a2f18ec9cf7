#pragma once
// The desktop's opener as tests see it: each address it is asked to open, as text, and
// nothing opened.
#include "shared/editorutil/modShellExecute.h"

#include <QStringList>
#include <QUrl>

namespace editorutiltest {

struct RecordingShell : modShellExecute::Shell {
    QStringList opened;
    bool open(const QUrl& address) override {
        opened << address.toString();
        return true;
    }
    QString htmlOpener() override { return {}; }
};

}  // namespace editorutiltest
