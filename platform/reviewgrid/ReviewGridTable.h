#pragma once
// What the two version-10 review grids share: the rows with their file, the table that
// shows them, the members both offer and the events both raise. The events are raised
// inside the grid's own call, as the user's edits or the caller's commands cause them.
// A grid given a call list records every member called on it there, so tests read what
// the review control asked and raise the events themselves.
#include "ReviewGridFiles.h"
#include "platform/com/Events.h"

#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace reviewgrid {

class ReviewGridTable : public QWidget {
public:
    ReviewGridTable(GridKind kind, QWidget* parent);

    void SetLoggedInUser(QString& sUser);
    // The criteria list the grid's picker offers.
    void LoadCriteria(QString& sFile);
    // Empties the grid and forgets its file.
    void ResetGrid();
    void setIsDisplayed(bool bDisplayed);
    bool IsDisplayed() const { return m_displayed; }
    // Error 75 while no file is set for the dictation.
    void SaveXml();
    bool IsEmpty() const { return m_rows.isEmpty(); }
    bool HasNewItems() const;
    void SelectEmptyRow();
    // Selects the last row (raising RowFocus).
    void SelectLatestComment();
    void LeaveBookmarkCell();
    QStringList BookmarkNames() const;

    com::Event<const QString&> RowFocus;
    com::Event<const QString&> DeleteBookmark;
    com::Event<const QString&, const QString&> UpdateBookmark;
    com::Event<> ReceivedFocus;

    // The stand-in's own: what the user does in the table, the rows, the call list.
    void SelectRow(qint32 index);
    void DeleteRow(qint32 index);
    void EditRow(qint32 index, const QString& sDescription);
    const QList<ReviewRow>& Rows() const { return m_rows; }
    QString LoggedInUser() const { return m_user; }
    QString CriteriaFile() const { return m_criteriaFile; }
    void setCallList(QStringList* calls) { m_calls = calls; }

protected:
    void record(const QString& sCall) const;
    // The row's text in the document.
    virtual QString BookmarkText(const ReviewRow& row) const = 0;
    // A new row with the next bookmark number of this grid's root, shown and stored.
    ReviewRow& appendRow(ReviewRow row);
    void loadFrom(const QString& sFile);
    void removeRow(qint32 index);
    void refresh();
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridKind m_kind;
    QList<ReviewRow> m_rows;
    QString m_file;
    QString m_version;
    qint32 m_mode = 0;

private:
    ReviewRow& row(qint32 index);

    QTableWidget* m_table;
    QString m_user;
    QString m_criteriaFile;
    bool m_displayed = false;
    QStringList* m_calls = nullptr;
};

}  // namespace reviewgrid
