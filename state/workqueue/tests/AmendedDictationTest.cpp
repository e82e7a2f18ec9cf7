// The amended-dictation record the editor fills in: the record file it writes and the ids
// it refuses.
#include "WorkQueueFixture.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "state/workqueue/clsAmendedDictation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace QNMTState::testing {

namespace {

// Prepares a record that lacks only the dictation id and the first name among the fields used
// here; each test sets what it needs before it calls UtteranceObject.
class AmendedDictationRecord : public WorkQueue {
protected:
    void SetUp() override {
        startSession();
        downloads = state->DownloadPath();
        QDir().mkpath(downloads);
        amended = com::create<clsAmendedDictation>(QLatin1String(kAmendedDictationProgId));
        amended->setSpeakerName(QStringLiteral("Dr Ames"));
        amended->setAccountNumber(QStringLiteral("V77"));
        amended->setMRN(QStringLiteral("M9"));
        amended->setBusinessEntity(QStringLiteral("BE-1"));
        amended->setWorkType(QStringLiteral("WT-1"));
        amended->setPatientLastName(QStringLiteral("Doe"));
    }
    QString file(const QString& id) const { return downloads + QStringLiteral("/Local_") + id + QStringLiteral(".cfg"); }
    // The element names of the record file, in order.
    QStringList elements(const QString& path) const {
        QFile in(path);
        // A file that cannot be opened gives an empty list, so the comparison fails with a
        // readable difference.
        if (!in.open(QIODevice::ReadOnly)) return {};
        QStringList names;
        // Only indented opening tags without attributes match, which leaves out closing tags and a
        // root element at the start of its line.
        const QRegularExpression open(QStringLiteral("^\\s+<(\\w+)>"), QRegularExpression::MultilineOption);
        for (auto match = open.globalMatch(QString::fromUtf8(in.readAll())); match.hasNext();) names << match.next().captured(1);
        return names;
    }

    QString downloads;
    std::shared_ptr<clsAmendedDictation> amended;
};

}  // namespace

// UtteranceObject both returns the record and writes its file, so the test checks the two against
// each other. SetUp fills in the business entity and work type, which makes their absence from the
// file meaningful.
TEST_F(AmendedDictationRecord, WritesSevenElementsInOrder) {
    amended->setDictationID(QStringLiteral("12345"));
    amended->setPatientFirstName(QStringLiteral("Jane"));
    const auto record = amended->UtteranceObject(downloads);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ConfigFile(), file(QStringLiteral("12345")));
    EXPECT_EQ(record->UtteranceID(), 12345);
    EXPECT_EQ(record->PatientName(), QStringLiteral("Doe, Jane"));
    EXPECT_EQ(elements(file(QStringLiteral("12345"))),
              (QStringList{"utteranceID", "speakerName", "DownloadTime", "visitCode", "locationID", "medicalRecordNumber",
                           "patientName"}))
        << "the business entity and work type stay out";
    EXPECT_TRUE(detailLog().contains(QStringLiteral("DictationID = 12345, IsNumeric = True")));
}

// The comma comes with the first name, so a missing last name still gives ", Jane". The same
// object is reused, which also shows that each call builds the name from the current values.
TEST_F(AmendedDictationRecord, PatientNameHasACommaOnlyWithAFirstName) {
    const struct {
        QString first, last, name;
    } cases[] = {{"", "Doe", "Doe"}, {"Jane", "", ", Jane"}, {"Jane", "Doe", "Doe, Jane"}};
    amended->setDictationID(QStringLiteral("7"));
    for (const auto& c : cases) {
        amended->setPatientFirstName(c.first);
        amended->setPatientLastName(c.last);
        EXPECT_EQ(amended->UtteranceObject(downloads)->PatientName(), c.name);
    }
}

// The ids fail in different ways: trailing letters, no text, a sign, path characters, and
// 4294967296, which is 2^32 and one more than 32 bits can hold.
TEST_F(AmendedDictationRecord, AnIdThatIsNotA32BitNumberWritesNothing) {
    for (const char* id : {"12a", "", "-5", "../x", "4294967296"}) {
        amended->setDictationID(QLatin1String(id));
        try {
            amended->UtteranceObject(downloads);
            // ADD_FAILURE does not end the test, so the remaining ids are still tried.
            ADD_FAILURE() << id << " was taken";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 13) << id;
        }
    }
    // Checked after the loop, so a file left by any of the refused ids would show; this relies on
    // the folder being empty at the start.
    EXPECT_TRUE(QDir(downloads).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("DictationID = 12a, IsNumeric = False")));
}

}  // namespace QNMTState::testing
