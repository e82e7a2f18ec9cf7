#pragma once
// What the header definitions and state need of classes that are built elsewhere, and what
// the fields see of the header dialog: the current-header functions of modCaseHeader, the
// header form clsHeaderInstance, the header dialog, the pick lists' list box control, and
// the session around the header area (state object, dialog controller, main window, work
// flow, session settings). Each is named as its owner names it; the editor binds them, tests
// record them.
#include "platform/xml/Dom.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsHeaderState;
class clsHeaderDialog;

namespace inputcontrols {
class InputHeaderForm;
class PickList;
}  // namespace inputcontrols

namespace header {

// modCaseHeader's functions over the current header, as the field values call them.
class CurrentHeaderLink {
public:
    virtual ~CurrentHeaderLink() = default;
    virtual void MarkCurrentHeaderChanged(bool bChanged) = 0;
    virtual void FlushCurrentHeaderState() = 0;
};

// The header form (clsHeaderInstance) as its frames use it: where its fields' input
// controls are made.
class RegionForm {
public:
    virtual ~RegionForm() = default;
    virtual inputcontrols::InputHeaderForm& InputForm() = 0;
};

// The header dialog as its fields use it: its header state (null when there is none),
// whether there is one, its pick lists and their keys (empty for a description a list lacks)
// and its loading flag. clsHeaderDialog is this face itself; tests record it.
class RegionHeader : public CurrentHeaderLink {
public:
    virtual clsHeaderState* CurrentHeaderState() = 0;
    virtual bool HasHeaderDialog() = 0;
    virtual QString KeyNodeValue(const QString& sKeyLocator, QString& sDescription, bool bServerChange) = 0;
    // The pick list of a tree as the combo-list controls use it (the collection's error for a
    // tree it lacks, error 91 without lists).
    virtual std::shared_ptr<inputcontrols::PickList> SearchList(const QString& sTreeNodeName) = 0;
    virtual bool RetrievingChangedHeader() const = 0;
};

// The list box control a pick list drops down (the virtual list box).
class PickListBox {
public:
    virtual ~PickListBox() = default;
    virtual void AddItem(const QString& sItem) = 0;
    virtual void Refresh() = 0;
    virtual void setVisible(bool bVisible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setHeight(float fHeight) = 0;
    virtual void setTabStop(bool bTabStop) = 0;
    virtual void ZOrder() = 0;  // to the front
};

// One header form as the header dialog manager drives it.
class HeaderForm {
public:
    virtual ~HeaderForm() = default;
    // Builds the form from its header element; its fields register their pick lists with
    // the owner (SearchListExists, AddNewSearchList, SearchLists).
    virtual void Init(const xml::Node& objHeader) = 0;
    // The text of institutionHeaderID, the form's key.
    virtual QString HeaderID() const = 0;
    virtual void InitializeValues(clsHeaderState& objHeaderState) = 0;
    virtual void FlagAllRegionsAsChanged() = 0;
    virtual void RecalculateConfirmState() = 0;
    virtual void EnableReset() = 0;
    virtual void ResetEnabled(bool bEnabled) = 0;
    // The header update with every changed field; the productivity text and change note come back.
    virtual QString UploadValuesXML(QString& sProductivityText, QString& sChangeNote) = 0;
    virtual void UpdateHeader(const QString& sUpdateXML, const QString& sProductivityText, const QString& sChangeNote) = 0;
    virtual void Show(bool bEnabled) = 0;
    virtual void TearDown() = 0;
};

// The session around the header area.
class HeaderHost {
public:
    virtual ~HeaderHost() = default;
    // The form engine: a new header form owned by the manager, a pick list's list box on
    // the container form, and the height of one character in that form's font.
    virtual std::unique_ptr<HeaderForm> NewHeaderInstance(clsHeaderDialog& objOwner) = 0;
    virtual std::unique_ptr<PickListBox> AddListBox(const QString& sControlName) = 0;
    virtual float HeightOfChar() = 0;

    // The state object.
    virtual void InitDateFormats(const QString& sDateWithoutTime, const QString& sDateWithTime,
                                 const QString& sFallback, const QString& sTime) = 0;
    virtual void Fire_LoginCanceled() = 0;
    // The interface choices of the flag files, on the console settings and the session settings.
    virtual void SetConsoleTemplateInterface(qint32 lValue) = 0;
    virtual void SetSessionTemplateInterface(qint32 lValue) = 0;
    virtual void SetMTInstruction(qint32 lValue) = 0;
    virtual void SetCCListInterface(qint32 lValue) = 0;

    // The main window, dialog controller and work flow.
    virtual void StopProgressStatus(const QString& sStatus) = 0;
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) = 0;
    virtual void SetQueueBusy(bool bBusy) = 0;
    virtual void SetFocusOnCurrentDialog() = 0;
    virtual QString CurrentUtteranceOriginalID() = 0;
    virtual void ShowLongError(const QString& sText) = 0;
};

}  // namespace header
