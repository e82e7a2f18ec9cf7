#include "FileDialogs.h"

#include "Application.h"
#include "Document.h"
#include "NewDocumentDialog.h"
#include "PrintTargetDialog.h"
#include "Templates.h"
#include "WordErrors.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

namespace word {

namespace {
FileNameAnswer& answer() {
    static FileNameAnswer handler;
    return handler;
}

// The folder of the last file the user chose to open or save; the choosers start there.
QString& lastFolder() {
    static QString folder;
    return folder;
}
QString startFolder() { return !lastFolder().isEmpty() && QDir(lastFolder()).exists() ? lastFolder() : UserDocumentsFolder(); }
void remember(const QString& file) { lastFolder() = QFileInfo(file).absolutePath(); }

// A kind of file a chooser offers: the name filter, its extensions (the first is the one a
// name without any of them gets) and the format it saves in.
struct FileType {
    QString filter;
    QStringList suffixes{};
    SaveFormat format = SaveFormat::Native;
};
const std::vector<FileType> kSaveTypes{{QStringLiteral("Rich Text Format (*.rtf *.doc)"), {QStringLiteral("rtf"), QStringLiteral("doc")}},
                                       {QStringLiteral("Plain Text (*.txt)"), {QStringLiteral("txt")}, SaveFormat::Text}};
const std::vector<FileType> kPrintTypes{{QStringLiteral("PDF (*.pdf)"), {QStringLiteral("pdf")}}};
const std::vector<FileType> kOpenTypes{{QStringLiteral("Documents (*.rtf *.doc *.dot)")},
                                       {QStringLiteral("Rich Text Format (*.rtf)")},
                                       {QStringLiteral("Templates (*.doc *.dot)")},
                                       {QStringLiteral("All files (*)")}};

// The type chosen by its filter; without one (a test's answer), the one the name's
// extension says, else the first.
const FileType& typeChosen(const std::vector<FileType>& types, const QString& filter, const QString& file) {
    const QString suffix = QFileInfo(file).suffix();
    for (const FileType& type : types)
        if (filter.isEmpty() ? type.suffixes.contains(suffix, Qt::CaseInsensitive) : type.filter == filter) return type;
    return types.front();
}

// The name with the type's extension: a name ending in one of its extensions stays as it is.
QString withExtension(const QString& file, const FileType& type) {
    return type.suffixes.contains(QFileInfo(file).suffix(), Qt::CaseInsensitive) ? file : file + QLatin1Char('.') + type.suffixes.front();
}

struct Chosen {
    QString file;
    QString filter;   // the type chosen; empty for a test's answer
};

// The user's choice of a file to open or to save under: the chooser starts at `at` (a
// folder, or a file it suggests) with the type `current` chosen.
Chosen chooseFile(qint32 dialog, const QString& title, const QString& at, const std::vector<FileType>& types,
                  const FileType& current) {
    if (answer()) return {answer()(dialog, at), {}};
    QFileDialog chooser(QApplication::activeWindow(), title, at);
    const bool saving = dialog != kFileOpenDialog;
    chooser.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    chooser.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileType& type : types) filters << type.filter;
    chooser.setNameFilters(filters);
    chooser.selectNameFilter(current.filter);
    // The name the chooser asks about replacing is the one saved: with the type's extension.
    const auto suffixOf = [&types](const QString& filter) {
        for (const FileType& type : types)
            if (type.filter == filter) return type.suffixes.value(0);
        return QString();
    };
    if (saving) {
        chooser.setDefaultSuffix(current.suffixes.value(0));
        QObject::connect(&chooser, &QFileDialog::filterSelected, &chooser,
                         [&chooser, suffixOf](const QString& filter) { chooser.setDefaultSuffix(suffixOf(filter)); });
    }
    if (!chooser.exec() || chooser.selectedFiles().isEmpty()) return {};
    return {chooser.selectedFiles().front(), chooser.selectedNameFilter()};
}

DocumentPtr activeDocument(const Application& application) {
    const DocumentPtr document = application.ActiveDocument();
    if (!document) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because no document is open."));
    return document;
}

void showInItsWindow(const DocumentPtr& document) {
    document->ActiveWindow()->SetVisible(true);
    document->ActiveWindow()->SetFocus();
}

// A blank document, or one that starts with a template's text; the templates offered are
// the user's, where the institution's are kept.
qint32 newDocument(Application& application) {
    const QString blank = application.NormalTemplate()->FullName();
    const QString file = answer() ? answer()(kFileNewDialog, UserTemplatesFolder()) : chooseNewDocument(blank, UserTemplatesFolder());
    if (file.isEmpty()) return 0;
    if (file == blank) {
        showInItsWindow(application.Documents().Add());
        return -1;
    }
    const DocumentPtr made = application.Documents().Add(file);
    application.Selection().InsertFile(file);
    made->UndoClear();
    made->SetSaved(true);
    showInItsWindow(made);
    return -1;
}

qint32 openDocument(Application& application) {
    const QString file = chooseFile(kFileOpenDialog, QStringLiteral("Open"), startFolder(), kOpenTypes, kOpenTypes.front()).file;
    if (file.isEmpty()) return 0;
    showInItsWindow(application.Documents().Open(file));
    remember(file);
    return -1;
}

// Under the type chosen; a document that has a file is offered its own name and folder.
qint32 saveAs(Document& document) {
    const QString current = document.FullName();
    const bool hasFile = current.contains(QLatin1Char('/'));
    const QString suggested = hasFile ? current : startFolder() + QLatin1Char('/') + document.Name();
    const Chosen chosen =
        chooseFile(kFileSaveAsDialog, QStringLiteral("Save As"), suggested, kSaveTypes, typeChosen(kSaveTypes, {}, current));
    if (chosen.file.isEmpty()) return 0;
    const FileType& type = typeChosen(kSaveTypes, chosen.filter, chosen.file);
    const QString file = withExtension(chosen.file, type);
    document.SaveAs(file, type.format, {.renamesDocument = true});
    remember(file);
    return -1;
}

// With no print service (or none of its printers) the document can go only to a file.
qint32 print(Document& document) {
    if (const QStringList printers = systemPrinters(); !printers.isEmpty()) {
        const std::optional<QString> printer = choosePrintTarget(printers);
        if (!printer) return 0;
        if (!printer->isEmpty()) {
            document.PrintOutOn(*printer);
            return -1;
        }
    }
    const QFileInfo source(document.FullName());
    const QString folder = document.FullName().contains(QLatin1Char('/')) ? source.path() : startFolder();
    const Chosen chosen = chooseFile(kFilePrintDialog, QStringLiteral("Print"),
                                     folder + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".pdf"), kPrintTypes,
                                     kPrintTypes.front());
    if (chosen.file.isEmpty()) return 0;
    const QString file = withExtension(chosen.file, kPrintTypes.front());
    document.PrintOut(file);
    remember(file);
    return -1;
}
}  // namespace

FileNameAnswer setFileNameAnswer(FileNameAnswer handler) {
    FileNameAnswer previous = std::move(answer());
    answer() = std::move(handler);
    return previous;
}

QString UserDocumentsFolder() {
    const QString chosen = userOptions().DefaultFilePath(0);
    if (!chosen.isEmpty()) return chosen;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

bool isFileDialog(qint32 type) {
    return type == kFileNewDialog || type == kFileOpenDialog || type == kFileSaveAsDialog || type == kFilePrintDialog;
}

qint32 showFileDialog(qint32 type, Application& application) {
    if (type == kFileNewDialog) return newDocument(application);
    if (type == kFileOpenDialog) return openDocument(application);
    const DocumentPtr document = activeDocument(application);
    return type == kFileSaveAsDialog ? saveAs(*document) : print(*document);
}

}  // namespace word
