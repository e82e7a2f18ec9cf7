#pragma once
// frmDialog: the word-update question. Three text lines, a red note, Yes and No buttons
// (cmdButton 0 and 1, whose captions the caller may change) and a "Do not prompt me
// again" box that leaves the flag file NoWVP.flg in the application folder. The answer
// (true for button 0) stays readable after the dialog has closed.
#include "platform/forms/Form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class frmDialog : public forms::Form {
    Q_OBJECT
public:
    // The line the flag file holds; an existing file whose first line is this one means
    // the user asked not to be prompted again.
    static constexpr const char* kNoPromptLine = "Do not prompt me again";

    explicit frmDialog(QWidget* parent = nullptr);

    QLabel* lblCaption1() const;
    QLabel* lblCaption2() const;
    QLabel* lblCaption3() const;
    QLabel* lblWarning() const;
    QCheckBox* chkDoNotPromptAgain() const;
    QPushButton* cmdButton(int index) const;

    void cmdButton_Click(int index);

    // The answer of the last dialog of the current component.
    static bool Answer();
    // The flag file and whether it asks for no prompt.
    static QString NoPromptFlagFile();
    static bool PromptSuppressed();
};
