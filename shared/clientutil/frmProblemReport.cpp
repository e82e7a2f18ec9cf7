#include "frmProblemReport.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLabel>
#include <QPushButton>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
constexpr int maxDescription = 1024;

void rightAligned(forms::Control& label) { label.as<QLabel>()->setAlignment(Qt::AlignRight | Qt::AlignTop); }
}  // namespace

frmProblemReport::frmProblemReport(trace::Context& component, QWidget* parent)
    : forms::Form(parent),
      Label6(Add(QStringLiteral("Label"), QStringLiteral("Label6"))),
      Frame1(Add(QStringLiteral("Frame"), QStringLiteral("Frame1"))),
      Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"), &Frame1)),
      Label2(Add(QStringLiteral("Label"), QStringLiteral("Label2"), &Frame1)),
      txtDescription(Add(QStringLiteral("TextBox"), QStringLiteral("txtDescription"), &Frame1, true)),
      Label3(Add(QStringLiteral("Label"), QStringLiteral("Label3"), &Frame1)),
      txtDictationID(Add(QStringLiteral("TextBox"), QStringLiteral("txtDictationID"), &Frame1)),
      Label4(Add(QStringLiteral("Label"), QStringLiteral("Label4"), &Frame1)),
      txtEmailAddress(Add(QStringLiteral("TextBox"), QStringLiteral("txtEmailAddress"), &Frame1)),
      Label5(Add(QStringLiteral("Label"), QStringLiteral("Label5"), &Frame1)),
      txtPhoneNumber(Add(QStringLiteral("TextBox"), QStringLiteral("txtPhoneNumber"), &Frame1)),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      m_component(component) {
    setObjectName(QStringLiteral("frmProblemReport"));
    setWindowTitle(QStringLiteral("Quillon MT - Problem Report"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    setFont(font);
    setClientSize(9480, 7605);
    Label6.setGeometry(900, 210, 8265, 1215);
    Label6.as<QLabel>()->setWordWrap(true);
    Label6.setText(QStringLiteral(
        "In order to help us improve future versions of Quillon MT, please describe in detail the problems you have "
        "experienced so that Kestrel | Norvane can review them.  After doing so you may continue to work within "
        "Quillon MT.  If you continue to have problems with Quillon MT, please contact your IT Support Staff for "
        "assistance. "));
    Frame1.setGeometry(870, 1620, 8265, 5055);
    Label1.setGeometry(420, 510, 1035, 315);
    Label1.setText(QStringLiteral("Description:"));
    Label2.setGeometry(1560, 510, 1455, 315);
    Label2.setText(QStringLiteral(" (Required):"));
    Label2.widget()->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
    txtDescription.setGeometry(390, 750, 7605, 1935);
    txtDescription.as<forms::TextArea>()->setMaxLength(maxDescription);
    Label3.setGeometry(150, 3060, 1755, 285);
    Label3.setText(QStringLiteral("DictationID:"));
    txtDictationID.setGeometry(1920, 3000, 2685, 375);
    Label4.setGeometry(150, 3690, 1755, 285);
    Label4.setText(QStringLiteral("eMail Address:"));
    txtEmailAddress.setGeometry(1920, 3630, 2685, 375);
    Label5.setGeometry(150, 4320, 1755, 285);
    Label5.setText(QStringLiteral("Phone Number:"));
    txtPhoneNumber.setGeometry(1920, 4260, 2685, 375);
    for (forms::Control* label : {&Label3, &Label4, &Label5}) rightAligned(*label);
    cmdOK.setGeometry(6300, 6990, 1245, 375);
    cmdOK.setText(QStringLiteral("&OK"));
    cmdCancel.setGeometry(7890, 6990, 1245, 375);
    cmdCancel.setText(QStringLiteral("Cance&L"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmProblemReport::cmdOK_Click);
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, &frmProblemReport::cmdCancel_Click);
    Form_Load();
}

frmProblemReport::~frmProblemReport() {
    Procedure proc(m_component, "frmProblemReport.Form_Unload");
    proc.ignoring([&] { GlobalTrace(QStringLiteral("frmProblemReport.Form_Unload"), QStringLiteral("Entering sub")); });
}

void frmProblemReport::Form_Load() {
    Procedure proc(m_component, "frmProblemReport.Form_Load");
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Loading form."));
        show();
    });
}

void frmProblemReport::cmdOK_Click() {
    Procedure proc(m_component, "frmProblemReport.cmdOK_Click");
    proc.topLevel([&] {
        const QString& source = proc.source();
        GlobalTrace(source, QStringLiteral("Entering."));
        proc.step();
        const QString description = txtDescription.Text().trimmed();
        if (description.isEmpty()) {
            // The box gives the keyboard back to the description it asks for.
            txtDescription.widget()->setFocus();
            modAppTrace::MsgBox(QStringLiteral("Please enter a description of the problem you are reporting."), 4096,
                                QStringLiteral("Quillon"), 3);
            return;
        }
        const QString dictationID = txtDictationID.Text().trimmed();
        const QString eMailAddress = txtEmailAddress.Text().trimmed();
        const QString phoneNumber = txtPhoneNumber.Text().trimmed();
        GlobalTrace(source, QStringLiteral(".Description = ") + description);
        GlobalTrace(source, QStringLiteral(" .DictationID = ") + dictationID + QStringLiteral(" .LogRoot = ") +
                                modAppTrace::LogRoot());
        GlobalTrace(source, QStringLiteral(".eMailAddress = ") + eMailAddress + QStringLiteral(" .PhoneNumber = ") +
                                phoneNumber);
        GlobalTrace(source, QStringLiteral(".PhoneNumber = ") + phoneNumber + QStringLiteral(" .HasAttachments = True"));
        GlobalTrace(source, QStringLiteral("Before creating Priority Upload."));
        proc.step();
        ClearFields();
        hide();
        GlobalTrace(source, QStringLiteral("After hiding."));
    });
}

void frmProblemReport::cmdCancel_Click() {
    Procedure proc(m_component, "frmProblemReport.cmdCancel_Click");
    proc.topLevel([&] {
        hide();
        ClearFields();
        GlobalTrace(proc.source(), QStringLiteral("After hiding."));
    });
}

void frmProblemReport::ClearFields() {
    for (forms::Control* box : {&txtDescription, &txtDictationID, &txtEmailAddress, &txtPhoneNumber}) box->setText(QString());
    // Shown again, the form takes the next report's typing where it begins.
    txtDescription.widget()->setFocus();
    GlobalTrace(QStringLiteral("frmProblemReport.ClearFields"), QStringLiteral("After Clearing Fields."));
}
