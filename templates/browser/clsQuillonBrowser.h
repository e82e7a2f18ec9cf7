#pragma once
// The template browser object: shows the template page (or the transcription-search page)
// in the program's browser window and raises the confirmed template for the session.
#include "transcription/session/TemplateBrowser.h"

namespace templates {

class clsQuillonBrowser : public ::clsQuillonBrowser {
public:
    clsQuillonBrowser();
    ~clsQuillonBrowser() override;

    void Fire_TemplateLoaded(const QString& sTemplateName);
    // Copies the document's whole story to the clipboard, then raises InsertTemplate.
    void Fire_InsertTemplate(const std::shared_ptr<word::Document>& objDoc);
    void Init(const QString& sURL, const QString& sUser, const QString& sPassword, bool bFireOnDocComplete,
              TemplateInsertionSub eRaiseDocPosition) override;
    void setGlobalLogFile(const QString& path) override;
    void setGlobalSummaryLogFile(const QString& path) override;
    void setGlobalLogPath(const QString& path) override;
    void setTraceLevel(TRACE_LEVEL level) override;
    void TearDown() override;
    bool FireOnDocComplete() const { return m_bFireOnDocComplete; }
    void setFireOnDocComplete(bool value) { m_bFireOnDocComplete = value; }
    TemplateInsertionSub RaiseDocSub() const { return m_eRaiseDocSub; }
    void setRaiseDocSub(TemplateInsertionSub value) { m_eRaiseDocSub = value; }
    bool CanBePaused() override;
    void PauseState() override;
    void ResumeState() override;

    // Declared and never raised; it keeps its place among the events.
    com::Event<> InsertTemplateText;

private:
    bool m_bFireOnDocComplete = false;
    TemplateInsertionSub m_eRaiseDocSub = TemplateInsertionSub::tisNavigateComplete;
};

}  // namespace templates
