// The main window fitted beside the task bar, and the layout pass that stacks what lies
// above the document and places the toolbar over its top edge.
#include "frmContainer.h"

#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/toolbar/QNctrl.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <cmath>

using trace::Procedure;

namespace editor {

// The tests run in this order; the first that holds decides.
QRect sfnBoundsBesideTaskBar(qint32 screenWidth, qint32 screenHeight, std::optional<QRect> taskBar) {
    const QRect full(0, 0, screenWidth, screenHeight);
    if (!taskBar) return full;
    const qint32 left = taskBar->left(), top = taskBar->top();
    const qint32 right = taskBar->left() + taskBar->width(), bottom = taskBar->top() + taskBar->height();
    if (bottom - top <= 6) return full;
    if (left > 0) return QRect(0, 0, left, screenHeight);
    if (screenWidth - 10 > right) return QRect(right, 0, screenWidth - right, screenHeight);
    if (screenHeight - 10 > bottom) return QRect(0, bottom, screenWidth, screenHeight - bottom);
    return QRect(0, 0, screenWidth, top);
}

void frmContainer::SizeFormBasedOnTaskBar() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SizeFormBasedOnTaskBar"));
    proc.logged([&] {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const qint32 width = qint32(std::lround(forms::toTwips(screen.width())));
        const qint32 height = qint32(std::lround(forms::toTwips(screen.height())));
        std::optional<QRect> taskBar;
        const win::HWND tray = win::FindWindow(QStringLiteral("Shell_TrayWnd"), {});
        QRect pixels;
        if (win::IsWindow(tray) && win::GetWindowRect(tray, pixels)) {
            const auto twips = [](int p) { return qint32(std::lround(forms::toTwips(p))); };
            taskBar = QRect(QPoint(twips(pixels.left()), twips(pixels.top())),
                            QPoint(twips(pixels.right() + 1) - 1, twips(pixels.bottom() + 1) - 1));
        }
        const QRect bounds = sfnBoundsBesideTaskBar(width, height, taskBar);
        setGeometry(forms::toPixels(bounds.left()), forms::toPixels(bounds.top()), forms::toPixels(bounds.width()),
                    forms::toPixels(bounds.height()));
    });
}

// The document's bottom is fixed by the first pass: the status bar's top less 25 twips.
void frmContainer::m_objDialogController_CurrentDialogHeight(double sHeight) {
    const QString source = QStringLiteral("frmContainer.m_objDialogController_CurrentDialogHeight");
    Procedure proc(editorContext(), source);
    proc.logged([&] {
        modAppTrace::GlobalTrace(source, QStringLiteral("Height = %1").arg(sHeight), TRACE_LEVEL::tlNORMALLOG);
        m_dLastDialogHeight = sHeight;
        double top = sHeight;
        if (positionContactList) top += positionContactList(top);
        if (m_bAudioProgressDisplayed) top += PositionAudioProgressBar(top);
        top = PositionInstructionControl(top);
        if (!m_dSavedDocumentBottom) m_dSavedDocumentBottom = forms::toTwips(m_statusBar->y()) - 25;
        top += 50;
        // The window's layout keeps the framer between its top margin and the status bar.
        layout()->setContentsMargins(0, forms::toPixels(top), 0, 0);
        layout()->activate();
        m_oFramer->setMaximumHeight(std::max(0, forms::toPixels(*m_dSavedDocumentBottom - top)));
        layout()->activate();
        PositionQuillonControl(top);
        modAppTrace::GlobalTrace(source, QStringLiteral("Framer.Top = %1").arg(std::lround(top)), TRACE_LEVEL::tlNORMALLOG);
    });
}

double frmContainer::PositionQuillonControl(double sDocumentTop) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PositionQuillonControl"));
    return proc.logged([&] {
        const double screenWidth = forms::toTwips(QGuiApplication::primaryScreen()->size().width());
        const bool hideWithShortcuts = m_targets.settings && settingsOf(m_targets).HideButtonsWithShortCuts();
        const double left = (hideWithShortcuts ? 0.5 : 0.3) * screenWidth;
        m_QNctrl1->setGeometry(forms::toPixels(left), forms::toPixels(sDocumentTop + 30),
                               forms::toPixels(screenWidth - left), m_QNctrl1->sizeHint().height());
        m_QNctrl1->show();
        m_QNctrl1->raise();
        return forms::toTwips(m_QNctrl1->height());
    });
}

}  // namespace editor
