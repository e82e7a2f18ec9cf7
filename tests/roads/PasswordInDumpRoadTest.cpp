// The memory of the editor a transcriptionist is logged in to, read whole as a dump of the
// live program takes it, holds her password neither as UTF-8 nor as UTF-16 text, though the
// editor still sends it with every request.
#include "ProgramRoadFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

using namespace roads;

QString loginPassword(const QString& loginFile) {
    for (const QByteArray& line : readAll(loginFile).split('\n'))
        if (line.startsWith("Password=")) return QString::fromUtf8(line.mid(9).trimmed());
    return {};
}

// Each text's count in every readable mapping of the process, read a piece at a time
// through /proc (a dump's pages without its file: the program's memory is large); and
// the bytes read.
std::pair<std::vector<int>, qint64> countInMemory(pid_t pid, const std::vector<QByteArray>& texts) {
    std::vector<int> counts(texts.size(), 0);
    qint64 read = 0;
    QFile memory(QStringLiteral("/proc/%1/mem").arg(pid));
    if (!memory.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {counts, 0};
    for (const QByteArray& line : readAll(QStringLiteral("/proc/%1/maps").arg(pid)).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith('r') || line.contains("[vvar]")) continue;
        const QList<QByteArray> range = fields[0].split('-');
        const qint64 start = range.value(0).toLongLong(nullptr, 16), end = range.value(1).toLongLong(nullptr, 16);
        QByteArray carried;
        for (qint64 at = start; at < end && memory.seek(at);) {
            const QByteArray piece = memory.read(std::min<qint64>(end - at, 16 << 20));
            if (piece.isEmpty()) break;
            at += piece.size();
            read += piece.size();
            const QByteArray searched = carried + piece;
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (qsizetype from = searched.indexOf(texts[i]); from >= 0; from = searched.indexOf(texts[i], from + 1))
                    if (from + texts[i].size() > carried.size()) ++counts[i];
            carried = piece.right(64);
        }
    }
    return {counts, read};
}

TEST_F(Road, TheMemoryOfTheLoggedInEditorHoldsNoPassword) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    // A dictation opened after the login: its requests went with the password.
    ASSERT_FALSE(getNext().isEmpty());
    const QString password = loginPassword(appdata + QStringLiteral("/demo-login"));
    ASSERT_GE(password.size(), 16);

    const pid_t editor = editorProcess();
    ASSERT_NE(editor, 0);
    // Held still while it is read, as a dump holds it.
    ASSERT_EQ(::kill(editor, SIGSTOP), 0);
    const auto [counts, read] = countInMemory(
        editor, {password.toUtf8(), QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)});
    ::kill(editor, SIGCONT);
    ASSERT_GT(read, 1 << 20) << "the editor's memory could not be read";
    EXPECT_EQ(counts[0], 0) << "the password as UTF-8 text";
    EXPECT_EQ(counts[1], 0) << "the password as UTF-16 text";
    EXPECT_TRUE(run->running());
}

}  // namespace
