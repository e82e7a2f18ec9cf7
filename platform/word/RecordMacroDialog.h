#pragma once
// The Record Macro dialog: the new macro's name (a letter, then letters, digits and
// underscores) and its description. OK starts the recording; the stand-in keeps no
// recorded steps, so the macro gets no code.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace word {

class RecordMacroDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecordMacroDialog(QWidget* parent = nullptr);
    QString macroName() const;

private:
    QLineEdit* m_name;
    QPushButton* m_ok;
};

// Shows the dialog modally: -1 for OK, 0 for Cancel.
qint32 showRecordMacroDialog();

}  // namespace word
