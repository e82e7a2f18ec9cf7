// The sample dictations' pending reasons, as the servlet answers them, through the
// pending-reason grid: read, saved and read again, each reason keeps every field it came
// with, in its order; what the reviewer changed (a reason resolved, one added) is all that
// differs, and a reason added carries the fields the service and the split read.
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/xml/Dom.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace reviewgrid {
namespace {

using Fields = QList<std::pair<QString, QString>>;

// Each reason of the file: its child elements' names and texts.
QList<Fields> reasonsIn(const QString& path) {
    QList<Fields> reasons;
    xml::Document doc;
    if (!doc.load(path)) return reasons;
    for (const xml::Node& reason : doc.selectNodes("//pendingReasons/pendingReason")) {
        Fields fields;
        for (const xml::Node& child : reason.childNodes())
            if (child.nodeTypeString() == QLatin1String("element")) fields.append({child.nodeName(), child.text()});
        reasons << fields;
    }
    return reasons;
}

QString valueOf(const Fields& fields, const char* name) {
    for (const auto& [fieldName, text] : fields)
        if (fieldName == QLatin1String(name)) return text;
    return QStringLiteral("<none>");
}

Fields changed(Fields fields, const Fields& changes) {
    for (const auto& [name, text] : changes)
        for (auto& field : fields)
            if (field.first == name) field.second = text;
    return fields;
}

class SampleReasonsRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        QProcess generator;
        generator.start("python3", {QUILLON_SOURCE_DIR "/scripts/make-sample-dictations", "--data", samples.path(), "--set", "states"});
        ASSERT_TRUE(generator.waitForFinished(120000) && generator.exitCode() == 0) << generator.readAllStandardError().constData();
    }

    // The dictation's reasons as the request server stores the servlet's answer, opened in
    // the grid at the record's version by the pending-list reviewer.
    QString open(const QString& id) {
        const QByteArray seeded = samples.read("queue/" + id + "/pendingReasons.xml");
        const QString file = downloads.file("Local_" + id + ".pr");
        downloads.write("Local_" + id + ".pr", "<?xml version=\"1.0\"?>\r\n<InfoResponse>" + seeded.trimmed() + "</InfoResponse>\r\n");
        QString user = "pending", version = "2", path = file;
        grid.SetLoggedInUser(user);
        grid.InitGrid(1, version, path);
        grid.LoadXml(false);
        return file;
    }

    testsupport::TempFolder samples, downloads;
    v10PendingReasonGridCtl grid{nullptr};
};

TEST_F(SampleReasonsRoundTrip, EveryReasonComesBackWithEachFieldItCameWith) {
    for (const QString id : {"110", "114"}) {
        const QString file = open(id);
        const QList<Fields> seeded = reasonsIn(file);
        ASSERT_FALSE(seeded.isEmpty()) << id.toStdString();
        const QList<ReviewRow> rows = grid.Rows();
        ASSERT_EQ(rows.size(), seeded.size());
        EXPECT_EQ(rows[0].comments, valueOf(seeded[0], "comment")) << "the comment is read";
        grid.SaveXml();
        EXPECT_EQ(reasonsIn(file), seeded) << id.toStdString();
        grid.LoadXml(false);
        EXPECT_EQ(grid.Rows(), rows);
        grid.SaveXml();
        EXPECT_EQ(reasonsIn(file), seeded) << "a second save changes nothing";
    }
}

TEST_F(SampleReasonsRoundTrip, AResolvedReasonNamesItsResolverAndOpenedAgainIsAsItCame) {
    const QString file = open("114");
    const QList<Fields> seeded = reasonsIn(file);
    ASSERT_EQ(seeded.size(), 2);
    const QString first = grid.BookmarkNames().value(0);
    grid.ResolvePendingReason(first);
    grid.ResolvePendingReason(first);
    grid.SaveXml();
    EXPECT_EQ(reasonsIn(file), seeded) << "resolved and opened again";

    grid.ResolvePendingReason(first);
    grid.SaveXml();
    const QList<Fields> saved = reasonsIn(file);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0], changed(seeded[0], {{"resolvedBy", "pending"}, {"action", "resolve"}}));
    EXPECT_EQ(saved[1], seeded[1]);
}

TEST_F(SampleReasonsRoundTrip, AReasonAddedCarriesItsAuthorTypeAndTheVersionItsUploadMakes) {
    const QString file = open("110");
    const QList<Fields> seeded = reasonsIn(file);
    ASSERT_EQ(seeded.size(), 1);
    grid.AddRowFromSelection("Wrong work type");
    grid.SaveXml();
    const QList<Fields> saved = reasonsIn(file);
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0], seeded[0]);
    QStringList seededNames, addedNames;
    for (const auto& field : seeded[0]) seededNames << field.first;
    for (const auto& field : saved[1]) addedNames << field.first;
    EXPECT_EQ(addedNames, seededNames) << "in the service's layout";
    const auto value = [&](const char* name) { return valueOf(saved[1], name); };
    EXPECT_EQ(value("pendingCriteriaDescription"), "Wrong work type");
    EXPECT_EQ(value("pendingCriteriaType"), "Custom");
    EXPECT_EQ(value("enteredBy"), "pending");
    EXPECT_EQ(value("documentVersion"), "3") << "the record is at version 2";
    EXPECT_EQ(value("bookmarkRoot") + value("bookmark"), grid.BookmarkNames().value(1));
    EXPECT_EQ(value("status"), "open");
    EXPECT_EQ(value("action"), "add");
    EXPECT_EQ(value("resolvedBy"), "");

    grid.LoadXml(false);
    ASSERT_EQ(grid.Rows().size(), 2);
    EXPECT_EQ(grid.Rows()[1].description, "Wrong work type");
    EXPECT_EQ(grid.Rows()[1].reviewer, "pending");
    EXPECT_FALSE(grid.Rows()[1].resolved);
}

// The server's list numbers its criteria and may give each its kind: a reason picked from it,
// in the text or typed into the grid's empty row, and a reason changed to another of its
// criteria, carry that criterion's number and kind (the institution's own where it gives
// none).
TEST_F(SampleReasonsRoundTrip, AReasonOfTheListsCriterionCarriesItsNumberAndKind) {
    const QString file = open("110");
    downloads.write("PendingCriteria.xml",
                    "<?xml version=\"1.0\"?>\r\n<InfoResponse>"
                    "<criteria><criteriaID>4</criteriaID><description>Wrong work type</description><criteriaType>System</criteriaType></criteria>"
                    "<criteria><criteriaID>5</criteriaID><description>Audio cut off</description></criteria>"
                    "<criteria><pendingCriteriaID>6</pendingCriteriaID><pendingCriteriaDescription>Unclear word</pendingCriteriaDescription>"
                    "<pendingCriteriaType>Custom</pendingCriteriaType></criteria></InfoResponse>");
    QString criteria = downloads.file("PendingCriteria.xml");
    grid.LoadCriteria(criteria);
    grid.AddRowFromSelection("Wrong work type");
    QTableWidget& table = *grid.findChild<QTableWidget*>();
    table.item(table.rowCount() - 1, 0)->setText("Audio cut off");
    grid.EditRow(0, "Unclear word");
    grid.SaveXml();
    const QList<Fields> saved = reasonsIn(file);
    ASSERT_EQ(saved.size(), 3);
    const QList<std::pair<QString, QString>> expected{{"6", "Custom"}, {"4", "System"}, {"5", "Custom"}};
    for (qsizetype i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(valueOf(saved[i], "pendingCriteriaID"), expected[i].first) << i;
        EXPECT_EQ(valueOf(saved[i], "pendingCriteriaType"), expected[i].second) << i;
    }
    grid.LoadXml(false);
    ASSERT_EQ(grid.Rows().size(), 3);
    EXPECT_EQ(grid.Rows()[1].criteriaID, "4") << "read back as written";
}

}  // namespace
}  // namespace reviewgrid
