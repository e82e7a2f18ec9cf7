#include "recorder/forms/frmRegressionNameEntry.h"

#include "platform/win/Files.h"
#include "recorder/RecorderContext.h"
#include "recorder/forms/TestNames.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace recorder {

frmRegressionNameEntry::frmRegressionNameEntry(QWidget* parent) : forms::Form(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Regression Test Name Entry"));
    setClientSize(4800, 5200);
    Add(QStringLiteral("Label"), QStringLiteral("Label1")).setText(QStringLiteral("Existing Tests:"));
    m_list->setObjectName(QStringLiteral("lstExistingTests"));
    m_list->setGeometry(8, 28, 300, 180);
    Add(QStringLiteral("Label"), QStringLiteral("Label2")).setText(QStringLiteral("Enter New Test Name Below:"));
    Add(QStringLiteral("TextBox"), QStringLiteral("txtRegressionName"));
    Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK")).setText(QStringLiteral("OK"));
    Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel")).setText(QStringLiteral("Cancel"));
    controls().Item(QStringLiteral("Label1")).setGeometry(120, 60, 3600, 255);
    controls().Item(QStringLiteral("Label2")).setGeometry(120, 3300, 3600, 255);
    controls().Item(QStringLiteral("txtRegressionName")).setGeometry(120, 3600, 4400, 285);
    controls().Item(QStringLiteral("cmdOK")).setGeometry(1200, 4200, 1095, 375);
    controls().Item(QStringLiteral("cmdCancel")).setGeometry(2400, 4200, 1095, 375);
    connect(cmdOK(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The close box, the task list or the end of the session: an empty name, once.
    connect(this, &forms::Form::QueryUnload, this, [this](bool&, qint32 mode) {
        if (mode != forms::FormCode && !m_closing) report({});
    });
}

QLineEdit* frmRegressionNameEntry::txtRegressionName() const {
    return controls().Item(QStringLiteral("txtRegressionName")).as<QLineEdit>();
}
QPushButton* frmRegressionNameEntry::cmdOK() const { return controls().Item(QStringLiteral("cmdOK")).as<QPushButton>(); }
QPushButton* frmRegressionNameEntry::cmdCancel() const {
    return controls().Item(QStringLiteral("cmdCancel")).as<QPushButton>();
}

void frmRegressionNameEntry::InitializeListOfExistingTests(const QString& sRegressionRootDir) {
    m_root = sRegressionRootDir;
    for (const win::FindData& entry : win::findFiles(sRegressionRootDir + QStringLiteral("/*.*")))
        if (entry.attributes == win::FILE_ATTRIBUTE_DIRECTORY) m_list->addItem(entry.fileName);
}

void frmRegressionNameEntry::cmdOK_Click() {
    const QString name = txtRegressionName()->text();
    if (!name.isEmpty() && !bfnIsValidTestName(name)) {
        box(sfnInvalidTestNameText(name));
        return;
    }
    report(name);
}

void frmRegressionNameEntry::cmdCancel_Click() { report({}); }

void frmRegressionNameEntry::report(QString name) {
    m_closing = true;
    hide();
    RegressionTestName.fire(name);
}

}  // namespace recorder
