/*
 * Builds the contact lists of one institution, location and realm, and keeps them on disk between
 * builds. Init sets the file names and has to succeed before BuildContactLists will work. A build
 * takes its counts and rules from GetBaseParameters, gets the master contacts from the XML file or
 * from the lists saved earlier, merges the changes and writes the list, count and time stamp
 * files. A later build that is not from scratch starts from those saved files. The finished lists
 * are handed out by ppArrayDescriptor, and sfnContactInsertionString formats a single contact by
 * the same database update rule.
 */
#include "clsCCList.h"

#include "SaxHandlers.h"
#include "clsContactXMLDoc.h"
#include "components/common/CallerLogs.h"
#include "components/enums/SessionEnums.h"
#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

using trace::Procedure;

namespace {
const QString kComponent = QStringLiteral("CopyListKeeper");

void trace2(const QString& source, const QString& message) { modAppTrace::GlobalTrace(source, message); }
void trace4(const QString& source, const QString& message) {
    if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
        modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

// The institution, location and realm name files in the application folder; a part that
// could lead the path out of that folder is refused.
void requireFileNamePart(const QString& part) {
    // Both kinds of slash are refused on every platform, and ".." anywhere in the part, so "a..b"
    // is refused as well. An empty part passes.
    if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')) || part.contains(QLatin1String("..")))
        rt::raise(-1, QStringLiteral("Unsafe contact-list file name part: ") + part);
}
}  // namespace

clsCCList::clsCCList() : m_context(kComponent, kComponent) {}

clsCCList::~clsCCList() { PrepareBuilderHelpersForRelease(); }

void clsCCList::Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
                     const QString& sAppPath, const QString& sInstitutionID, const QString& sLocationID,
                     TRACE_LEVEL eTraceLevel, const QString& sRealm) {
    Procedure proc(m_context, QStringLiteral("clsCCList.Init"));
    proc.inner([&] {
        components::adoptCallerLogs(m_context, kComponent, sGlobalLog, sGlobalSummaryLog, sLogFilePath, eTraceLevel);
        m_appPath = sAppPath;
        m_institutionID = sInstitutionID;
        m_locationID = sLocationID;
        m_realm = sRealm;
        proc.step();
        // The file root is put together from the members set above, so these lines must follow
        // them.
        m_masterFile = sfnContactsFileRoot(false) + QStringLiteral(".xml");
        m_deltaFile = sfnContactsFileRoot(true) + QStringLiteral(".xml");
        // Set last: if a name part is refused on the first Init, the object stays uninitialized
        // and BuildContactLists returns its message instead of working with half-set paths.
        m_initialized = true;
    });
}

// With the application path "/app", institution "12", location "3" and realm "main", the list root
// is "/app/ContactList_12_3_main"; callers add the extension. The parts are checked on each call,
// not just in Init.
QString clsCCList::sfnContactsFileRoot(bool bDeltas) {
    Procedure proc(m_context, QStringLiteral("clsCCList.sfnContactsFileRoot"));
    return proc.inner([&] {
        for (const QString* part : {&m_institutionID, &m_locationID, &m_realm}) requireFileNamePart(*part);
        return m_appPath + (bDeltas ? QStringLiteral("/ContactDeltas_") : QStringLiteral("/ContactList_")) +
               m_institutionID + QLatin1Char('_') + m_locationID + QLatin1Char('_') + m_realm;
    });
}

// Reports through its result: an empty string when no error was raised, otherwise the description.
// Runtime errors are caught here and do not reach the caller.
QString clsCCList::BuildContactLists(bool bFromScratch) {
    Procedure proc(m_context, QStringLiteral("clsCCList.BuildContactLists"));
    const QString source = proc.source();
    if (!m_initialized)
        return QStringLiteral(
            "Unable to build contact lists because the clsCCLIst object has not been fully initialized.");
    try {
        return proc.inner([&]() -> QString {
            // Forgets what an earlier build learned about the saved file, so
            // WriteFinalContactLists cannot skip its write on the strength of an old stamp.
            m_savedAsRead.reset();
            m_finalListsAsSaved = false;
            trace4(source, QStringLiteral("Before GetBaseParameters"));
            GetBaseParameters(bFromScratch);
            trace4(source, QStringLiteral("After GetBaseParameters"));
            // From scratch the count is still kUncounted, so the flag has to be tested as well. In
            // the other case a saved count of 0 means there is no list to load, and the build goes
            // straight to the changes.
            if (bFromScratch || m_masterCount > 0) {
                trace4(source, QStringLiteral("There are master contacts"));
                if (bFromScratch) {
                    trace4(source, QStringLiteral("Before CreateContactInfoArrays"));
                    proc.step();
                    CreateContactInfoArrays(false);
                } else {
                    try {
                        RetrieveContactListsFromDisk();
                    } catch (const rt::Error& e) {
                        if (e.number() == qint32(QuillonErrors::qnErr_MissingContactListFile))
                            trace4(source, QStringLiteral("NOT creating from scratch.  After RetrieveContactListsFromDisk.  "
                                                          "Error: qnErr_MissingContactListFile"));
                        else
                            trace2(source, QStringLiteral("NOT creating from scratch.  After RetrieveContactListsFromDisk.  "
                                                          "Error: ") + e.description());
                        // Any failure to load the saved lists ends the build here, before the
                        // merge and before a file is written. The error number decides only how
                        // the failure is traced.
                        return e.description();
                    }
                }
            }
            proc.step();
            // A build from scratch is written even without changes. Otherwise, with no additions
            // and no deletions, the three files stay as they are, the time stamp included.
            const bool merged = CreateContactInfoArrays(true);
            // A failed merge leaves the saved lists of the last good build in place.
            if (merged && (bFromScratch || m_addCount >= 1 || m_deleteCount >= 1)) {
                proc.step();
                // The lists, their count and their time stamp: each file replaced whole, and
                // their folder synced once for the three.
                const win::ReplaceBatch storedTogether;
                WriteFinalContactLists();
                // Comes after the lists, so an error raised while writing them leaves this step
                // undone and the new time stamp is not recorded for lists that were not stored.
                WriteTimeStamp();
            }
            trace2(source, QStringLiteral("Exiting sub."));
            return QString();
        });
    } catch (const rt::Error& e) {
        trace2(source, QStringLiteral("Exiting sub with error: ") + e.description());
        return e.description();
    }
}

// Sets the master count, then takes the counts, rules and time stamp from the change file. That
// file is read in both kinds of build, so a build from scratch needs it too.
void clsCCList::GetBaseParameters(bool bFromScratch) {
    Procedure proc(QStringLiteral("clsCCList.GetBaseParameters"));
    proc.inner([&] {
        if (bFromScratch) {
            // The pass that reads the master's rows counts them: the file is parsed once.
            clsContactXMLDoc::RequireFile(m_masterFile);
            // Marks the count as not known yet, which is different from a count of 0.
            m_masterCount = kUncounted;
        } else {
            proc.step();
            // Fails if no earlier build has left its count file, so an incremental build depends
            // on one that was completed before.
            m_masterCount = PreviousFinalContactListEntries();
        }
        proc.step();
        // The document lives only for this call; what later steps need from it is stored in the
        // members below.
        clsContactXMLDoc delta;
        ReadChangeFile(delta);
        m_addCount = delta.NumAdds();
        m_deleteCount = delta.NumDeletes();
        m_databaseUpdateRule = delta.DatabaseUpdateRule();
        m_longDisplayRule = delta.LongDisplayRule();
        m_shortDisplayRule = delta.ShortDisplayRule();
        m_timeStamp = delta.TimeStamp();
    });
}

// Reads back the number that WriteFinalContactLists stored in the ".num" file.
qint32 clsCCList::PreviousFinalContactListEntries() {
    Procedure proc(QStringLiteral("clsCCList.PreviousFinalContactListEntries"));
    return proc.inner([&] {
        const QString path = sfnContactsFileRoot(false) + QStringLiteral(".num");
        if (!QFileInfo(path).isFile())
            rt::raise(-1,
                      QStringLiteral("Cannot find the file which contains the number of contact entries from previous "
                                     "build: ") + path,
                      QStringLiteral("PreviousFinalContactListEntries"));
        const QString line = contactlistfile::readFirstLine(path);
        // Checked before the conversion so that the error names the file and shows the text found
        // in it.
        if (!rt::IsNumeric(line))
            rt::raise(-1, QStringLiteral("Non-numeric data found in ") + path + QStringLiteral(": ") + line,
                      QStringLiteral("PreviousFinalContactListEntries"));
        return rt::CLng(line);
    });
}

// Loads the saved lists as the master lists. m_masterCount must already be set, because the lists
// are sized by it before the file is read.
void clsCCList::RetrieveContactListsFromDisk() {
    Procedure proc(m_context, QStringLiteral("clsCCList.RetrieveContactListsFromDisk"));
    proc.inner([&] {
        const QString path = sfnContactsFileRoot(false) + QStringLiteral(".lst");
        // Has an error number of its own, by which BuildContactLists tells a missing file from
        // other failures.
        if (!QFileInfo(path).isFile())
            rt::raise(qint32(QuillonErrors::qnErr_MissingContactListFile),
                      QStringLiteral("Unable to locate ") + path +
                          QStringLiteral(". This should have been created at initialization."),
                      QStringLiteral("CopyListKeeper.clsCClist.RetrieveContactListsFromDisk"));
        QElapsedTimer timer;
        timer.start();
        for (auto& list : m_masterLists) list = modArrayUtils::newArray<QString>(m_masterCount);
        trace2(proc.source(), QString::number(timer.elapsed()) + QStringLiteral(" milliseconds to redim final list arrays."));
        timer.restart();
        proc.step();
        m_savedAsRead.reset();
        // Taken before the reading: if the file is changed while it is read, the stamp no longer
        // matches at writing time and the file is written again.
        const contactlistfile::FileStamp stamp = contactlistfile::stampOf(path);
        bool asWritten = false;
        const qint32 records = contactlistfile::read(path, m_masterLists, &asWritten);
        // The stamp is kept only when the reader reports the file to be just as written; without
        // it WriteFinalContactLists does a full write.
        if (asWritten) m_savedAsRead = stamp;
        // A short file leaves no empty entries behind.
        if (records < m_masterCount) {
            // If the count file says 100 and the list holds 98 records, the count and all the
            // lists come down to 98, so their indexes still agree.
            m_masterCount = records;
            for (auto& list : m_masterLists) list->resize(std::size_t(records));
        }
        trace2(proc.source(), QStringLiteral("Read ") + QString::number(records) + QStringLiteral(" records in ") +
                                  QString::number(timer.elapsed()) + QStringLiteral(" milliseconds."));
    });
}

// Stores the final lists, or removes the list file when there are none, and then stores the count
// in either case.
void clsCCList::WriteFinalContactLists() {
    Procedure proc(QStringLiteral("clsCCList.WriteFinalContactLists"));
    proc.inner([&] {
        const QString root = sfnContactsFileRoot(false);
        const QString path = root + QStringLiteral(".lst");
        if (m_finalCount > 0) {
            QElapsedTimer timer;
            timer.start();
            for (qint32 i = 0; i < m_finalCount; ++i) {
                // An empty database update string is just traced; the contact keeps its place,
                // since the lists are matched by index.
                if ((*m_finalLists[2])[std::size_t(i)].isEmpty())
                    trace2(proc.source(), QStringLiteral("DBUpdate ") + QString::number(i) + QStringLiteral(" is empty."));
            }
            proc.step();
            // Lists that came out as they were read from a file left as it was need no rewrite.
            if (m_finalListsAsSaved && m_savedAsRead && *m_savedAsRead == contactlistfile::stampOf(path)) {
                trace2(proc.source(), path + QStringLiteral(" already holds the ") + QString::number(m_finalCount) +
                                          QStringLiteral(" contacts."));
            } else {
                contactlistfile::write(path, m_finalLists, m_finalCount);
                trace2(proc.source(), QStringLiteral("Finished writing ") + QString::number(m_finalCount) +
                                          QStringLiteral(" to ") + path + QStringLiteral(" in ") +
                                          QString::number(timer.elapsed()) + QStringLiteral(" milliseconds."));
            }
        } else {
            // An old list must not stay beside a count of 0. The next incremental build reads that
            // 0 and does not look for the list file.
            QFile::remove(path);
            trace2(proc.source(), QStringLiteral("No contacts to write to disk"));
        }
        proc.step();
        // PreviousFinalContactListEntries needs this number to size the lists before it can load
        // them, so it must agree with the list file.
        contactlistfile::writeLine(root + QStringLiteral(".num"), QString::number(m_finalCount));
    });
}

// Stores the time stamp that GetBaseParameters took from the change file, under the same root as
// the lists.
void clsCCList::WriteTimeStamp() {
    Procedure proc(QStringLiteral("clsCCList.WriteTimeStamp"));
    proc.inner([&] {
        const QString path = sfnContactsFileRoot(false) + QStringLiteral(".ts");
        contactlistfile::writeLine(path, m_timeStamp);
        trace2(proc.source(), QStringLiteral("Wrote timestamp to ") + path + QStringLiteral(".  Timestamp: ") + m_timeStamp);
    });
}

// Returns the shared pointer to the list itself, not a copy, so a change made through it shows in
// this object as well.
modArrayUtils::ArrayVar<QString> clsCCList::ppArrayDescriptor(eContactListType type, eInsertionFieldType insertionType) {
    switch (type) {
    case eContactListType::cltFullNames: return m_finalLists[0];
    case eContactListType::cltDocInserts: return m_finalLists[1];
    case eContactListType::cltInsertionStrings:
        // The insertion type matters for this list type alone; anything other than iftDocInsert
        // gives the database update strings.
        return insertionType == eInsertionFieldType::iftDocInsert ? m_finalLists[1] : m_finalLists[2];
    case eContactListType::cltContactIDs: return m_finalLists[3];
    case eContactListType::cltContactIDListSortedByFullName: return m_finalLists[4];
    }
    // Reached for a list type without a case above, so a caller passing one gets a null pointer.
    return nullptr;
}

// Formats one contact by the database update rule. The rule text comes from GetBaseParameters, so
// a build must have read the change file first.
QString clsCCList::sfnContactInsertionString(const clsContact& objContact) {
    Procedure proc(m_context, QStringLiteral("clsCCList.sfnContactInsertionString"));
    return proc.inner([&] {
        // The rule is taken apart on the first call and kept, so later contacts only have their
        // fields filled in.
        if (!m_newContactRule) {
            auto rule = std::make_shared<clsInsertionElements>();
            CreateRule(m_databaseUpdateRule, *rule, false, true);
            rule->CreateInsertionArrays();
            m_newContactParts = rule->ConcatenationArray();
            m_newContactFields = rule->NodeIndexes();
            // Assigned last, so if a step above raises an error the next call prepares the rule
            // again instead of using half-made parts.
            m_newContactRule = std::move(rule);
        }
        proc.step();
        // Overwrites each field's place on every call, so nothing of the previous contact is left,
        // while the fixed text between the fields stays. With parts "", ", " and "" and fields at
        // 0 and 2, "Lee" and "Ann" give "Lee, Ann".
        for (const udtIndex& field : m_newContactFields)
            m_newContactParts[std::size_t(field.Position)] = sfnContactInsertionField(field.NodeName, objContact);
        QString text;
        for (const QString& part : m_newContactParts) text += part;
        return text;
    });
}

// Finds the value for a field name of the rule by going through a table of names and getters. The
// comparison is exact, so case matters.
QString clsCCList::sfnContactInsertionField(const QString& sFieldName, const clsContact& c) {
    Procedure proc(m_context, QStringLiteral("clsCClist.sfnContactInsertionField"));
    return proc.inner([&]() -> QString {
        using Getter = const QString& (clsContact::*)() const;
        // Made once and shared by all calls. A new field needs a line here, or the rule that names
        // it ends in the error below.
        static const std::pair<const char*, Getter> fields[] = {
            {"firstName", &clsContact::FirstName},
            {"lastName", &clsContact::LastName},
            {"middleInitial", &clsContact::MiddleInitial},
            {"prefix", &clsContact::Prefix},
            {"suffix", &clsContact::Suffix},
            {"contactTitleDescription", &clsContact::ContactTitleDescription},
            {"contactID", &clsContact::ContactID},
            {"street1", &clsContact::Street1},
            {"street2", &clsContact::Street2},
            {"city", &clsContact::City},
            {"state", &clsContact::State},
            {"zip", &clsContact::Zip},
            {"phone", &clsContact::Phone},
            {"fax", &clsContact::FaxNumber},
            {"email", &clsContact::EmailAddress},
            {"institutionPrinterID", &clsContact::PrinterName},
            {"insertionText1", &clsContact::InsertionText1},
            {"insertionText2", &clsContact::InsertionText2},
            {"insertionText3", &clsContact::InsertionText3},
            {"doEMailDocument", &clsContact::DoEmail},
            {"doFaxDocument", &clsContact::DoFax},
            {"doPrintDocument", &clsContact::DoPrint},
        };
        for (const auto& [name, getter] : fields)
            if (sFieldName == QLatin1String(name)) return (c.*getter)();
        // Accepted as a field name but filled with nothing, so a rule that mentions it still
        // works.
        if (sFieldName == QLatin1String("country")) return QString();
        // An unknown name raises an error instead of leaving a gap in the text without notice.
        rt::raise(-1, QStringLiteral("Unexpected NodeName: ") + sFieldName,
                  QStringLiteral("CopyListKeeper.clsCClist.sfnContactInsertionField"));
    });
}

// Adds to the note instead of replacing it, each time with a line break in front: "A" and then "B"
// give "\r\nA\r\nB" when the note was empty.
void clsCCList::setHoldNote(const QString& sNewValue) { m_holdNote += QStringLiteral("\r\n") + sNewValue; }
