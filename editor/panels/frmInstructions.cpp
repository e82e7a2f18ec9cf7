#include "editor/panels/frmInstructions.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

using trace::Procedure;

namespace editor::panels {

namespace {
constexpr qint32 kCancelSelected = 32755;  // the common dialog's cancel, reported as an error

bool systemPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
}
}  // namespace

frmInstructions::frmInstructions(QWidget* parent, PrintDialog printDialog)
    : forms::Form(parent), m_printDialog(printDialog ? std::move(printDialog) : PrintDialog(systemPrintDialog)) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    m_rtf = new forms::RichTextBox(this);
    // The instructions are read here, not written: Return goes past the box to OK, the
    // default, as it is drawn.
    m_rtf->setLocked(true);
    place(m_rtf, 0, -720, 10215, 5295);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    place(m_cmdOK, 3480, 4800, 975, 325);
    m_cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    place(m_cmdPrint, 5160, 4800, 975, 325);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Made here rather than by Add, they are shown to the key preview by hand.
    for (QWidget* control : {static_cast<QWidget*>(m_rtf), static_cast<QWidget*>(m_cmdOK), static_cast<QWidget*>(m_cmdPrint)})
        control->installEventFilter(this);
    connect(this, &forms::Form::KeyDown, this, [this](qint32& keyCode, qint32 shift) { Form_KeyDown(keyCode, shift); });
    setLeft(150);
    setTop(540);
    setClientSize(10200, 5280);
    Form_Load();
}

frmInstructions::~frmInstructions() = default;

void frmInstructions::Form_Load() {
    Procedure proc(editorContext(), QStringLiteral("frmInstructions.Form_Load"));
    proc.logged([&] {
        m_formatter = std::make_unique<clsFormatMTInstructions>();
        setWindowTitle("Instructions for document " + m_utterance);
        if (m_instructions.size() >= 2)
            m_rtf->setTextRTF(m_instructions);
        else
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("NO Instructions"));
    });
}

void frmInstructions::setInstructions(const QString& text) {
    Procedure proc(editorContext(), QStringLiteral("frmInstructions.Instructions"));
    proc.logged([&] {
        m_instructions = text;
        m_rtf->setText(text);
        m_formatter->FormatMTrtb(*m_rtf, text);
    });
}

void frmInstructions::DoAltShortCut(qint16, qint16) {}

void frmInstructions::resizeEvent(QResizeEvent* event) {
    forms::Form::resizeEvent(event);
    Form_Resize();
}

void frmInstructions::Form_Resize() {
    Procedure proc(editorContext(), QStringLiteral("frmInstructions.Form_Resize"));
    proc.logged([&] {
        if (!m_rtf) return;
        m_rtf->setGeometry(m_rtf->x(), forms::toPixels(10), forms::toPixels(Width() - 200),
                           forms::toPixels(Height() - 1350));
        m_cmdPrint->move(m_cmdPrint->x(), m_cmdOK->y());
    });
}

void frmInstructions::cmdOK_Click() { hide(); }

void frmInstructions::Form_KeyDown(qint32 keyCode, qint32 shift) {
    Procedure proc(editorContext(), QStringLiteral("frmInstructions.Form_KeyDown"));
    proc.topLevel([&] {
        const bool alt = (shift & 4) != 0;
        if ((alt && keyCode == 87) || (!alt && keyCode == 27)) hide();
    });
}

void frmInstructions::cmdPrint_Click() {
    Procedure proc(editorContext(), QStringLiteral("frmInstructions.cmdPrint_Click"));
    proc.logged([&] {
        proc.step();
        QPrinter printer(QPrinter::HighResolution);
        if (!m_printDialog(printer)) rt::raise(kCancelSelected, QStringLiteral("Cancel was selected."));
        setTop(Top() + 1200);
        setLeft(Left() - 1000);
        proc.step();
        // The selection alone when there is one; the formatter leaves none.
        printer.setPrintRange(m_rtf->SelLength() > 0 ? QPrinter::Selection : QPrinter::AllPages);
        m_rtf->print(&printer);
    });
}

}  // namespace editor::panels
