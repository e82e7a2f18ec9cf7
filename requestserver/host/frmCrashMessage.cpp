/*
 * Shows a warning that a crash is being diagnosed and keeps it on screen until its owner destroys
 * it. The constructor builds the form with one label and pairs it with a separate native window,
 * which lives exactly as long as the form. ShowMessage fills the label and brings the form up, and
 * a close request runs through closeEvent into Form_QueryUnload, which turns it into a minimize.
 */
#include "frmCrashMessage.h"

#include "modScreenAndWindowSubs.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace ReqServer {

using trace::Procedure;

frmCrashMessage::frmCrashMessage()
    : m_hWnd(win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Quillon Crash Warning"), 0,
                                 QRect(), 0, win::DefWindowProc)) {
    setWindowTitle(QStringLiteral("Quillon Crash Warning"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 255);"));
    setClientSize(8535, 2475);
    // Centring uses the form's own rectangle, so it has to follow setClientSize. Without a primary
    // screen the form stays at its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    forms::Control& label = Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    // The label ends at 90 + 8415 = 8505 across and 60 + 2385 = 2445 down, 30 short of the client
    // size each way, so a longer text has no spare room.
    label.setGeometry(90, 60, 8415, 2385);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    label.widget()->setFont(font);
    win::AttachObject(m_hWnd, this);
}

frmCrashMessage::~frmCrashMessage() {
    Procedure proc(QStringLiteral("frmCrashMessage.Form_Unload"));
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub")); });
    win::DestroyWindow(m_hWnd);
}

// Can be called again with the other flag: the label text is replaced, not appended to.
void frmCrashMessage::ShowMessage(bool bWordCrash) {
    Procedure proc(QStringLiteral("frmCrashMessage.ShowMessage"));
    proc.logged([&] {
        const QString wait = QStringLiteral("When the collection process finishes, Quillon will ");
        controls().Item(QStringLiteral("Label1")).setText(
            bWordCrash ? QStringLiteral("Quillon MT has detected that Microsoft Word has crashed.\r\n\r\n"
                                        "It is now collecting diagnostic information to be sent to Microsoft.  "
                                        "This may take a few minutes.\r\n\r\n") +
                             wait +
                             QStringLiteral("attempt to restart Word and reload the document you were working on.  "
                                            "Please wait...")
                       : QStringLiteral("Quillon MT has detected that one of its processes has crashed.\r\n\r\n"
                                        "It is now collecting diagnostic information to determine the cause of the "
                                        "crash.  This may take a few minutes.\r\n\r\n") +
                             wait + QStringLiteral("restart.  Please wait..."));
        proc.step();
        show();
        // The user may have minimized the form earlier, and show alone would leave it minimized.
        showNormal();
        update();
        modScreenAndWindowSubs::SetTopMost(m_hWnd, true);
    });
}

void frmCrashMessage::Form_QueryUnload(bool& Cancel, qint16 UnloadMode) {
    Procedure proc(QStringLiteral("frmCrashMessage.Form_QueryUnload"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        // Any other mode leaves Cancel as the caller set it, so that close goes ahead.
        if (UnloadMode != 0 && UnloadMode != 3) return;
        Cancel = true;
        showMinimized();
    });
}

void frmCrashMessage::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    // Qt doesn't say who asked for the close, so a close() call from code also counts as mode 0
    // and only minimizes the form.
    Form_QueryUnload(cancel, 0);
    if (cancel) event->ignore();
}

}  // namespace ReqServer
