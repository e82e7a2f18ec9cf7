#pragma once
// The numbers of shared/enums' enumerations made from tables, as stored in request files,
// header files and logs and sent on the wire: every row of each table is pinned here, by name.
// A new row is pinned here once; a pinned number never changes and never goes.
#include "PinCheck.h"

namespace pinned {

// DBR_REQUEST_TYPE (shared/enums/RequestEnums.h)
inline constexpr Pin kRequestTypes[] = {
    {"DBR_UPLOAD", 0}, {"DBR_DOWNLOAD", 1}, {"DBR_REFRESH", 2}, {"DBR_CHECKOUT", 3}, {"DBR_CHECKIN", 4},
    {"DBR_CHECKINWITHPENDING", 5}, {"DBR_UNCHECKOUT", 6}, {"DBR_CHECKOUTSOFT", 7}, {"DBR_GETLOCATIONINFO", 8},
    {"DBR_TEMPLATEREQUEST", 9}, {"DBR_PINGSERVLET", 10}, {"DBR_CONTACTSFILE", 11}, {"DBR_CONTACTCHANGES", 12},
    {"DBR_LOCKEDLIST", 13}, {"DBR_SEARCHPATIENTINFO", 14}, {"DBR_UPDATEDICTATIONPROPERTIES", 15},
    {"DBR_RETRIEVESPEAKERS", 16}, {"DBR_RETRIEVEWORKTYPES", 17}, {"DBR_UPDATEFIELD", 18},
    {"DBR_RETRIEVEDICTATIONPROPERTIES_PRIOR_TO_UPDATE", 19}, {"DBR_GETTRANSCRIPTIONMETRICS", 20},
    {"DBR_SEARCHLISTS", 21}, {"DBR_RADIOLOGYSEARCH", 22}, {"DBR_HL7SEARCH", 23}, {"DBR_GETCURRELINFO", 24},
    {"DBR_GATEWAYSENDER", 25}, {"DBR_SPLITDICTATION", 26}, {"DBR_RETRIEVEOPTIONS", 27}, {"DBR_SENDOPTIONS", 28},
    {"DBR_TEMPLATELIST", 29}, {"DBR_GETTEMPLATEDOCS", 30}, {"DBR_TEMPLATEFORSPLIT", 31},
    {"DBR_LOADNOTIFICATION", 32}, {"DBR_CREATEDICTATION", 33}, {"DBR_GETHEADER", 34}, {"DBR_SEARCHVALUES", 35},
    {"DBR_UPDATEDICTFIELDS", 36}, {"DBR_DICTATIONSEARCH", 37}, {"DBR_DOWNLOADTEXTFILES", 38},
    {"DBR_LINKDICTATION", 39}, {"DBR_GETLISTSCOMPRESSED", 40}, {"DBR_SECURELOGIN", 41}, {"DBR_QASCORE", 42},
    {"DBR_REQUESTCERTIFICATE", 43}, {"DBR_REMOVEQAREVIEW", 44}, {"DBR_TEMPLATEDOWNLOADTIME", 45},
    {"DBR_GETNUMREVIEWS", 46}, {"DBR_GETAPPFEATURES", 47}, {"DBR_GETGRADECRITERIA", 48},
    {"DBR_GETRDRTRANSCRIPTIONISTS", 49}, {"DBR_UPLOADQAG", 50}, {"DBR_DOWNLOADQAG", 51},
    {"DBR_RDR_STARTVIEWING", 52}, {"DBR_RDR_ENDVIEWING", 53}, {"DBR_RDR_RETURNDOC", 54},
    {"DBR_GETAVERAGESCORE", 55}, {"DBR_GETDICTIONARIESLIST", 56}, {"DBR_DOWNLOADDICTIONARY", 57},
    {"DBR_GETDICTATIONINFO", 58}, {"DBR_GETRDRREVIEWERS", 59}, {"DBR_GETPENDINGCRITERIA", 60},
    {"DBR_DOWNLOADPENDINGREASONS", 61}, {"DBR_GETDICTPERMISSIONS", 62},
};

// QNC_COMPLETION_ACTION (shared/enums/RequestEnums.h)
inline constexpr Pin kCompletionActions[] = {
    {"CA_UNDEFINED", -1}, {"CA_REFRESHWORKQUEUE", 1}, {"CA_LISTVIEWDOWNLOAD", 2},
    {"CA_LISTVIEWSOURCECONTROL", 3}, {"CA_PLAINDOWNLOAD", 4}, {"CA_LISTVIEWUPLOAD", 5}, {"CA_RAPIDDOWNLOAD", 6},
    {"CA_PLAINUPLOAD", 7}, {"CA_PINGFROMLOGIN", 8}, {"CA_PINGFROMLOCATIONCHANGE", 9},
    {"CA_RELEASEDOWNLOADS", 10}, {"CA_RELOCK", 11}, {"CA_PLAINUNLOCK", 12}, {"CA_INITIALLOCKEDLIST", 14},
    {"CA_UPDATEDICTATION", 16}, {"CA_RETRIEVEWORKTYPES", 17}, {"CA_RETRIEVESPEAKERS", 18},
    {"CA_UPDATEFIELD", 19}, {"CA_RETRIEVECONTACTLIST", 20}, {"CA_RETRIEVECONTACTDELTAS", 21},
    {"CA_PREUPDATE_DICTATIONPROPERTIES", 22}, {"CA_GETTRANSCRIPTIONMETRICS", 23}, {"CA_RETRIEVETEMPLATE", 24},
    {"CA_RADIOLOGYSEARCH", 25}, {"CA_HL7SEARCH", 26}, {"CA_GETCURRELINFO", 27}, {"CA_GATEWAYSENDER", 28},
    {"CA_SPLITDICTATION", 29}, {"CA_REPOSTCONTACTLISTREQUEST", 30}, {"CA_RETRIEVEOPTIONS", 31},
    {"CA_SENDOPTIONS", 32}, {"CA_HANDLELISTRETRIEVAL", 33}, {"CA_RELEASE_STALE_DOWNLOADS", 34},
    {"CA_GET_TEMPLATEDOCS", 35}, {"CA_DISCARD", 36}, {"CA_LOADNOTIFICATION", 37}, {"CA_CREATENEWDICTATION", 38},
    {"CA_ONLINESEARCH", 39}, {"CA_UPDATEDICTFIELDS", 40}, {"CA_DICTATIONSEARCH", 41},
    {"CA_DOWNLOADLINKCANDIDATE", 42}, {"CA_LINKDICTATION", 43}, {"CA_LOCKDICTATION", 44},
    {"CA_GETLISTSCOMPRESSED", 45}, {"CA_SECURELOGIN", 46}, {"CA_QASCORE", 47}, {"CA_REQUESTCERTIFICATE", 48},
    {"CA_REMOVEQAREVIEW", 49}, {"CA_UPDATEDICTFIELDS_FORNEWHEADER", 50}, {"CA_RETRIEVE_INITINFO", 51},
    {"CA_GETAVERAGESCORE", 52}, {"CA_GETNEXTUNLOCK", 53}, {"CA_GETDICTPERMISSIONS", 54},
    {"CA_LOSTCREATION", 55},
};

// GUITYPEID (shared/enums/HeaderFieldEnums.h)
inline constexpr Pin kGuiTypes[] = {
    {"Unknown", -1}, {"Label", 0}, {"Text", 1}, {"SearchableText", 2}, {"ComboBox", 3}, {"ListBox", 4},
    {"gtDate", 5}, {"Grid", 6}, {"CheckBox", 7}, {"GridLabel", 8}, {"TypeTextOrSearch", 9}, {"gtTime", 10},
    {"DateTime", 11}, {"Contact", 13}, {"ContactList", 14},
};

// ServletRequest (shared/enums/ServletRequests.h)
inline constexpr Pin kServletRequests[] = {
    {"InstitutionInfo", 1}, {"Ping", 2}, {"UploadWithFileType", 3}, {"ReleaseInfo", 4}, {"RouteTrace", 8},
    {"ServerTime", 9}, {"SecureLogin", 12}, {"RequestCertificate", 13}, {"LogUpload", 16}, {"WorkList", 200},
    {"ControlFile", 201}, {"FileDownload", 202}, {"DictationUpload", 203}, {"CloneDictations", 204},
    {"TemplateText", 205}, {"ContactSegment", 206}, {"ContactDeltas", 207}, {"UpdateField", 208},
    {"LockedDictations", 209}, {"Metrics", 210}, {"Hl7Search", 211}, {"SplitDictation", 212},
    {"OptionsProfile", 214}, {"StoreOptionsProfile", 215}, {"TemplateList", 218}, {"TemplateDocument", 219},
    {"CreateDictation", 220}, {"HeaderValues", 221}, {"UpdateDictationFields", 222}, {"LinkDictations", 223},
    {"QAReviewScore", 224}, {"DownloadQAGrades", 225}, {"UploadQAGrades", 226}, {"ReviewedCount", 227},
    {"AverageScore", 228}, {"ReviewedPeople", 229}, {"DictionaryList", 231}, {"DictionaryFile", 232},
    {"ReviewPermissions", 234}, {"Lists", 402}, {"DistributeDictation", 413}, {"FeatureSettings", 415},
    {"PatientSearch", 417}, {"DictationProperties", 421}, {"RemoveQAReview", 464}, {"GradingCriteria", 494},
    {"PendingReasons", 1414},
};

}  // namespace pinned
