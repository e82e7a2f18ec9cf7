#pragma once
// Enumerations of the dictation record. Stored in record files: never renumber.
#include <QtGlobal>

// Status changes applied to a dictation record and its status text.
enum class UTTERANCE_STATUS : qint32 {
    US_READY_FOR_UPLOAD = 0,
    US_UPLOADED = 1,
    US_DOWNLOADED = 2,
    US_DOWNLOAD_NONE = 3,
    US_CHECKEDOUT = 4,
    US_CHECKEDIN = 5,
    US_UNCHECKEDOUT = 6,
    US_READY_FOR_EDITING = 7,
    US_READY_FOR_LITERAL_TRANSCRIPTION = 8,
    US_READY_FOR_STANDARD_TRANSCRIPTION = 9,
    US_READY_NONE = 10,
    US_NOCHANGE = 11,
};

// The local progress of a dictation's upload, check-in and split.
enum class UTTERANCE_STATUS_CODE : qint32 {
    USCODE_DEFAULT = 0,
    USCODE_UPLOAD_POSTED = 1,
    USCODE_UPLOAD_INITIATED = 2,
    USCODE_UPLOAD_COMPLETED = 3,
    USCODE_CHECKIN_INITIATED = 4,
    USCODE_CHECKIN_COMPLETED = 5,
    USCODE_UPLOAD_ERROR = 6,
    USCODE_SPLITREQUEST_INITIATED = 7,
    USCODE_SPLITREQUEST_COMPLETED = 8,
    USCODE_UPLOADQAG_ = 9,
};

enum class UTTERANCE_TYPE : qint32 {
    UTYPE_LITERAL = 1,
    UTYPE_STANDARD = 2,
    UTYPE_EDITING = 3,
};

enum class LOCK_TYPE : qint32 {
    LOCK_NONE = 1,
    LOCK_SOFT = 2,
    LOCK_HARD = 3,
};

// The item type number of a pending-note item.
enum class PENDING_NOTE_TYPE : qint32 {
    pntNorvanistMessage = 0,
    pntNewContact = 1,
    pntError = 2,
};

// Work-queue modes. MTReviewCurrent (4) is declared before RDR (3); files store the numbers.
enum class WorkQueueModeType : qint32 {
    Normal = 0,
    PendingListReview = 1,
    MTReviewOriginal = 2,
    MTReviewCurrent = 4,
    RDR = 3,
};
