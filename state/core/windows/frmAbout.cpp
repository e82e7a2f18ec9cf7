/*
 * Builds the whole dialog in the constructor: three labels and a button at fixed positions, with
 * only the version and the year varying. The button's click is connected there to the handler that
 * closes the form.
 */
#include "state/core/windows/frmAbout.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace QNMTState {

frmAbout::frmAbout(const QString& sVersion, QWidget* parent)
    : forms::Form(parent),
      lblVersion(Add(QStringLiteral("Label"), QStringLiteral("lblVersion"))),
      lblCopyright(Add(QStringLiteral("Label"), QStringLiteral("lblCopyright"))),
      lblWarning(Add(QStringLiteral("Label"), QStringLiteral("lblWarning"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Quillon MT"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(5700, 3300);
    // Positions are in twips: 240 on the left, 5220 of width and 240 on the right fill the 5700
    // client width.
    lblVersion.setGeometry(240, 240, 5220, 315);
    lblVersion.setText(QStringLiteral("Quillon MT Version ") + sVersion);
    lblCopyright.setGeometry(240, 720, 5220, 495);
    // The year is read from the machine's clock once, when the form is built.
    lblCopyright.setText(QStringLiteral("Copyright %1 Kestrel | Norvane.  All rights reserved.").arg(QDate::currentDate().year()));
    lblCopyright.as<QLabel>()->setWordWrap(true);
    lblWarning.setGeometry(240, 1320, 5220, 900);
    lblWarning.setText(QStringLiteral("This program is protected by copyright law and international treaties.  Unauthorized "
                                      "reproduction or distribution of it, or of any part of it, is prohibited."));
    lblWarning.as<QLabel>()->setWordWrap(true);
    cmdOK.setGeometry(2280, 2400, 1095, 375);
    cmdOK.setText(QStringLiteral("OK"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::cmdOK_Click() {
    hide();
    Unload();
}

}  // namespace QNMTState
