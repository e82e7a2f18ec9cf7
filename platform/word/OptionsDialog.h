#pragma once
// The Word Options dialog: how tracked changes are marked and coloured, the active
// window's hidden text, the user name revisions carry, spelling as one types and drag and drop of
// text. OK keeps them in the user's options (and the window's view) and redraws the windows.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace word {

class Application;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(Application& application, QWidget* parent = nullptr);
    void done(int result) override;

private:
    void apply();

    Application& m_application;
    QComboBox* m_insertedMark;
    QComboBox* m_insertedColor;
    QComboBox* m_deletedMark;
    QComboBox* m_deletedColor;
    QCheckBox* m_hiddenText = nullptr;
    QLineEdit* m_userName;
    QCheckBox* m_spellAsYouType;
    QCheckBox* m_dragAndDrop;
};

// Shows the dialog modally: -1 for OK, 0 for Cancel.
qint32 showOptionsDialog(Application& application);

}  // namespace word
