#pragma once
// A header dialog manager whose header forms and fields are real, over the recording
// header area, grid, buttons and session, with scripted message boxes: header 5 (patient
// name required for upload, MRN, work type, priority, due date, CC list, a hidden order
// field with a pick list, and a grid), header 7 when the work type is "K0".
#include "HeaderFormFakes.h"
#include "HeaderTestSupport.h"
#include "platform/prompt/Prompt.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace headertest {

inline QByteArray formRegion(const char* id, const char* label, const char* extra = "") {
    return QByteArray("<region><fieldTypeID>") + id + "</fieldTypeID><label>" + label +
           "</label><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>" + extra + "</region>";
}

inline const QByteArray kFormDefinitions =
    "<InfoResponse><header><institutionHeaderID>5</institutionHeaderID><searchTypeID>3</searchTypeID><frame><layoutTypeID>0</layoutTypeID>" +
    formRegion("10", "Patient: Name", "<isRequiredForUpload>Y</isRequiredForUpload>") + formRegion("11", "MRN", "<isEditable>N</isEditable>") +
    formRegion("30", "Work Type", "<shortcutKey>w</shortcutKey>") +
    formRegion("42", "Priority", "<shortcutKey>e</shortcutKey>") + formRegion("48", "Due Date") + formRegion("50", "CC") +
    formRegion("81", "Order", "<isVisible>N</isVisible><treeNodeName>Codes</treeNodeName><rowNodeName>WorkType</rowNodeName><keyFieldName>code</keyFieldName><descriptionFieldName>desc</descriptionFieldName>") +
    "</frame><columnDefinitions><column><fieldTypeID>12</fieldTypeID></column></columnDefinitions></header>"
    "<header><institutionHeaderID>7</institutionHeaderID><searchTypeID>1</searchTypeID><frame><layoutTypeID>0</layoutTypeID>" +
    formRegion("30", "Work Type") + formRegion("12", "Visit", "<treeNodeName>Codes</treeNodeName><rowNodeName>WorkType</rowNodeName><keyFieldName>code</keyFieldName><descriptionFieldName>desc</descriptionFieldName>") + "</frame></header>"
    "<usageElement><institutionHeaderID>7</institutionHeaderID><usageTest><fieldTypeID>30</fieldTypeID><operator>1</operator>"
    "<fieldValue>K0</fieldValue></usageTest></usageElement>"
    "<usageElement><institutionHeaderID>5</institutionHeaderID></usageElement>"
    "<Codes><WorkType><code>C1</code><desc>Consult</desc></WorkType></Codes></InfoResponse>";

inline QByteArray pair(const char* id, const char* value) {
    return QByteArray("<fieldValuePair><fieldTypeID>") + id + "</fieldTypeID><value>" + value + "</value></fieldValuePair>";
}

struct HeaderFormFixture : ::testing::Test {
    HeaderFormFixture() {
        host.owner = &dialog;
        folder.write("SearchLists_1_2.xml", kFormDefinitions);
        dialog.Init(folder.path("SearchLists_1_2.xml"));
        giveFieldsHubs();
    }
    ~HeaderFormFixture() override { dialog.TearDown(); }

    void writeState(const QString& file, const char* id, const QByteArray& pairs, const QByteArray& rows = {}) {
        folder.write(file, QByteArray("<InfoResponse><dictation><utteranceID>") + id + "</utteranceID>" + pairs +
                               "</dictation>" + rows + "<changed>n</changed></InfoResponse>");
    }
    clsHeaderInstance& load(const char* id, const QByteArray& pairs, const QByteArray& rows = {}) {
        const QString file = QStringLiteral("Downloads/Local_%1.hd3").arg(id);
        writeState(file, id, pairs, rows);
        dialog.InitializeHeaderInstance(folder.path(file));
        return form();
    }
    clsHeaderInstance& form() { return dynamic_cast<clsHeaderInstance&>(*dialog.CurrentHeaderInstance()); }
    clsRegion& region(qint16 id) { return dynamic_cast<clsRegion&>(*form().regions().Item(QString::number(id))); }
    HubRecorder& hub(qint16 id) { return *hubs.at(region(id).InputControlImpl()); }
    // Every field of every form gets a hub, as its input control would give it, with a
    // recorder of what the control hears.
    void giveFieldsHubs() {
        for (const auto& made : dialog.HeaderInstances())
            for (const auto& field : dynamic_cast<clsHeaderInstance&>(*made).regions()) {
                auto& real = dynamic_cast<clsRegion&>(*field);
                if (!real.InputControlImpl()) real.setInputControl(std::make_shared<HubOnlyControl>());
                hubs[real.InputControlImpl()] = std::make_unique<HubRecorder>(*real.InputControlImpl());
            }
    }
    clsHeaderState& state() { return *dialog.headerState(); }
    // The user control and buttons of the header by its place in the definitions.
    FakeSwitch& control(int header, int which) { return (*host.controls.at(header))[which]; }
    enum { kControl = 0, kConfirm = 1, kReset = 2, kSearch = 3, kHelp = 4 };
    QStringList taken() {
        QStringList log = host.log + host.calls.log;
        host.log.clear();
        host.calls.log.clear();
        return log;
    }
    QStringList posts() { return taken().filter(QRegularExpression("^Post ")); }

    HeaderFolder folder;
    FormHost host;
    clsHeaderDialog dialog{host};
    prompt::Scripted prompts;
    prompt::ServiceOverride promptGuard{prompts};
    std::map<const inputcontrols::IInputControlImpl*, std::unique_ptr<HubRecorder>> hubs;
};

}  // namespace headertest
