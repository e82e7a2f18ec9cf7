#include "Dialogs.h"

#include "CustomizeKeyboard.h"
#include "FileDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace word {
namespace {
DialogAnswer& answer() {
    static DialogAnswer handler;
    return handler;
}
}  // namespace

DialogAnswer setDialogAnswer(DialogAnswer handler) {
    DialogAnswer previous = std::move(answer());
    answer() = std::move(handler);
    return previous;
}

qint32 runDialog(qint32 type) {
    if (answer()) return answer()(type);
    QDialog dialog;
    dialog.setWindowTitle(type == kSpellingDialog ? QStringLiteral("Spelling and Grammar") : QStringLiteral("Word"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Dialog %1").arg(type)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

qint32 Dialog::Show() {
    if (m_application && isFileDialog(m_type)) return showFileDialog(m_type, *m_application);
    return Display();
}
qint32 Dialog::Display() {
    // The keys are changed as they are assigned, so showing and displaying are one.
    if (!answer() && m_application && m_type == kCustomizeKeyboardDialog) return showCustomizeKeyboard(*m_application);
    return runDialog(m_type);
}

}  // namespace word
