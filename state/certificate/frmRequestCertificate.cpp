#include "frmRequestCertificate.h"

#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace QNMTState {

using trace::Procedure;

namespace {

const QString kTitle = QStringLiteral("Quillon MT");
constexpr qint32 kSystemModal = prompt::style::SystemModal;

bool namesOther(const QString& text) { return text.contains(QStringLiteral("other"), Qt::CaseInsensitive); }

}  // namespace

frmRequestCertificate::frmRequestCertificate() {
    setObjectName(QStringLiteral("frmRequestCertificate"));
    setWindowTitle(QStringLiteral("Request Certificate to Use Quillon MT"));
    setClientSize(6915, 7140);
    centreOnScreen(*this);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    const qint64 darkRed = forms::toOleColor(QColor(192, 0, 0));

    forms::Control& explanation = Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    explanation.setGeometry(240, 120, 6375, 1455);
    explanation.as<QLabel>()->setWordWrap(true);
    QFont larger = arial;
    larger.setPointSizeF(9.75);
    explanation.widget()->setFont(larger);

    double top = 1800;
    const auto field = [&](const char* name, const char* caption, bool required) -> forms::Control& {
        forms::Control& label = Add(QStringLiteral("Label"), QLatin1String(name) + QStringLiteral("Label"));
        label.setGeometry(240, top + 45, 1575, 255);
        label.setText(QLatin1String(caption));
        if (required) label.setForeColor(darkRed);
        forms::Control& box = Add(QStringLiteral("TextBox"), QLatin1String(name));
        box.setGeometry(1920, top, 4695, 315);
        top += 480;
        return box;
    };
    field("txtFirstName", "First Name:", true);
    field("txtLastName", "Last Name:", true);
    field("txtEmail", "Email Address:", false);
    Add(QStringLiteral("Label"), QStringLiteral("cmbReasonsLabel")).setGeometry(240, top + 45, 1575, 255);
    controls().Item(QStringLiteral("cmbReasonsLabel")).setText(QStringLiteral("Reason:"));
    controls().Item(QStringLiteral("cmbReasonsLabel")).setForeColor(darkRed);
    auto* reasons = Add(QStringLiteral("ComboBox"), QStringLiteral("cmbReasons")).as<forms::ComboBox>();
    controls().Item(QStringLiteral("cmbReasons")).setGeometry(1920, top, 4695, 315);
    reasons->setStyle(0);
    for (const char* reason : {"New Quillon MT user", "Logging in to Quillon from a new machine", "Other"})
        reasons->AddItem(QLatin1String(reason));
    reasons->setListIndex(-1);
    reasons->setText(QString());
    top += 480;
    Add(QStringLiteral("Label"), QStringLiteral("txtReasonLabel")).setGeometry(240, top, 6375, 255);
    controls().Item(QStringLiteral("txtReasonLabel"))
        .setText(QStringLiteral(" If you specified \"other\" above, please state the details here:"));
    forms::Control& details = Add(QStringLiteral("TextBox"), QStringLiteral("txtReason"), nullptr, true);
    details.setGeometry(240, top + 300, 6375, 1575);
    details.as<forms::TextArea>()->setMaxLength(250);
    details.as<forms::TextArea>()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    forms::Control& ok = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    ok.setGeometry(3840, 6240, 1335, 435);
    ok.setText(QStringLiteral("&OK"));
    forms::Control& cancel = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"));
    cancel.setGeometry(5280, 6240, 1335, 435);
    cancel.setText(QStringLiteral("&Cancel"));
    connect(ok.as<QPushButton>(), &QPushButton::clicked, this, &frmRequestCertificate::cmdOK_Click);
    connect(cancel.as<QPushButton>(), &QPushButton::clicked, this, &frmRequestCertificate::cmdCancel_Click);
    connect(this, &forms::Form::QueryUnload, this, &frmRequestCertificate::Form_QueryUnload);
}

QString frmRequestCertificate::text(const char* name) const { return controls().Item(QLatin1String(name)).Text(); }

void frmRequestCertificate::Init(const QString& sInstitution, const QString& sRealm) {
    controls().Item(QStringLiteral("Label1"))
        .setText(QStringLiteral("Your login to the ") + sInstitution + QLatin1Char(' ') + sRealm +
                 QStringLiteral(" system is denied because you do not have a valid client certificate.  To request a "
                                "certificate please fill out the information below and click OK. Your request will be "
                                "processed by your system administrator.  (Required fields in red)"));
}

QString frmRequestCertificate::Reason() const {
    const QString reason = text("cmbReasons");
    return namesOther(reason) ? text("txtReason") : reason;
}

void frmRequestCertificate::cmdOK_Click() {
    Procedure proc(QStringLiteral("frmRequestCertificate.cmdOK_Click"));
    proc.topLevel([&] {
        const QString reason = text("cmbReasons");
        QString refusal;
        if (text("txtFirstName").isEmpty())
            refusal = QStringLiteral("Please enter your first name before continuing.");
        else if (text("txtLastName").isEmpty())
            refusal = QStringLiteral("Please enter your last name before continuing.");
        else if (reason.isEmpty())
            refusal = QStringLiteral("Please enter the reason you are requesting this certificate before continuing.");
        else if (namesOther(reason) && text("txtReason").isEmpty())
            refusal = QStringLiteral("Please provide the details of the reason you are requesting this certificate before "
                                     "continuing.");
        if (!refusal.isEmpty()) {
            modAppTrace::MsgBox(refusal, prompt::style::OKOnly | kSystemModal, kTitle, 3);
            return;
        }
        m_bCanceled = false;
        hide();
    });
}

void frmRequestCertificate::cmdCancel_Click() {
    Procedure proc(QStringLiteral("frmRequestCertificate.cmdCancel_Click"));
    proc.topLevel([&] {
        const qint32 answer = modAppTrace::MsgBox(
            QStringLiteral("If you do not submit a request for a certificate, you will be unable to login to this "
                           "institution.  Are you sure you want to cancel this dialog?"),
            prompt::style::YesNo | kSystemModal, kTitle, 3);
        if (answer != prompt::answer::Yes) return;
        m_bCanceled = true;
        hide();
    });
}

void frmRequestCertificate::Form_QueryUnload(bool& cancel, qint32 unloadMode) {
    if (unloadMode != forms::FormControlMenu) return;
    cancel = true;
    cmdCancel_Click();
}

}  // namespace QNMTState
