#include "frmLongError.h"

#include "platform/word/rtf/Rtf.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "platform/forms/Twips.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

using trace::Procedure;

frmLongError::frmLongError(QWidget* parent) : forms::Form(parent), m_txtError(new QTextEdit(this)) {
    setWindowTitle(QStringLiteral("Quillon MT"));
    // Its controls leave less room below the OK button than a title bar takes, so the size
    // is the client's: with the frame taken out of it, the button would be cut.
    setClientSize(9195, 8250);
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
    m_txtError->setGeometry(forms::toPixels(525), forms::toPixels(75), forms::toPixels(8175), forms::toPixels(6690));
    m_txtError->setAcceptRichText(true);
    // The text is there to read and copy: Return in it is the OK button's, as in a box.
    m_txtError->setReadOnly(true);
    m_txtError->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    forms::Control& label = Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    label.setGeometry(480, 6990, 8235, 375);
    label.setText(QStringLiteral("You may copy the text above by selecting it and pressing Ctrl-C."));
    label.as<QLabel>()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = label.widget()->font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    label.widget()->setFont(bold);

    forms::Control& check = Add(QStringLiteral("CheckBox"), QStringLiteral("chkDoNotShowAgain"));
    check.setGeometry(660, 7650, 3375, 255);
    check.setText(QStringLiteral("Do not show this dialog again"));
    check.widget()->hide();

    forms::Control& ok = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    ok.setGeometry(7755, 7635, 915, 315);
    ok.setText(QStringLiteral("&OK"));
    ok.as<QPushButton>()->setDefault(true);
    connect(ok.as<QPushButton>(), &QPushButton::clicked, this, &frmLongError::cmdOK_Click);

    // The form's window handle, so the window utilities can place it.
    m_hwnd = win::CreateWindowEx(0, QStringLiteral("frmLongError"), windowTitle(), 0, geometry(), 0, &win::DefWindowProc);
    win::AttachObject(m_hwnd, this);
    Form_Load();
}

frmLongError::~frmLongError() {
    if (win::IsWindow(m_hwnd)) win::DestroyWindow(m_hwnd);
}

QCheckBox* frmLongError::chkDoNotShowAgain() const {
    return controls().Item(QStringLiteral("chkDoNotShowAgain")).as<QCheckBox>();
}

void frmLongError::Form_Load() {
    Procedure proc(QStringLiteral("frmLongError.Form_Load"));
    proc.logged([&] { ModWindowUtils::SetTopMost(m_hwnd, true); });
}

void frmLongError::cmdOK_Click() {
    Procedure proc(QStringLiteral("frmLongError.cmdOK_Click"));
    proc.logged([&] { hide(); });
}

void frmLongError::SetError(const QString& text) {
    Procedure proc(QStringLiteral("frmLongError.SetError"));
    proc.inner([&] {
        proc.step();
        m_txtError->setPlainText(text);
    });
}

void frmLongError::LoadFile(const QString& path) {
    Procedure proc(QStringLiteral("frmLongError.LoadFile"));
    proc.inner([&] {
        proc.step();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, QStringLiteral("File not found: ") + path);
        const QByteArray content = file.readAll();
        proc.step();
        m_txtError->setPlainText(word::rtf::isRtf(content) ? word::rtf::toText(content) : QString::fromUtf8(content));
    });
}
