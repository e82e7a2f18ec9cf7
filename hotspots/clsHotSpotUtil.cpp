/*
 * Turns enumeration numbers into display texts and field types into subject groups. Descriptions
 * and groups of field types come from one table, so the two lookups cannot disagree on which types
 * are known. Dialog and GUI type texts come from switches instead. The methods take plain
 * integers, and each has its own answer for a number it does not know.
 */
#include "clsHotSpotUtil.h"

#include "LibraryContext.h"

namespace hotzone {
namespace {

// One known field type with its text and group. The description is a plain Latin-1 literal,
// converted to QString on lookup.
struct TypeRow {
    HOTSPOT_TYPE type;
    const char* description;
    HOTSPOT_GROUP group;
};

// The returned pointer refers to a static row, so it stays valid after the call; callers must test
// it for null. A new field type needs one row here to get both its description and its group.
const TypeRow* typeRow(qint32 type) {
    using T = HOTSPOT_TYPE;
    using G = HOTSPOT_GROUP;
    static const TypeRow rows[] = {
        {T::patientName, "Patient Name", G::PatientInfo},
        {T::MRN, "Medical Record No", G::PatientInfo},
        {T::visitCode, "Visit Code", G::PatientInfo},
        {T::SpeakerName, "Speaker Name", G::SpeakerInfo},
        {T::SpeakerCode, "Speaker Code", G::SpeakerInfo},
        {T::AlternateSpeakerCode, "Alternate Speaker Code", G::SpeakerInfo},
        {T::WorktypeDescription, "Worktype Description", G::WorkTypeInfo},
        {T::WorkTypeCode, "Worktype Code", G::WorkTypeInfo},
        {T::procedureDate, "Procedure Date", G::DateInfo},
        {T::CCList, "CC List Entries", G::CCListInfo},
        {T::RegistrationDate, "Registration Date", G::DateInfo},
        {T::AdmissionDate, "Admission Date", G::DateInfo},
        {T::DischargeDate, "Discharge Date", G::DateInfo},
        // The published text of this type says "Code"; callers show it as it is.
        {T::SurgeryDate, "Surgery Code", G::DateInfo},
        {T::AttendingPhysician, "Attending Physician", G::TextField},
        {T::BusinessEntityDescription, "Business Entity Description", G::BusinessEntityInfo},
        {T::BusinessEntityCode, "Business Entity Code", G::BusinessEntityInfo},
    };
    for (const TypeRow& row : rows)
        if (qint32(row.type) == type) return &row;
    return nullptr;
}

}  // namespace

QString clsHotSpotUtil::sfnHotSpotDescription(qint32 type) const {
    auto proc = procedure(QStringLiteral("clsHotSpotUtil.sfnHotSpotDescription"));
    return proc.topLevel([&] {
        proc.step();
        if (const TypeRow* row = typeRow(type)) return QString::fromLatin1(row->description);
        // An unknown type counts as an error here, whereas the group lookup merely traces it.
        logError(proc.source(), QStringLiteral("Undefined HotSpotCode: ") + QString::number(type));
        return QString();
    });
}

HOTSPOT_GROUP clsHotSpotUtil::efnHotSpotGroup(qint32 type) const {
    auto proc = procedure(QStringLiteral("clsHotSpotUtil.efnHotSpotGroup"));
    return proc.topLevel([&] {
        proc.step();
        if (const TypeRow* row = typeRow(type)) return row->group;
        traceLine(proc.source(), QStringLiteral("Unknown HotSpot Field. TypeNum = ") + QString::number(type),
                  TRACE_LEVEL::tlHEAVYDEBUG);
        // This fallback lets the header parse go on with types the table lacks. The result alone
        // does not show that a type is unknown, because the Attending Physician row has the same
        // group.
        return HOTSPOT_GROUP::TextField;
    });
}

// Answers with a text for any number; an unlisted one is quoted in the result so that it can be
// traced.
QVariant clsHotSpotUtil::sfnCustomDialogDescription(qint32 dialog) const {
    switch (HOTSPOT_CUSTOM_DIALOG(dialog)) {
    case HOTSPOT_CUSTOM_DIALOG::cdNone: return QStringLiteral("None");
    case HOTSPOT_CUSTOM_DIALOG::cdHL7_Patient: return QStringLiteral("HL7 Patient Search");
    case HOTSPOT_CUSTOM_DIALOG::cdContacts: return QStringLiteral("Contact List");
    case HOTSPOT_CUSTOM_DIALOG::cdHL7Search: return QStringLiteral("Generic HL7 Search");
    default: return QStringLiteral("Unexpected Custom Dialog Type: ") + QString::number(dialog);
    }
}

// Date-time, time, check box and grid types are among those that fall to the default. Callers can
// tell that result from a text by its validity.
QVariant clsHotSpotUtil::sfnGUIDescription(qint32 guiType) const {
    switch (HOTSPOT_GUI_TYPE(guiType)) {
    case HOTSPOT_GUI_TYPE::gtLabel: return QStringLiteral("Label");
    case HOTSPOT_GUI_TYPE::gtText: return QStringLiteral("TextBox");
    case HOTSPOT_GUI_TYPE::gtSearchableText: return QStringLiteral("Custom Dialog");
    case HOTSPOT_GUI_TYPE::gtComboBox: return QStringLiteral("ComboBox");
    case HOTSPOT_GUI_TYPE::gtListBox: return QStringLiteral("ListBox");
    case HOTSPOT_GUI_TYPE::gtDate: return QStringLiteral("DatePicker");
    default: return QVariant();
    }
}

}  // namespace hotzone
