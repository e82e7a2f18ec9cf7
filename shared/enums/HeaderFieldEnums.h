#pragma once
// Header fields, their controls and values. Stored in header files and records:
// never renumber.
// The field kinds, data types and field identifiers are read from header files as plain
// numbers, so each is an unscoped enum in its own namespace: gui::Contact compares with a
// GuiType() as it is, and GUITYPEID::Contact still names the same value.
#include <QtGlobal>

// The control a header field is shown with (12 is not used).
namespace gui {
enum GUITYPEID : qint32 {
    Unknown = -1,
    Label = 0,
    Text = 1,
    SearchableText = 2,
    ComboBox = 3,
    ListBox = 4,
    gtDate = 5,
    Grid = 6,
    CheckBox = 7,
    GridLabel = 8,
    TypeTextOrSearch = 9,
    gtTime = 10,
    DateTime = 11,
    Contact = 13,
    ContactList = 14,
};
}  // namespace gui
using gui::GUITYPEID;

namespace datatype {
enum DATATYPEID : qint32 {
    dtString = 1,
    dtInteger = 2,
    dtDate = 3,
    dtBoolean = 4,
};
}  // namespace datatype
using datatype::DATATYPEID;

enum class HEADERCONTROLTYPE : qint32 {
    GridHeader = 0,
    NonGridHeader = 1,
    SearchCriteria = 2,
    ContactList = 3,
};

enum class ICETYPE : qint32 {
    FreeTextEntry = 0,
    ComboBox = 1,
};

// The forms one header field value is held in.
enum class FieldValueType : qint32 {
    Default = 0,
    displayAs = 1,
    DisplayLongAs = 2,
    SaveAs = 3,
    Key = 4,
};

// A bit set of a header grid's search constraints.
enum class GridConstraintFields : qint32 {
    gcfPatientName = 1,
    gcfMRN = 2,
    gcfVisitCode = 4,
};

// The fields that can be required; each value is that field's FIELDTYPEIDS value.
enum class RequiredFieldType : qint32 {
    MRN = 11,
    SpeakerName = 20,
    SpeakerCode = 21,
    AlternateSpeakerCode = 22,
    WorktypeDescription = 30,
    WorkTypeCode = 31,
};

// The header field identifiers, in runs; the gaps between runs are not used.
namespace fieldtype {
enum FIELDTYPEIDS : qint32 {
    PAT_FACILITY = 1,
    PAT_CLASS = 2,
    PAT_EXPORT_CODE = 3,
    PAT_ENTERPRISE_NUM = 4,
    PAT_BILLING_NUM = 5,
    PAT_VISIT_EXPORT_CODE = 6,
    PAT_MIDDLE_INITIAL = 7,
    PAT_SUFFIX = 8,
    EXT_PAT_NAME = 9,
    PAT_NAME = 10,
    MRN = 11,
    VISIT_CODE = 12,
    PAT_LOCATION = 13,
    PAT_GENDER = 14,
    PAT_BIRTH_DATE = 15,
    PAT_NAME_NO_MRN = 16,
    PAT_COMPLAINT = 17,
    PAT_RESULT = 18,
    ALTERNATE_MRN = 19,
    SPEAKER_NAME = 20,
    SPEAKER_CODE = 21,
    ALTERNATE_SPEAKER_CODE = 22,
    SPEAKER_IS_RESIDENT = 23,
    WORKTYPE_DESCRIPTION = 30,
    WORKTYPE_CODE = 31,
    DOCUMENT_TYPE_CODE = 32,
    PROCEDURE_DATE = 40,
    SERVICE_DATE = 41,
    Priority = 42,
    DICTATION_DATE_AND_TIME = 43,
    DICTATION_MARKER = 44,
    CONFIRMATION_NUMBER = 45,
    TARGET_TAT = 46,
    DUE_DATE = 47,
    GMT_DUE_DATE = 48,
    CC_LIST = 50,
    Title = 51,
    TRANSFER_FACILITY = 52,
    REGISTRATION_DATE = 60,
    ADMISSION_DATE = 61,
    DISCHARGE_DATE = 62,
    SURGERY_DATE = 63,
    ATTENDING_PHYSICIAN = 64,
    ATTENDING_PHYSICIAN2 = 65,
    ORDERING_PHYSICIAN = 66,
    ADMITTING_PHYSICIAN = 67,
    SURGEON = 68,
    REFERRING_PHYSICIAN = 69,
    ENTITY = 70,
    SURGEON_ASSISTANT = 71,
    SIGNING_PHYSICIAN = 72,
    CONSULTING_PHYSICIAN = 73,
    RECIPIENT = 74,
    PRIMARY_CARE_PHYSICIAN = 75,
    COPY_PHYSICIAN = 76,
    OTHER_PHYSICIAN = 77,
    PAT_DIAGNOSIS_DESCRIPTION = 78,
    Order = 80,
    ORDER_NUM = 81,
    ORDER_NAME = 82,
    ORDER_REQ_NUM = 83,
    ORDER_ITEM_NUM = 84,
    ORDER_ITEM_EXPORT_CODE = 85,
    ORDER_FULFILLMENT_DATE = 86,
    ORDER_STATUS = 87,
    ORDER_GROUP_CODE = 88,
    ORDER_GROUP_DESCRIPTION = 89,
    FROM_DATE = 90,
    TO_DATE = 91,
    PATIENT_TYPE = 92,
    PAT_FIRST_NAME = 93,
    PAT_LAST_NAME = 94,
    ORDER_ENTERER_LOCATION = 95,
    ORDER_REASON_FOR_STUDY = 96,
    PATIENT_ID = 120,
    PATIENT_VISIT_ID = 121,
    ORDER_ITEM_ID = 122,
};
}  // namespace fieldtype
using fieldtype::FIELDTYPEIDS;
