#include "frmDialog.h"

#include "platform/win/ReplaceFile.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {
struct State {
    bool answer = false;
};
State& state() { return trace::current().module<State>(); }

void place(forms::Control& control, double left, double top, double width, double height, const QString& text) {
    control.setGeometry(left, top, width, height);
    control.setText(text);
}
}  // namespace

frmDialog::frmDialog(QWidget* parent) : forms::Form(parent) {
    setWindowTitle(QStringLiteral("Word Update Available - Quillon MT "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setLeft(2760);
    setTop(3750);
    setClientSize(6030, 4005);
    place(Add(QStringLiteral("Label"), QStringLiteral("lblCaption1")), 120, 120, 4335, 495, {});
    place(Add(QStringLiteral("Label"), QStringLiteral("lblCaption2")), 120, 735, 4335, 1215, {});
    place(Add(QStringLiteral("Label"), QStringLiteral("lblCaption3")), 120, 2070, 4335, 615,
          QStringLiteral("Do you wish to close Quillon MT and be re-directed there now?"));
    place(Add(QStringLiteral("CheckBox"), QStringLiteral("chkDoNotPromptAgain")), 120, 2670, 2295, 255,
          QStringLiteral("Do not prompt me again"));
    place(Add(QStringLiteral("Label"), QStringLiteral("lblWarning")), 120, 3270, 4335, 495,
          QStringLiteral("Please Note: You may be asked to supply your original Office CD during the Service Pack "
                         "installation."));
    place(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdButton0")), 4680, 120, 1215, 375, QStringLiteral("&Yes"));
    place(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdButton1")), 4680, 600, 1215, 375, QStringLiteral("&No"));
    for (QLabel* label : {lblCaption1(), lblCaption2(), lblCaption3(), lblWarning()}) label->setWordWrap(true);
    lblWarning()->setStyleSheet(QStringLiteral("color: red"));
    cmdButton(0)->setDefault(true);
    for (int index : {0, 1}) connect(cmdButton(index), &QPushButton::clicked, this, [this, index] { cmdButton_Click(index); });
}

QLabel* frmDialog::lblCaption1() const { return controls().Item(QStringLiteral("lblCaption1")).as<QLabel>(); }
QLabel* frmDialog::lblCaption2() const { return controls().Item(QStringLiteral("lblCaption2")).as<QLabel>(); }
QLabel* frmDialog::lblCaption3() const { return controls().Item(QStringLiteral("lblCaption3")).as<QLabel>(); }
QLabel* frmDialog::lblWarning() const { return controls().Item(QStringLiteral("lblWarning")).as<QLabel>(); }
QCheckBox* frmDialog::chkDoNotPromptAgain() const {
    return controls().Item(QStringLiteral("chkDoNotPromptAgain")).as<QCheckBox>();
}
QPushButton* frmDialog::cmdButton(int index) const {
    return controls().Item(QStringLiteral("cmdButton") + QString::number(index)).as<QPushButton>();
}

bool frmDialog::Answer() { return state().answer; }

QString frmDialog::NoPromptFlagFile() { return modAppTrace::AppPath() + QStringLiteral("/NoWVP.flg"); }

bool frmDialog::PromptSuppressed() {
    QFile file(NoPromptFlagFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    return QString::fromUtf8(file.readLine()).trimmed() == QLatin1String(kNoPromptLine);
}

void frmDialog::cmdButton_Click(int index) {
    trace::Procedure proc(QStringLiteral("frmDialog.cmdButton_Click"));
    // A failure leaves the form open.
    proc.logged([&] {
        proc.step();
        state().answer = index == 0;
        if (chkDoNotPromptAgain()->isChecked())
            win::replaceFile(NoPromptFlagFile(), QByteArray(kNoPromptLine) + "\r\n");
        proc.step();
        done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
    });
}
