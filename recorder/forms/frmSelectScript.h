#pragma once
// frmSelectScript, "Regression Scripts": the scripts to replay, how often, and whether
// the scripts' saved downloads are used.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace recorder {

class frmSelectScript : public forms::Form {
    Q_OBJECT
public:
    explicit frmSelectScript(QWidget* parent = nullptr);

    void SetupForm(const QString& sRegressionRootDir);

    QListWidget* lstRegressions() const { return m_list; }
    QLineEdit* txtNumRepeats() const;
    QCheckBox* chkRetrieveDownloads() const;
    QPushButton* cmdOK() const;
    QPushButton* cmdCancel() const;
    void cmdOK_Click();
    void cmdCancel_Click();

    // asScripts, lNumRepeats, bRetrieveDownloads.
    com::Event<QStringList&, qint32&, bool&> ScriptName;

private:
    QListWidget* m_list;
};

}  // namespace recorder
