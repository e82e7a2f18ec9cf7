#pragma once
// frmTransfer: the auto-correct importer's window. It imports a ShortCut print file or a
// Dictaphone expansion file (turned into a tab-separated list by the converter of its kind,
// kept with the log of unresolved entries in the application's log folder) into the word
// processor's AutoCorrect, lists what it could not import, tells a step that failed in its
// status line instead of "Processing complete.", and backs up or
// restores the word processor's AutoCorrect list and Normal template. Given BACKUPPATH or
// RESTOREPATH it does only that, once the word processor has gone, and ends.
#include "clsFormatExpansion.h"

#include "platform/com/Events.h"
#include "platform/forms/Form.h"
#include "platform/word/Application.h"

#include <QFile>
#include <functional>
#include <memory>
#include <optional>

class QRadioButton;

namespace trace {
class Context;
}

namespace correctionloader {

// What the command line named.
struct CommandLine {
    QString backupPath, restorePath;
    bool refused = false;
    QString refusal;  // the refusal's box text
};
CommandLine& commandLine();
void AssignCommandLineParm(const QString& name, const QString& value);

class frmTransfer : public forms::Form {
    Q_OBJECT
public:
    struct Outside {
        // Whether a word-processor instance or the editor runs.
        std::function<bool()> wordRunning;
        // The file-open dialog in the folder given: the chosen file, empty when cancelled.
        std::function<QString(const QString& folder)> chooseFile;
        std::function<void(int exitCode)> endProcess;
        // Lets pending window events run.
        std::function<void()> doEvents;
    };

    frmTransfer(trace::Context& component, Outside outside = {});
    ~frmTransfer() override;

    void Form_Load(const QString& commandLineText);
    void tmrBackup_Timer();
    void optShortCut_Click();
    void optDictaphone_Click();
    void cmdProcess_Click();
    void ProcessFile(const QString& sFile);
    void LogUnresolvedExpansion(const QString& sAbbrev, const QString& sExpansion, const QString& sReason);
    void CloseUp();
    void GetWordDirs();
    void DoBackup(const QString& sFolder);
    void DoRestore(const QString& sFolder);
    void DoRestoreBackup();
    void ListView1_DblClick();
    void mnuHelp_Click();
    void cmdExit_Click();

    const QString& officeDir() const { return m_sOfficeDir; }
    const QString& templatesDir() const { return m_sTemplatesDir; }
    forms::Control& control(const QString& name) const { return controls().Item(name); }
    QRadioButton& shortCutOption() const { return *m_optShortCut; }

private:
    bool GetExpansion(const QString& sLine, QString& sAbbrev, QString& sExpansion) const;
    void ShutDownObjects();
    void newWord();
    bool convert(const QString& sFile, bool shortCut);
    // Copies the live pair (Office list first) to or from the folder, or beside the live files.
    void copyFiles(const QString& sFolder, bool restore);
    void setStatus(const QString& text);
    // Runs one step of an import; a failure is logged and, while an import runs, kept
    // among the import's failures, which its status line tells.
    void attempt(const QString& what, const std::function<void()>& step);
    // The status line, and a box for a failure, at the end of an import.
    void tellOutcome();

    trace::Context& m_component;
    Outside m_outside;
    std::unique_ptr<word::Application> m_objWord;
    com::Subscription m_lastingList;
    word::DocumentPtr m_objDoc;
    std::unique_ptr<clsFormatExpansion> m_objFormat;
    QString m_sOfficeDir, m_sTemplatesDir;
    QString m_sDelimiter = QStringLiteral("\t");
    QFile m_errFile, m_outFile;
    std::optional<QStringList> m_failures;  // engaged while an import runs
    quintptr m_timer = 0;
    std::unique_ptr<forms::Form> m_detail;  // frmUnresolvedExpansion
    QRadioButton* m_optShortCut;
    QRadioButton* m_optDictaphone;
};

}  // namespace correctionloader
