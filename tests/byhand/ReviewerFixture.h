#pragma once
// What the reviewers' roads share: the review's markup as it went up, and the upload by its
// key that checks the dictation in.
#include "ByHandFixture.h"

#include <QDir>

namespace byhand {

class ByHandReviewer : public ByHand {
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
        QRect grid;
        for (const Shown& widget : widgets)
            if (widget.name == QLatin1String("v10MTReviewGridVBCtl") || widget.name == QLatin1String("ctlV9QAReview"))
                grid = widget.rect;
        QStringList rows;
        for (const Shown& widget : widgets)
            if (widget.type == QLatin1String("row") && grid.contains(widget.rect.center()) &&
                widget.caption != QLatin1String(" | "))
                rows << widget.caption;
        return rows;
    }
    // Upload by its key, the question answered Yes; the servlet then holds the dictation
    // checked in.
    void uploadTheReview(const QString& id) {
        ASSERT_NO_FATAL_FAILURE(uploadByKey(kReviewQuestion));
        ASSERT_TRUE(waitFor([&] { return readAll(queueFile(id, QStringLiteral("status.txt"))) == "CheckedIn"; }, 30000))
            << readAll(queueFile(id, QStringLiteral("status.txt"))).toStdString();
    }
};

}  // namespace byhand
