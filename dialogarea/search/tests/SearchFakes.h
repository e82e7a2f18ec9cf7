/*
 * Supplies the fakes and the fixture on which the search tests run. The fakes write calls down in
 * public members and answer from others that a test sets beforehand, such as failPost, changed,
 * typed and whileModal. SearchTest registers a container form and a state object with
 * modCaseHeader for the length of one test and scripts the message boxes. ResultsAnswer builds
 * column definitions and result rows as XML nodes to feed to a results window.
 */
#pragma once
// Recording stand-ins of what the search calls: the state object, the header form with its
// header dialog and state, the editor around the dialog and the dialog's shared state; and
// a fixture with the header area's container form and state object and scripted boxes.
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/tests/DialogFakes.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/header/tests/HeaderTestSupport.h"
#include "dialogarea/search/SearchLinks.h"
#include "shared/editorutil/clsXMLDocument.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/MousePointer.h"
#include "platform/prompt/Prompt.h"

#include <QFile>
#include <functional>
#include <QMap>
#include <gtest/gtest.h>
#include <optional>

namespace searchtest {

struct Post {
    QString utteranceID, parameters;
    bool uploadQueue;
};

class RecordingState : public search::SearchState {
public:
    // Records the type asked for with each call, but sets a format only where the object really is
    // a DatePicker; other objects are left alone.
    void ApplyDateFormat(QObject* picker, qint32 eGuiType) override {
        formatted << eGuiType;
        if (auto* p = qobject_cast<forms::DatePicker*>(picker)) {
            p->setFormat(3);
            p->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
        }
    }
    QString GetDateCustomFormat(qint32, bool) override { return QStringLiteral("MM/dd/yyyy"); }
    QString CurrentlyEditedUtterance() override { return QStringLiteral("4711"); }
    void PostOnlineSearch(const QString& id, const QString& parameters, bool upload) override {
        // Thrown before the post is recorded, so posts holds only the searches that went through.
        if (failPost) throw rt::Error(5, QStringLiteral("The request server is gone."));
        posts.push_back({id, parameters, upload});
    }
    QList<qint32> formatted;
    std::vector<Post> posts;
    bool failPost = false;
};

class RecordingHeader : public search::SearchHeader {
public:
    QString FieldDisplayValue(qint16 field) override {
        // Indexing a QMap would quietly insert an empty value for a missing key, so an unknown
        // field raises an error first.
        if (!fields.contains(field)) throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
        return fields[field];
    }
    bool ChangedForThisDictation() override { return changed; }
    bool RetrievingChangedHeader() override { return retrieving; }
    QString UtteranceID() override { return QStringLiteral("17"); }
    QMap<qint16, QString> fields;
    bool changed = false, retrieving = false;
};

class RecordingHost : public search::SearchHost {
public:
    win::HWND ContainerWindow() override { return 0; }
    void StartProgressStatus(const QString& status) override { statuses << status; }
    void ShowDialog(qint32 type, bool enabled, const QString& first) override {
        // The flag is written as a number: ShowDialog(1, true, "") is recorded as "1 1 ''".
        shown << QStringLiteral("%1 %2 '%3'").arg(type).arg(enabled).arg(first);
    }
    // Hands the typed text out once and empties it, so a second call gets an empty string.
    QString NewDialogInsertionText() override { return std::exchange(typed, QString()); }
    // The user's part while the form is up; the form is hidden afterwards if it still shows.
    void ShowFormModally(forms::Form& form) override {
        // Counted before the callback runs. No event loop is entered: the call returns as soon as
        // whileModal does, and without a callback the form is just shown and hidden.
        ++modal;
        form.show();
        if (whileModal) whileModal();
        form.hide();
    }
    QStringList statuses, shown;
    QString typed;
    int modal = 0;
    std::function<void()> whileModal;
};

class RecordingDialogImpl : public search::SearchDialogImpl {
public:
    qint32 DialogType() const override { return type; }
    void setDialogType(qint32 eType) override { type = eType; }
    // Always zero, so a height that a test reads from the dialog itself cannot come from here.
    float Height() const override { return 0; }
    void setTop(float) override {}
    bool WaitingForConfirm() override { return waiting; }
    QString WaitingForConfirmWarning() override { return warning; }
    // The Fire_ methods only raise the matching event of the base; whoever connected to it does
    // the work.
    void Fire_HideDialog() override { HideDialog.fire(); }
    void Fire_SetFocus() override { SetFocus.fire(); }
    void Fire_Enabled(bool b) override { Enabled.fire(b); }
    void SetExtender(QWidget* e) override { extender = e; }
    void setWaitingForConfirm(bool b) override { waiting = b; }
    void setWaitingForConfirmWarning(const QString& w) override { warning = w; }
    qint32 type = 0;
    // Waiting and the warning start at values that a freshly opened dialog should not have, so a
    // test can see them being reset.
    bool waiting = true;
    QString warning = QStringLiteral("old");
    QWidget* extender = nullptr;
};

class SearchTest : public ::testing::Test {
protected:
    SearchTest() {
        // The container form cannot measure until it has a form, so Init comes before it is
        // registered for others to use.
        container.Init(form);
        modCaseHeader::SetRefToContainerForm(&container);
        modCaseHeader::SetRefToStateMain(&dialogState);
        promptOverride.emplace(prompts);
    }
    ~SearchTest() override {
        forms::restoreDefaultPointer();  // the results window's OK leaves the hourglass to the header
        promptOverride.reset();
        // modCaseHeader holds bare pointers to members of this fixture, so they are cleared before
        // those members are destroyed.
        modCaseHeader::SetRefToStateMain(nullptr);
        modCaseHeader::SetRefToContainerForm(nullptr);
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }
    QString productivity() const {
        QFile file(modAppTrace::sfnProductivityLog(QString()));
        // A log that cannot be opened reads as empty text, so a check that something is absent
        // proves little without one that something else is present.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared first, so it is built before the other members and destroyed after them. The same
    // rule puts prompts before promptOverride and calls before dialogState, which refer to them.
    headertest::HeaderFolder folder{4};
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> promptOverride;
    forms::Form form;
    dialogarea::clsContainerForm container;
    // The header area's own state object, for its date rules.
    dialogtest::Calls calls;
    dialogtest::FakeState dialogState{calls};
    RecordingState state;
    RecordingHeader header;
    RecordingHost host;
};

// Result rows and their column definitions, as an online search answers.
struct ResultsAnswer {
    // The nodes handed out come from these two documents, so keep the struct alive while they are
    // used. Each call of columns or rows loads its document anew.
    clsXMLDocument definitions, answer;
    // Columns "C1".."Cn" showing field types 1..n; field 11 is the medical record number.
    xml::Node columns(int count, const QString& extra = {}) {
        // The extra text goes in as raw XML ahead of the columns. columns(2) then yields C1 for
        // field type 1 and C2 for field type 2, so a column's number equals its field type.
        QString xmlText = QStringLiteral("<columnDefinitions>") + extra;
        for (int i = 1; i <= count; ++i)
            xmlText += QStringLiteral("<column><label>C%1</label><fieldTypeID>%1</fieldTypeID>"
                                      "<displayWidthChars>4</displayWidthChars></column>")
                           .arg(i);
        definitions.LoadXMLFromMemory(xmlText + QStringLiteral("</columnDefinitions>"));
        return definitions.RetrieveNode(QStringLiteral("/columnDefinitions"));
    }
    // One row per entry: field type to value, and the row's isSelected text (none when empty).
    xml::NodeList rows(const QList<std::pair<QMap<int, QString>, QString>>& rowsGiven) {
        QString xmlText = QStringLiteral("<InfoResponse><searchResults>");
        for (const auto& [fields, selected] : rowsGiven) {
            xmlText += QStringLiteral("<resultRow>");
            // QMap runs through its keys in ascending order, so field 1 is written before field 11
            // however the entry was listed. The values go in as XML text, so a caller must escape
            // markup characters itself.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                xmlText += QStringLiteral("<fieldValuePair><fieldTypeID>%1</fieldTypeID><value>%2</value></fieldValuePair>")
                               .arg(it.key())
                               .arg(it.value());
            // An empty string leaves the element out altogether, which is a different case from
            // "N".
            if (!selected.isEmpty()) xmlText += QStringLiteral("<isSelected>%1</isSelected>").arg(selected);
            xmlText += QStringLiteral("</resultRow>");
        }
        answer.LoadXMLFromMemory(xmlText + QStringLiteral("</searchResults></InfoResponse>"));
        return answer.RetrieveNodeList(QStringLiteral("InfoResponse/searchResults/resultRow"));
    }
};

}  // namespace searchtest
