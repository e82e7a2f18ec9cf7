#include "HookFixture.h"

#include "transcription/audio/modWavePlayer.h"
#include "transcription/edithook/WordDocumentRange.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace hooktest {

EditHook::EditHook() {
    QDir().mkpath(temp.file("Logs"));
    appTrace.logFolder = temp.file("Logs");
    appTrace.detailLogPath = temp.file("Logs/detail.log");
    appTrace.summaryLogPath = temp.file("Logs/summary.log");
    appTrace.appPath = temp.path();
    appTrace.traceLevel = 2;
    doc->Range(0, 0)->InsertBefore(QStringLiteral("Header\fBody text\fFooter"));
    player->header = std::make_shared<modWordEditWindowHook::WordDocumentRange>(doc->Range(0, 6));
    player->footer = std::make_shared<modWordEditWindowHook::WordDocumentRange>(doc->Range(17, 23));
    modWavePlayer::SetModuleQuillonMain(player);
    modWavePlayer::setWordDocument(std::make_shared<DictationDocument>());
    session->document = doc;
    session->container = win::CreateWindowEx(0, QStringLiteral("Static"), QStringLiteral("container"), 0, {}, 0,
                                             [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                                 if (m > 1024 && m < 1100) forwarded.push_back(m);
                                                 return win::DefWindowProc(h, m, w, l);
                                             });
    EXPECT_FALSE(session->windows.InitializeWindowObjects(doc)) << session->windows.ErrorMessage().toStdString();
}

EditHook::~EditHook() {
    modWordEditWindowHook::UnsetHook();
    modWavePlayer::CleanupModWavePlayer();
    modWavePlayer::setWordDocument(nullptr);
    win::DestroyWindow(session->container);
    appTrace = saved;
}

void EditHook::setHook(bool recordMouseClicks) {
    modWordEditWindowHook::SetHook(session->windows.EditWindowHandle(), session, 0, false, true, true, recordMouseClicks);
}

win::LRESULT EditHook::send(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return win::SendMessage(modWordEditWindowHook::MessageWindow(), message, wParam, lParam);
}

QString EditHook::logs() const {
    QString all;
    for (QDirIterator it(temp.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
    }
    return all;
}

void EditHook::settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace hooktest
