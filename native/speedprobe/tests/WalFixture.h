#pragma once
// A reader over a small word-alignment file written into a temporary folder.
#include "native/speedprobe/WalFile.h"
#include "native/speedprobe/WalRecord.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace speedprobetest {

// One record line: word, start and end in seconds, action code.
struct Line {
    const char* word;
    double start;
    double end;
    int code;
};

class WalFixture : public ::testing::Test {
protected:
    WalFixture() {
        wal.setBytesPerSecond(16000);
        wal.setWAVFileLen(16000 * 10);
    }
    // The header's counts follow the lines unless given.
    static QByteArray walText(const std::vector<Line>& lines, int version = 2) {
        int visible = 0;
        for (const Line& l : lines) visible += l.code >= 0 ? 1 : 0;
        QByteArray text = "# test alignment\n# numVisible = " + QByteArray::number(visible) + "\n# WalVersion = " +
                          QByteArray::number(version) + "\n# numInvisible = " +
                          QByteArray::number(int(lines.size()) - visible) + "\n";
        int n = 0;
        for (const Line& l : lines)
            text += QString::asprintf("%d %s %.3f %.3f 0.00 1.50 0.75 %d\n", ++n, l.word, l.start, l.end, l.code)
                        .toUtf8();
        return text;
    }
    qint32 read(const QByteArray& text, const QString& name = QStringLiteral("Local_1.wal")) {
        temp.write(name, text);
        return wal.ReadWalFile(temp.file(name));
    }
    qint32 read(const std::vector<Line>& lines) { return read(walText(lines)); }
    QStringList paragraphs() const {
        QStringList out;
        for (qint16 i = 0; i < wal.NumParagraphs(); ++i) out << wal.Paragraph(i);
        return out;
    }
    // (start, length) of the visible entry.
    std::pair<qint32, qint16> range(qint32 index) {
        QString term;
        qint32 start = 0;
        qint16 length = 0;
        wal.SpecifiedTermStartLen(index, term, start, length);
        return {start, length};
    }

    testsupport::TempFolder temp;
    SpeedProbe::WalFile wal;
};

}  // namespace speedprobetest
