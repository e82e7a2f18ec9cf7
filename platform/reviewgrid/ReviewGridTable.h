#pragma once
// What the review grids share: the rows with their file, the table that shows them, the
// members all offer and the events all raise. The events are raised inside the grid's own
// call, as the user's edits or the caller's commands cause them: a click on a row focuses
// it, Delete removes it, and a cell edited in place (double click or F2) changes its text.
// A grid given a call list records every member called on it there, so tests read what
// the review control asked and raise the events themselves.
#include "ReviewGridFiles.h"
#include "platform/com/Events.h"
#include "platform/forms/bridge/ReviewCriteriaPicker.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <QWidget>

class QFocusEvent;
class QTableWidget;
class QVBoxLayout;

namespace reviewgrid {

class ReviewGridTable : public QWidget {
public:
    // New rows take bookmarks named bookmarkRoot and a number.
    ReviewGridTable(GridKind kind, const char* bookmarkRoot, QWidget* parent);

    void SetLoggedInUser(QString& sUser);
    // The criteria list the grid's picker offers: the entry column takes a name of it only,
    // completed as it is typed.
    void LoadCriteria(QString& sFile);
    // Empties the grid and forgets its file.
    void ResetGrid();
    void setIsDisplayed(bool bDisplayed);
    bool IsDisplayed() const { return m_displayed; }
    // Error 75 while no file is set for the dictation.
    void SaveXml();
    bool IsEmpty() const { return m_rows.isEmpty(); }
    bool HasNewItems() const;
    // After SaveXml: the session's rows count as stored.
    void FinishSave();
    // Makes the empty row below the rows current, where an entry for the grid only is
    // typed; nothing is current where the grid takes no new entries.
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
    virtual void DeleteRow(qint32 index);
    void EditRow(qint32 index, const QString& sDescription);
    const QList<ReviewRow>& Rows() const { return m_rows; }
    QString LoggedInUser() const { return m_user; }
    QString CriteriaFile() const { return m_criteriaFile; }
    void setCallList(QStringList* calls) { m_calls = calls; }

protected:
    void record(const QString& sCall) const;
    // The row the table's cursor is on, -1 for none.
    qint32 CurrentRow() const;
    // Whether the user may still edit and remove rows in the table.
    virtual bool UserMayEdit() const { return true; }
    // Whether the table ends with the empty row new entries are typed into.
    virtual bool TakesNewEntries() const { return UserMayEdit(); }
    // A row typed into the empty row: no bookmark is made for it in the document.
    virtual void AddGridOnlyRow(const QString& sDescription);
    // The user's change of a cell: the first column is the entry, the second its comment.
    virtual void cellEdited(qint32 index, qint32 column, const QString& sText);
    // A row of that entry, with its criterion's number and kind from the list.
    ReviewRow entryOf(const QString& sDescription) const;
    // The row's text in the document: an error's comment, or its description without one.
    virtual QString BookmarkText(const ReviewRow& row) const;
    // The score SaveXml keeps with the rows, -1 for none.
    virtual double SavedScore() const { return -1; }
    // The login of the reviewer who gave that score.
    virtual QString SavedScoreReviewer() const { return {}; }
    // The document version a row added in the session carries.
    virtual QString NewRowVersion() const { return m_version; }
    // A new row with the next bookmark number of this grid's root, entered by the logged-in
    // user, shown and stored.
    ReviewRow& appendRow(ReviewRow row);
    void loadFrom(const QString& sFile);
    void removeRow(qint32 index);
    void refresh();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resumeEditing(const QFocusEvent& in);

    GridKind m_kind;
    QList<ReviewRow> m_rows;
    QString m_file;
    QString m_version;
    qint32 m_mode = 0;

    // The grid's column: a subclass may put a line above the table.
    QVBoxLayout* gridLayout() const { return m_layout; }

private:
    ReviewRow& row(qint32 index);

    QVBoxLayout* m_layout;
    QTableWidget* m_table;
    QString m_bookmarkRoot;
    // Set while the table is filled from the rows, so only the user's edits count.
    bool m_refreshing = false;
    // Set while the table handles a key that moves its cursor.
    bool m_keyMove = false;
    // The cell she was editing when another window or a panel took the keyboard.
    QPersistentModelIndex m_editingLeft;
    QString m_user;
    QString m_criteriaFile;
    // The entries the list offers, the only ones the entry column takes.
    QList<forms::bridge::Criterion> m_criteria;
    bool m_displayed = false;
    QStringList* m_calls = nullptr;
};

}  // namespace reviewgrid
