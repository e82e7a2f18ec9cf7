/*
 * Builds the PDF as bytes in one pass: the page's drawing operators come first, are wrapped in
 * numbered objects, and each object's offset is noted as it is appended, for the cross-reference
 * table.
 */
#include "TextPdf.h"

#include <QList>

namespace devserver {
namespace {

// The 44th line sits at 710 - 43 * 15 = 65 points.
constexpr int kLinesPerPage = 44;  // 15 points apart from 710 down, above the bottom margin

// A PDF string literal: the delimiters and the escape escaped.
QByteArray literal(const QString& text) {
    QByteArray out = "(";
    for (const QChar c : text) {
        // Control codes, 128 to 159 among them, become '?' too; the characters kept have the same
        // codes in WinAnsiEncoding.
        const char ch = c.unicode() < 256 && c.isPrint() ? char(c.unicode()) : '?';
        if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + ')';
}

QByteArray pageContent(const QString& title, const QStringList& lines) {
    // BT resets the text position, so 72 710 counts from the page's corner, not from the title.
    QByteArray content = "BT /F1 18 Tf 72 740 Td " + literal(title) + " Tj ET\nBT /F1 11 Tf 72 710 Td 15 TL\n";
    for (const QString& line : lines.mid(0, kLinesPerPage)) content += literal(line) + " Tj T*\n";
    return content + "ET\n";
}

}  // namespace

QByteArray textPdf(const QString& title, const QStringList& lines) {
    const QByteArray content = pageContent(title, lines);
    // An object's number is its place here plus one, and references such as 5 0 R are spelled out,
    // so the order must hold.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Title " + literal(title) + " /Producer (QuillonDevServer) >>",
    };
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The header takes 15 bytes, so object 1 is listed at 0000000015.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // A reader expects entries of exactly 20 bytes, the space before the newline included.
    for (const qsizetype at : offsets) pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace devserver
