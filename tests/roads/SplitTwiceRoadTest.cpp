// A split by hand, and a split of the segment it made: the segment keeps the dictation's
// word alignment, since the first segment's text it removes stays as tracked deleted text,
// so its own split takes the highlighted text at the segment's own time.
#include "ProgramRoadFixture.h"

#include <QFile>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class SplitTwice : public Road {
protected:
    // The caret after the first `words` words of the document, the split key and Yes to
    // splitting off the highlighted text: the next segment then opens.
    QString splitAfterWords(int words) {
        EXPECT_NO_FATAL_FAILURE(clickIntoTheDocument());
        EXPECT_TRUE(x->key({QStringLiteral("ctrl+Home")}));
        for (int i = 0; i < words; ++i) EXPECT_TRUE(x->key({QStringLiteral("ctrl+Right")}));
        const QString before = idInCaption();
        EXPECT_TRUE(x->key({QStringLiteral("alt+shift+6")}));
        EXPECT_NO_FATAL_FAILURE(answer(
            QStringLiteral("^Quillon MT$"),
            QStringLiteral("^Do you want to split the highlighted text from the remainder of the dictation and upload it\\?$"),
            QStringLiteral("alt+y")));
        QString next;
        EXPECT_TRUE(waitFor([&] { return !(next = idInCaption()).isEmpty() && next != before; }, 60000))
            << "no next segment opened: " << whatShows();
        return next;
    }
    QString downloaded(const QString& id, const char* extension) const {
        return appFolder() + QStringLiteral("/Downloads/Local_") + id + QLatin1String(extension);
    }
    // The audio range the split request of `id` sent, in milliseconds, once it is logged.
    std::pair<qint64, qint64> splitRange(const QString& id) const {
        const QUrlQuery split = logged(212, id).value(0);
        return {split.queryItemValue(QStringLiteral("audioStart")).toLongLong(),
                split.queryItemValue(QStringLiteral("audioEnd")).toLongLong()};
    }
};

TEST_F(SplitTwice, TheSegmentKeepsItsWordAlignmentAndSplitsAtItsOwnTime) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("108"));
    const QString segment = splitAfterWords(1);
    ASSERT_FALSE(segment.isEmpty());
    const auto [firstStart, firstEnd] = splitRange(QStringLiteral("108"));
    EXPECT_EQ(firstStart, 0);
    EXPECT_GT(firstEnd, 0);
    EXPECT_TRUE(waitFor([&] { return QFile::exists(downloaded(segment, ".wal")); }, 20000)) << "the segment has no word alignment";

    const QString third = splitAfterWords(3);
    ASSERT_FALSE(third.isEmpty());
    const auto [secondStart, secondEnd] = splitRange(segment);
    EXPECT_EQ(secondStart, firstEnd) << "the segment's split starts elsewhere than the segment";
    EXPECT_GT(secondEnd, secondStart);
    // The segment went up with the first segment's word kept as deleted text, as its word
    // alignment counts it.
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(segment).isEmpty(); }, 30000)) << "the segment never went up";
    const QByteArray stored = readAll(uploadsOf(segment) + QLatin1Char('/') + uploadedRtf(segment).last());
    const qsizetype word = stored.indexOf("Preoperative");
    ASSERT_GE(word, 0);
    EXPECT_TRUE(stored.mid(stored.lastIndexOf('{', word), word - stored.lastIndexOf('{', word)).contains("\\deleted"))
        << stored.toStdString();
}

}  // namespace
