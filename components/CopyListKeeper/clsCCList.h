#pragma once
// The CC-list builder: turns an institution's master and change contact files into five
// parallel, index-aligned contact lists in merge (contact-ID) order, and saves them for
// the next build. The caller reads the lists in place through ppArrayDescriptor.
#include "ContactListFile.h"
#include "InsertionElements.h"
#include "SharedTextBlocks.h"
#include "clsContact.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "platform/com/Object.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Context.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsContactXMLDoc;
class clsSaxContentHandler;
class clsSaxErrorHandler;

enum class eContactListType : qint32 {
    cltContactIDs = 0,
    cltFullNames = 1,
    cltDocInserts = 2,
    cltInsertionStrings = 3,
    cltContactIDListSortedByFullName = 4,
};

enum class eInsertionFieldType : qint32 {
    iftCCList = 0,
    iftAttendingPhysician = 1,
    iftDocInsert = 2,
};

class clsCCList : public com::Object {
public:
    clsCCList();
    ~clsCCList();
    clsCCList(const clsCCList&) = delete;
    clsCCList& operator=(const clsCCList&) = delete;

    // "" on success, else the error text; never raises.
    QString BuildContactLists(bool bFromScratch);
    QString sfnContactInsertionString(const clsContact& objContact);
    // The final list of that type, shared with the caller (null for any other type).
    modArrayUtils::ArrayVar<QString> ppArrayDescriptor(eContactListType type,
                                                       eInsertionFieldType insertionType = eInsertionFieldType::iftCCList);
    QString sfnContactsFileRoot(bool bDeltas = false);
    void Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
              const QString& sAppPath, const QString& sInstitutionID, const QString& sLocationID,
              TRACE_LEVEL eTraceLevel, const QString& sRealm);
    qint32 NumContacts() const { return m_finalCount; }
    QString sfnContactInsertionField(const QString& sFieldName, const clsContact& objContact);
    void RetrieveContactListsFromDisk();
    const QString& HoldNote() const { return m_holdNote; }
    void setHoldNote(const QString& sNewValue);

private:
    // The parsed rules of one pass: kind 0 database update, 1 long display, 2 short display.
    // Each slot of a template is a literal or the column whose cell goes there. A literal
    // is kept in UTF-8, for a row that is joined in UTF-8, and as the characters it decodes
    // to, for one written straight into its string.
    struct Template {
        struct Slot {
            std::string literal;
            std::u16string characters;
            qint32 column = -1;
        };
        std::shared_ptr<clsInsertionElements> rule;
        std::vector<Slot> pieces;
        qsizetype literalUnits = 0;
        qsizetype mostUsesOfAColumn = 0;
    };
    using Lists = contactlistfile::Lists;

    void GetBaseParameters(bool bFromScratch);
    qint32 PreviousFinalContactListEntries();
    void WriteFinalContactLists();
    void WriteTimeStamp();

    // Reads the change file once, for its counts, rules and time stamp (in `delta`) and
    // for the rows and deletions its pass keeps.
    void ReadChangeFile(clsContactXMLDoc& delta);
    // One pass over the master (bDeltas false) or what was read of the change file.
    bool CreateContactInfoArrays(bool bDeltas);
    void RetrieveColumnNames(bool bDeltas, clsSaxContentHandler& handler, clsSaxErrorHandler& errors);
    void TakeColumnNames(bool bDeltas, const clsSaxContentHandler& handler);
    void CreateNodeMatrix(bool bDeltas, clsSaxContentHandler& handler, clsSaxErrorHandler& errors);
    qint32 NodeIndex(const QString& name, bool bDeltas) const;
    void CreateContactInfoTemplates(bool bDeltas);
    void CreateRule(const QString& rule, clsInsertionElements& collection, bool bDeltas, bool fieldNamesOnly);
    void SetupBuilderHelpers();
    void PrepareBuilderHelpersForRelease();
    bool bfnThereAreContacts(bool bDeltas) const;
    bool bfnCreateContactTemplates(bool bDeltas) const;
    void CreateMasterContactLists(clsSaxContentHandler& handler);
    bool MergeDeltas(clsSaxContentHandler& handler);
    void AddRow(qint32& targetIndex, qint32 row, qint32 idColumn, bool bDeltas);
    // The cells of a matrix row, read once for the row's texts.
    void ReadRowCells(qint32 row);
    // A template's text for the row whose cells were read: its slots joined.
    QString RowText(const Template& kind);
    std::string_view MatrixElement(qint32 row, qint32 column, bool bDeltas) const;
    QString MatrixText(qint32 row, qint32 column, bool bDeltas) const;
    void AssignMasterRowToFinalList(qint32& finalIndex, qint32 masterIndex);
    bool FinalRowEqualsMaster(qint32 finalIndex, qint32 masterIndex) const;

    trace::Context m_context;
    // kUncounted from the start of a build from scratch until its master pass has run.
    static constexpr qint32 kUncounted = -1;
    qint32 m_masterCount = 0;
    qint32 m_addCount = 0;
    qint32 m_deleteCount = 0;
    QString m_databaseUpdateRule;
    QString m_longDisplayRule;
    QString m_shortDisplayRule;
    QString m_timeStamp;
    QString m_appPath;
    QString m_institutionID;
    QString m_locationID;
    QString m_realm;
    bool m_initialized = false;
    QString m_masterFile;
    QString m_deltaFile;
    std::vector<QString> m_deltaColumns;
    std::vector<QString> m_masterColumns;
    qint32 m_finalCount = 0;

    // The working state of a pass: the parsed rows, read in place from the pass's
    // handler, and the templates.
    const clsSaxContentHandler* m_matrix = nullptr;
    // The change file as read by GetBaseParameters, until its pass has merged it.
    std::unique_ptr<clsSaxContentHandler> m_changeFile;
    qint32 m_matrixColumns = 0;
    std::array<Template, 3> m_templates;
    std::string m_rowText;
    std::vector<std::string_view> m_rowCells;
    qsizetype m_rowBytes = 0;
    // The list entries a pass makes, in shared blocks.
    SharedTextBlocks m_strings;

    Lists m_masterLists;
    Lists m_finalLists;
    // The saved list file as the master lists were read from it, when it held exactly what
    // writing them makes; and whether the final lists came out equal to them, entry for
    // entry, so that the file need not be written again.
    std::optional<contactlistfile::FileStamp> m_savedAsRead;
    bool m_finalListsAsSaved = false;

    std::shared_ptr<clsInsertionElements> m_newContactRule;
    std::vector<QString> m_newContactParts;
    std::vector<udtIndex> m_newContactFields;
    QString m_holdNote;
};
