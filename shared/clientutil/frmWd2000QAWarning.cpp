#include "frmWd2000QAWarning.h"

#include "shared/trace/Procedure.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using trace::Procedure;

frmWd2000QAWarning::frmWd2000QAWarning(trace::Context& component, StateObject* stateObject, QWidget* parent)
    : forms::Form(parent),
      lblWarning(Add(QStringLiteral("Label"), QStringLiteral("lblWarning"))),
      chkDoNotShow(Add(QStringLiteral("CheckBox"), QStringLiteral("chkDoNotShow"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      m_component(component),
      m_stateObject(stateObject) {
    setObjectName(QStringLiteral("frmWd2000QAWarning"));
    setWindowTitle(QStringLiteral("Quillon MT - Quillon QA Warning"));
    // No control box: the OK button is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setClientSize(6585, 3195);
    lblWarning.setGeometry(390, 330, 5595, 1365);
    lblWarning.setText(QStringLiteral("Label1"));
    lblWarning.as<QLabel>()->setWordWrap(true);
    chkDoNotShow.setGeometry(390, 1980, 3045, 315);
    chkDoNotShow.setText(QStringLiteral("Do not show this warning in the future."));
    cmdOK.setGeometry(2760, 2580, 1095, 315);
    cmdOK.setText(QStringLiteral("&OK"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmWd2000QAWarning::cmdOK_Click);
    Form_Load();
}

void frmWd2000QAWarning::Form_Load() {
    lblWarning.setText(
        QStringLiteral("Due to a bug in Microsoft Word 2000, Quillon MT sometimes is unable to synchronize the ") +
        QLatin1Char('"') + QStringLiteral("Red Rectangle") + QLatin1Char('"') +
        QStringLiteral(" with the audio for recognized dictations in QA mode.  If you use Quillon MT QA ") +
        QStringLiteral(" frequently, we strongly recommend that you upgrade to Word 2002 (XP), where this bug is fixed."));
}

void frmWd2000QAWarning::cmdOK_Click() {
    Procedure proc(m_component, "frmWd2000QAWarning.cmdOK_Click");
    proc.topLevel([&] {
        proc.step();
        if (chkDoNotShow.as<QCheckBox>()->isChecked() && m_stateObject) {
            m_stateObject->setShowWd2000QAWarning(false);
            bool initialSend = false;
            proc.step();
            m_stateObject->PostSendOptions(initialSend);
        }
        hide();
    });
}

void frmWd2000QAWarning::showEvent(QShowEvent* event) {
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    forms::Form::showEvent(event);
}

void frmWd2000QAWarning::closeEvent(QCloseEvent* event) { event->ignore(); }
