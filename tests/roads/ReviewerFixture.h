#pragma once
// What the reviewers' roads share: the review's markup as it went up, and the upload by its
// key that checks the dictation in.
#include "ProgramRoadFixture.h"

#include <QDir>

namespace roads {

class RoadReviewer : public Road {
protected:
    // The review's markup as it went up: one file, or an empty text when there is none.
    QByteArray uploadedMarkup(const QString& id) const {
        const QStringList markup = QDir(uploadsOf(id)).entryList({QStringLiteral("*.Markup.RTF")}, QDir::Files);
        return markup.size() == 1 ? readAll(uploadsOf(id) + QLatin1Char('/') + markup[0]) : QByteArray();
    }
    // The grading grid's rows as it shows them, entry and comment (its empty row left out): the
    // version 10 MT-review grid's or the version 9 control's.
    QStringList errorRows() const {
        const std::vector<Shown> widgets = shown();
        const QRect grid = gradingGridOf(widgets);
        QStringList rows;
        for (const Shown& widget : widgets)
            if (widget.type == QLatin1String("row") && grid.contains(widget.rect.center()) &&
                widget.caption != QLatin1String(" | "))
                rows << widget.caption;
        return rows;
    }
    // The MT reviewer's Get Next opens `id`, its first word is graded "Wrong word", and the
    // exit keeps the review for her next login; the servlet holds it locked to her.
    void gradeAndKeepAtTheExit(const QString& id) {
        ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
        ASSERT_EQ(getNext(), id);
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
        ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Wrong word")));
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion,
                                       QStringLiteral("alt+y")));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Warning$"), QStringLiteral("Keep them for your next login\\?"),
                                       QStringLiteral("alt+y")));
        ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
        ASSERT_EQ(lockOf(id), QStringLiteral("mtreview"));
    }
    // What a login to another address says of `id`, kept for the address of `port`.
    static QString keptForAnotherAddress(const QString& id, int port) {
        return QStringLiteral("^The dictations below were downloaded from another server address and are kept on "
                              "this computer, in [^\\n]*Downloads, with your work on them\\.  They remain locked "
                              "to you, mtreview, on that server:\\s+%1  \\(http://[^)]*:%2/[^)]*\\)\\s+Log in "
                              "to that address to finish and upload them")
            .arg(id)
            .arg(port);
    }
    // A login at the review's own address: Get Next opens it again with its grade.
    void expectTheKeptReviewBack(const QString& id) {
        ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
        ASSERT_EQ(getNext(), id);
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
        EXPECT_FALSE(shownAt(QStringLiteral("^Wrong word \\| "), QStringLiteral("row")).isNull()) << whatShows();
    }
    // Upload by its key, the question answered Yes; the servlet then holds the dictation
    // checked in.
    void uploadTheReview(const QString& id, const QString& question = kReviewQuestion) {
        ASSERT_NO_FATAL_FAILURE(uploadByKey(question));
        ASSERT_TRUE(waitFor([&] { return readAll(queueFile(id, QStringLiteral("status.txt"))) == "CheckedIn"; }, 30000))
            << readAll(queueFile(id, QStringLiteral("status.txt"))).toStdString();
    }
};

}  // namespace roads
