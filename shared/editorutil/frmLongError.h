#pragma once
// frmLongError: a long message in a rich-text box with OK, and an optional "Do not show
// this dialog again" box the caller reads afterwards. It stays on top of other windows.
#include "platform/forms/Form.h"
#include "platform/win/Types.h"

#include <QString>

class QCheckBox;
class QTextEdit;

class frmLongError : public forms::Form {
    Q_OBJECT
public:
    explicit frmLongError(QWidget* parent = nullptr);
    ~frmLongError() override;

    void SetError(const QString& text);
    // Rich text or plain text; a file that cannot be read raises and the text stays.
    void LoadFile(const QString& path);

    QTextEdit* txtError() const { return m_txtError; }
    QCheckBox* chkDoNotShowAgain() const;
    win::HWND hWnd() const { return m_hwnd; }

    void cmdOK_Click();

private:
    void Form_Load();

    QTextEdit* m_txtError;
    win::HWND m_hwnd = 0;
};
