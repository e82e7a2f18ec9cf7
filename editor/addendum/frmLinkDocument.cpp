// The link preview: its make-up, the set-up for one chosen dictation, the buttons, the
// rewrite of an amended document and the guard that keeps its text off the clipboard.
#include "frmLinkDocument.h"

#include "PlacedControls.h"

#include "ClipboardWatch.h"
#include "LinkDocWndProc.h"
#include "TrackChangesRemoval.h"

#include "platform/forms/RichTextBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/DictationIDs.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QFile>
#include <QFrame>
#include <QLabel>

using trace::Procedure;

namespace addendum {

namespace {

constexpr qint32 kVkControl = 17, kVkA = 65;
constexpr qint32 kV10Review = 2, kPendingListReview = 1;
constexpr qint32 kMTReviewSeverity = 4;
const QString kNoText = QStringLiteral("[ there is no text associated with this dictation ]");
const QString kCrLf = QStringLiteral("\r\n");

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

void trace4(const QString& source, const QString& text) {
    modAppTrace::GlobalTrace(source, text, TRACE_LEVEL::tlHEAVYDEBUG);
}

// The lines of the text as the runtime's line input reads them (a CR LF, CR or LF ends
// one), each followed by CR LF.
QString withCrLfLines(const QString& sContent) {
    QString sText;
    qsizetype start = 0;
    while (start < sContent.size()) {
        qsizetype end = start;
        while (end < sContent.size() && sContent[end] != QLatin1Char('\r') && sContent[end] != QLatin1Char('\n')) ++end;
        sText += sContent.mid(start, end - start) + kCrLf;
        if (end < sContent.size() && sContent[end] == QLatin1Char('\r') && end + 1 < sContent.size() &&
            sContent[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    return sText;
}

}  // namespace

frmLinkDocument::frmLinkDocument(LinkDocumentArea& area, QWidget* parent) : forms::Form(parent), m_area(area) {
    Procedure proc(QStringLiteral("frmLinkDocument.Form_Load"));
    proc.topLevel([&] {
        setWindowTitle(QStringLiteral("Link Document to Current Dictation"));
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setFont(QFont(QStringLiteral("Arial"), 8));
        setWidth(14250);
        setHeight(8880);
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
        control(QStringLiteral("lblPatientName")).setText(m_sPatientLastName + QStringLiteral(", ") + m_sPatientFirstName);
    });
}

std::optional<QString> frmLinkDocument::ReadDocumentFile(const QString& sProcedure) {
    Procedure proc(QStringLiteral("frmLinkDocument.") + sProcedure);
    return proc.inner([&]() -> std::optional<QString> {
        m_sDocumentToInsert = DownloadFile(".doc");
        if (!QFile::exists(m_sDocumentToInsert)) return std::nullopt;
        proc.step();
        QFile file(m_sDocumentToInsert);
        if (!file.open(QIODevice::ReadOnly)) {
            QString sText = QStringLiteral("Error %1: ").arg(rt::err::PathFileAccessError) +
                            rt::standardErrorText(rt::err::PathFileAccessError) + QStringLiteral("\r\nin frmLinkDocument.") +
                            sProcedure + QStringLiteral("\r\nThe error occured at line: ") + QString::number(proc.line());
            modAppTrace::ErrMsgBox(sText);
            rt::raise(rt::err::BadFileNameOrNumber, rt::standardErrorText(rt::err::BadFileNameOrNumber));
        }
        // RTF is 7-bit text; any other byte is carried through unchanged.
        return withCrLfLines(QString::fromLatin1(file.readAll()));
    });
}

void frmLinkDocument::ParseDictationText() {
    Procedure proc(QStringLiteral("frmLinkDocument.ParseDictationText"));
    proc.inner([&] {
        const std::optional<QString> sText = ReadDocumentFile(QStringLiteral("ParseDictationText"));
        proc.step();
        SetDictationText(sText ? *sText : kNoText);
    });
}

void frmLinkDocument::SetDictationText(const QString& sText) {
    Procedure proc(QStringLiteral("frmLinkDocument.SetDictationText"));
    proc.inner([&] {
        m_sDocumentText = sText;
        rtbDictationText().setTextRTF(RemoveTrackChangesTags(sText));
    });
}

void frmLinkDocument::StripTrackChangesFromFile() {
    Procedure proc(QStringLiteral("frmLinkDocument.StripTrackChangesFromFile"));
    proc.inner([&] {
        const std::optional<QString> sText = ReadDocumentFile(QStringLiteral("StripTrackChangesFromFile"));
        if (!sText) return;
        proc.step();
        // Replaced whole, so a failure leaves the document as it was.
        if (!win::replaceFileAtomically(m_sDocumentToInsert, (RemoveTrackChangesTags(*sText) + kCrLf).toLatin1()))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("The document ") + m_sDocumentToInsert +
                                                        QStringLiteral(" could not be rewritten."));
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

void frmLinkDocument::focusOutEvent(QFocusEvent* event) {
    forms::Form::focusOutEvent(event);
    Procedure proc(QStringLiteral("frmLinkDocument.Form_LostFocus"));
    proc.logged([&] { EmptyClipboard(); });
}

bool frmLinkDocument::eventFilter(QObject* watched, QEvent* event) {
    if (m_rtbDictationText) {
        if (watched == m_rtbDictationText && event->type() == QEvent::FocusOut) rtbDictationText_LostFocus();
        if (watched == m_rtbDictationText->viewport() && event->type() == QEvent::MouseMove) rtbDictationText_MouseMove();
    }
    return forms::Form::eventFilter(watched, event);
}

void frmLinkDocument::EmptyClipboard() { m_clipboard->EmptyIfChanged(); }

void frmLinkDocument::rtbDictationText_LostFocus() {
    Procedure proc(QStringLiteral("frmLinkDocument.lostFocus"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("before  Clearing Clipboard"));
        EmptyClipboard();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("after  Clearing Clipboard"));
    });
}

// A selection made with the mouse takes the focus off the text at the next move, which
// empties the clipboard.
void frmLinkDocument::rtbDictationText_MouseMove() {
    Procedure proc(QStringLiteral("frmLinkDocument.MouseMove"));
    proc.logged([&] {
        trace4(proc.source(), QStringLiteral("Clipboard.GetText ") + forms::clipboard::GetText());
        if (rtbDictationText().SelLength() > 0) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Trying to select some text"));
            setFocus();
        }
        trace4(proc.source(), QStringLiteral("after clear Clipboard.GetText ") + forms::clipboard::GetText());
    });
}

void frmLinkDocument::rtbDictationText_SelChange() {
    Procedure proc(QStringLiteral("frmLinkDocument.selChange"));
    proc.logged([&] { trace4(proc.source(), QStringLiteral(" selection") + rtbDictationText().SelText()); });
}

// Ctrl and A count when pressed at different moments too: the flags stay until both are seen.
void frmLinkDocument::rtbDictationText_KeyDown(qint32 keyCode) {
    Procedure proc(QStringLiteral("frmLinkDocument.rtbDictationText_keydown"));
    proc.logged([&] {
        if (keyCode == kVkControl) {
            m_bCtrlSeen = true;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" ctrl"));
        } else if (keyCode == kVkA) {
            m_bASeen = true;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral(" A"));
        }
        if (m_bCtrlSeen && m_bASeen) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Control A"));
            setFocus();
            m_bCtrlSeen = false;
            m_bASeen = false;
        }
    });
}

}  // namespace addendum
