#pragma once
// Form1: the AutoCorrect list adder's window. It adds the entries of a list file (one
// abbreviation, a blank or TAB and its replacement a line; "^b", "^i" and "^u" make the
// replacement bold, italic or underlined) to the word processor's AutoCorrect, or deletes
// them, through a hidden word-processor instance of its own. A line it cannot take is named
// with the reason; the status line ends with what the operation did.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"
#include "platform/word/Application.h"

#include <functional>
#include <memory>

namespace correctionadder {

class Form1 : public forms::Form {
    Q_OBJECT
public:
    // What the window does outside itself; tests replace them.
    struct Outside {
        // The file-open dialog: the chosen file, empty when cancelled.
        std::function<QString()> chooseFile;
        // Between two lines of a list: lets pending window events run.
        std::function<void()> betweenLines;
    };

    explicit Form1(Outside outside = {});
    ~Form1() override;

    // Start-up with the command line (a list file's path, or empty); false when the program
    // should end now (a batch run is over, or its file was missing), with exitCode().
    bool Form_Load(const QString& commandLine);
    // 0, or 1 once a batch run's file was missing or one of its entries failed.
    int exitCode() const { return m_exitCode; }
    void cmdImport_Click();
    void cmdDelete_Click();
    void cmdCancel_Click() { m_bCancel = true; }
    void mnuHelp_Click();
    void DoOperation(const QString& fileName, bool bDelete);
    void Cleanup();

    // Markers removed; flags bold 1, italic 2, underline 4.
    static QString ReformattedText(const QString& value, qint16& flags);

    forms::Control& failures() const { return *m_text1; }
    forms::Control& operationLabel() const { return *m_label1; }

private:
    void DoGetFile();
    void AddEntry(const QString& name, const QString& value);
    void DeleteEntry(const QString& name);
    word::RangePtr FormattedRange(const QString& text, qint16 flags);
    void addRow(const QString& first, const QString& second);
    // A failure named below the list (in a batch run also on standard error, and the run fails).
    void listFailure(const QString& text);
    void showBelow(const QString& text);
    void notTaken(qint32 lineNumber, const QString& line, const QString& why);
    void keepTheList();
    void setHeadings(const QString& first, const QString& second);
    void tell(const QString& text);

    Outside m_outside;
    std::unique_ptr<word::Application> m_objWord;
    com::Subscription m_lastingList;
    word::DocumentPtr m_objScratchDoc;
    QString m_sFileName;
    bool m_bCancel = false;
    bool m_batch = false;
    int m_exitCode = 0;
    qint32 m_done = 0;      // entries the operation added or deleted
    qint32 m_notTaken = 0;  // lines it could not take
    forms::Control* m_listView;
    forms::Control* m_text1;
    forms::Control* m_label1;
};

}  // namespace correctionadder
