/*
 * Keeps the entity, work type, speaker and exam type of a header, with display texts for the first
 * three, and one flag telling whether any differed. Refresh pulls them from the header through two
 * setters, which compare with the stored value before writing and raise the flag only on a
 * difference.
 */
#include "dialogarea/header/TemplateChooserArgs.h"

namespace editor {

void clsTemplateChooserArgs::Clear() {
    m_businessEntityID.clear();
    m_speakerID.clear();
    m_workTypeID.clear();
    m_examType.clear();
    m_changed = false;
}

void clsTemplateChooserArgs::Refresh(TemplateArgsHeader& objHeader, bool bInitialRefresh) {
    // Lowered first so that the flag speaks for this refresh alone: speaker "12" replaced by "15"
    // raises it, and a second refresh with "15" leaves it down.
    m_changed = false;
    for (const qint32 field : {kEntity, kWorkType, kSpeaker}) SetPropVal(field, objHeader.CurrentKeyRegionID(field));
    SetPropVal(kOrderGroup, objHeader.ExamType());
    for (const qint32 field : {kEntity, kWorkType, kSpeaker}) SetDisplayVal(field, objHeader.CurrentKeyRegionDisplay(field));
    // Set last, so a first refresh counts as a change even when all values match.
    if (bInitialRefresh) m_changed = true;
}

QString clsTemplateChooserArgs::GetPropVal(qint32 lFieldTypeID) const {
    switch (lFieldTypeID) {
    case kSpeaker: return m_speakerID;
    case kWorkType: return m_workTypeID;
    case kEntity: return m_businessEntityID;
    case kOrderGroup: return m_examType;
    default: return {};
    }
}

QString clsTemplateChooserArgs::GetDisplayVal(qint32 lFieldTypeID) const {
    switch (lFieldTypeID) {
    case kSpeaker: return m_speakerDisplay;
    case kWorkType: return m_workTypeDisplay;
    case kEntity: return m_businessEntityDisplay;
    default: return {};
    }
}

void clsTemplateChooserArgs::SetPropVal(qint32 lFieldTypeID, const QString& sValue) {
    if (sValue == GetPropVal(lFieldTypeID)) return;
    m_changed = true;
    switch (lFieldTypeID) {
    case kSpeaker: m_speakerID = sValue; break;
    case kWorkType: m_workTypeID = sValue; break;
    case kEntity: m_businessEntityID = sValue; break;
    case kOrderGroup: m_examType = sValue; break;
    default: break;
    }
}

// The exam type has no display text, so Refresh never passes it here.
void clsTemplateChooserArgs::SetDisplayVal(qint32 lFieldTypeID, const QString& sValue) {
    if (sValue == GetDisplayVal(lFieldTypeID)) return;
    m_changed = true;
    switch (lFieldTypeID) {
    case kSpeaker: m_speakerDisplay = sValue; break;
    case kWorkType: m_workTypeDisplay = sValue; break;
    case kEntity: m_businessEntityDisplay = sValue; break;
    default: break;
    }
}

}  // namespace editor
