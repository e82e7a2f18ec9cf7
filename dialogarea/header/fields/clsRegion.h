/*
 * Turns a definition node into a live form field that passes values between the header state and
 * an input control. Init must run first: until then the getters return the members' defaults, and
 * a failure partway leaves the later ones at those defaults. setInputControl then attaches a
 * control together with its hub, whose events arrive in the handlers prefixed
 * m_objInputControlImplementation_. The value itself is kept in m_objFieldValue, whichever side it
 * came from. The area, the header and the focus state are held by reference, so they must outlive
 * the region.
 */
#pragma once
// clsRegion: one field of a dictation's header. Its definition comes from a region node
// (or a grid column's node for a row identifier) of the header definitions; its value lives
// in the fieldValuePair nodes of the header state; it talks to its input control through
// the control's hub. The definition is in clsRegion.cpp, the value in RegionValue.cpp and
// the hub's events with the dialogs in RegionEvents.cpp.
#include "FormFocusState.h"
#include "RegionLinks.h"
#include "dialogarea/HeaderFieldOps.h"
#include "dialogarea/header/HeaderFormLinks.h"
#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "dialogarea/inputcontrols/InputControlLinks.h"
#include "platform/com/Events.h"
#include "platform/xml/Dom.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <memory>
#include <vector>

namespace inputcontrols {
// A forward declaration is enough for the shared_ptr members, because a shared_ptr fixes its
// deleter where the object is made and not where the pointer is declared.
class clsICEFreeText;
}
namespace forms {
class Control;
}

// Input controls see the object as an InputRegion and the header code as a header::Region, so a
// change to a shared getter such as Label or fieldTypeID reaches both sides.
class clsRegion : public inputcontrols::InputRegion, public header::Region {
public:
    using RECT = modCaseHeader::RECT;

    // objFocus is the focus state of the form the field belongs to.
    clsRegion(header::RegionArea& objArea, header::RegionHeader& objHeader, header::FormFocusState& objFocus);
    // The hub and the control are shared and may live on after the region. Its end must therefore
    // stop the hub's events from reaching it and tear the control down.
    ~clsRegion() override;
    // Copying the shared pointers would leave two regions with one control and one hub, so a
    // region is handed around by shared_ptr instead.
    clsRegion(const clsRegion&) = delete;
    clsRegion& operator=(const clsRegion&) = delete;

    // ---- Definition
    void CreateShortCut() override;
    bool IsContactRegion() const;
    // Errors are logged; the region keeps what the steps before the failure read.
    void Init(const xml::Node& objNode, bool bIsRowIdentifier);
    // Filled in by the frame's layout; a hidden field gets no place and keeps 0 0 0 0.
    RECT InputControlRect() const override { return m_rctInputControlRect; }
    void setInputControlRect(const RECT& rect) { m_rctInputControlRect = rect; }
    RECT LabelRect() const override { return m_rctLabelRect; }
    void setLabelRect(const RECT& rect) { m_rctLabelRect = rect; }
    // Once CreateShortCut has run, this text contains the marker: "Patient Name:" with the key n
    // becomes "Patient &Name:". description() stays free of the marker and of colons.
    QString Label() const override { return m_sLabelText; }
    void setLabel(const QString& sLabel) { m_sLabelText = sLabel; }
    // Ampersands of the label's own are doubled so that they show as written. With true the marker
    // stays single: the label "R&D" with key d is stored as "R&&D" and gives "R&&&D"; with false
    // the marker is doubled too.
    QString Caption(bool bWithAccessKey) const override;
    qint16 fieldTypeID() const override { return m_iFieldTypeID; }
    void setFieldTypeID(qint16 nID) { m_iFieldTypeID = nID; }
    // Null until a control is set, except for a CC list, which has its hub from Init on. The raw
    // pointer is good only while the region keeps this hub; use InputControlHub to hold it longer.
    inputcontrols::IInputControlImpl* InputControlImpl() const override { return m_objInputControlImplementation.get(); }
    std::shared_ptr<inputcontrols::IInputControlImpl> InputControlHub() const { return m_objInputControlImplementation; }
    inputcontrols::IInputControl* InputControl() const { return m_objInputControl.get(); }
    // Listens to the control's hub from now on, and no longer to an earlier one.
    void setInputControl(std::shared_ptr<inputcontrols::IInputControl> objControl);

    // ---- Value (RegionValue.cpp)
    void UpdateFieldValues(const clsFieldValStrings& colFieldValues);
    void InitValue(const xml::Node& objFieldValuePair) override;
    void UpdateValue(const QString& sValue, FieldValueType eValueType) override;
    QString UploadValue() override;
    void SetLastConfirmedValue() {}
    bool Changed() override;
    void setChanged(bool bNewValue) override;
    void Reset() override;

    // ---- Definition
    bool IsRequired() const override { return m_bIsRequired; }
    // Read from the definition, while IsRequired follows from the field type: type 11 is required
    // without any flag in its node. A row identifier answers false to both.
    bool IsRequiredForUpload() const override { return m_bIsRequiredForUpload; }
    bool IsVisible() const override { return m_bIsVisible; }
    bool IsEditable() const override { return m_bIsEditable; }
    QString TreeNodeName() const override { return m_sTreeNodeName; }
    QString RowNodeName() const override { return m_sRowNodeName; }
    QString DescriptionFieldName() const override { return m_sDescriptionFieldName; }
    QString KeyFieldName() const override { return m_sKeyFieldName; }
    // The same text as TreeNodeName, under the name used when a key is looked up.
    QString KeyLocator() const { return m_sTreeNodeName; }
    qint32 GuiType() const override { return m_eGuiType; }
    qint32 DataType() const { return m_eDataType; }
    qint16 DisplayWidthChars() const { return m_iDisplayWidthChars; }
    // Stored as qint16 and only widened here, so it can't exceed 32767. It is 80 when the
    // definition gives none and 0 for a row identifier, which doesn't read it.
    qint32 MaxChars() const override { return m_iMaxChars; }
    // Twips; a DisplayWidthChars above 32765 overflows.
    float InputControlWidth();
    // Hands out the region's own value object, so a change made through the reference changes the
    // field.
    clsFieldValue& FieldValueObject() override { return m_objFieldValue; }
    // Decided by the field type, not by the GUI type.
    bool IsCCList() const override { return m_iFieldTypeID == fieldtype::CC_LIST; }
    qint16 TabIndex() const override { return m_iTabIndex; }
    void setTabIndex(qint16 nIndex) override { m_iTabIndex = nIndex; }
    QString ShortCutKey() const override { return m_sShortCutKey; }
    QString description() const override { return m_sDescription; }
    forms::Control* SummaryTextBox() const { return m_objSummaryTextBox; }
    void setSummaryTextBox(forms::Control* objBox) { m_objSummaryTextBox = objBox; }
    bool IsSummaryRegion() const { return m_bIsSummaryRegion; }
    // Kept apart from InputControl: a field can be shown on the form and in the summary at once,
    // and setting one leaves the other as it is.
    inputcontrols::clsICEFreeText* SummaryICE() const { return m_objSummaryICE.get(); }
    void setSummaryICE(std::shared_ptr<inputcontrols::clsICEFreeText> objControl);
    qint32 CurInit() const override { return m_lCurInit; }
    void setCurInit(qint32 lCurInit) override { m_lCurInit = lCurInit; }

    // ---- Value (RegionValue.cpp)
    void Clear() override;
    void UpdateSummaryControl();
    bool IsRowIdentifier() const { return m_bIsRowIdentifier; }
    void setChangeInProcess(bool bNewValue) override;

    // What the contact dialogs read.
    QString SpecifiedValue(qint32 eValueType) const override;

    // ---- The hub's events (RegionEvents.cpp)
    void m_objInputControlImplementation_GotFocus();
    void m_objInputControlImplementation_LostFocus();
    void m_objInputControlImplementation_MouseClick() {}
    void m_objInputControlImplementation_Reset();
    void m_objInputControlImplementation_ShowDialog(qint32 eType, const QString& sFirstChar);
    void m_objInputControlImplementation_ValueChanged(const clsFieldValStrings& colFieldValues);

private:
    // Definition.
    void InitFields(bool bIsRowIdentifier);
    // A missing or empty child gives iDefault quietly. Text that is no number, such as "abc", also
    // gives iDefault but is logged.
    qint16 IntField(const QString& sChildName, qint16 iDefault);
    static bool IsRequiredField(qint16 nFieldTypeID);
    void AdjustFieldValue();
    // A CC list has a hub without any input control, so the hub can't be tied to setInputControl
    // alone.
    void setHub(std::shared_ptr<inputcontrols::IInputControlImpl> objHub);
    // Value.
    void AddNewFieldValueNode(xml::Node objNode, FieldValueType eValueType);
    bool HasCCSubField(const xml::Node& objNode);
    bool IgnoreInitNode(const xml::Node& objNode);
    QString SetKeyAndDescriptionFieldValues(QString& sDescription, const xml::Node& objNode);
    void SetInputControl(const QString& sValue, FieldValueType eFieldType);
    void InitFieldValueKey(const QString& sValue, const QString& sKey);
    void UpdateFieldValueKey(const QString& sDescription);
    void InitFieldValue(xml::Node objFieldValuePair, FieldValueType eValueType);
    bool InitContactValue(const xml::Node& objNode, QString& sValue, FieldValueType& eValueType);
    void CopyDisplayValueToSummary();
    void FlushCurrentState();
    // Events.
    void DisplayToolTip();
    void ShowContactDialog(const QString& sFirstChar);
    void ShowSearchDialog();

    header::RegionArea& m_area;
    header::RegionHeader& m_header;
    header::FormFocusState& m_focus;
    bool m_bIsRequiredForUpload = false;
    qint32 m_lCurInit = 0;
    bool m_bIsSummaryRegion = false;
    std::shared_ptr<inputcontrols::clsICEFreeText> m_objSummaryICE;
    // Not owned; the box must stay alive for as long as the region may write to it.
    forms::Control* m_objSummaryTextBox = nullptr;
    xml::Node m_objRegionNode;
    RECT m_rctInputControlRect;
    RECT m_rctLabelRect;
    QString m_sShortCutKey;
    QString m_sLabelText;
    // Where CreateShortCut put the access key's marker into the label; -1 before.
    qsizetype m_nAccessKeyAt = -1;
    QString m_sDescription;
    qint32 m_eGuiType = 0;
    qint32 m_eDataType = 0;
    qint16 m_iFieldTypeID = 0;
    std::shared_ptr<inputcontrols::IInputControl> m_objInputControl;
    clsFieldValue m_objFieldValue;
    QString m_sLastConfirmedValue;
    bool m_bIsRequired = false;
    QString m_sTreeNodeName;
    QString m_sRowNodeName;
    QString m_sKeyFieldName;
    QString m_sDescriptionFieldName;
    // False until Init reaches them, although a node that leaves them out gives true. A region
    // whose Init failed early is thus neither shown nor editable.
    bool m_bIsVisible = false;
    bool m_bIsEditable = false;
    qint16 m_iDisplayWidthChars = 0;
    qint16 m_iMaxChars = 0;
    qint16 m_iTabIndex = 0;
    bool m_bIsRowIdentifier = false;
    std::shared_ptr<inputcontrols::IInputControlImpl> m_objInputControlImplementation;
    // Declared last and so destroyed first, before the hub and the value that the handlers work
    // with.
    std::vector<com::Subscription> m_hubSubscriptions;
};
