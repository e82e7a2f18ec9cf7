#pragma once
// The client-library objects a queued request holds while an action runs, one slot per
// kind (its member name in the comment). An action stores the object it starts in its
// slot; the slot's owner receives the object's events, and a released slot receives none.
// Each slot is some request type's (RequestTable.h).
#include "platform/com/Object.h"

#include <array>

namespace ReqServer {

enum class RequestObject : int {
    Fup, Fud, Sc, Wr, Ir, Sp,  // m_Fup … m_Sp: upload, download, source control, work, info, ping
    ContactsFile, ContactChanges, LockedList, SearchPatientInfo, DictationUpdate, RetrieveWorkTypes,
    RetrieveSpeakers, UpdateField, TranscriptionMetrics, HL7Search, RetrieveSearchLists, GetRelInfo,
    GatewaySender, SplitDictation, SendOptions, GetOptions, TemplateDocList, GetTemplateDocs,
    TemplateDownloadTime, GetListsCompressed, CreateDictation, HeaderValues, OnlineSearch, UpdateDictFields,
    DictationSearch, DownloadText, LinkDictation, SecureLogin, QAScore, RequestCert, RemoveQAReview,
    AppFeatures, NumReviews, QAGradeCriteria, RDRTranscriptionists, UploadQAG, DownloadQAG, AverageQAGrade,
    DownloadDictionaries, DictionariesList, DictationInfo, RDRReviewers, PRCriteria, DownloadPRs,
    GetDictPermissions,
    Count
};

using RequestObjectSlots = std::array<com::ObjectPtr, size_t(RequestObject::Count)>;

}  // namespace ReqServer
