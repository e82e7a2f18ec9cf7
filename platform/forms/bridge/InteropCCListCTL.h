/*
 * Declares the control as an object over two vectors: m_all holds the contacts read from the file,
 * m_entries the current list of the field being edited. Changes go to the vectors, and showSearch
 * and showCurrent rebuild the two list boxes from them; the Selected getters answer from
 * m_entries, not from the screen. Init must have succeeded before a search or an add can find a
 * contact.
 */
#pragma once
// Our own interop contact-list control: the contacts of the session's contact file (one
// "Row" element a contact, its child elements the columns), a last-name search over them,
// and the current list with Add and Remove, OK, Cancel and Help. A contact shows as
// "last, first" (long), "first last" (short) and is saved as "<contactID>|first last".
#include "InteropCCList.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;

namespace bridge {

class InteropCCListCTL : public IInteropCCList {
public:
    InteropCCListCTL();
    ~InteropCCListCTL() override;

    // Null once a parent has deleted the widget.
    QWidget* widget() override { return m_widget; }
    void Init(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID, const QString& sAppPath) override;
    void LoadColumnInfo(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID,
                        const QString& sAppPath) override;
    // False until LoadColumnInfo has read a file, as Init does not gather the columns.
    bool HasSpecialtyColumn() override { return m_columns.contains(QStringLiteral("specialty"), Qt::CaseInsensitive); }
    bool ColumnExists(const QString& sFilePath, const QString& sRowName, const QString& sColumnName) override;
    void setShowCurrentContacts(bool bShow) override;
    void setFieldCaption(const QString& sCaption) override { m_caption = sCaption; }
    void setFieldKind(qint32 lKind) override { m_kind = lKind; }
    // Takes effect at the next add; entries already listed stay.
    void setSingleEntry(bool bSingle) override { m_single = bSingle; }
    void ClearDisplayValues() override;
    void RefreshCurrentDisplay() override;
    void ResetSearch(const QString& sPattern) override;
    void SetCurrentRowBound(qint32 lUpper) override;
    void SetCurrentRow(qint32 lRow) override { m_cellRow = lRow; }
    void SetCurrentCell(const QString& sValue, qint32 lColumn) override;
    // Sends the next SetCurrentCell to row 0, so a new column needs no SetCurrentRow.
    void EndCurrentColumn() override { m_cellRow = 0; }
    void SetLastName(const QString& sText) override;
    void SetFocusOnCell(const QString& sCell) override;
    void AddToCurrentContacts(const QString& sContactID, const QString& sFlag) override;
    void ResetNewContactForm() override {}
    QString ShortDisplay(const QString& sContactID) override;
    QString InsertText(const QString& sContactID) override;
    QString ContactIDOf(const QString& sDisplayLongAs) override;
    QStringList SelectedSaveAs() override { return column(&Entry::saveAs); }
    QStringList SelectedDisplayLongAs() override { return column(&Entry::displayLongAs); }
    QStringList SelectedDisplayAs() override { return column(&Entry::displayAs); }
    QStringList NewContactXML() override { return m_newXML; }
    QStringList NewContactTexts() override { return m_newTexts; }
    qint32 NewContactCount() override { return qint32(m_newXML.size()); }
    void ClearNewContacts() override;
    QStringList RemovedContactXML() override { return m_removedXML; }
    QStringList RemovedContactTexts() override { return m_removedTexts; }
    qint32 RemovedContactCount() override { return qint32(m_removedXML.size()); }
    void ClearRemovedContacts() override;
    void ExistingContactNote(const QString& sSaveAs, QString& sText, QString& sXML) override;

private:
    struct Contact {
        QString id, first, last;
        QString longDisplay() const;
        QString shortDisplay() const;
        QString saveAs() const;
    };
    // A host may write these texts cell by cell, so an entry need not match a contact in m_all.
    struct Entry {
        QString displayAs, saveAs, displayLongAs;
    };
    // Null for an unknown id.
    const Contact* find(const QString& sContactID) const;
    QString highlightedID() const;
    QStringList column(QString Entry::*member) const;
    void showCurrent();
    void showSearch();
    void add();
    void ok();

    // A QPointer, since a parent given by the host may delete the widget before this object goes.
    QPointer<QWidget> m_widget;
    // These three are children of m_widget and live no longer than it does.
    QLineEdit* m_lastName = nullptr;
    QListWidget* m_contacts = nullptr;
    QListWidget* m_current = nullptr;
    // Kept sorted by long display, ignoring case.
    std::vector<Contact> m_all;
    std::vector<Entry> m_entries;
    QStringList m_columns;
    // m_failedFile is the path of the last failed Init, by which a second failure in a row on the
    // same file is recognised.
    QString m_caption, m_pattern, m_failedFile;
    // m_kind 2 makes add() fire InsertContact instead of adding an entry. m_cellRow is the row the
    // next SetCurrentCell writes; a negative one makes that call do nothing.
    qint32 m_kind = 0, m_cellRow = 0;
    bool m_single = false;
    QStringList m_newXML, m_newTexts, m_removedXML, m_removedTexts;
};

}  // namespace bridge
