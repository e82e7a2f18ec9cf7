#include "DemoSeed.h"

#include "devserver/store/DataFolder.h"
#include "devserver/store/Features.h"
#include "devserver/store/XmlText.h"
#include "TextPdf.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <QFileInfo>
#include <pugixml.hpp>

namespace devserver {
namespace {

void writeOnce(const DataFolder& data, const QString& relative, const QByteArray& content) {
    const QString full = data.path(relative);
    if (!QFileInfo::exists(full)) DataFolder::writePrivateFile(full, content);
}

void append(pugi::xml_node parent, const char* name, const QByteArray& text) {
    parent.append_child(name).text().set(text.constData());
}

QByteArray answerOf(const pugi::xml_node& root) { return xmlAnswer(xmlText(root)); }

// Every console feature the client reads, off, so the demo starts with the first interface
// of each; `QuillonDevServer --feature NAME=Y` chooses another.
void seedFeatures(DataFolder& data) {
    if (QFileInfo::exists(data.path("features.xml"))) return;
    for (const char* name : {"templateInterface", "mtInstruction", "mtReviewInterface", "XPLMU", "searchCCList",
                             "assignPendedDictationOwner", "inTextMTReview", "customDateFormat", "disableAmendment",
                             kStartUpMessageSwitch, kNewerReleaseSwitch})
        setFeature(data, QString::fromLatin1(name), QStringLiteral("N"));
}

struct Template {
    const char* id;
    const char* file;
    const char* folder;
    const char* title;
    const char* body;
};

constexpr Template kTemplates[] = {
    {"1", "ClinicNote.doc", "\\Templates\\General", "Clinic Note",
     "CHIEF COMPLAINT:\\par \\par HISTORY OF PRESENT ILLNESS:\\par \\par ASSESSMENT AND PLAN:\\par "},
    // Its vital signs are a table, which the institution has formatted as text lines in the
    // plain-text copy of an upload.
    {"2", "HistoryAndPhysical.doc", "\\Templates\\General", "History and Physical",
     "HISTORY:\\par \\par PHYSICAL EXAMINATION:\\par "
     "\\trowd\\cellx2400\\cellx4800\\cellx7200\\intbl Vital sign\\cell Value\\cell Unit\\cell\\row "
     "\\trowd\\cellx2400\\cellx4800\\cellx7200\\intbl Pulse\\cell 72\\cell per minute\\cell\\row "
     "\\trowd\\cellx2400\\cellx4800\\cellx7200\\intbl Blood pressure\\cell 130/82\\cell mmHg\\cell\\row "
     "\\pard\\par IMPRESSION:\\par "},
    {"3", "OperativeReport.doc", "\\Templates\\Surgery", "Operative Report",
     "PREOPERATIVE DIAGNOSIS:\\par \\par PROCEDURE:\\par \\par FINDINGS:\\par "},
};

// The template list (218), its documents (219) and the template page with its login page.
void seedTemplates(const DataFolder& data) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("InfoResponse");
    append(root, "Count", QByteArray::number(std::size(kTemplates)));
    QByteArray rows;
    for (const Template& t : kTemplates) {
        pugi::xml_node entry = root.append_child("Template");
        append(entry, "TemplateID", t.id);
        append(entry, "Filename", t.file);
        append(entry, "Path", t.folder);
        writeOnce(data, QStringLiteral("templates/") + t.id,
                  QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ") + t.body + "}");
        const QByteArray path = QByteArray(t.folder) + "\\" + t.file;
        rows += "<tr><td>" + QByteArray(t.title) + "</td><td><button id=\"insert" + t.id + "\" onclick=\"send('insert', '" +
                QByteArray(path).replace("\\", "\\\\") + "')\">Insert</button> <button id=\"preview" + t.id +
                "\" onclick=\"send('preview', '" + QByteArray(path).replace("\\", "\\\\") + "')\">Preview</button></td></tr>\n";
    }
    writeOnce(data, "lists/218.xml", answerOf(root));
    // The chooser reads what the page puts in the hidden fields when its button is clicked.
    writeOnce(data, "templatepages/QNNormals.html",
              "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Templates</title>\n"
              "<script>\nfunction send(action, path) {\n"
              "  document.getElementById('QNEventInput').value = path;\n"
              "  document.getElementById('QNEventButton').value = action;\n"
              "  document.getElementById('QNEventButton').click();\n}\n</script></head>\n"
              "<body><h1>Templates</h1>\n<p>Short tag: <input id=\"shortTagSearch\" type=\"text\"></p>\n<table>\n" +
                  rows +
                  "</table>\n<p><button id=\"cancelChooser\" onclick=\"send('cancel', '')\">Cancel</button></p>\n"
                  "<input id=\"QNEventInput\" type=\"hidden\"><input id=\"QNEventError\" type=\"hidden\">\n"
                  "<input id=\"QNEventButton\" type=\"button\" value=\"\" style=\"display:none\">\n</body></html>\n");
    writeOnce(data, "templatepages/QNLogin.html",
              "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Template login</title></head>"
              "<body><p>Logged in.</p></body></html>\n");
    writeOnce(data, "templatepages/empty.txt", "");
}

// The QA grading criteria (494) and the pending-reason criteria (402), these numbered from 1
// with their kind, the institution's own.
void seedCriteria(const DataFolder& data) {
    pugi::xml_document grading;
    pugi::xml_node root = grading.append_child("InfoResponse");
    for (const char* name : {"Misspelled word", "Wrong word", "Omitted dictation", "Punctuation", "Formatting",
                             "Medication or dosage error", "Patient demographics"})
        append(root, "criteria", name);
    writeOnce(data, "lists/494.xml", answerOf(root));
    pugi::xml_document pending;
    root = pending.append_child("InfoResponse");
    qint32 number = 0;
    for (const char* name : {"Inaudible dictation", "Missing patient demographics", "Need dictator clarification",
                             "Wrong work type", "Audio cut off"}) {
        pugi::xml_node criterion = root.append_child("criteria");
        append(criterion, "criteriaID", QByteArray::number(++number));
        append(criterion, "description", name);
        append(criterion, "criteriaType", "Custom");
    }
    writeOnce(data, "lists/PendingCriteria.xml", answerOf(root));
}

// The spelling dictionary list (231) and its one file (232), a word a line.
void seedDictionaries(const DataFolder& data) {
    writeOnce(data, "lists/231.xml",
              "<?xml version=\"1.0\"?>\r\n<InfoResponse><LastModifiedDate>12/01/2026 08:00:00</LastModifiedDate>"
              "<Dictionary><name>Medical.dic</name></Dictionary></InfoResponse>");
    QByteArray words;
    for (const char* word :
         {"albuterol", "amlodipine", "angioplasty", "atorvastatin", "bradycardia", "cholecystectomy", "dyspnea",
          "echocardiogram", "electrocardiogram", "hematuria", "hyperlipidemia", "hypertension", "hypothyroidism",
          "laparoscopic", "levothyroxine", "lisinopril", "metformin", "metoprolol", "omeprazole", "tachycardia"})
        words += QByteArray(word) + '\n';
    writeOnce(data, "dictionaries/Medical.dic", words);
}

// The printers (distribution) and pend owners the client reads from the lists of 402,
// which the servlet adds to lists that have none of their own.
void seedListExtras(const DataFolder& data) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("InfoResponse");
    pugi::xml_node printers = root.append_child("institutionPrinter");
    // The device is what a distribution request names; a row without one is never sent to.
    struct Printer {
        const char* id;
        const char* description;
        const char* device;
    };
    for (const Printer& p : {Printer{"1", "Medical Records Laser", "MR-LASER-1"}, Printer{"2", "Clinic 2 Front Desk", "CLINIC2-FRONT"}}) {
        pugi::xml_node row = printers.append_child("institutionPrinterRow");
        append(row, "institutionPrinterID", p.id);
        append(row, "description", p.description);
        append(row, "device", p.device);
    }
    pugi::xml_node owners = root.append_child("pendedDictationOwners");
    for (const auto& [id, name] : {std::pair{"1", "Medical Records"}, std::pair{"2", "Coding Desk"}, std::pair{"3", "QA Team"}}) {
        pugi::xml_node owner = owners.append_child("owner");
        append(owner, "ownerID", id);
        append(owner, "ownerName", name);
    }
    writeOnce(data, "lists/InstitutionExtras.xml", answerOf(root));
}

pugi::xml_node pairOf(const pugi::xml_node& parent, int fieldType) {
    for (const pugi::xml_node pair : parent.children("fieldValuePair"))
        if (pair.child("fieldTypeID").text().as_int(-1) == fieldType) return pair;
    return {};
}

QByteArray pairValue(const pugi::xml_node& parent, int fieldType) { return pairOf(parent, fieldType).child_value("value"); }

// The patients of the sample dictations, from their headers: the patient search's rows
// (417, 211) and the online search's (221), one per visit.
void seedPatients(const DataFolder& data) {
    pugi::xml_document patients, online;
    pugi::xml_node patientRows = patients.append_child("searchResults");
    pugi::xml_node onlineRows = online.append_child("searchResults");
    for (const QString& id : data.dictations()) {
        pugi::xml_document header;
        if (!data.loadDictationXml(id, "header.xml", header)) continue;
        const pugi::xml_node dictation = header.child("InfoResponse").child("dictation");
        const QByteArray name = pairValue(dictation, 10), mrn = pairValue(dictation, 11);
        if (name.isEmpty()) continue;
        pugi::xml_node patient = patientRows.append_child("resultRow");
        append(patient, "patientLastName", name.split(',').first().trimmed());
        append(patient, "patientFirstName", name.split(',').value(1).trimmed());
        append(patient, "medicalRecordNumber", mrn);
        append(patient, "visitCode", pairValue(dictation, 12));
        // A row of the search is the header's row, its cells where the header's are (the editor
        // finds a chosen row's cells where it found them in the rows it had), unchosen, with
        // the patient's name and record number after its cells when it has none.
        for (const pugi::xml_node visit : header.child("InfoResponse").child("searchResults").children("resultRow")) {
            pugi::xml_node row = onlineRows.append_copy(visit);
            pugi::xml_node selected = row.child("isSelected");
            (selected ? selected : row.prepend_child("isSelected")).text().set("N");
            for (const int type : {10, 11})
                if (!pairOf(row, type)) row.append_copy(pairOf(dictation, type));
        }
    }
    if (!patientRows.first_child()) return;
    writeOnce(data, "patients.xml", xmlText(patientRows));
    writeOnce(data, "onlineSearch.xml", xmlText(onlineRows));
}

// The metrics report (210): a row per sample dictation and the feature analysis, with the
// institution's message that the report shows.
void seedMetrics(const DataFolder& data) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("InfoResponse");
    pugi::xml_node message = root.append_child("StartUpMessage");
    append(message, "message", "Transcription figures are refreshed every night.");
    append(message, "messageURL", "");
    int day = 1;
    for (const QString& id : data.dictations()) {
        pugi::xml_node row = root.append_child("Row");
        append(row, "utteranceID", id.toUtf8());
        append(row, "Type", day % 3 == 0 ? "Literal" : "Edited");
        append(row, "transcriptionEnd", QByteArray("12/") + QByteArray::number(day).rightJustified(2, '0') + "/2026 10:15:00");
        append(row, "lineCount", QByteArray::number(20 + 7 * day));
        append(row, "transcriptionDuration", QByteArray::number(600 + 95 * day));
        ++day;
    }
    pugi::xml_node statistic = root.append_child("FARStatistics");
    append(statistic, "feature", "Foot pedal");
    append(statistic, "assessmentValue", "92");
    append(statistic, "isFeatureUsedOptimally", "Y");
    append(statistic, "comment", "Playback is controlled by the pedal.");
    append(statistic, "assessmentDate", "12/01/2026 08:00:00");
    writeOnce(data, "metrics.xml", answerOf(root));
}

// What the demo switches offer: the start-up message of the lists and a newer release, in
// the folder the offer names, as the downloader fetches it (its length file and its
// package), pinned by the package's hash. The package is the build's release package when
// the seeding names one (placed again whenever it changed), else a stand-in that installs
// nothing.
void seedOffers(const DataFolder& data, const QString& releasePackage) {
    writeOnce(data, "offers/startupMessage.xml",
              "<StartUpMessage><message>Welcome to the development institution. The servlet on this machine "
              "answers every request.</message><messageURL></messageURL></StartUpMessage>");
    const QString folder = QStringLiteral("downloads/QuillonMT_10_1_0/");
    const QString served = folder + QStringLiteral("QNPatch.exe");
    QByteArray package = "A stand-in release package of the development servlet; it installs nothing.\n";
    if (!releasePackage.isEmpty()) {
        QFile file(releasePackage);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the release package " + releasePackage.toStdString());
        package = file.readAll();
        if (data.file(served) != package) {
            QFile::remove(data.path(served));
            QFile::remove(data.path("offers/release.xml"));
        }
    }
    writeOnce(data, served, package);
    const QByteArray installed = data.file(served).value_or(package);
    DataFolder::writePrivateFile(data.path(folder + QStringLiteral("plength.txt")), QByteArray::number(installed.size()) + "\r\n");
    writeOnce(data, "offers/release.xml",
              infoResponse("<InstallInformation><majorVersion>10</majorVersion><minorVersion>1</minorVersion>"
                           "<patchNumber>0</patchNumber><installURL>QuillonMT_10_1_0</installURL>"
                           "<doManualInstall>N</doManualInstall><gracePeriods>3</gracePeriods><packageSHA256>" +
                           QCryptographicHash::hash(installed, QCryptographicHash::Sha256).toHex() +
                           "</packageSHA256></InstallInformation>"));
}

// The template page's address: the institution names the page, and the servlet fills an
// empty web path with the address of its template pages.
void seedInstitution(DataFolder& data) {
    QStringList names;
    for (const auto& [name, value] : data.institution()) names << name;
    if (!names.contains("webPath")) data.setInstitutionValue(QStringLiteral("webPath"), QString());
    if (!names.contains("realTimeTemplateChooser"))
        data.setInstitutionValue(QStringLiteral("realTimeTemplateChooser"), QStringLiteral("Norvane/QNNormals.html"));
}

// QA defaults for the first two checked-in sample dictations, the ones a reviewer has seen:
// a score each (a percentage), so an average can be asked for, and the grades a reviewer
// left on the first. A dictation still to transcribe stays ungraded.
void seedReviews(DataFolder& data) {
    QStringList done;
    for (const QString& id : data.dictations())
        if (data.dictationText(id, "status.txt").trimmed() == "CheckedIn") done << id;
    for (qsizetype i = 0; i < std::min<qsizetype>(done.size(), 2); ++i)
        writeOnce(data, QStringLiteral("queue/%1/qaScore.txt").arg(done[i]), i == 0 ? "92.5" : "88");
    if (!done.isEmpty())
        writeOnce(data, QStringLiteral("queue/%1/qaGrades.xml").arg(done.first()),
                  infoResponse("<error><version>1</version><bookmarkRoot>norvanebkmk</bookmarkRoot><bookmark>1</bookmark>"
                               "<description>Misspelled word</description><transcribed>hypertenshun</transcribed>"
                               "<dictated>hypertension</dictated><comments>Check the spelling list.</comments>"
                               "<reviewer>qa1</reviewer></error>"));
    // A pended sample dictation lists what it was pended for.
    for (const QString& id : data.dictations())
        if (data.dictationText(id, "status.txt").trimmed() == "Pending")
            writeOnce(data, QStringLiteral("queue/%1/pendingReasons.xml").arg(id),
                      "<pendingReasons><pendingReason><version>1</version><bookmarkRoot>norvanebkmk</bookmarkRoot><bookmark>1</bookmark>"
                      "<description>Need dictator clarification</description><resolved>False</resolved>"
                      "<pendingCriteriaID>3</pendingCriteriaID><pendingCriteriaDescription>Need dictator clarification"
                      "</pendingCriteriaDescription><comment>Medication dose is unclear.</comment><status>open</status>"
                      "</pendingReason></pendingReasons>");
}

}  // namespace

// The service's documents that the editor's Help menu opens.
void seedDocumentation(const DataFolder& data) {
    writeOnce(data, QStringLiteral("documentation/QuillonMT_USER_GUIDE_V100.pdf"),
              textPdf(QStringLiteral("Quillon MT User Guide"),
                      {QStringLiteral("Get Next Dictation (Alt+N) downloads the next dictation of your work queue"),
                       QStringLiteral("and opens its draft with the audio ready to play."),
                       QStringLiteral("Play and pause with the centre pedal or the audio panel's keys; the left"),
                       QStringLiteral("pedal fast-forwards and the right one rewinds."),
                       QStringLiteral("Complete the header, then Upload Current Dictation (Alt+Shift+U)."),
                       QStringLiteral("F1 in a window opens the help for that window.")}));
    writeOnce(data, QStringLiteral("documentation/Feature_Notes_V100.pdf"),
              textPdf(QStringLiteral("Quillon MT Feature Notes"),
                      {QStringLiteral("Version 10: the header, copy-to list and MT instructions in the main window."),
                       QStringLiteral("QA and MT review grades are entered beside the document."),
                       QStringLiteral("A serial or USB foot pedal controls playback.")}));
}

void seedDemoInstitution(DataFolder& data, const QString& releasePackage) {
    seedFeatures(data);
    seedTemplates(data);
    seedCriteria(data);
    seedDictionaries(data);
    seedListExtras(data);
    seedPatients(data);
    seedMetrics(data);
    seedOffers(data, releasePackage);
    seedInstitution(data);
    seedReviews(data);
    seedDocumentation(data);
}

}  // namespace devserver
