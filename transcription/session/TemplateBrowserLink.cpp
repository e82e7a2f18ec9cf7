// The template browser: the template page, the transcription-search page, and the
// insertion of a template the transcriptionist confirmed there.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"
#include "TemplateBrowser.h"

#include "platform/com/Factory.h"
#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modTestIExploreCall.h"

using session::procedure;

namespace {
std::shared_ptr<clsQuillonBrowser> newBrowser() {
    auto browser = std::dynamic_pointer_cast<clsQuillonBrowser>(com::createObjectByClassId(QString::fromLatin1(clsQuillonBrowser::classId)));
    if (!browser) rt::raise(rt::err::TypeMismatch);
    return browser;
}
}  // namespace

void cQuillon::giveLogSettings(clsQuillonBrowser& browser) const {
    browser.setGlobalLogFile(GlobalLogFile());
    browser.setGlobalLogPath(LogFilePath());
    browser.setGlobalSummaryLogFile(GlobalSummaryLogFile());
    browser.setTraceLevel(TraceLevel());
}

void cQuillon::ShowTemplateForm(const QString& sUrl, const QString& sUser, const QString& sPassword,
                                TemplateInsertionSub eTemplateEventSub) {
    auto proc = procedure(QStringLiteral("ShowTemplateForm"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        bool answers = false;
        try {
            if (m_objQuillonBrowser) {
                m_objQuillonBrowser->setGlobalLogFile(GlobalLogFile());
                answers = true;
            }
        } catch (...) {
        }
        if (!answers) {
            proc.step();
            m_browserSubscriptions.clear();
            m_objQuillonBrowser = newBrowser();
            m_browserSubscriptions.push_back(m_objQuillonBrowser->TemplateLoaded.subscribe(
                [this](QString name) { m_objQuillonBrowser_TemplateLoaded(name); }));
            m_browserSubscriptions.push_back(m_objQuillonBrowser->InsertTemplate.subscribe(
                [this](std::shared_ptr<word::Document> document) { m_objQuillonBrowser_InsertTemplate(document); }));
            giveLogSettings(*m_objQuillonBrowser);
        }
        proc.step();
        LogProductivityEvent(LOG_ENTRY_TYPE::letStartTemplateRetriever, QString());
        m_objQuillonBrowser->Init(sUrl, sUser, sPassword, false, eTemplateEventSub);
    });
}

void cQuillon::ShowFindwellPage(const QString& sUrl, const QString& sUser, const QString& sPassword, TemplateInsertionSub) {
    auto proc = procedure(QStringLiteral("ShowFindwellPage"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        m_objPageBrowser.reset();
        m_objPageBrowser = newBrowser();
        giveLogSettings(*m_objPageBrowser);
        LogProductivityEvent(LOG_ENTRY_TYPE::letStartFindwellSearch, QString());
        m_objPageBrowser->Init(sUrl, sUser, sPassword, false, TemplateInsertionSub::tisFindwell);
    });
}

void cQuillon::InsertTemplate(const DocumentPtr& objDoc) {
    auto proc = procedure(QStringLiteral("InsertTemplate"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const RangePtr whole = session::need(objDoc).Range();
        whole->WholeStory();
        whole->Select();
        whole->Copy();
        events.InsertTemplate.fire();
    });
}

void cQuillon::NorvaneDotCom() {
    auto proc = procedure(QStringLiteral("NorvaneDotCom"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer; proc.step(); modTestIExploreCall::ViewNorvaneDotCom(); });
}

void cQuillon::Fire_NewInsertionTemplate(const QString& sName) {
    auto proc = procedure(QStringLiteral("Fire_NewInsertionTemplate"));
    proc.inner([&] {
        QString name = sName;
        events.NewInsertionTemplate.fire(name);
    });
}

void cQuillon::m_objQuillonBrowser_TemplateLoaded(const QString& sTemplateName) {
    auto proc = procedure(QStringLiteral("m_objQuillonBrowser_TemplateLoaded"));
    proc.inner([&] { Fire_NewInsertionTemplate(sTemplateName); });
}

void cQuillon::m_objQuillonBrowser_InsertTemplate(const DocumentPtr& objDoc) {
    auto proc = procedure(QStringLiteral("m_objQuillonBrowser_InsertTemplate"));
    proc.inner([&] {
        proc.step();
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("About to insert template retrieved from browser: ") +
                                                         session::need(objDoc).Name());
        auto& doc = session::need(session::libraryDocument());
        session::trace2(proc.source(), QStringLiteral("Before activating doc"));
        doc.Activate();
        session::trace2(proc.source(), QStringLiteral("After activating doc"));
        word::Selection& selection = doc.Application().Selection();
        session::trace2(proc.source(), QStringLiteral("Before Selection.Collapse"));
        selection.Collapse();
        session::trace2(proc.source(), QStringLiteral("After Selection.Collapse"));
        selection.Paste();
        session::trace2(proc.source(), QStringLiteral("After paste"));
    });
}
