// The word processor's custom dictionaries kept in line with the system's dictionaries
// folder.
#include "editor/session/EditorContext.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/clsWordApp.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/frmLongError.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbOKOnly = 0, vbSystemModal = 4096;
constexpr qint32 kEFail = qint32(0x80004005);
// Where the word processor maker describes the improper installation.
const QString kSupportArticle = QStringLiteral("the word processor maker's support pages");
const QString kResolve = QStringLiteral(
    "To resolve this problem, go to the Word options dialog (from the Tools menu) "
    "and click the \"Spelling and Grammar\" tab.  Then click the \"Custom dictionaries...\" "
    "button and uncheck those dictionaries that you don't need.  Alternatively, if you don't want to "
    "use Kestrel | Norvane's dictionaries, go to your Quillon options dialog (Alt-o) and "
    "uncheck the \"Load Kestrel | Norvane Medical Dictionaries\" option in the Transcription tab of the dialog.");

bool isDictionaryFile(const QFileInfo& file) { return file.suffix().compare(QStringLiteral("dic"), Qt::CaseInsensitive) == 0; }
bool namesMaker(const QString& name, const char* maker) { return name.contains(QLatin1String(maker), Qt::CaseInsensitive); }
QString fullPath(const word::Dictionary& d) { return d.Path() + QLatin1Char('/') + d.Name(); }
QFileInfoList filesOf(const QString& folder) { return QDir(folder).entryInfoList(QDir::Files, QDir::Name); }
}  // namespace

QString clsWordApp::DictionariesDirectory() const { return modAppTrace::AppPath() + QStringLiteral("/Dictionaries"); }

void clsWordApp::LoadDictionaries() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.LoadDictionaries"));
    try {
        proc.step();
        ProgramFilesDictionaries();
        DeleteNonExistentDictionaries();
        proc.step();
        const QString folder = DictionariesDirectory();
        if (QFileInfo(folder).isDir())
            for (const QFileInfo& file : filesOf(folder))
                if (isDictionaryFile(file) && !bfnInDictionaryList(file.filePath()))
                    m_appWord->CustomDictionaries().Add(file.filePath());
        CheckDefaultDictionary();
    } catch (const rt::Error& e) {
        if (e.number() == word::err::TooManyDictionaries || e.number() == kEFail) {
            modAppTrace::MsgBox(
                QStringLiteral("You are trying to load more than 10 dictionaries into Word.  This is caused by the fact "
                               "that you are loading Kestrel | Norvane's medical dictionaries in addition to the ones you "
                               "already have loaded.\r\n\r\n") +
                    kResolve,
                vbOKOnly | vbSystemModal, QStringLiteral("Quillon MT"), 3);
            return;
        }
        modAppTrace::MsgBox(QStringLiteral("There was an error in loading the dictonaries into Word.\r\n\r\n") + kResolve,
                            vbOKOnly | vbSystemModal, QStringLiteral("Quillon MT"), 3);
        HandleDictionaryError(e.number(), proc.source(), proc.topLevelText(e));
    }
}

void clsWordApp::ProgramFilesDictionaries() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ProgramFilesDictionaries"));
    proc.logged([&] {
        proc.step();
        const QString folder = DictionariesDirectory();
        if (!QDir().mkpath(folder)) rt::raise(76, rt::standardErrorText(76));
        if (!filesOf(folder).isEmpty()) return;
        for (const QFileInfo& file : filesOf(modAppTrace::ModulePath()))
            if (isDictionaryFile(file)) {
                const QString target = folder + QLatin1Char('/') + file.fileName();
                QFile::remove(target);
                if (!QFile::copy(file.filePath(), target)) rt::raise(70, rt::standardErrorText(70));
            }
    });
}

void clsWordApp::DeleteNonExistentDictionaries() {
    Procedure proc(QStringLiteral("clsWordApp.DeleteNonExistentDictionaries"));
    proc.inner([&] {
        proc.step();
        const QString folder = DictionariesDirectory();
        word::CustomDictionaries dictionaries = m_appWord->CustomDictionaries();
        for (qint32 i = dictionaries.Count(); i >= 1; --i) {
            const auto d = dictionaries.Item(i);
            // Outside the folder (spelt exactly) or gone: the maker's go, the user's stay.
            const bool stale = d->Path() != folder || !QFileInfo(fullPath(*d)).isFile();
            if (stale && namesMaker(d->Name(), "Norva")) dictionaries.Item(i)->Delete();
        }
    });
}

bool clsWordApp::bfnInDictionaryList(const QString& sPath) {
    Procedure proc(QStringLiteral("clsWordApp.bfnInDictionaryList"));
    return proc.inner([&] {
        proc.step();
        word::CustomDictionaries dictionaries = m_appWord->CustomDictionaries();
        for (qint32 i = dictionaries.Count(); i >= 1; --i)
            if (fullPath(*dictionaries.Item(i)).compare(sPath, Qt::CaseInsensitive) == 0) return true;
        return false;
    });
}

void clsWordApp::CheckDefaultDictionary() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.CheckDefaultDictionary"));
    proc.logged([&] {
        proc.step();
        if (!namesMaker(m_appWord->CustomDictionaries().ActiveCustomDictionary()->Name(), "Norva")) return;
        const bool version11 = rt::CLng(m_appWord->Version().section(QLatin1Char('.'), 0, 0)) == 11;
        modAppTrace::MsgBox(
            QStringLiteral("You have set an Kestrel | Norvane dictionary as your default dictionary.\r\n\r\n"
                           "This means that anything which you personally add to a dictionary will be stored in the "
                           "Kestrel | Norvane dictionary.\r\n\r\n"
                           "These additions will be wiped out the next time this dictionary is updated.\r\n\r\n"
                           "We strongly suggest that you change your default dictionary to a non-Kestrel | Norvane "
                           "dictionary.\r\n\r\n") +
                (version11 ? QStringLiteral("You can change your default dictionary by going to the \"Spelling and Grammar\" tab of ")
                           : QStringLiteral("You can change your default dictionary by going to the \"Proofing\" section of ")) +
                QStringLiteral("the Word options dialog, and then clicking the \"Custom Dictionaries\" button."),
            vbOKOnly | vbSystemModal, QString(), 3);
    });
}

void clsWordApp::RemoveNorvaneDictionaries() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RemoveNorvaneDictionaries"));
    try {
        proc.step();
        word::CustomDictionaries dictionaries = m_appWord->CustomDictionaries();
        for (qint32 i = dictionaries.Count(); i >= 1; --i)
            if (namesMaker(dictionaries.Item(i)->Name(), "Norvane")) dictionaries.Item(i)->Delete();
    } catch (const rt::Error& e) {
        HandleDictionaryError(e.number(), proc.source(), proc.topLevelText(e));
    }
}

void clsWordApp::HandleDictionaryError(qint32 number, const QString& source, const QString& text) {
    if (number == word::err::NoAutomation)
        ShowWordDictionaryWarning();
    else
        modAppTrace::GlobalErrorsLog(source, text, 2);
}

void clsWordApp::ShowWordDictionaryWarning() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ShowWordDictionaryWarning"));
    proc.logged([&] {
        proc.step();
        frmLongError form;
        form.SetError("Quillon has detected that Microsoft Word is improperly installed due to a Microsoft bug described at " +
                      kSupportArticle +
                      ".  Please contact Kestrel | Norvane support if you require assistance in rectifying this problem.");
        ModWindowUtils::SetTopMost(form.hWnd(), true);
        m_host.ShowFormModally(form);
    });
}

}  // namespace editor
