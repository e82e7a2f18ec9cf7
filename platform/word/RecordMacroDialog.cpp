/*
 * Lays out a form in code with a checked name field, a free description and an OK/Cancel box whose
 * signals close the dialog. showRecordMacroDialog runs it and turns the outcome into a number.
 */
#include "RecordMacroDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace word {

RecordMacroDialog::RecordMacroDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecordMacro"));
    setWindowTitle(QStringLiteral("Record Macro"));
    m_name = new QLineEdit(QStringLiteral("Macro1"));
    m_name->setObjectName(QStringLiteral("txtMacroName"));
    // One letter plus up to 79 more characters: a name has at most 80, and a key that could not
    // lead to a match is refused.
    m_name->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9_]{0,79}")), m_name));
    auto* description = new QLineEdit;
    description->setObjectName(QStringLiteral("txtDescription"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Macro name:"), m_name);
    form->addRow(QStringLiteral("&Description:"), description);
    form->addRow(buttons);
    // The validator lets the field be emptied while typing, so OK is switched off until a name is
    // there again.
    connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(!m_name->text().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_name->selectAll();
    m_name->setFocus();
}

QString RecordMacroDialog::macroName() const { return m_name->text(); }

qint32 showRecordMacroDialog() {
    RecordMacroDialog dialog;
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

}  // namespace word
