#include "shared/toolkit/clsUploadParams.h"
#include "ComponentLogs.h"

#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/xml/Dom.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using toolkit::clsUploadParams;

namespace {

QStringList texts(const xml::NodeList& nodes) {
    QStringList list;
    for (const xml::Node& n : nodes) list << n.text();
    return list;
}

class UploadParams : public testing::Test, protected toolkittest::ComponentLogs {
protected:
    UploadParams() { component.appTrace().appPath = tmp.path(); }
    QString paramFile() const { return tmp.file(QStringLiteral("logs/UploadParamFiles/Dec19_0019.xml")); }
    QString fileText() const { return QString::fromUtf8(tmp.read(QStringLiteral("logs/UploadParamFiles/Dec19_0019.xml"))); }
    // A log file on disk, as the entries name them.
    QString logFile(const QString& name) const {
        tmp.write(QStringLiteral("logs/") + name, "x");
        return tmp.file(QStringLiteral("logs/") + name);
    }
    std::unique_ptr<clsUploadParams> opened() const {
        auto p = std::make_unique<clsUploadParams>();
        p->Init(QStringLiteral("Dec19_0019"));
        return p;
    }
};

TEST_F(UploadParams, InitCreatesAnEmptyFileAndReadsItBack) {
    auto p = opened();
    EXPECT_EQ(fileText(),
              QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<UploadLogParameters>\r\n</UploadLogParameters>\r\n"));
    p->SetLogin(QStringLiteral("jdoe"));
    EXPECT_EQ(opened()->Login(), QStringLiteral("jdoe"));
}

TEST_F(UploadParams, AnEmptyLogFolderBecomesTheApplicationFoldersLogs) {
    component.appTrace().logFolder.clear();
    clsUploadParams p;
    EXPECT_EQ(p.Path(), tmp.path() + QStringLiteral("/Logs/UploadParamFiles"));
    EXPECT_EQ(component.appTrace().logFolder, tmp.path() + QStringLiteral("/Logs"));
    p.Init(QStringLiteral("Dec19_0019"));
    EXPECT_TRUE(QFileInfo::exists(tmp.path() + QStringLiteral("/Logs/UploadParamFiles/Dec19_0019.xml")));
}

TEST_F(UploadParams, APropertySetAgainKeepsItsPlace) {
    auto p = opened();
    p->SetLogin(QStringLiteral("first"));
    p->SetURL(QStringLiteral("https://upload.example"));
    p->SetLogin(QStringLiteral("second"));
    const QString text = fileText();
    EXPECT_EQ(text.count(QStringLiteral("<Login>")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("    <Login>second</Login>\r\n    <URL>https://upload.example</URL>")));
}

// A series is read and written once, and leaves the file as the same steps one by one
// do; a step that fails keeps what the steps before it set, and the failure goes on.
TEST_F(UploadParams, ASeriesStoresWhatItsStepsStoreOneByOne) {
    const auto steps = [this](clsUploadParams& p, bool failAfterTheLogin) {
        p.SetLogin(QStringLiteral("jdoe"));
        if (failAfterTheLogin) rt::raise(rt::err::PathFileAccessError);
        p.SetURL(QStringLiteral("www.example.com"));
        p.SetLogin(QStringLiteral("asmith"));
        p.AddUploadFile(logFile(QStringLiteral("detail.log")), false);
        p.AddUploadFile(logFile(QStringLiteral("errors.log")), true);
    };
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "whole");
        QFile::remove(paramFile());
        steps(*opened(), false);
        const QString oneByOne = fileText();
        QFile::remove(paramFile());
        auto p = opened();
        p->SetLogin(QStringLiteral("before"));
        if (!fail) {
            p->InSeries([&] { steps(*p, false); });
            EXPECT_EQ(fileText(), oneByOne);
            continue;
        }
        EXPECT_THROW(p->InSeries([&] { steps(*p, true); }), rt::Error);
        EXPECT_EQ(opened()->Login(), QStringLiteral("jdoe"));
        EXPECT_TRUE(texts(opened()->UploadFileNodes()).isEmpty());
    }
}

TEST_F(UploadParams, PropertiesReadWithTheirDefaults) {
    struct Row {
        void (clsUploadParams::*set)(const QString&);
        QString (clsUploadParams::*get)() const;
        const char* stored;  // nullptr: the element is missing
        const char* shown;
    };
    const Row rows[] = {
        {nullptr, &clsUploadParams::Realm, nullptr, "Prod"},
        {&clsUploadParams::SetRealm, &clsUploadParams::Realm, "", "Prod"},
        {&clsUploadParams::SetRealm, &clsUploadParams::Realm, "Production", "Prod"},
        {&clsUploadParams::SetRealm, &clsUploadParams::Realm, "PLAYground", "Dev"},
        {&clsUploadParams::SetRealm, &clsUploadParams::Realm, "qa-Dev-2", "Dev"},
        {&clsUploadParams::SetRealm, &clsUploadParams::Realm, "display", "Dev"},
        {nullptr, &clsUploadParams::Institution, nullptr, "Norvane"},
        {&clsUploadParams::SetInstitution, &clsUploadParams::Institution, "", "Norvane"},
        {&clsUploadParams::SetInstitution, &clsUploadParams::Institution, "Unknown", "Norvane"},
        {&clsUploadParams::SetInstitution, &clsUploadParams::Institution, "unknown", "unknown"},
        {&clsUploadParams::SetInstitution, &clsUploadParams::Institution, "St. Mary", "St. Mary"},
        {nullptr, &clsUploadParams::LocationID, nullptr, "1"},
        {&clsUploadParams::SetLocationID, &clsUploadParams::LocationID, "", "1"},
        {&clsUploadParams::SetLocationID, &clsUploadParams::LocationID, "0", "0"},
        {nullptr, &clsUploadParams::MachineID, nullptr, ""},
        {&clsUploadParams::SetMachineID, &clsUploadParams::MachineID, "ws-12", "ws-12"},
    };
    for (const Row& r : rows) {
        QFile::remove(paramFile());
        auto p = opened();
        if (r.stored) (p.get()->*r.set)(QString::fromUtf8(r.stored));
        EXPECT_EQ((opened().get()->*r.get)(), QString::fromUtf8(r.shown)) << (r.stored ? r.stored : "(missing)");
    }
}

TEST_F(UploadParams, UploadFilesAreListedOncePerKindAndExactText) {
    auto p = opened();
    const QString detail = tmp.file(QStringLiteral("logs/Dec19_0019.log"));
    p->AddUploadFile(detail, false);
    p->AddUploadFile(detail, false);
    p->AddUploadFile(detail, true);
    p->AddUploadFile(detail.toUpper(), false);
    EXPECT_EQ(texts(p->UploadFileNodes()), QStringList({detail, detail.toUpper()}));
    EXPECT_EQ(texts(p->UploadErrorFileNodes()), QStringList({detail}));
    EXPECT_TRUE(logsText().contains(QStringLiteral("clsUploadParams.AddUploadFile: Adding ") + detail +
                                    QStringLiteral(" to upload nodes")));
}

TEST_F(UploadParams, DeletingAnErrorPathTouchesOnlyTheErrorFiles) {
    auto p = opened();
    const QString errors = tmp.file(QStringLiteral("logs/Dec19_0019_errors.log"));
    p->AddUploadFile(errors, false);
    p->AddUploadFile(errors, true);
    p->DeleteUploadFile(errors);
    EXPECT_EQ(texts(p->UploadFileNodes()), QStringList({errors}));
    EXPECT_EQ(p->UploadErrorFileNodes().length(), 0);
    p->DeleteUploadFile(tmp.file(QStringLiteral("logs/other.log")));
    EXPECT_EQ(texts(opened()->UploadFileNodes()), QStringList({errors}));
}

// A priority configuration file's root, as the log uploader takes one over.
xml::Node priorityUpload(xml::Document& doc, const QString& children) {
    EXPECT_TRUE(doc.loadXML(QStringLiteral("<PriorityUpload>") + children + QStringLiteral("</PriorityUpload>")));
    return doc.documentElement();
}

TEST_F(UploadParams, PruningDropsEntriesWhoseFilesAreGone) {
    auto p = opened();
    const QString detail = logFile(QStringLiteral("Dec19_0019.log"));
    const QString summary = logFile(QStringLiteral("Dec19_0019Summary.log"));
    const QString hidden = logFile(QStringLiteral("Hidden.log"));
    win::SetFileAttributes(hidden, win::FILE_ATTRIBUTE_HIDDEN);
    p->AddUploadFile(detail, false);
    p->AddUploadFile(summary, false);
    p->AddUploadFile(hidden, false);
    p->AddUploadFile(tmp.file(QStringLiteral("logs")), true);
    xml::Document source;
    p->AddPriorityUploadNode(priorityUpload(source, QStringLiteral("<detailLog>") + detail +
                                                        QStringLiteral("</detailLog><userNote>slow</userNote>")));
    EXPECT_TRUE(fileText().contains(QStringLiteral("    <PriorityUpload>\r\n        <detailLog>")));

    p->DeleteIrrelevantUploadFileNodes();
    EXPECT_EQ(texts(p->UploadFileNodes()), QStringList({detail, summary})) << "hidden files count as missing";
    EXPECT_EQ(p->UploadErrorFileNodes().length(), 0) << "a folder is no file";
    EXPECT_FALSE(p->ContainsNoRelevantFiles());

    QFile::remove(detail);
    QFile::remove(summary);
    auto fresh = opened();
    fresh->DeleteIrrelevantUploadFileNodes();
    EXPECT_EQ(fresh->UploadFileNodes().length(), 0);
    EXPECT_EQ(fresh->PriorityUploadNodes().length(), 1) << "the element itself stays";
    EXPECT_TRUE(fresh->ContainsNoRelevantFiles());
    EXPECT_EQ(opened()->PriorityUploadNodes().length(), 1);
}

TEST_F(UploadParams, APriorityLogAloneIsRelevantAndCopiedNotMoved) {
    auto p = opened();
    xml::Document source;
    xml::Node element = priorityUpload(source, QStringLiteral("<summaryLog>/x/Summary.log</summaryLog>"));
    EXPECT_FALSE(p->NodeExists(QStringLiteral("UploadLogParameters/PriorityUpload/summaryLog"), QStringLiteral("/x/Summary.log")));
    p->AddPriorityUploadNode(element);
    EXPECT_TRUE(source.documentElement()) << "the caller's document keeps its element";
    EXPECT_FALSE(p->ContainsNoRelevantFiles());
    EXPECT_TRUE(p->NodeExists(QStringLiteral("UploadLogParameters/PriorityUpload/summaryLog"), QStringLiteral("/x/Summary.log")));
    EXPECT_FALSE(p->NodeExists(QStringLiteral("UploadLogParameters/PriorityUpload/summaryLog"), QStringLiteral("/X/summary.log")));
}

TEST_F(UploadParams, AFileThatIsNotXmlFailsInitAndIsLeftAlone) {
    opened();
    tmp.write(QStringLiteral("logs/UploadParamFiles/Dec19_0019.xml"), "<UploadLogParameters><Login>");
    clsUploadParams p;
    try {
        p.Init(QStringLiteral("Dec19_0019"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().contains(QStringLiteral(" loading ") + paramFile()));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("in ToolkitTest.clsUploadParams.Init")));
    }
    EXPECT_THROW(p.SetLogin(QStringLiteral("x")), rt::Error);
    EXPECT_EQ(tmp.read(QStringLiteral("logs/UploadParamFiles/Dec19_0019.xml")), "<UploadLogParameters><Login>");
    try {
        clsUploadParams().SetLogin(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::ObjectNotSet) << "before Init";
    }
}

TEST_F(UploadParams, WritersWithOlderCopiesKeepEachOthersEntries) {
    auto editor = opened();
    auto addin = opened();
    editor->SetLogin(QStringLiteral("jdoe"));
    addin->AddUploadFile(QStringLiteral("/logs/prod_1.log"), false);
    editor->AddUploadFile(QStringLiteral("/logs/detail.log"), false);
    auto reader = opened();
    EXPECT_EQ(reader->Login(), QStringLiteral("jdoe"));
    EXPECT_EQ(texts(reader->UploadFileNodes()), QStringList({"/logs/prod_1.log", "/logs/detail.log"}));
}

// Programs adding entries at the same moment lose none of them.
TEST_F(UploadParams, ConcurrentProgramsLoseNoEntry) {
    opened();
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < 4; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(testsupport::binaryFolder() + QStringLiteral("/toolkit_peer"),
                              {QStringLiteral("PARAMLOGFOLDER=%1 PARAMLOGROOT=Dec19_0019 ADDUPLOADS=/w%2/f COUNT=10")
                                   .arg(tmp.file(QStringLiteral("logs")))
                                   .arg(w)});
    }
    // A reader that takes no lock never finds the file half-written.
    int reads = 0;
    const QDeadlineTimer deadline(60000);
    const auto running = [&] {
        return std::any_of(writers.begin(), writers.end(), [](const auto& w) { return w->state() != QProcess::NotRunning; });
    };
    while (running() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QFile file(paramFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        xml::Document read;
        ASSERT_TRUE(read.loadXML(QString::fromUtf8(text))) << text.toStdString();
        ++reads;
    }
    EXPECT_GT(reads, 0);
    ASSERT_FALSE(running());
    for (auto& w : writers) {
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }
    EXPECT_EQ(opened()->UploadFileNodes().length(), 40) << fileText().toStdString();
}

}  // namespace
