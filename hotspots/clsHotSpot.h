/*
 * Carries the state of one header field as plain values. Text is held in stages: the original as
 * parsed, the current as edited, and a reset text caught by the first edit of a session. The save
 * and display texts follow a similar pattern, with a loaded copy beside a current one. The setters
 * are independent of each other, so the code that fills or edits a hot spot must keep related
 * members in step.
 */
#pragma once
// clsHotSpot: one header field the transcription session can show, search, edit and write
// back. Members keep the interface's order; a property's let is setX.
#include "HotSpotEnums.h"

#include <QString>
#include <memory>

namespace hotzone {

class clsGrid;

class clsHotSpot {
public:
    clsHotSpot();

    HOTSPOT_TYPE HotSpotType() const { return m_type; }
    void setHotSpotType(HOTSPOT_TYPE value) { m_type = value; }
    HOTSPOT_GROUP HotSpotGroup() const { return m_group; }
    void setHotSpotGroup(HOTSPOT_GROUP value) { m_group = value; }
    const QString& OriginalText() const { return m_originalText; }
    // Leaves the current text alone; a loader sets both, as the panel's fillValue does.
    void setOriginalText(const QString& value) { m_originalText = value; }
    const QString& Description() const { return m_description; }
    void setDescription(const QString& value) { m_description = value; }
    qint32 InputMethod() const { return m_inputMethod; }
    void setInputMethod(qint32 value) { m_inputMethod = value; }
    const QString& CurrentText() const { return m_currentText; }
    // The first change that finds the reset text empty remembers the value it replaces.
    void setCurrentText(const QString& value);
    bool Changed() const { return m_changed; }
    // Set by the caller: setCurrentText does not touch this flag, even when the text differs.
    void setChanged(bool value) { m_changed = value; }
    // The hold note of a change of this field that did not succeed.
    QString HoldNote() const;
    HOTSPOT_GUI_TYPE GuiType() const { return m_guiType; }
    void setGuiType(HOTSPOT_GUI_TYPE value) { m_guiType = value; }
    HOTSPOT_GUI_TYPE LabelGuiType() const { return m_labelGuiType; }
    void setLabelGuiType(HOTSPOT_GUI_TYPE value) { m_labelGuiType = value; }
    HOTSPOT_CUSTOM_DIALOG CustomDialogType() const { return m_customDialog; }
    void setCustomDialogType(HOTSPOT_CUSTOM_DIALOG value) { m_customDialog = value; }
    const QString& XMLDescriptionNode() const { return m_xmlDescriptionNode; }
    void setXMLDescriptionNode(const QString& value) { m_xmlDescriptionNode = value; }
    const QString& XMLKeyNode() const { return m_xmlKeyNode; }
    void setXMLKeyNode(const QString& value) { m_xmlKeyNode = value; }
    const QString& XMLRowNode() const { return m_xmlRowNode; }
    void setXMLRowNode(const QString& value) { m_xmlRowNode = value; }
    const QString& KeyFieldName() const { return m_keyFieldName; }
    void setKeyFieldName(const QString& value) { m_keyFieldName = value; }
    const QString& DescriptionFieldName() const { return m_descriptionFieldName; }
    void setDescriptionFieldName(const QString& value) { m_descriptionFieldName = value; }
    // Shared with the hot spot; null for a field that has no grid.
    std::shared_ptr<clsGrid> Grid() const { return m_grid; }
    void setGrid(std::shared_ptr<clsGrid> grid) { m_grid = std::move(grid); }
    bool AppliedTo404() const { return m_appliedTo404; }
    void setAppliedTo404(bool value) { m_appliedTo404 = value; }
    // The panel sets this to the 1-based position in its collection, so the first hot spot has 1
    // and the default 0 means not yet placed.
    qint16 Index() const { return m_index; }
    void setIndex(qint16 value) { m_index = value; }
    // Every dialog but none and the contact list searches.
    bool IsSearchableField() const;
    const QString& SearchParameterName() const { return m_searchParameterName; }
    void setSearchParameterName(const QString& value) { m_searchParameterName = value; }
    const QString& DateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& value) { m_dateFormat = value; }
    // Links the two halves of a date range by Index, in both directions. With the from date at 4
    // and the to date at 5, the from date holds 5 and the to date holds 4.
    qint32 PartnerDateIndex() const { return m_partnerDateIndex; }
    void setPartnerDateIndex(qint32 value) { m_partnerDateIndex = value; }
    bool Editable() const { return m_editable; }
    void setEditable(bool value) { m_editable = value; }
    // The value as loaded, kept so that the current one can change without losing it.
    const QString& LoadedUpdateText() const { return m_loadedUpdateText; }
    void setLoadedUpdateText(const QString& value) { m_loadedUpdateText = value; }
    const QString& CurrentUpdateText() const { return m_currentUpdateText; }
    void setCurrentUpdateText(const QString& value) { m_currentUpdateText = value; }
    const QString& DisplayLongAs() const { return m_displayLongAs; }
    void setDisplayLongAs(const QString& value) { m_displayLongAs = value; }
    const QString& DisplayShortAs() const { return m_displayShortAs; }
    void setDisplayShortAs(const QString& value) { m_displayShortAs = value; }
    const QString& LoadedDisplayLongAs() const { return m_loadedDisplayLongAs; }
    void setLoadedDisplayLongAs(const QString& value) { m_loadedDisplayLongAs = value; }
    const QString& LoadedDisplayShortAs() const { return m_loadedDisplayShortAs; }
    void setLoadedDisplayShortAs(const QString& value) { m_loadedDisplayShortAs = value; }
    bool IsContactChangedBySearch() const { return m_contactChangedBySearch; }
    void setIsContactChangedBySearch(bool value) { m_contactChangedBySearch = value; }
    const QString& ResetTextForThisSession() const { return m_resetText; }
    // Setting an empty text makes the next setCurrentText record a new reset value.
    void setResetTextForThisSession(const QString& value) { m_resetText = value; }

    // The current text goes back to the reset text (the reset text stays).
    void ReassignOriginalTextForThisSession() { m_currentText = m_resetText; }

private:
    // These defaults are what a hot spot keeps when the template gives no value region for it.
    HOTSPOT_TYPE m_type = HOTSPOT_TYPE::Vanilla;
    HOTSPOT_GROUP m_group = HOTSPOT_GROUP::UndefinedGroup;
    QString m_originalText, m_description;
    qint32 m_inputMethod = 0;
    QString m_currentText;
    bool m_changed = false;
    HOTSPOT_GUI_TYPE m_guiType = HOTSPOT_GUI_TYPE::gtUnknown;
    HOTSPOT_GUI_TYPE m_labelGuiType = HOTSPOT_GUI_TYPE::gtLabel;
    HOTSPOT_CUSTOM_DIALOG m_customDialog = HOTSPOT_CUSTOM_DIALOG::cdNone;
    QString m_xmlDescriptionNode, m_xmlKeyNode, m_xmlRowNode, m_keyFieldName, m_descriptionFieldName;
    std::shared_ptr<clsGrid> m_grid;
    bool m_appliedTo404 = false;
    qint16 m_index = 0;
    QString m_searchParameterName;
    // Replaced when a date, date-time or time region is parsed; other fields keep it.
    QString m_dateFormat = QStringLiteral("MM/DD/YYYY");
    // -1 means no partner; it cannot clash with an Index, since those start at 1.
    qint32 m_partnerDateIndex = -1;
    // A template line without an isEditable node stays editable.
    bool m_editable = true;
    QString m_loadedUpdateText, m_currentUpdateText;
    QString m_displayLongAs, m_displayShortAs, m_loadedDisplayLongAs, m_loadedDisplayShortAs;
    bool m_contactChangedBySearch = false;
    // Empty doubles as the mark that no earlier value has been recorded yet.
    QString m_resetText;
};

}  // namespace hotzone
