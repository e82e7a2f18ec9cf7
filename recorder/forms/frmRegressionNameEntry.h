#pragma once
// frmRegressionNameEntry, "Regression Test Name Entry": the name of a new regression test,
// with the tests that exist already. Every way of leaving it reports a name once, empty
// when the user cancelled or closed it.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace recorder {

class frmRegressionNameEntry : public forms::Form {
    Q_OBJECT
public:
    explicit frmRegressionNameEntry(QWidget* parent = nullptr);

    void InitializeListOfExistingTests(const QString& sRegressionRootDir);

    QListWidget* lstExistingTests() const { return m_list; }
    QLineEdit* txtRegressionName() const;
    QPushButton* cmdOK() const;
    QPushButton* cmdCancel() const;
    void cmdOK_Click();
    void cmdCancel_Click();

    com::Event<QString&> RegressionTestName;

private:
    void report(QString name);

    QListWidget* m_list;
    QString m_root;
    bool m_closing = false;
};

}  // namespace recorder
