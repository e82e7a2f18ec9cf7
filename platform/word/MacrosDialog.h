#pragma once
// The Macros dialog: the macros of the templates in use (LoadedTemplates.h), by name. Run closes it and runs the macro chosen; Edit closes
// it and opens the macro editor.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace word {

class Application;

class MacrosDialog : public QDialog {
    Q_OBJECT
public:
    enum Outcome { Run = QDialog::Accepted, Edit = QDialog::Accepted + 1 };
    explicit MacrosDialog(Application& application, QWidget* parent = nullptr);
    // The macro named in the dialog's name box.
    QString chosen() const;

private:
    void follow(const QString& typed);

    QLineEdit* m_name;
    QListWidget* m_macros;
    QPushButton* m_run;
};

// Shows the dialog modally and carries out what it closed with: -1 after Run or Edit, 0
// for Cancel.
qint32 showMacrosDialog(Application& application);

}  // namespace word
