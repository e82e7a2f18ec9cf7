// The link preview: its make-up, the set-up for one chosen dictation with its header
// values, the buttons, and the MT-review grades of a linked dictation.
#include "frmLinkDocument.h"

#include "PlacedControls.h"

#include "ClipboardWatch.h"
#include "LinkDocWndProc.h"

#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/DictationIDs.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>

using trace::Procedure;

namespace addendum {

namespace {

constexpr qint32 kV10Review = 2, kPendingListReview = 1;
constexpr qint32 kMTReviewSeverity = 4;

const Placed kControls[] = {
    {"Frame", "Frame2", "Dictation Information", 195, 120, 13860, 1785},
    {"Label", "lblExplanation", "", 240, 2040, 13815, 375},
    {"RichTextBox", "rtbDictationText", "", 150, 2400, 13950, 5895},
    {"CommandButton", "cmdLink", "Lin&k", 9862, 8400, 1335, 375},
    {"CommandButton", "cmdLinkAndInsert", "Link and &Insert", 11302, 8400, 1335, 375},
    {"CommandButton", "cmdCancel", "Cance&L", 12742, 8400, 1335, 375},
};

// Inside Frame2: each caption label of the array Label1, then its value label.
struct HeaderLabel {
    const char* caption;
    double left, top, width;
    const char* valueLabel;
    double valueLeft, valueWidth;
};
const HeaderLabel kHeaderLabels[] = {
    {"Dictation ID:", 240, 340, 1935, "lblDictationID", 2280, 1455},
    {"WorkType:", 6600, 345, 975, "lblWorkType", 7680, 6015},
    {"Patient Name (Last, First):", 240, 840, 1935, "lblPatientName", 2280, 4335},
    {"Speaker:", 6840, 840, 735, "lblSpeaker", 7680, 6015},
    {"Visit Code:", 240, 1350, 1935, "lblVisitCode", 2280, 1575},
    {"MRN:", 3960, 1350, 855, "lblMRN", 4920, 1455},
    {"Start Date:", 6720, 1350, 855, "lblStartDate", 7680, 1215},
    {"End Date:", 10320, 1350, 735, "lblEndDate", 11160, 1095},
};
constexpr double kHeaderLabelHeight = 255;
constexpr double kSeparators[] = {660, 1170};

const char* const kExplanations[] = {
    "",
    "This dictation has not yet been transcribed, and no corrections can be made to it until transcription is complete.",
    "An unsigned addendum already exists for this dictation, and is currently being transcribed. No further corrections "
    "can be made until that document is completed.",
    "An unsigned addendum already exists for this dictation. Please select that document in order to make further "
    "corrections.",
    "This dictation is a signed addendum to another document. Please select the original document in order to make "
    "further corrections.",
};

}  // namespace

frmLinkDocument::frmLinkDocument(LinkDocumentArea& area, QWidget* parent) : forms::Form(parent), m_area(area) {
    Procedure proc(QStringLiteral("frmLinkDocument.Form_Load"));
    proc.topLevel([&] {
        setWindowTitle(QStringLiteral("Link Document to Current Dictation"));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setFont(QFont(QStringLiteral("Arial"), 8));
        setClientSize(14250, 8880);
        setKeyPreview(true);
        build();
        m_clipboard = new ClipboardWatch(*this);
        proc.step();
        modLinkDocWndProc::SetWndProc(*this, [this] { EmptyClipboard(); });
        for (const HeaderLabel& label : kHeaderLabels) control(QString::fromLatin1(label.valueLabel)).setText(QString());
        m_bCanceled = true;
    });
}

frmLinkDocument::~frmLinkDocument() = default;

void frmLinkDocument::build() {
    addPlaced(*this, kControls);
    forms::Control& frame = control(QStringLiteral("Frame2"));
    frame.setForeColor(0xFF0000);
    const QFont times(QStringLiteral("Times New Roman"), 8);
    for (qint32 i = 0; i < qint32(std::size(kHeaderLabels)); ++i) {
        const HeaderLabel& label = kHeaderLabels[i];
        forms::Control& caption = i == 0 ? Add(QStringLiteral("Label"), QStringLiteral("Label1"), &frame)
                                         : Load(QStringLiteral("Label1"), i);
        caption.setGeometry(label.left, label.top, label.width, kHeaderLabelHeight);
        caption.setText(QString::fromLatin1(label.caption));
        caption.as<QLabel>()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption.widget()->setFont(times);
        caption.widget()->show();
        forms::Control& value = Add(QStringLiteral("Label"), QString::fromLatin1(label.valueLabel), &frame);
        value.setGeometry(label.valueLeft, label.top, label.valueWidth, kHeaderLabelHeight);
        value.widget()->setFont(times);
    }
    for (const double top : kSeparators) {
        auto* line = new QFrame(frame.widget());
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: white"));
        line->setGeometry(forms::toPixels(30), forms::toPixels(top), forms::toPixels(15000 - 30), 1);
    }
    forms::Control& explanation = control(QStringLiteral("lblExplanation"));
    explanation.as<QLabel>()->setAlignment(Qt::AlignCenter);
    explanation.as<QLabel>()->setWordWrap(true);
    QFont bold(QStringLiteral("Times New Roman"), 10);
    bold.setBold(true);
    explanation.widget()->setFont(bold);

    forms::RichTextBox& text = rtbDictationText();
    m_rtbDictationText = &text;
    // Edits in the preview are never read back.
    text.setLocked(true);
    text.installEventFilter(this);
    text.viewport()->installEventFilter(this);
    text.viewport()->setMouseTracking(true);
    connect(&text, &forms::RichTextBox::SelChange, this, [this] { rtbDictationText_SelChange(); });
    connect(&text, &forms::RichTextBox::KeyDown, this, [this](qint32& keyCode, qint32) { rtbDictationText_KeyDown(keyCode); });
    connect(control(QStringLiteral("cmdLink")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdLink_Click(); });
    connect(control(QStringLiteral("cmdLinkAndInsert")).as<QAbstractButton>(), &QAbstractButton::clicked, this,
            [this] { cmdLinkAndInsert_Click(); });
    connect(control(QStringLiteral("cmdCancel")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
}

forms::RichTextBox& frmLinkDocument::rtbDictationText() const {
    return *control(QStringLiteral("rtbDictationText")).as<forms::RichTextBox>();
}

QString frmLinkDocument::DownloadFile(const char* sExtension) const {
    const QString sPath = m_sAppPath + QStringLiteral("/Downloads/local_") + m_sUtteranceID + QLatin1String(sExtension);
    const QString sFound = win::findFileIgnoringCase(sPath);
    return sFound.isEmpty() ? sPath : sFound;
}

void frmLinkDocument::Init(const QString& sUtteranceID, bool bSigned, qint32 lLinkStatus, const QString& sAppPath,
                           const QString& sCurrentUtteranceID, const QString& sCurrentDocumentVersion) {
    Procedure proc(QStringLiteral("frmLinkDocument.Init"));
    proc.inner([&] {
        // The id names the files read and rewritten here.
        if (!modQuillonClientUtils::IsDictationID(sUtteranceID))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("The chosen dictation has no valid id: ") + sUtteranceID);
        m_sUtteranceID = sUtteranceID;
        m_bSigned = bSigned;
        m_sAppPath = sAppPath;
        m_sCurrentUtteranceID = sCurrentUtteranceID;
        m_sCurrentDocumentVersion = sCurrentDocumentVersion;
        control(QStringLiteral("lblDictationID")).setText(sUtteranceID);
        proc.step();
        forms::Control& link = control(QStringLiteral("cmdLink"));
        forms::Control& linkAndInsert = control(QStringLiteral("cmdLinkAndInsert"));
        if (bSigned) {
            setWindowTitle(QStringLiteral("Quillon MT - Link This Document To The Current Dictation"));
            link.widget()->setVisible(true);
            link.setText(QStringLiteral("Lin&k"));
            linkAndInsert.setText(QStringLiteral("Link and &Insert"));
        } else {
            setWindowTitle(QStringLiteral("Quillon MT - Amend This Document With The Current Dictation"));
            m_lAction = laAmend;
            link.widget()->setVisible(false);
            linkAndInsert.setText(QStringLiteral("&Amend"));
        }
        linkAndInsert.widget()->setVisible(true);
        control(QStringLiteral("cmdCancel")).widget()->setVisible(true);
        control(QStringLiteral("cmdCancel")).setText(QStringLiteral("Cance&L"));
        proc.step();
        m_bCanLink = false;
        forms::Control& text = control(QStringLiteral("rtbDictationText"));
        text.setTop(kTextTop);
        if (lLinkStatus == 0) {
            m_bCanLink = true;
            text.setTop(kTextTopLinkable);
            text.setHeight(text.Height() + kExplanationHeight);
        } else if (lLinkStatus > 0 && lLinkStatus < qint32(std::size(kExplanations))) {
            control(QStringLiteral("lblExplanation")).setText(QString::fromLatin1(kExplanations[lLinkStatus]));
        }
        proc.step();
        EnableInput();
        ParseDictationInfo();
        ParseDictationText();
    });
}

void frmLinkDocument::EnableInput() {
    Procedure proc(QStringLiteral("frmLinkDocument.EnableInput"));
    proc.inner([&] {
        control(QStringLiteral("cmdLink")).widget()->setEnabled(m_bCanLink);
        control(QStringLiteral("cmdLinkAndInsert")).widget()->setEnabled(m_bCanLink);
        control(QStringLiteral("cmdCancel")).widget()->setEnabled(true);
    });
}

void frmLinkDocument::ParseDictationInfo() {
    Procedure proc(QStringLiteral("frmLinkDocument.ParseDictationInfo"));
    proc.inner([&] {
        xml::Document header;
        if (!header.load(DownloadFile(".hd3"))) return;
        const xml::Node dictation = header.selectSingleNode(QStringLiteral("InfoResponse/dictation"));
        if (!dictation) return;
        proc.step();
        QString sWholeName;  // a header that keeps the patient's name in one field
        for (const xml::Node& pair : dictation.selectNodes(QStringLiteral("fieldValuePair"))) {
            const xml::Node typeNode = pair.selectSingleNode(QStringLiteral("fieldTypeID"));
            const xml::Node valueNode = pair.selectSingleNode(QStringLiteral("value"));
            const QString sFieldType = typeNode ? typeNode.text() : QString();
            const QString sValue = valueNode ? valueNode.text() : QString();
            if (sFieldType.isEmpty() || sValue.isEmpty()) continue;
            proc.step();
            const auto store = [&](QString& field, const char* label) {
                field = sValue;
                if (label) control(QString::fromLatin1(label)).setText(sValue);
            };
            switch (rt::CInt(sFieldType)) {
            case 10: sWholeName = sValue; break;
            case 93: store(m_sPatientFirstName, nullptr); break;
            case 94: store(m_sPatientLastName, nullptr); break;
            case 11: store(m_sMRN, "lblMRN"); break;
            case 12: store(m_sVisitCode, "lblVisitCode"); break;
            case 20: store(m_sSpeakerName, "lblSpeaker"); break;
            case 30: store(m_sWorkType, "lblWorkType"); break;
            case 61: store(m_sStartDate, "lblStartDate"); break;
            case 62: store(m_sEndDate, "lblEndDate"); break;
            case 70: store(m_sBusinessEntity, nullptr); break;
            default: break;
            }
        }
        // Without name parts of their own, the parts are those of the whole name ("Last, First").
        if (m_sPatientLastName.isEmpty() && m_sPatientFirstName.isEmpty()) {
            m_sPatientLastName = sWholeName.section(QLatin1Char(','), 0, 0).trimmed();
            m_sPatientFirstName = sWholeName.section(QLatin1Char(','), 1).trimmed();
        }
        // The comma stands between two name parts: a patient with one part shows it alone.
        QStringList name{m_sPatientLastName, m_sPatientFirstName};
        name.removeAll(QString());
        control(QStringLiteral("lblPatientName")).setText(name.join(QStringLiteral(", ")));
    });
}

void frmLinkDocument::IgnoreMTRCs() {
    Procedure proc(QStringLiteral("frmLinkDocument.IgnoreMTRCs"));
    proc.logged([&] {
        m_area.SaveMTReviewXML();
        proc.step();
        const qint32 lInterface = m_area.QAReviewInterface();
        const qint32 lMode = m_area.WorkQueueMode();
        // The grades file is named from the current dictation's id.
        if (!modQuillonClientUtils::IsDictationID(m_sCurrentUtteranceID))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("The current dictation has no valid id: ") + m_sCurrentUtteranceID);
        const qint16 nNewGrades = modQuillonClientUtils::RecentlyAddedMTRCs(
            modQuillonClientUtils::QAGFilePath(modAppTrace::AppPath(), m_sCurrentUtteranceID), m_sCurrentDocumentVersion);
        if (lInterface != kV10Review || lMode != kPendingListReview || nNewGrades <= 0) return;
        proc.step();
        modAppTrace::MsgBox(QStringLiteral("MT Review is not allowed for linked dictations.  Any new grades you associated "
                                           "with the child dictation (") +
                                m_sCurrentUtteranceID + QStringLiteral(") will be removed and not saved."),
                            prompt::style::OKOnly, QStringLiteral("Quillon MT"), kMTReviewSeverity);
        m_area.RemoveNewMTRCEntriesFromGridAndDoc();
        m_area.DisableNewModificationsToMTRCGrid();
    });
}

void frmLinkDocument::ShowModally() { m_area.ShowFormModally(*this); }

void frmLinkDocument::choose(qint32 lAction) {
    m_lAction = lAction;
    m_bCanceled = false;
    hide();
}

void frmLinkDocument::cmdCancel_Click() {
    Procedure proc(QStringLiteral("frmLinkDocument.cmdCancel_Click"));
    proc.topLevel([&] { hide(); });
}

void frmLinkDocument::cmdLink_Click() {
    Procedure proc(QStringLiteral("frmLinkDocument.cmdLink_Click"));
    proc.topLevel([&] {
        IgnoreMTRCs();
        choose(laLink);
    });
}

void frmLinkDocument::cmdLinkAndInsert_Click() {
    Procedure proc(QStringLiteral("frmLinkDocument.cmdLinkAndInsert_Click"));
    proc.topLevel([&] {
        IgnoreMTRCs();
        proc.step();
        if (m_bSigned) {
            choose(laLinkAndInsert);
            return;
        }
        StripTrackChangesFromFile();
        choose(laAmend);
    });
}

void frmLinkDocument::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event);
    Form_Activate();
}

void frmLinkDocument::Form_Activate() {
    Procedure proc(QStringLiteral("frmLinkDocument.Form_Activate"));
    proc.topLevel([&] { control(QStringLiteral("cmdCancel")).widget()->setFocus(); });
}

}  // namespace addendum
