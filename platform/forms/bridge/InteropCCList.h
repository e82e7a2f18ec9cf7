#pragma once
// The interop contact-list control as its hosts call it (the typed interface of
// "CopyListBridgeV10Ctl.InteropCCListCTL"): the institution's contacts with a last-name
// search cell, the current list of the field being edited in three columns (2 display-as,
// 3 save-as, 4 display-long-as), the contacts created and removed as new, and its events.
// Arrays are zero-based.
#include "platform/com/Events.h"
#include "platform/com/Object.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace bridge {

class IInteropCCList : public com::Object {
public:
    static constexpr const char* progId = "CopyListBridgeV10Ctl.InteropCCListCTL";

    // The control's window, which the host places; the object keeps owning it.
    virtual QWidget* widget() = 0;

    virtual void Init(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID, const QString& sAppPath) = 0;
    virtual void LoadColumnInfo(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID,
                                const QString& sAppPath) = 0;
    virtual bool HasSpecialtyColumn() = 0;
    virtual bool ColumnExists(const QString& sFilePath, const QString& sRowName, const QString& sColumnName) = 0;

    virtual void setShowCurrentContacts(bool bShow) = 0;
    virtual void setFieldCaption(const QString& sCaption) = 0;
    // 0 the CC list, 1 another contact field, 2 no field (inline insertion).
    virtual void setFieldKind(qint32 lKind) = 0;
    virtual void setSingleEntry(bool bSingle) = 0;

    virtual void ClearDisplayValues() = 0;
    virtual void RefreshCurrentDisplay() = 0;
    virtual void ResetSearch(const QString& sPattern) = 0;
    virtual void SetCurrentRowBound(qint32 lUpper) = 0;
    virtual void SetCurrentRow(qint32 lRow) = 0;
    virtual void SetCurrentCell(const QString& sValue, qint32 lColumn) = 0;
    virtual void EndCurrentColumn() = 0;
    virtual void SetLastName(const QString& sText) = 0;
    virtual void SetFocusOnCell(const QString& sCell) = 0;
    virtual void AddToCurrentContacts(const QString& sContactID, const QString& sFlag) = 0;
    virtual void ResetNewContactForm() = 0;

    virtual QString ShortDisplay(const QString& sContactID) = 0;
    virtual QString InsertText(const QString& sContactID) = 0;
    // A negative number when no contact has that long display.
    virtual QString ContactIDOf(const QString& sDisplayLongAs) = 0;

    virtual QStringList SelectedSaveAs() = 0;
    virtual QStringList SelectedDisplayLongAs() = 0;
    virtual QStringList SelectedDisplayAs() = 0;
    virtual QStringList NewContactXML() = 0;
    virtual QStringList NewContactTexts() = 0;
    virtual qint32 NewContactCount() = 0;
    virtual void ClearNewContacts() = 0;
    virtual QStringList RemovedContactXML() = 0;
    virtual QStringList RemovedContactTexts() = 0;
    virtual qint32 RemovedContactCount() = 0;
    virtual void ClearRemovedContacts() = 0;
    // The note text and a contactInfo XML (firstName, lastName) of the contact with that save-as.
    virtual void ExistingContactNote(const QString& sSaveAs, QString& sText, QString& sXML) = 0;

    com::Event<QString&, bool&> FailedContactListBuild;
    com::Event<> HelpClick;
    com::Event<QString&, bool&> InsertContact;
    com::Event<QString&, bool&> OKClick;
    com::Event<> CancelClick;
};

// Registers our own control under its identifier; the host calls it once.
void registerInteropCCList();

}  // namespace bridge
