// The values are a contract with stored files and other processes: each row pins one.
#include "components/enums/QNMTEnums.h"
#include "PinnedOptionNumbers.h"

#include <vector>

#include <gtest/gtest.h>

namespace {
struct Pinned {
    const char* name;
    qint32 actual;
    qint32 expected;
};
#define PIN(member, value) Pinned{#member, qint32(member), value}
}  // namespace

TEST(SharedEnumerations, KeepTheirFixedValues) {
    const Pinned table[] = {
        PIN(DBR_REQUEST_STATE::RawDesc, 5),
        PIN(DBRQUEUE::qUploadPriority, 2),
        PIN(REQUEST_PARAMETER::ContactListVersionID, 0),
        PIN(CONTROL_OPERATION::OP_CHECKINWITHPENDING, 4),
        PIN(CONTROL_OPERATION::OP_CORRECTION, 9),
        PIN(UploadFlags::UploadAll, qint32(UploadFlags::UploadXRN) | qint32(UploadFlags::UploadRTF) |
                                        qint32(UploadFlags::UploadMarkup)),
        PIN(UploadFlags::UploadAll, 7),
        PIN(COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader, 1),
        PIN(InstitutionFileType::ContactDeltaRoot, 2),
        PIN(QNC_TIMER_TYPES::TMR_SAVE_STRESS_TEST, 1),
        PIN(DOWNLOAD_ERROR_TYPES::WorkqueueError, 3),
        PIN(UTTERANCE_STATUS::US_NOCHANGE, 11),
        PIN(UTTERANCE_STATUS_CODE::USCODE_UPLOADQAG_, 9),
        PIN(UTTERANCE_TYPE::UTYPE_EDITING, 3),
        PIN(LOCK_TYPE::LOCK_NONE, 1),
        PIN(PENDING_NOTE_TYPE::pntError, 2),
        PIN(WorkQueueModeType::PendingListReview, 1),
        PIN(WorkQueueModeType::MTReviewCurrent, 4),
        PIN(WorkQueueModeType::RDR, 3),
        PIN(LOGSHIPPER_SETTING::ulsUploadBoth, 3),
        PIN(TEMPLATE_LOCATION_SPEC::tlocServlet, 3),
        PIN(PROMPTVIEWHEADERONUPLOADTYPE::UserForced, 2),
        PIN(TRACE_LEVEL::tlHEAVYDEBUG, 4),
        PIN(SESSION_STAT_TYPE::statDictationMinutes, 15),
        PIN(SESSION_STAT_TYPE::statURL, 19),
        PIN(LOG_ENTRY_TYPE::letDefault, 1),
        PIN(LOG_ENTRY_TYPE::letWorkqueueMode, 43),
        PIN(LOG_ENTRY_TYPE::letShowHelp, 53),
        PIN(LOG_ENTRY_TYPE::letAfterLaunchingSpellCheckDialog, 78),
        PIN(QuillonErrors::qnErr_EndOfFirstRowEvent, -2),
        PIN(QuillonErrors::qnErr_MissingContactListFile, -4),
        PIN(QuillonErrors::qnErr_UnexpectedOptionSourceType, -7),
        PIN(QUILLON_RETURNCODE::qnrcFAILURE, -1),
        PIN(TemplateInterfaceType::V6Interface, 1),
        PIN(MTInstructionType::DoNotUse, 2),
        PIN(AssignPendOwnerType::UsePostV9, 1),
        PIN(AssignPendOwnerType::DoNotUse, 2),
        PIN(QAReviewInterfaceType::v9Interface, 1),
        PIN(PendingReasonInterfaceType::v10Interface, 2),
        PIN(CCListInterfaceType::v9Interface, 2),
        PIN(App_RangeHighlightType::vbrhThickVerticalLine, 3),
        PIN(QuillonClientForms::qncfHoldNote, 2),
        PIN(DIALOG_TYPE::V10QAHeader, 10),
        PIN(QAHeaderActiveGridType::PendingReasonGrid, 1),
        PIN(ConfigurableDialogMode::cdmHL7Search, 1),
        PIN(TemplateInsertionSub::tisFindwell, 4),
        PIN(SYSTEM_METRIC::VerticalScrollBarWidth, 3),
        PIN(ICETYPE::ComboBox, 1),
        PIN(HEADERCONTROLTYPE::ContactList, 3),
        PIN(DATATYPEID::dtBoolean, 4),
        PIN(FieldValueType::displayAs, 1),
        PIN(FieldValueType::Key, 4),
        PIN(GridConstraintFields::gcfVisitCode, 4),
        PIN(RequiredFieldType::MRN, qint32(FIELDTYPEIDS::MRN)),
        PIN(RequiredFieldType::WorkTypeCode, qint32(FIELDTYPEIDS::WORKTYPE_CODE)),
        PIN(RequiredFieldType::AlternateSpeakerCode, qint32(FIELDTYPEIDS::ALTERNATE_SPEAKER_CODE)),
        PIN(FIELDTYPEIDS::PAT_FACILITY, 1),
        PIN(FIELDTYPEIDS::SPEAKER_IS_RESIDENT, 23),
        PIN(FIELDTYPEIDS::WORKTYPE_DESCRIPTION, 30),
        PIN(FIELDTYPEIDS::DOCUMENT_TYPE_CODE, 32),
        PIN(FIELDTYPEIDS::Priority, 42),
        PIN(FIELDTYPEIDS::GMT_DUE_DATE, 48),
        PIN(FIELDTYPEIDS::CC_LIST, 50),
        PIN(FIELDTYPEIDS::Title, 51),
        PIN(FIELDTYPEIDS::REGISTRATION_DATE, 60),
        PIN(FIELDTYPEIDS::PAT_DIAGNOSIS_DESCRIPTION, 78),
        PIN(FIELDTYPEIDS::Order, 80),
        PIN(FIELDTYPEIDS::ORDER_REASON_FOR_STUDY, 96),
        PIN(FIELDTYPEIDS::PATIENT_ID, 120),
        PIN(FIELDTYPEIDS::ORDER_ITEM_ID, 122),
    };
    for (const Pinned& row : table) EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST(TableEnumerations, OptionsKeepEveryRowsNumber) {
    std::vector<pinned::Row> rows;
    for (const auto& [option, name] : kOptionTypes) rows.push_back({name, int(option)});
    pinned::expectPinned(rows, pinned::kOptionTypes, "OPTION_TYPE (components/enums/SessionEnums.h)",
                         "components/enums/tests/PinnedOptionNumbers.h");
}

TEST(SharedRecords, HoldTheirFieldsInOrderWithEmptyStarts) {
    const UtteranceInfo info;
    EXPECT_EQ(info.LocationID, 0);
    EXPECT_EQ(info.UtteranceID, 0);
    EXPECT_TRUE(info.LinkedDocumentID.isEmpty());
    EXPECT_FALSE(info.IsAddendum);
    const RECT r{1, 2, 3, 4};
    EXPECT_EQ(r.Left + r.Top * 10 + r.Right * 100 + r.Bottom * 1000, 4321);
}
