/*
 * Builds a small dialog with an editable list of ports and keeps the answer in a string apart from
 * the list. The constructor lays out the controls, then loads the list and the starting answer;
 * after that the OK handler alone changes the answer. OK hides the dialog without destroying it,
 * so its owner can still ask for the answer afterwards.
 */
#include "frmSelectFootPedalInputDevice.h"

#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

using trace::Procedure;

namespace {

// Laid out in twips for the narrower font of the Windows rule, the label can run under the
// box in this display's font: the box then starts after it, its right edge where it was.
void keepBeside(const QWidget& label, QWidget& box) {
    constexpr int kGap = 6;
    // With the box at x 100 and 50 wide, a label whose right() is 110 moves the box to 116 and
    // narrows it to 34. Qt's right() is x plus width less 1, hence the 1 added back in the width.
    const int left = std::max(box.x(), label.geometry().right() + kGap);
    box.setGeometry(left, box.y(), box.geometry().right() + 1 - left, box.height());
}

}  // namespace

frmSelectFootPedalInputDevice::frmSelectFootPedalInputDevice(QWidget* parent)
    : forms::Form(parent), m_cbxInputDevice(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Quillon MT - Select Input Device For Your FootPedal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(5805, 2295);
    forms::Control& label1 = Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    label1.setGeometry(240, 240, 5295, 855);
    label1.setText(QStringLiteral("Please select the Input Device that is to be used by Quillon MT in order to connect to your FootPedal."));
    forms::Control& label2 = Add(QStringLiteral("Label"), QStringLiteral("Label2"));
    label2.setGeometry(240, 1355, 1815, 255);
    label2.setText(QStringLiteral("FootPedal Input Device:"));
    m_cbxInputDevice->setObjectName(QStringLiteral("cbxInputDevice"));
    m_cbxInputDevice->setEditable(true);
    m_cbxInputDevice->setGeometry(forms::toPixels(2160), forms::toPixels(1320), forms::toPixels(3495), forms::toPixels(315));
    // Reads both geometries, so it has to follow the calls that set them.
    keepBeside(*label2.widget(), *m_cbxInputDevice);
    forms::Control& ok = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    ok.setGeometry(2380, 1800, 1080, 375);
    ok.setText(QStringLiteral("&OK"));
    connect(ok.as<QPushButton>(), &QPushButton::clicked, this, &frmSelectFootPedalInputDevice::cmdOK_Click);
    Form_Load();
}

void frmSelectFootPedalInputDevice::Form_Load() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("frmSelectFootPedalInputDevice.Form_Load"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        // This answer stands until OK is pressed, so closing the dialog gives None and not an
        // empty string.
        m_sInputDevice = QStringLiteral("None");
        m_cbxInputDevice->addItems({QStringLiteral("None"), QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                    QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6"),
                                    QStringLiteral("USB Port")});
        m_cbxInputDevice->setEditText(QStringLiteral("None"));
    });
}

void frmSelectFootPedalInputDevice::cmdOK_Click() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("frmSelectFootPedalInputDevice.cmdOK_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString text = m_cbxInputDevice->currentText();
        // None in whatever case becomes the empty string; other text is kept as typed, even a port
        // the list does not hold.
        m_sInputDevice = text.toUpper() == QLatin1String("NONE") ? QString() : text;
        hide();
    });
}

// Returns the stored answer, not the box's text, so an edit without OK does not show here.
QString frmSelectFootPedalInputDevice::sfnInputDevice() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("frmSelectFootPedalInputDevice.sfnInputDevice"));
    return proc.topLevel([&] { return m_sInputDevice; });
}
