#include "recorder/forms/frmSelectScript.h"

#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "recorder/RecorderContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace recorder {

frmSelectScript::frmSelectScript(QWidget* parent) : forms::Form(parent), m_list(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Regression Scripts"));
    setClientSize(4800, 5200);
    m_list->setObjectName(QStringLiteral("lstRegressions"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setGeometry(8, 8, 300, 200);
    Add(QStringLiteral("Label"), QStringLiteral("Label1")).setText(QStringLiteral("Number of Times To Repeat Selected Scripts:"));
    Add(QStringLiteral("TextBox"), QStringLiteral("txtNumRepeats")).setText(QStringLiteral("1"));
    Add(QStringLiteral("CheckBox"), QStringLiteral("chkRetrieveDownloads")).setText(QStringLiteral("Retrieve Downloads Before Play"));
    Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK")).setText(QStringLiteral("OK"));
    Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel")).setText(QStringLiteral("Cancel"));
    controls().Item(QStringLiteral("Label1")).setGeometry(120, 3300, 3600, 255);
    controls().Item(QStringLiteral("txtNumRepeats")).setGeometry(3840, 3300, 600, 285);
    controls().Item(QStringLiteral("chkRetrieveDownloads")).setGeometry(120, 3720, 3600, 255);
    controls().Item(QStringLiteral("cmdOK")).setGeometry(1200, 4200, 1095, 375);
    controls().Item(QStringLiteral("cmdCancel")).setGeometry(2400, 4200, 1095, 375);
    connect(cmdOK(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

QLineEdit* frmSelectScript::txtNumRepeats() const { return controls().Item(QStringLiteral("txtNumRepeats")).as<QLineEdit>(); }
QCheckBox* frmSelectScript::chkRetrieveDownloads() const {
    return controls().Item(QStringLiteral("chkRetrieveDownloads")).as<QCheckBox>();
}
QPushButton* frmSelectScript::cmdOK() const { return controls().Item(QStringLiteral("cmdOK")).as<QPushButton>(); }
QPushButton* frmSelectScript::cmdCancel() const { return controls().Item(QStringLiteral("cmdCancel")).as<QPushButton>(); }

void frmSelectScript::SetupForm(const QString& sRegressionRootDir) {
    m_list->clear();
    // The listing of the root with folders, as the Windows rule gives it: "." and ".." first.
    m_list->addItems({QStringLiteral("."), QStringLiteral("..")});
    for (const win::FindData& entry : win::findFiles(sRegressionRootDir + QStringLiteral("/*.*")))
        if (!(entry.attributes & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM))) m_list->addItem(entry.fileName);
}

void frmSelectScript::cmdOK_Click() {
    trace::Procedure proc(context(), QStringLiteral("frmSelectScript.cmdOK_Click"));
    proc.topLevel([&] {
        proc.step();
        if (!rt::IsNumeric(txtNumRepeats()->text())) {
            box(QStringLiteral("Please enter the number of times you want to repeat the selected scripts."));
            return;
        }
        if (m_list->selectedItems().isEmpty()) {
            box(QStringLiteral("You have not selected a regression script to play back."));
            return;
        }
        QStringList scripts;
        for (int row = 0; row < m_list->count(); ++row)
            if (m_list->item(row)->isSelected()) scripts << m_list->item(row)->text();
        bool downloads = chkRetrieveDownloads()->isChecked();
        proc.step();
        qint32 repeats = rt::CLng(txtNumRepeats()->text());
        hide();
        ScriptName.fire(scripts, repeats, downloads);
    });
}

void frmSelectScript::cmdCancel_Click() { hide(); }

}  // namespace recorder
