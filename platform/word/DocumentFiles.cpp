/*
 * Turns a story into file bytes and back. Saving picks plain or rich text, builds the whole
 * content, then hands it to the file replacement and translates failures into this layer's error
 * numbers. Reading looks at the content to choose a parser, and opening wraps that reading with
 * the document's file name and saved flag.
 */
#include "DocumentFiles.h"

#include "Application.h"
#include "platform/win/ReplaceFile.h"
#include "rtf/Cp1252.h"
#include "rtf/Rtf.h"

#include <QFile>

namespace word {

QByteArray plainText(const Story& story, const SaveOptions& options) {
    QString out;
    // The story's last paragraph mark ends the file without a line end, as the word
    // processor writes it.
    story.forEachRun(0, story.length() - 1, [&](qint32 start, qint32 end, const CharFormat& f) {
        // Tracked insertions pass this test and come out as ordinary text, so the copy reads as if
        // all revisions were accepted.
        if (f.revision.type == RevisionType::Delete) return;
        for (qint32 p = start; p < end; ++p) {
            const QChar c = story.at(p);
            // Cells and rows end with the same character; the run's rowEnd flag decides between a
            // line end and a tab.
            if (c == kParagraphMark || c == kLineBreak || c == kSectionBreak || (c == kCellEnd && f.rowEnd)) out += QStringLiteral("\r\n");
            else if (c == kCellEnd) out += kTab;
            else out += c;
        }
    });
    // 65001 selects UTF-8, written without a byte order mark; any other value gives Windows-1252.
    if (options.encoding == 65001) return out.toUtf8();
    return cp1252::fromUnicode(out);
}

namespace {
[[noreturn]] void raisePermission(const QString& path) {
    rt::raise(err::FilePermission, QStringLiteral("Word cannot complete the save due to a file permission error.\r\n(") + path + QStringLiteral(")"));
}
}  // namespace

void saveDocument(const Document& document, const QString& path, SaveFormat format, const SaveOptions& options) {
    // A configured save error is raised before any content is built, so the file at path stays
    // untouched.
    const qint32 injected = document.Application().faults().saveError;
    if (injected == err::FilePermission) raisePermission(path);
    if (injected != 0) rt::raise(injected, QStringLiteral("The document could not be saved: ") + path);
    const QByteArray content = format == SaveFormat::Text ? plainText(document.story(), options) : rtf::write(document.story(), options.withoutLocalPaths);
    try {
        win::replaceFile(path, content);
    } catch (const rt::Error& e) {
        if (e.number() == rt::err::PermissionDenied) raisePermission(path);
        // A full disk goes up as itself: its caller tells her so, not of a failed save.
        if (e.number() == rt::err::DiskFull) throw;
        rt::raise(err::SaveFailed, QStringLiteral("The document could not be saved: ") + path);
    }
}

void readFile(const QString& path, Story& story) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        rt::raise(err::FileNotFound, QStringLiteral("This file could not be found.\r\n(") + path + QStringLiteral(")"));
    const QByteArray content = file.readAll();
    // The content decides, not the file's extension.
    if (rtf::isRtf(content)) {
        rtf::read(content, story);
    } else {
        QString text;
        // Where char is signed, byte 0xE9 would arrive as -23 without the cast; with it the
        // decoder gets 233.
        for (const char c : content) text += cp1252::decode(uchar(c));
        // Adds the closing paragraph mark that plainText leaves out, so an empty file still yields
        // one paragraph.
        story.insert(0, text + QChar(kParagraphMark), CharFormat{});
    }
}

QString readAttachedTemplate(const QString& path) {
    Story story;
    readFile(path, story);
    return story.attachedTemplate;
}

void openDocument(Document& document, const QString& path) {
    Story& story = document.story();
    story.clear();
    readFile(path, story);
    // Reached only when the read raised nothing; a failed open keeps the former file name and
    // saved flag.
    document.setFile(path, SaveFormat::Rtf);
    document.SetSaved(true);
}

}  // namespace word
