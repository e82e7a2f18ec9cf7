/*
 * Lays out a fixed dialog of three radio buttons and an OK button in its constructor, then centres
 * it each time it is shown. The caller shows it, waits for OK to hide it and reads the answer
 * through Chosen, which looks at the buttons' live state, so nothing is stored separately.
 */
#include "state/core/windows/frmQueueChooser.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace QNMTState {

namespace {
// Blue sits in the high byte: 0x800000 is blue 128 with green and red 0.
constexpr qint64 kDarkBlue = 0x800000;  // 0x00BBGGRR
}

frmQueueChooser::frmQueueChooser(QWidget* parent)
    : forms::Form(parent),
      lblExplanation(Add(QStringLiteral("Label"), QStringLiteral("lblExplanation"))),
      optNewQueue(Add(QStringLiteral("OptionButton"), QStringLiteral("optNewQueue"))),
      optNorvaneChooses(Add(QStringLiteral("OptionButton"), QStringLiteral("optNorvaneChooses"))),
      optNoDownload(Add(QStringLiteral("OptionButton"), QStringLiteral("optNoDownload"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))) {
    setObjectName(QStringLiteral("frmQueueChooser"));
    setWindowTitle(QStringLiteral("Quillon MT - Work Queue Manager"));
    // No control box, minimize or maximize button: OK is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(6450, 3900);
    lblExplanation.setGeometry(690, 210, 5490, 705);
    lblExplanation.setText(QStringLiteral("You have downloaded all the dictations in the work queue which you constructed "
                                          "earlier.  Please specify what you want to do next."));
    lblExplanation.as<QLabel>()->setWordWrap(true);
    QFont bold = lblExplanation.widget()->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    lblExplanation.widget()->setFont(bold);
    lblExplanation.setForeColor(kDarkBlue);
    optNewQueue.setGeometry(720, 1425, 2625, 330);
    optNewQueue.setText(QStringLiteral("Specify A New Work Queue"));
    optNorvaneChooses.setGeometry(720, 1965, 4950, 330);
    optNorvaneChooses.setText(QStringLiteral("Let Norvane Choose The Next Dictation To Download"));
    optNoDownload.setGeometry(720, 2520, 4980, 330);
    optNoDownload.setText(QStringLiteral("Don't Download Any More Dictations For Now"));
    // OK pressed with nothing else picked therefore answers NoDownload.
    optNoDownload.as<QRadioButton>()->setChecked(true);
    cmdOK.setGeometry(2655, 3300, 1155, 285);
    cmdOK.setText(QStringLiteral("&OK"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmQueueChooser::cmdOK_Click);
}

// Tests two buttons only: NoDownload is the answer whenever neither of them is checked.
frmQueueChooser::Choice frmQueueChooser::Chosen() const {
    if (optNewQueue.as<QRadioButton>()->isChecked()) return NewQueue;
    if (optNorvaneChooses.as<QRadioButton>()->isChecked()) return NorvaneChooses;
    return NoDownload;
}

void frmQueueChooser::showEvent(QShowEvent* event) {
    // With no primary screen the dialog keeps its place. Otherwise the two centres are subtracted:
    // a 1920 by 1040 area centred at (959, 519) and a 430 by 260 window centred at (214, 129) give
    // a top left corner of (745, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    forms::Form::showEvent(event);
}

}  // namespace QNMTState
