#include "FileDialogs.h"

#include "Application.h"
#include "Document.h"
#include "WordErrors.h"

#include <QFileDialog>
#include <QFileInfo>

namespace word {

namespace {
FileNameAnswer& answer() {
    static FileNameAnswer handler;
    return handler;
}

QString chooseFile(qint32 type, const QString& suggested) {
    if (answer()) return answer()(type, suggested);
    return type == kFileSaveAsDialog
               ? QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save As"), suggested,
                                              QStringLiteral("Rich Text Format (*.rtf *.doc);;Plain Text (*.txt)"))
               : QFileDialog::getSaveFileName(nullptr, QStringLiteral("Print"), suggested, QStringLiteral("PDF (*.pdf)"));
}
}  // namespace

FileNameAnswer setFileNameAnswer(FileNameAnswer handler) {
    FileNameAnswer previous = std::move(answer());
    answer() = std::move(handler);
    return previous;
}

bool isFileDialog(qint32 type) { return type == kFileSaveAsDialog || type == kFilePrintDialog; }

qint32 showFileDialog(qint32 type, const Application& application) {
    const DocumentPtr document = application.ActiveDocument();
    if (!document) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because no document is open."));
    if (type == kFileSaveAsDialog) {
        const QString file = chooseFile(type, document->FullName());
        if (file.isEmpty()) return 0;
        const bool text = QFileInfo(file).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        document->SaveAs(file, text ? SaveFormat::Text : SaveFormat::Native);
        return -1;
    }
    const QFileInfo source(document->FullName());
    const QString file = chooseFile(type, source.path() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".pdf"));
    if (file.isEmpty()) return 0;
    document->PrintOut(file);
    return -1;
}

}  // namespace word
