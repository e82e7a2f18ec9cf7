#pragma once
// The New dialog: a blank document first, then the templates in the user's templates
// folder (its subfolders too, each shown by its name), the blank document chosen; Enter
// or a double click makes the one chosen.
#include <QDialog>

class QListWidget;

namespace word {

class NewDocumentDialog : public QDialog {
    Q_OBJECT
public:
    // `blank` is the Normal template's file, which stands for the blank document.
    NewDocumentDialog(const QString& blank, const QString& templatesFolder, QWidget* parent = nullptr);
    // The file of the entry chosen.
    QString chosen() const;

private:
    QListWidget* m_choices;
};

// The file chosen in the dialog, shown modally over the active window; empty when cancelled.
QString chooseNewDocument(const QString& blank, const QString& templatesFolder);

}  // namespace word
