#pragma once
// Header fields, their controls and values. Stored in header files and records:
// never renumber.
// The field kinds, data types and field identifiers are read from header files as plain
// numbers, so each is an unscoped enum in its own namespace: gui::Contact compares with a
// GuiType() as it is, and GUITYPEID::Contact still names the same value.
#include <QtGlobal>

// The control a header field is shown with (12 is not used): its number, the input control a
// header or a grid cell gives a field of the type, and whether the field holds several values.
// A new type is a row here; a new kind of input control is a member of InputControlKind, which
// the header's and the grid's assignments must each take, or they do not build.
#define QUILLON_GUI_TYPES(X)                     \
    X(Unknown, -1, None, false)                  \
    X(Label, 0, None, false)                     \
    X(Text, 1, FreeText, false)                  \
    X(SearchableText, 2, Search, false)          \
    X(ComboBox, 3, ComboList, false)             \
    X(ListBox, 4, ComboList, false)              \
    X(gtDate, 5, DateTime, false)                \
    X(Grid, 6, None, false)                      \
    X(CheckBox, 7, None, false)                  \
    X(GridLabel, 8, None, false)                 \
    X(TypeTextOrSearch, 9, FreeText, false)      \
    X(gtTime, 10, DateTime, false)               \
    X(DateTime, 11, DateTime, false)             \
    X(Contact, 13, Contact, false)               \
    X(ContactList, 14, Contact, true)

namespace gui {
enum GUITYPEID : qint32 {
#define QUILLON_GUI_TYPE_ENUM(name, number, control, multiValue) name = number,
    QUILLON_GUI_TYPES(QUILLON_GUI_TYPE_ENUM)
#undef QUILLON_GUI_TYPE_ENUM
};

// The input controls a field can be given; None: the field is laid out without one.
#define QUILLON_INPUT_CONTROL_KINDS(X) X(None) X(FreeText) X(Search) X(ComboList) X(DateTime) X(Contact)
enum class InputControlKind {
#define QUILLON_INPUT_CONTROL_KIND_ENUM(name) name,
    QUILLON_INPUT_CONTROL_KINDS(QUILLON_INPUT_CONTROL_KIND_ENUM)
#undef QUILLON_INPUT_CONTROL_KIND_ENUM
};
inline constexpr const char* kInputControlKindNames[] = {
#define QUILLON_INPUT_CONTROL_KIND_NAME(name) #name,
    QUILLON_INPUT_CONTROL_KINDS(QUILLON_INPUT_CONTROL_KIND_NAME)
#undef QUILLON_INPUT_CONTROL_KIND_NAME
};

struct GuiTypeRow {
    qint32 number;
    const char* name;
    InputControlKind control;
    bool multiValue;
};

inline constexpr GuiTypeRow kGuiTypes[] = {
#define QUILLON_GUI_TYPE_ROW(name, number, control, multiValue) {number, #name, InputControlKind::control, multiValue},
    QUILLON_GUI_TYPES(QUILLON_GUI_TYPE_ROW)
#undef QUILLON_GUI_TYPE_ROW
};

// The row of a number as a header file gives it; the Unknown row for a number no row has.
constexpr const GuiTypeRow& guiTypeRow(qint32 number) {
    for (const GuiTypeRow& row : kGuiTypes)
        if (row.number == number) return row;
    return kGuiTypes[0];
}
constexpr InputControlKind inputControlOf(qint32 number) { return guiTypeRow(number).control; }

namespace gui_types_detail {
constexpr bool given(InputControlKind kind) {
    for (const GuiTypeRow& row : kGuiTypes)
        if (row.control == kind) return true;
    return false;
}
}  // namespace gui_types_detail
#define QUILLON_INPUT_CONTROL_KIND_GIVEN(name)                                                                          \
    static_assert(gui_types_detail::given(InputControlKind::name),                                                      \
                  "the input control kind " #name " is given to no GUI type of QUILLON_GUI_TYPES (shared/enums/HeaderFieldEnums.h)");
QUILLON_INPUT_CONTROL_KINDS(QUILLON_INPUT_CONTROL_KIND_GIVEN)
#undef QUILLON_INPUT_CONTROL_KIND_GIVEN
#undef QUILLON_INPUT_CONTROL_KINDS
constexpr bool holdsDates(qint32 number) { return inputControlOf(number) == InputControlKind::DateTime; }
constexpr bool holdsContacts(qint32 number) { return inputControlOf(number) == InputControlKind::Contact; }
}  // namespace gui
#undef QUILLON_GUI_TYPES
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

// The header field identifiers, in runs; the gaps between runs are not used. The enumeration
// and the list of every identifier are both made from these rows.
#define QUILLON_FIELD_TYPES(X)       \
    X(PAT_FACILITY, 1)               \
    X(PAT_CLASS, 2)                  \
    X(PAT_EXPORT_CODE, 3)            \
    X(PAT_ENTERPRISE_NUM, 4)         \
    X(PAT_BILLING_NUM, 5)            \
    X(PAT_VISIT_EXPORT_CODE, 6)      \
    X(PAT_MIDDLE_INITIAL, 7)         \
    X(PAT_SUFFIX, 8)                 \
    X(EXT_PAT_NAME, 9)               \
    X(PAT_NAME, 10)                  \
    X(MRN, 11)                       \
    X(VISIT_CODE, 12)                \
    X(PAT_LOCATION, 13)              \
    X(PAT_GENDER, 14)                \
    X(PAT_BIRTH_DATE, 15)            \
    X(PAT_NAME_NO_MRN, 16)           \
    X(PAT_COMPLAINT, 17)             \
    X(PAT_RESULT, 18)                \
    X(ALTERNATE_MRN, 19)             \
    X(SPEAKER_NAME, 20)              \
    X(SPEAKER_CODE, 21)              \
    X(ALTERNATE_SPEAKER_CODE, 22)    \
    X(SPEAKER_IS_RESIDENT, 23)       \
    X(WORKTYPE_DESCRIPTION, 30)      \
    X(WORKTYPE_CODE, 31)             \
    X(DOCUMENT_TYPE_CODE, 32)        \
    X(PROCEDURE_DATE, 40)            \
    X(SERVICE_DATE, 41)              \
    X(Priority, 42)                  \
    X(DICTATION_DATE_AND_TIME, 43)   \
    X(DICTATION_MARKER, 44)          \
    X(CONFIRMATION_NUMBER, 45)       \
    X(TARGET_TAT, 46)                \
    X(DUE_DATE, 47)                  \
    X(GMT_DUE_DATE, 48)              \
    X(CC_LIST, 50)                   \
    X(Title, 51)                     \
    X(TRANSFER_FACILITY, 52)         \
    X(REGISTRATION_DATE, 60)         \
    X(ADMISSION_DATE, 61)            \
    X(DISCHARGE_DATE, 62)            \
    X(SURGERY_DATE, 63)              \
    X(ATTENDING_PHYSICIAN, 64)       \
    X(ATTENDING_PHYSICIAN2, 65)      \
    X(ORDERING_PHYSICIAN, 66)        \
    X(ADMITTING_PHYSICIAN, 67)       \
    X(SURGEON, 68)                   \
    X(REFERRING_PHYSICIAN, 69)       \
    X(ENTITY, 70)                    \
    X(SURGEON_ASSISTANT, 71)         \
    X(SIGNING_PHYSICIAN, 72)         \
    X(CONSULTING_PHYSICIAN, 73)      \
    X(RECIPIENT, 74)                 \
    X(PRIMARY_CARE_PHYSICIAN, 75)    \
    X(COPY_PHYSICIAN, 76)            \
    X(OTHER_PHYSICIAN, 77)           \
    X(PAT_DIAGNOSIS_DESCRIPTION, 78) \
    X(Order, 80)                     \
    X(ORDER_NUM, 81)                 \
    X(ORDER_NAME, 82)                \
    X(ORDER_REQ_NUM, 83)             \
    X(ORDER_ITEM_NUM, 84)            \
    X(ORDER_ITEM_EXPORT_CODE, 85)    \
    X(ORDER_FULFILLMENT_DATE, 86)    \
    X(ORDER_STATUS, 87)              \
    X(ORDER_GROUP_CODE, 88)          \
    X(ORDER_GROUP_DESCRIPTION, 89)   \
    X(FROM_DATE, 90)                 \
    X(TO_DATE, 91)                   \
    X(PATIENT_TYPE, 92)              \
    X(PAT_FIRST_NAME, 93)            \
    X(PAT_LAST_NAME, 94)             \
    X(ORDER_ENTERER_LOCATION, 95)    \
    X(ORDER_REASON_FOR_STUDY, 96)    \
    X(PATIENT_ID, 120)               \
    X(PATIENT_VISIT_ID, 121)         \
    X(ORDER_ITEM_ID, 122)

namespace fieldtype {
enum FIELDTYPEIDS : qint32 {
#define QUILLON_FIELD_TYPE_ENUM(name, number) name = number,
    QUILLON_FIELD_TYPES(QUILLON_FIELD_TYPE_ENUM)
#undef QUILLON_FIELD_TYPE_ENUM
};

// Every identifier, in the order of the rows.
inline constexpr FIELDTYPEIDS kFieldTypes[] = {
#define QUILLON_FIELD_TYPE_LIST(name, number) name,
    QUILLON_FIELD_TYPES(QUILLON_FIELD_TYPE_LIST)
#undef QUILLON_FIELD_TYPE_LIST
};
}  // namespace fieldtype
#undef QUILLON_FIELD_TYPES
using fieldtype::FIELDTYPEIDS;
