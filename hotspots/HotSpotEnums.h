/*
 * Gives the grid and panel code a shared vocabulary of enumerations and small records. Several of
 * the values arrive as numbers in the header XML and are cast straight to these types, so a
 * changed value would change the meaning of existing definitions. The records pair a grid column's
 * number with the parameter or field it supplies.
 */
#pragma once
// The hot-spot library's published enumerations and records. Their values and member
// order are the library's interface contract: never renumber or reorder.
#include <QString>
#include <QtGlobal>

namespace hotzone {

// clsGrid compares these with a column's FieldNumber, and AssignGUIType uses them to choose a
// default display.
enum class HOTSPOT_TYPE : qint32 {
    Undefined = -1,
    Vanilla = 0,
    patientName = 10,
    MRN = 11,
    visitCode = 12,
    SpeakerName = 20,
    SpeakerCode = 21,
    AlternateSpeakerCode = 22,
    WorktypeDescription = 30,
    WorkTypeCode = 31,
    procedureDate = 40,
    CCList = 50,
    RegistrationDate = 60,
    AdmissionDate = 61,
    DischargeDate = 62,
    SurgeryDate = 63,
    AttendingPhysician = 64,
    BusinessEntityDescription = 70,
    BusinessEntityCode = 71,
    RadiologyOrder = 80,
    FromDate = 90,
    ToDate = 91,
    ShowAll = 100,
    SearchResults = 110,
};

enum class HOTSPOT_GROUP : qint32 {
    UndefinedGroup = 0,
    PatientInfo = 1,
    SpeakerInfo = 2,
    WorkTypeInfo = 3,
    DateInfo = 4,
    TextField = 5,
    CCListInfo = 6,
    BusinessEntityInfo = 7,
};

enum class HOTSPOT_GUI_TYPE : qint32 {
    gtUnknown = -1,
    gtLabel = 0,
    gtText = 1,
    gtSearchableText = 2,
    gtComboBox = 3,
    gtListBox = 4,
    gtDate = 5,
    gtGrid = 6,
    gtCheckBox = 7,
    gtGridLabel = 8,
    gtTypeTextOrSearch = 9,
    gtTime = 10,
    gtDateTime = 11,
    gtPrivilegeDialog = 12,
    gtLogShipperDialog = 13,
};

// None is -1 because 0 is a real dialog.
enum class HOTSPOT_CUSTOM_DIALOG : qint32 {
    cdNone = -1,
    cdHL7_Patient = 0,
    cdContacts = 1,
    cdRadiologySearch = 2,
    cdHL7Search = 3,
};

enum class HOTSPOT_DATATYPE : qint32 {
    hsdtString = 1,
    hsdtInteger = 2,
    hsdtDate = 3,
    hsdtBoolean = 4,
};

enum class LeafNodeType : qint32 {
    lntDescription = 0,
    lntKey = 1,
    lntRow = 2,
};

// FillTableHeader stores one of these per column, as a plain number. It records a visible date
// column as gccGenericVisible.
enum class GRIDCOLUMN_CHARACTER : qint32 {
    gccGenericVisible = 1,
    gccInvisible = 2,
    gccCheckBox = 3,
    gccVisibleDate = 4,
};

enum class SUBFIELDTYPE : qint32 {
    noSubFieldType = 0,
    displayAs = 1,
    DisplayLongAs = 2,
    SaveAs = 3,
};

// The header fields a grid's columns may narrow (bit flags).
enum class GridConstraintFields : qint32 {
    // Each field has its own bit, so patient name with visit code is 1 | 4 = 5.
    gcfNone = 0,
    gcfPatientName = 1,
    gcfMRN = 2,
    gcfVisitCode = 4,
};

struct udt404GridColumn {
    qint16 nColNum = 0;
    QString sParmName;
};

struct udt208GridColumn {
    qint16 lColNum = 0;  // 16 bits wide, whatever its prefix says
    qint32 lFieldNum = 0;
};

struct udtUpdatableGridColumn {
    qint16 lColNum = 0;
    qint32 lFieldNum = 0;
    QString sCaption;
};

}  // namespace hotzone
