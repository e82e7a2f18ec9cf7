#pragma once
// The header area on the editor's road against the development servlet: the program's own
// document object, dialog controller and work flow over the real state object, the
// institution's header definitions served with the login and a dictation's header with its
// download.
#include "RoadFixture.h"
#include "clientlib/clsFormHandler.h"
#include "devserver/DevServer.h"
#include "editor/framer/DSOFramer.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "editor/links/DialogAreaForwarder.h"
#include "editor/links/AmendmentLink.h"
#include "editor/links/DialogAreaLink.h"
#include "editor/links/HeaderAreaSession.h"
#include "editor/links/ProgramParts.h"
#include "dialogarea/header/clsHeaderState.h"
#include "editor/links/DocumentObjectLink.h"
#include "editor/links/QueueObjectLink.h"
#include "editor/links/StateMainLink.h"
#include "dialogarea/qareview/clsHeaderSummary.h"
#include "dialogarea/search/clsSearchCriteria.h"
#include "dialogarea/search/frmSearchResults.h"
#include "dialogarea/qareview/clsV10QAReviewDialog.h"
#include "dialogarea/qareview/ctlHeaderSummary.h"
#include "editor/mainwindow/ctlDummy.h"
#include "editor/mainwindow/tests/MainWindowFixture.h"
#include "platform/browser/WebBrowserControl.h"
#include "platform/audio/OutputBackend.h"
#include "listbox/SuperListBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/win/Registry.h"
#include "platform/win/Windows.h"
#include "state/core/clsStateMain.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/clsTemplateChooser.h"
#include "templates/shortcuts/ShortCutMacros.h"
#include "transcription/audio/tests/EngineFixture.h"
#include "transcription/session/AddinSession.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <sys/stat.h>


namespace roadtest {

inline QByteArray field(const char* id, const char* label, const char* gui = "1", const char* extra = "") {
    return QByteArray("<region><fieldTypeID>") + id + "</fieldTypeID><label>" + label + "</label><guiTypeID>" + gui +
           "</guiTypeID><dataTypeID>1</dataTypeID>" + extra + "</region>";
}

// One header of two frames, free text and a pick list, the name also in the summary; every
// dictation uses it.
inline const QByteArray kDefinitions =
    "<InfoResponse><header><institutionHeaderID>5</institutionHeaderID><searchTypeID>1</searchTypeID>"
    "<frame><layoutTypeID>0</layoutTypeID>" + field("10", "Patient Name:", "1", "<isSummary>Y</isSummary>") +
    field("30", "Work Type:", "3", "<treeNodeName>WorkTypes</treeNodeName><rowNodeName>WorkType</rowNodeName>"
          "<keyFieldName>code</keyFieldName><descriptionFieldName>desc</descriptionFieldName>") + "</frame>"
    "<frame><layoutTypeID>0</layoutTypeID>" + field("11", "MRN:") + "</frame></header>"
    "<usageElement><institutionHeaderID>5</institutionHeaderID></usageElement>"
    "<WorkTypes><WorkType><code>CN</code><desc>Consultation</desc></WorkType>"
    "<WorkType><code>OP</code><desc>Operative Note</desc></WorkType></WorkTypes></InfoResponse>";

class HeaderRoad : public roadtest::RoadFixture {
protected:
    HeaderRoad() {
        editor::registerHeaderAreaControls();
        serveLists(kDefinitions);
        startServlet();
    }
    ~HeaderRoad() override {
        container.reset();
        link.reset();
        QCoreApplication::sendPostedEvents();
        addin::setSessionFactory({});
        audio::setOutputBackendName({});
        if (templateBound) shortcuts::UnregisterShortCutTemplate();
    }
    // The dictation on the servlet's queue with its header, which the servlet answers the
    // header request with.
    void serveDictation(const enginetest::Dictation& dictation, const QByteArray& moreValues = {},
                        const QList<std::pair<QString, QString>>& row = {}) {
        server->data().addDictation("4711", row);
        server->data().setDictationText("4711", "header.xml",
                                        "<InfoResponse><dictation><fieldValuePair><fieldTypeID>10</fieldTypeID><value>Jane Doe"
                                        "</value></fieldValuePair><fieldValuePair><fieldTypeID>30</fieldTypeID><value>"
                                        "Consultation</value><key>CN</key></fieldValuePair>" + moreValues +
                                        "</dictation></InfoResponse>\r\n");
        server->data().addDictationFile("4711", ".pcm", roadtest::sphereAudio(dictation.codes));
        server->data().addDictationFile("4711", ".wal", dictation.walText);
        makeServedWhole("4711");
    }
    void logIn() {
        editor::EditorParts p = parts();
        p.makeState = [this] {
            link = std::make_shared<editor::StateMainLink>();
            if (stateMade) stateMade(*link);
            return link;
        };
        editor::addProgramParts(p, container, workFlow, dialogArea);
        container = std::make_unique<editor::frmContainer>(std::move(p));
        editor::joinContainer(*container);
        container->Init(0, "10.0.7.1", sessionLogRoot());
    }
    void logInAndWait() {
        logIn();
        ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
            << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    }
    void getNext() { getNextByKey([&] { return document().QuillonDocumentLoaded(); }); }
    // The generated dictation on the servlet's queue with its header, the add-in's sessions
    // served with no sound, the login, and get next by its key; skipped where the sample
    // dictation cannot be made.
    void getTheDictation() {
        const auto* dictation = enginetest::generatedDictation();
        if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
        audio::setOutputBackendName("null");
        transcription::ServeAddinSessions();
        serveDictation(*dictation);
        ASSERT_NO_FATAL_FAILURE(logInAndWait());
        ASSERT_NO_FATAL_FAILURE(getNext());
    }
    // The upload by its key, Alt+Shift+U; the servlet's requests from then on are the upload's.
    qsizetype upload() {
        const qsizetype before = server->log().entries().size();
        pressToolKey("Alt+Shift+U");
        return before;
    }
    // The document's keys are the shortcut template's, until the test ends.
    void bindTheTemplatesKeys() {
        shortcuts::RegisterShortCutTemplate();
        templateBound = true;
    }
    // The key pressed in the document, clicked into first; the dialog then shown.
    qint32 pressInDocument(const char* keys) {
        clickIntoDocument(QPoint(5, 5));
        pressToolKey(keys);
        return area().CurrentDialogType();
    }
    editor::DialogAreaLink& area() { return dynamic_cast<editor::DialogAreaLink&>(*container->DialogController()); }
    editor::clsDocument& document() {
        return dynamic_cast<editor::DocumentObjectLink&>(*container->DocumentObject()).document();
    }
    template <class W = QLineEdit>
    W* control(const QString& name) {
        for (const auto& made : container->controls())
            if (made->Name() == name) return qobject_cast<W*>(made->widget());
        return nullptr;
    }
    QLineEdit* textBox(const QString& name) { return control<QLineEdit>(name); }
    // The trace lines of the header area.
    QString headerLines() const {
        QStringList lines;
        for (const QString& line : detailLog().split('\n'))
            if (line.contains("Header") || line.contains("header") || line.contains("Error")) lines << line;
        return lines.join('\n').right(6000);
    }
    QString reviewLines() const {
        QStringList lines;
        for (const QString& line : detailLog().split('\n'))
            if (line.contains("Review") || line.contains("Error")) lines << line;
        return lines.join('\n').right(6000);
    }

    editor::DialogAreaForwarder dialogArea;
    std::shared_ptr<editor::StateMainLink> link;
    bool templateBound = false;
    // What a test does to the state object before it logs in.
    std::function<void(editor::StateMainLink&)> stateMade;
};

}  // namespace roadtest
