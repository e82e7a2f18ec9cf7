// A day's work of each role, by hand: scripts/run started as that role's demo user on the
// sample dictations of every state, driven by keys (and clicks on what the editor reports
// it shows), and checked at the servlet, where what the person did is stored.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The transcriptionist pends the urgent dictation Get Next opens first: the pending-note
// dialog by its key, left by Escape, after which the typing goes on in the document; then
// the dialog again, the note typed as soon as it shows, sent to one of the institution's
// pend owners and taken with OK, then the upload. The servlet holds the dictation pending
// with the note behind the one the editor adds for the audio not heard, and the document
// with the words typed after Escape.
TEST_F(Road, ATranscriptionistPendsADictationWithANote) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("108")) << "the urgent dictation comes first";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Seen")));
    const QString title = QStringLiteral("^Pending note for dictation 108$");
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_FALSE(x->waitForWindow(title, 20000, {window}).isEmpty()) << "no pending-note dialog";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(title)) << "Escape left the pending note open";
    ASSERT_TRUE(x->type(QStringLiteral(" today.")));

    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_FALSE(x->waitForWindow(title, 20000, {window}).isEmpty()) << "no pending-note dialog";
    ASSERT_TRUE(x->type(QStringLiteral("Waiting for the lab result")));
    ASSERT_NO_FATAL_FAILURE(sendThePendTo(QStringLiteral("Coding Desk")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QStringLiteral("^Pending note for"))) << "OK left the dialog open";
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));

    const QString queue = data() + QStringLiteral("/queue/108/");
    ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("status.txt")) == "Pending"; }, 30000))
        << "not checked in pending: " << readAll(queue + QStringLiteral("status.txt")).toStdString();
    const QByteArray held = readAll(queue + QStringLiteral("holdNote.txt"));
    EXPECT_TRUE(held.contains("<text><![CDATA[Waiting for the lab result]]></text>")) << held.toStdString();
    EXPECT_LT(held.indexOf("without listening"), held.indexOf("Waiting for the lab result")) << held.toStdString();
    const QString stored = storedDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral(" Seen today."))) << stored.right(300).toStdString();
    // The institution's pend owners: the check-in names the one the note was sent to.
    EXPECT_EQ(logged(201, id, 1, checkIn()).value(0).queryItemValue(QStringLiteral("pendedDictationOwnerID")), QStringLiteral("2"));
}

// The pending-list reviewer works in the version 10 pending-reason grid, which Get Next
// opens with the dictation's reasons, each open or resolved. On 110 two reasons are added at words of the
// text by the pending-reason picker, and the picker opened between them is cancelled by
// Escape; the upload pends 110 again. On 114 both of its reasons are resolved from the grid,
// and the upload releases it (a distribution is asked for only on a pending note's Unpend). The
// servlet keeps 110 pending with the transcriptionist's note, its old reason whole and the
// two new ones with their author, type and version, and 114 checked in, sent from the pending
// list's work queue, its reasons resolved by the reviewer and otherwise as they were. Behind
// the second Get Next and after the exit 110 stays pended.
class PendingReasons : public Road {
protected:
    using Fields = QList<std::pair<QString, QString>>;
    // Each reason the servlet keeps for the dictation: its fields, in file order.
    QList<Fields> reasonFields(const QString& id) const {
        QXmlStreamReader xml(readAll(queueFile(id, QStringLiteral("pendingReasons.xml"))));
        QList<Fields> reasons;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("pendingReason"))
                reasons.append(Fields());
            else if (!reasons.isEmpty())
                reasons.last().append({xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements)});
        }
        return reasons;
    }
    static QStringList names(const Fields& fields) {
        QStringList found;
        for (const auto& field : fields) found << field.first;
        return found;
    }
    static QString value(const Fields& fields, const char* name) {
        for (const auto& [fieldName, text] : fields)
            if (fieldName == QLatin1String(name)) return text;
        return QStringLiteral("<none>");
    }
    // The reasons the servlet keeps for the dictation: each one's text and whether it was
    // resolved.
    QStringList storedReasons(const QString& id) const {
        QStringList reasons;
        const QString text = QString::fromUtf8(readAll(queueFile(id, QStringLiteral("pendingReasons.xml"))));
        static const QRegularExpression reason(QStringLiteral("<pendingReason>([\\s\\S]*?)</pendingReason>"));
        static const QRegularExpression description(QStringLiteral("<pendingCriteriaDescription>([^<]*)<"));
        static const QRegularExpression resolved(QStringLiteral("<action>resolve</action>"));
        for (const QRegularExpressionMatch& m : reason.globalMatch(text))
            reasons << description.match(m.captured(1)).captured(1) + (resolved.match(m.captured(1)).hasMatch() ? QStringLiteral(" (resolved)") : QString());
        return reasons;
    }
};

TEST_F(PendingReasons, APendingListReviewerPendsOneDictationAgainWithTwoReasonsAndReleasesAnother) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    const QString note = QStringLiteral("holdNote.txt");
    const QByteArray pendedWith = readAll(queueFile(QStringLiteral("110"), note));
    ASSERT_TRUE(pendedWith.startsWith("Held for the signed referral")) << pendedWith.toStdString();
    const QList<Fields> reasonsOf110 = reasonFields(QStringLiteral("110")), reasonsOf114 = reasonFields(QStringLiteral("114"));
    ASSERT_EQ(reasonsOf110.size(), 1);
    ASSERT_EQ(reasonsOf114.size(), 2);
    ASSERT_EQ(getNext(), QStringLiteral("110"));
    ASSERT_TRUE(showsReasons({QStringLiteral("Awaiting distribution | Copy to the referring physician. | ")}))
        << reasonRows().join(", ").toStdString();

    // Each reason goes at a word selected in the text: the first word, then the last.
    const auto selectAWord = [&](const char* end, const char* word) {
        ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
        ASSERT_TRUE(x->key({QLatin1String(end)}));
        ASSERT_TRUE(x->key({QLatin1String(word)}));
    };
    ASSERT_NO_FATAL_FAILURE(selectAWord("ctrl+Home", "ctrl+shift+Right"));
    ASSERT_NO_FATAL_FAILURE(pickAReason(QStringLiteral("Wrong work type")));
    ASSERT_NO_FATAL_FAILURE(selectAWord("ctrl+End", "ctrl+shift+Left"));
    ASSERT_NO_FATAL_FAILURE(pickAReason(QString()));
    // The picker's key opens it from the grid too, at the word still selected.
    ASSERT_NO_FATAL_FAILURE(selectAWord("ctrl+End", "ctrl+shift+Left"));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+p")}));
    ASSERT_NO_FATAL_FAILURE(pickAReason(QStringLiteral("Audio cut off")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));

    const QList<QUrlQuery> pend = logged(201, QStringLiteral("110"), 1, checkIn());
    ASSERT_EQ(pend.size(), 1) << "110 never checked in: " << whatShows();
    EXPECT_EQ(pend[0].queryItemValue(QStringLiteral("operation")), QStringLiteral("4"));
    EXPECT_EQ(readAll(queueFile(QStringLiteral("110"), QStringLiteral("status.txt"))), "Pending");
    EXPECT_EQ(storedReasons(QStringLiteral("110")),
              QStringList({QStringLiteral("Awaiting distribution"), QStringLiteral("Wrong work type"), QStringLiteral("Audio cut off")}));
    // The reasons' bookmarks, named in the text as a reader of the rich text sees it, dropped.
    const QString text = storedDocument(QStringLiteral("110")).remove(QRegularExpression(QStringLiteral("\\\\\\*rerazavo10diruze\\d+")));
    EXPECT_LT(text.indexOf(QStringLiteral("[Wrong work type]")), text.indexOf(QStringLiteral("[Audio cut off]")))
        << "the reason picked from the grid is not at the last word: " << text.toStdString();
    EXPECT_EQ(readAll(queueFile(QStringLiteral("110"), note)), pendedWith) << "the pend again lost the transcriptionist's note";
    const QList<Fields> pended = reasonFields(QStringLiteral("110"));
    ASSERT_EQ(pended.size(), 3);
    EXPECT_EQ(pended[0], reasonsOf110[0]) << "the old reason came back changed";
    // Each new reason names the criterion picked by its number in the servlet's list.
    const QStringList criteria{QStringLiteral("4"), QStringLiteral("5")};
    for (qsizetype i = 1; i < pended.size(); ++i) {
        const Fields& added = pended[i];
        EXPECT_EQ(names(added), names(reasonsOf110[0])) << "a new reason lacks the service's fields";
        EXPECT_EQ(value(added, "pendingCriteriaID"), criteria[i - 1]);
        EXPECT_EQ(value(added, "pendingCriteriaType"), QStringLiteral("Custom"));
        EXPECT_EQ(value(added, "enteredBy"), QStringLiteral("Demo Pending Reviewer")) << "the reviewer's name as the login gave it";
        EXPECT_EQ(value(added, "documentVersion"), QStringLiteral("3")) << "110 was pended at version 2";
        EXPECT_EQ(value(added, "status"), QStringLiteral("open"));
    }

    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), QStringLiteral("114"));
    ASSERT_TRUE(showsReasons({QStringLiteral("Incomplete dictation | The plan is missing. | "),
                              QStringLiteral("Unclear word | Medication name at 0:12. | ")}))
        << reasonRows().join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(resolveEveryReason());
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));

    const QList<QUrlQuery> release = logged(201, QStringLiteral("114"), 1, checkIn());
    ASSERT_EQ(release.size(), 1) << "114 never checked in";
    EXPECT_EQ(status(QStringLiteral("110")), QStringLiteral("Pending")) << "110, just pended, was taken back as another state";
    EXPECT_EQ(readAll(queueFile(QStringLiteral("114"), QStringLiteral("status.txt"))), "CheckedIn");
    EXPECT_EQ(release[0].queryItemValue(QStringLiteral("operation")), QStringLiteral("2"));
    EXPECT_EQ(release[0].queryItemValue(QStringLiteral("mode")), QStringLiteral("1"));
    EXPECT_EQ(storedReasons(QStringLiteral("114")),
              QStringList({QStringLiteral("Incomplete dictation (resolved)"), QStringLiteral("Unclear word (resolved)")}));
    const QList<Fields> resolved = reasonFields(QStringLiteral("114"));
    ASSERT_EQ(resolved.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        Fields expected = reasonsOf114[i];
        for (auto& [name, text] : expected)
            if (name == QLatin1String("resolvedBy")) text = QStringLiteral("Demo Pending Reviewer");
            else if (name == QLatin1String("action")) text = QStringLiteral("resolve");
        EXPECT_EQ(resolved[i], expected) << "reason " << i << " of 114";
    }
    EXPECT_FALSE(uploadedRtf(QStringLiteral("114")).isEmpty());

    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
    EXPECT_EQ(status(QStringLiteral("110")), QStringLiteral("Pending")) << "the exit took 110 off the pending list";
    EXPECT_TRUE(lockOf(QStringLiteral("110")).isEmpty()) << "110 stays locked to " << lockOf(QStringLiteral("110")).toStdString();
    EXPECT_EQ(readAll(queueFile(QStringLiteral("110"), note)), pendedWith);
    EXPECT_EQ(reasonFields(QStringLiteral("110")), pended);
}

// The QA reviewer of the version 10 review takes the first dictation of its queue, 113, and
// uploads it ungraded: the editor says the transcriptionist will get 100% and asks first.
// The servlet keeps the review's markup, sent as a QA review from the review of the
// original, the empty grade list, and the dictation checked in.
TEST_F(Road, AQAReviewerUploadsAnUngradedDictationAsAFullGrade) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    const QString question = x->waitForWindow(QStringLiteral("^Quillon MT$"), 20000, {window});
    ASSERT_FALSE(question.isEmpty()) << "no question before an ungraded upload";
    EXPECT_TRUE(shownAt(QStringLiteral("^You have not specified any grades for this dictation. The MT will receive a score of 100%"),
                        QStringLiteral("QLabel"))
                    .isValid());
    ASSERT_TRUE(x->activate(question));
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));

    const QString queue = data() + QStringLiteral("/queue/113/");
    ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("status.txt")) == "CheckedIn"; }, 30000))
        << readAll(queue + QStringLiteral("status.txt")).toStdString();
    EXPECT_EQ(QDir(uploadsOf(QStringLiteral("113"))).entryList({QStringLiteral("*_Local_113.Markup.RTF")}, QDir::Files).size(), 1);
    const QList<QUrlQuery> documents = logged(203, QStringLiteral("113"));
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].queryItemValue(QStringLiteral("QAReview")), QStringLiteral("Y"));
    EXPECT_EQ(documents[0].queryItemValue(QStringLiteral("mode")), QStringLiteral("4"));
    const QByteArray grades = readAll(queue + QStringLiteral("qaGrades.xml"));
    EXPECT_TRUE(grades.contains("<InfoResponse/>")) << "no grade is sent: " << grades.toStdString();
}

// The MT reviewer takes 113 in the review of the original (the mode its login offers), whose
// document holds the transcriptionist's corrections as tracked changes: the next-revision
// key selects the first correction, the undo key rejects it, and the rest stand accepted at
// the upload. The servlet keeps the review's markup without that correction, with the
// recognizer's words it replaced back in the text, unmarked, and the next correction kept.
TEST_F(Road, AnMTReviewerRejectsOneCorrectionAndUploadsTheRest) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+question")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^You have not specified any grades for this dictation\\. The MT will receive a score of 100%"), QStringLiteral("alt+y")));

    ASSERT_TRUE(waitFor([&] { return readAll(data() + QStringLiteral("/queue/113/status.txt")) == "CheckedIn"; }, 30000));
    const QStringList markup = QDir(uploadsOf(QStringLiteral("113"))).entryList({QStringLiteral("*.Markup.RTF")}, QDir::Files);
    ASSERT_EQ(markup.size(), 1);
    const QByteArray rtf = readAll(uploadsOf(QStringLiteral("113")) + QLatin1Char('/') + markup[0]);
    const QString text = plainText(rtf);
    EXPECT_TRUE(text.contains(QStringLiteral("follow up of his hyper tension and diabetic.diabetes."))) << text.left(300).toStdString();
    EXPECT_FALSE(rtf.contains("hypertension}")) << "the rejected correction went up";
    EXPECT_FALSE(QString::fromLatin1(rtf).contains(QRegularExpression(QStringLiteral("\\\\deleted[^}]*hyper tension"))))
        << "the replaced words stay marked deleted";
    EXPECT_EQ(logged(203, QStringLiteral("113")).value(0).queryItemValue(QStringLiteral("mode")), QStringLiteral("4"));
}

// The transcriptionist pends 108 and leaves the program by Alt+F4, answering Yes; the same
// servlet then gets the pending-list reviewer, whose Get Next brings 108 first, and who
// releases it.
TEST_F(Road, APendedDictationGoesFromTheTranscriptionistToThePendingListReviewer) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("108"));
    ASSERT_NO_FATAL_FAILURE(writeAPendingNote(QStringLiteral("108"), QStringLiteral("Medical Records"), QStringLiteral("Ask the doctor for the dose")));
    ASSERT_TRUE(closed(QStringLiteral("^Pending note for")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString queue = data() + QStringLiteral("/queue/108/");
    ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("status.txt")) == "Pending"; }, 30000));
    EXPECT_TRUE(readAll(queue + QStringLiteral("holdNote.txt")).contains("Ask the doctor for the dose"));

    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());

    // The reviewer works in the pending-reason grid: each reason the servlet holds for 108
    // resolved, the upload releases it.
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("108")) << "the dictation pended first heads the pending list";
    ASSERT_FALSE(shownAt(QStringLiteral("^v10PendingReasonGridVBCtl$")).isNull()) << "108 opened without the pending-reason grid";
    ASSERT_NO_FATAL_FAILURE(resolveEveryReason());
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    const QString id = QStringLiteral("108");
    ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, id).queryItemValue(QStringLiteral("operation")) == "2"; }, 30000))
        << "108 never checked in";
    EXPECT_EQ(readAll(queue + QStringLiteral("status.txt")), "CheckedIn");
    EXPECT_EQ(lastLoggedSoFar(201, id).queryItemValue(QStringLiteral("transcriptionistLogin")), QStringLiteral("pending"));
}

// With the split shortcut on for the transcriptionist, Alt+Shift+6 on the dictation Get Next opened
// asks whether to split the highlighted text from the rest and upload it; Yes uploads the
// first segment and opens the new one. The servlet keeps 108 checked in and naming the
// new segment, which is split from it and checked out to the transcriptionist.
TEST_F(Road, ATranscriptionistSplitsADictationByItsKey) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("108"));
    // At the first word nothing lies before the split: it is refused, and nothing goes up.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+6")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^The cursor is currently at the beginning of the dictation\\."), QStringLiteral("alt+o")));
    EXPECT_TRUE(loggedSoFar(212, QString()).isEmpty()) << "a split at the first word was sent";
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+6")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^Do you want to split the highlighted text from the remainder of the dictation and upload it\\?$"), QStringLiteral("alt+y")));
    const QRegularExpression opened(QStringLiteral("Local_(\\d+)\\.doc"));
    QString segment;
    ASSERT_TRUE(waitFor([&] {
        segment = opened.match(x->windowName(window)).captured(1);
        return !segment.isEmpty() && segment != QLatin1String("108");
    }, 30000)) << "the new segment did not open: " << x->windowName(window).toStdString();

    const QString queue = data() + QStringLiteral("/queue/");
    ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("108/status.txt")) == "CheckedIn"; }, 30000));
    EXPECT_FALSE(uploadedRtf(QStringLiteral("108")).isEmpty()) << "the first segment went up";
    EXPECT_TRUE(readAll(queue + QStringLiteral("108/record.xml")).contains("<nextSegmentID>" + segment.toLatin1() + "</nextSegmentID>"));
    EXPECT_TRUE(readAll(queue + segment + QStringLiteral("/record.xml")).contains("<splitFromID>108</splitFromID>"));
    EXPECT_EQ(readAll(queue + segment + QStringLiteral("/status.txt")), "CheckedOut");
}

// With the create shortcut on for the transcriptionist, Alt+Shift+7 makes a document with no
// dictated audio: the servlet makes the dictation, checked out to the transcriptionist, and
// the editor opens it.
TEST_F(Road, ATranscriptionistCreatesADocumentWithoutAudioByItsKey) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = openedByKey(QStringLiteral("alt+shift+7"));
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(logged(220, QString()).size(), 1) << "the servlet was not asked for a new dictation";
    EXPECT_EQ(readAll(queueFile(id, QStringLiteral("status.txt"))), "CheckedOut");
    EXPECT_TRUE(readAll(queueFile(id, QStringLiteral("record.xml"))).contains("<createdBy>demo</createdBy>")) << "not the transcriptionist's";
}

}  // namespace
