#pragma once
// The AutoCorrect dialog: the list of replacements with the text each replaces, where an
// entry is added, replaced or deleted, and whether text is replaced as one types. Entries
// change as the buttons are pressed; the box is applied with OK; the user's list file
// (AutoCorrectFile.h) is read when the dialog opens and written when it closes.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace word {

class AutoCorrectDialog : public QDialog {
    Q_OBJECT
public:
    explicit AutoCorrectDialog(QWidget* parent = nullptr);
    void done(int result) override;

private:
    void fill();
    void follow(const QString& typed);
    void showButtons();
    void addOrReplace();
    void remove();
    void clearBoxes();

    QCheckBox* m_replaceText;
    QLineEdit* m_name;
    QLineEdit* m_value;
    QTreeWidget* m_entries;
    QPushButton* m_add;
    QPushButton* m_delete;
};

// Shows the dialog modally: -1 for OK, 0 for Cancel.
qint32 showAutoCorrectDialog();

}  // namespace word
