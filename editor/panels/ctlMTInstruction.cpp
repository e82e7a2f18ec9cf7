#include "editor/panels/ctlMTInstruction.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>

using trace::Procedure;

namespace editor::panels {

ctlMTInstruction::ctlMTInstruction(InstructionPanelHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_formatter(std::make_unique<clsFormatMTInstructions>()) {
    resize(forms::toPixels(m_width), forms::toPixels(1185));
    m_rtb = new forms::RichTextBox(this);
    m_rtb->setObjectName(QStringLiteral("RTBInstruction"));
    m_lblNew = new QLabel(QStringLiteral("NEW!"), this);
    m_lblNew->setAlignment(Qt::AlignCenter);
    m_lblNew->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); background-color: palette(highlighted-text)"));
    m_lblNew->hide();
    m_image = new QLabel(this);
    m_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(forms::toPixels(240)));
    m_image->setScaledContents(true);
    m_image->setToolTip(QStringLiteral("Click to display the instructions Pop-up"));
    apply(m_rtb, m_rtbPlace);
    apply(m_lblNew, m_newPlace);
    apply(m_image, m_imagePlace);
    m_rtb->installEventFilter(this);
    m_image->installEventFilter(this);
    // The panel given the focus gives it to its box, whose got-focus hands it back to the
    // document; held by the panel itself, the keys typed would reach nothing.
    setFocusProxy(m_rtb);
}

ctlMTInstruction::~ctlMTInstruction() = default;

void ctlMTInstruction::apply(QWidget* widget, const Place& place) {
    widget->setGeometry(forms::toPixels(place.left), forms::toPixels(place.top), forms::toPixels(place.width),
                        forms::toPixels(place.height));
}

// Anything but blanks.
bool ctlMTInstruction::HasInstructions() const {
    return m_instruction.count(QLatin1Char(' ')) != m_instruction.size();
}

void ctlMTInstruction::setInstruction(const QString& text) {
    Procedure proc(editorContext(), QStringLiteral("ctlMTInstruction.Instruction"));
    proc.logged([&] {
        m_instruction = text;
        proc.step();
        m_width = m_host.ContainerWidth() - 200;
        resize(forms::toPixels(m_width), height());
        if (text.isEmpty()) {
            m_rtb->setText(QString());
            return;
        }
        proc.step();
        m_formatter->FormatMTrtb(*m_rtb, text);
        if (m_isNewInstruction) {
            m_lblNew->show();
            m_rtbPlace.left = m_newPlace.width + 400;
            m_rtbPlace.width = m_width - m_imagePlace.width - m_newPlace.width - 10;
        } else {
            m_lblNew->hide();
            m_imagePlace.left = 10;
            m_rtbPlace.left = m_imagePlace.width + 10;
            m_rtbPlace.width = m_width - m_imagePlace.width - 10;
            apply(m_image, m_imagePlace);
        }
        apply(m_rtb, m_rtbPlace);
        m_rtb->setSelStart(0);
    });
}

void ctlMTInstruction::Image1_Click() {
    Procedure proc(editorContext(), QStringLiteral("ctlMTInstruction.Image1_Click"));
    proc.logged([&] { m_host.ShowInstructionDialog(); });
}

void ctlMTInstruction::RTBInstruction_GotFocus() {
    Procedure proc(editorContext(), QStringLiteral("ctlMTInstruction.RTBInstruction_GotFocus"));
    proc.logged([&] {
        if (m_rtb->Text().size() > 2) m_host.SetFocusOnDoc();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("GotFocus "));
    });
}

void ctlMTInstruction::UserControl_KeyDown(qint16 keyCode, qint16) {
    Procedure proc(editorContext(), QStringLiteral("ctlMTInstruction.UserControl_KeyDown"));
    proc.logged([&] {
        m_host.SetFocusOnContainer();
        // The key is what the user types: heavy-debug level only.
        modAppTrace::GlobalTrace(proc.source(), "KeyCode  " + QString::number(keyCode), TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

// The panel sees each key before its box, and the icon's click.
bool ctlMTInstruction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_rtb && event->type() == QEvent::FocusIn) RTBInstruction_GotFocus();
    if (watched == m_rtb && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const qint32 code = win::virtualKeyFromQtKey(key->key(), key->modifiers());
        if (code) UserControl_KeyDown(qint16(code), qint16(win::shiftMaskFromModifiers(key->modifiers())));
    }
    if (watched == m_image && event->type() == QEvent::MouseButtonRelease) Image1_Click();
    return QWidget::eventFilter(watched, event);
}

}  // namespace editor::panels
