#include "FileDialogs.h"

#include "Application.h"
#include "Document.h"
#include "PrintTargetDialog.h"
#include "Templates.h"
#include "WordErrors.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace word {

namespace {
FileNameAnswer& answer() {
    static FileNameAnswer handler;
    return handler;
}

const QString kDocuments = QStringLiteral("Documents (*.rtf *.doc *.dot);;Rich Text Format (*.rtf);;Templates (*.doc *.dot)");

QString chooseFile(qint32 type, const QString& suggested) {
    if (answer()) return answer()(type, suggested);
    switch (type) {
    case kFileNewDialog:
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("New"), suggested,
                                            QStringLiteral("Templates (*.doc *.dot *.rtf)"));
    case kFileOpenDialog: return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"), suggested, kDocuments);
    case kFileSaveAsDialog:
        return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save As"), suggested,
                                            QStringLiteral("Rich Text Format (*.rtf *.doc);;Plain Text (*.txt)"));
    default: return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Print"), suggested, QStringLiteral("PDF (*.pdf)"));
    }
}

DocumentPtr activeDocument(const Application& application) {
    const DocumentPtr document = application.ActiveDocument();
    if (!document) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because no document is open."));
    return document;
}
}  // namespace

FileNameAnswer setFileNameAnswer(FileNameAnswer handler) {
    FileNameAnswer previous = std::move(answer());
    answer() = std::move(handler);
    return previous;
}

bool isFileDialog(qint32 type) {
    return type == kFileNewDialog || type == kFileOpenDialog || type == kFileSaveAsDialog || type == kFilePrintDialog;
}

qint32 showFileDialog(qint32 type, Application& application) {
    if (type == kFileNewDialog || type == kFileOpenDialog) {
        // New offers the user's templates, where the institution's are kept.
        const QString file = chooseFile(type, type == kFileNewDialog ? UserTemplatesFolder() : application.Options().DefaultFilePath(0));
        if (file.isEmpty()) return 0;
        DocumentPtr made;
        if (type == kFileOpenDialog) {
            made = application.Documents().Open(file);
        } else {
            // A new document starts with its template's text.
            made = application.Documents().Add(file);
            application.Selection().InsertFile(file);
            made->UndoClear();
            made->SetSaved(true);
        }
        made->ActiveWindow()->SetVisible(true);
        made->ActiveWindow()->SetFocus();
        return -1;
    }
    const DocumentPtr document = activeDocument(application);
    if (type == kFileSaveAsDialog) {
        const QString file = chooseFile(type, document->FullName());
        if (file.isEmpty()) return 0;
        const bool text = QFileInfo(file).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        document->SaveAs(file, text ? SaveFormat::Text : SaveFormat::Native);
        return -1;
    }
    // With no print service (or none of its printers) the document can go only to a file.
    if (const QStringList printers = systemPrinters(); !printers.isEmpty()) {
        const std::optional<QString> printer = choosePrintTarget(printers);
        if (!printer) return 0;
        if (!printer->isEmpty()) {
            document->PrintOutOn(*printer);
            return -1;
        }
    }
    const QFileInfo source(document->FullName());
    const QString file = chooseFile(type, source.path() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".pdf"));
    if (file.isEmpty()) return 0;
    document->PrintOut(file);
    return -1;
}

}  // namespace word
