// The link preview's document text: read as the runtime's line input reads it, shown with
// every change accepted, and on Amend written back without the marks.
#include "frmLinkDocument.h"

#include "TrackChangesRemoval.h"

#include "platform/forms/RichTextBox.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace addendum {

namespace {

const QString kNoText = QStringLiteral("[ there is no text associated with this dictation ]");
const QString kCrLf = QStringLiteral("\r\n");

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

}  // namespace addendum
