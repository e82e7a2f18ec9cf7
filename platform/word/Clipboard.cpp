/*
 * Copies and pastes formatted text inside the application and to other programs. copyToClipboard
 * fills the application's Clip and offers the same text to the system clipboard, marked with a
 * serial number. clipToPaste compares that mark with the Clip's serial to choose between the exact
 * copy and what the system clipboard offers.
 */
#include "Clipboard.h"

#include "Application.h"
#include "rtf/Rtf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace word {
namespace {
const QString kOwnFormat = QStringLiteral("application/x-quillon-word-clip");
const QStringList kRtfFormats{QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

QByteArray richText(const Story& story, qint32 start, qint32 end) {
    Story copy;
    copy.insertPiece(0, story.piece(start, end));
    // A rich-text file ends with a paragraph mark; reading drops it again.
    if (copy.length() == 0 || copy.at(copy.length() - 1) != kParagraphMark)
        copy.insertFormatted(copy.length(), QString(kParagraphMark), {copy.formatAt(copy.length() - 1)});
    return rtf::write(copy);
}

Clip fromRichText(const QByteArray& content) {
    Story story;
    rtf::read(content, story);
    Clip clip;
    // The closing paragraph mark is dropped: a story of four characters, "abc" and the mark, gives
    // "abc". The lower bound of 0 covers an empty story.
    const qint32 length = std::max(0, story.length() - 1);
    clip.text = story.text(0, length);
    for (qint32 p = 0; p < length; ++p) clip.formats.push_back(story.formatAt(p));
    return clip;
}
}  // namespace

void copyToClipboard(Application& application, const Story& story, qint32 start, qint32 end) {
    static quint64 serials = 0;
    Clip& clip = application.clipboard();
    clip.text = story.text(start, end);
    clip.formats.clear();
    // Formats are kept one per character, so a run from 2 to 5 adds three copies of its format.
    story.forEachRun(start, end, [&](qint32 s, qint32 e, const CharFormat& f) { clip.formats.insert(clip.formats.end(), size_t(e - s), f); });
    clip.serial = ++serials;
    QClipboard* system = QGuiApplication::clipboard();
    // Without a system clipboard the copy is still held by the application, and clipToPaste
    // returns it.
    if (!system) return;
    auto* data = new QMimeData;
    // The replacements work on a copy of the string, so the Clip keeps its paragraph marks and
    // cell ends.
    data->setText(QString(clip.text).replace(kParagraphMark, QChar('\n')).replace(kCellEnd, kTab));
    const QByteArray rich = richText(story, start, end);
    for (const QString& format : kRtfFormats) data->setData(format, rich);
    data->setData(kOwnFormat, QByteArray::number(clip.serial));
    // The clipboard takes ownership of the data, so it is not deleted here.
    system->setMimeData(data);
}

Clip clipToPaste(Application& application) {
    const Clip& own = application.clipboard();
    const QClipboard* system = QGuiApplication::clipboard();
    const QMimeData* data = system ? system->mimeData() : nullptr;
    // If the mark is absent, data gives an empty array, which equals no number, so the content
    // counts as foreign.
    if (!data || data->data(kOwnFormat) == QByteArray::number(own.serial)) return own;
    for (const QString& format : kRtfFormats)
        if (const QByteArray rich = data->data(format); rtf::isRtf(rich)) return fromRichText(rich);
    return Clip{data->text(), {}, 0};
}

}  // namespace word
