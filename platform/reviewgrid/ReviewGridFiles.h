#pragma once
// The review grids' rows and the per-dictation files that keep them: the grading file
// Local_<id>.qag (InfoResponse, one error element per row, for the version-9 grading grid
// as for the version-10 MT-review grid, and the MT review's score in gradeScore when it has
// one) and the pending-reason file
// Local_<id>.pr (pendingReasons at the root, as the check-in sends it, one pendingReason
// element per row; read also inside the InfoResponse of the answer that brought it).
// A row read from a file goes back with every child element it came with, in its order,
// only what the grid changed written anew; a row added in the session is written whole.
#include <QList>
#include <QString>

#include <tuple>
#include <utility>

namespace reviewgrid {

inline constexpr const char* kGradingBookmarkRoot = "norvanebkmk";
inline constexpr const char* kMTReviewBookmarkRoot = "norvanev10bkmk";
inline constexpr const char* kPendingReasonBookmarkRoot = "rerazavo10diruze";
// The kind of a reason the reviewer gives from the institution's own criteria.
inline constexpr const char* kCustomCriteriaType = "Custom";

enum class GridKind { MTReview, PendingReason };

// Every member has its default: a row built by name gives only what it holds.
struct ReviewRow {
    QString bookmarkRoot{};
    qint32 bookmark = 0;
    QString version{};
    QString description{};
    QString comments{};
    // Who entered the row: an error's reviewer, a pending reason's enteredBy.
    QString reviewer{};
    // Errors (grading and MT review) only.
    QString transcribed{}, dictated{};
    // Pending reasons only; the criterion's number and kind as the criteria list gives them,
    // a reason of a criterion the list gives no kind (or of none) the institution's own.
    bool resolved = false;
    QString resolvedBy{};
    QString criteriaID{};
    QString criteriaType = QString::fromLatin1(kCustomCriteriaType);
    // The row's child elements as read (name and text, in file order); empty for a row
    // added in this session.
    QList<std::pair<QString, QString>> fields{};
    // Added in this session; never stored.
    bool isNew = false;

    QString BookmarkName() const { return bookmarkRoot + QString::number(bookmark); }
    // The same entry to the grid, whatever else its file held.
    bool operator==(const ReviewRow& other) const {
        const auto values = [](const ReviewRow& r) {
            return std::tie(r.bookmarkRoot, r.bookmark, r.version, r.description, r.comments, r.reviewer, r.transcribed,
                            r.dictated, r.resolved, r.resolvedBy, r.criteriaID, r.criteriaType, r.isNew);
        };
        return values(*this) == values(other);
    }
};

// A missing file has no rows; a file that is no XML raises -1 with the parser's reason.
QList<ReviewRow> ReadRows(const QString& sPath, GridKind kind);
// The score a grading file keeps, -1 (ungraded) when it keeps none.
double ReadScore(const QString& sPath);
// Who gave that score, empty when the file names no one.
QString ReadScoreReviewer(const QString& sPath);
// Replaces the file whole, or leaves the old one when the write fails (error 75); a score
// of 0 or more is kept with the rows, with the login of the reviewer who gave it.
void WriteRows(const QString& sPath, GridKind kind, const QList<ReviewRow>& rows, double dScore = -1,
               const QString& sScoreReviewer = {});

}  // namespace reviewgrid
