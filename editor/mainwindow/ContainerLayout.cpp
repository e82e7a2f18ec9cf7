// The main window fitted beside the task bar, its resize, and the layout pass that stacks what lies
// above the document and places the toolbar over its top edge.
#include "frmContainer.h"

#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>
#include <QResizeEvent>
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

// The desktop's panel stands where the task bar would.
void frmContainer::SizeFormBasedOnTaskBar() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SizeFormBasedOnTaskBar"));
    proc.logged([&] {
        const auto twips = [](int pixels) { return qint32(std::lround(forms::toTwips(pixels))); };
        const QSize screen = QGuiApplication::primaryScreen()->size();
        std::optional<QRect> taskBar;
        if (const std::optional<QRect> pixels = forms::taskBar())
            taskBar = QRect(QPoint(twips(pixels->left()), twips(pixels->top())),
                            QPoint(twips(pixels->right() + 1) - 1, twips(pixels->bottom() + 1) - 1));
        const QRect bounds = sfnBoundsBesideTaskBar(twips(screen.width()), twips(screen.height()), taskBar);
        Move(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    });
}

// The status bar's top less 25 twips. It moves only with the window's height, so the
// document's bottom follows the status bar when the window is resized rather than staying
// where the first layout pass found it.
double frmContainer::DocumentBottom() const { return forms::toTwips(height() - m_statusBar->height()) - 25; }

void frmContainer::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    Form_Resize();
}

// The status bar is docked to the bottom edge; the document keeps its top and fills the
// width and the height down to the status bar.
void frmContainer::Form_Resize() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.Form_Resize"));
    proc.ignoring([&] {
        m_statusBar->setGeometry(0, height() - m_statusBar->height(), width(), m_statusBar->height());
        const double innerWidth = forms::toTwips(width()), innerHeight = forms::toTwips(height());
        if (innerWidth <= 20 || innerHeight <= 60) return;
        const double top = forms::toTwips(m_oFramer->y());
        m_oFramer->setGeometry(forms::toPixels(10), m_oFramer->y(), forms::toPixels(innerWidth - 20),
                               std::max(0, forms::toPixels(DocumentBottom() - top)));
        PositionHiderLabel();
    });
}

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
        top += 50;
        m_oFramer->resize(m_oFramer->width(), std::max(0, forms::toPixels(DocumentBottom() - top)));
        m_oFramer->move(m_oFramer->x(), forms::toPixels(top));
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
        m_oFramer->ReserveTopEdge(forms::toPixels(30) + m_QNctrl1->height());
        return forms::toTwips(m_QNctrl1->height());
    });
}

}  // namespace editor
