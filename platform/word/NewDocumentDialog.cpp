/*
 * Fills a list with an entry for `blank` and the template files found under a folder, and hands
 * back the path of the entry picked. A list item shows a short name and keeps its path under
 * Qt::UserRole, so chosen() reads the path and never rebuilds it from the text shown.
 * chooseNewDocument() wraps construction, the modal run and the reading into a single call.
 */
#include "NewDocumentDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace word {

NewDocumentDialog::NewDocumentDialog(const QString& blank, const QString& templatesFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NewDocument"));
    setWindowTitle(QStringLiteral("New"));
    m_choices = new QListWidget;
    m_choices->setObjectName(QStringLiteral("lstTemplates"));
    auto* first = new QListWidgetItem(QStringLiteral("Blank document"), m_choices);
    first->setData(Qt::UserRole, blank);
    QStringList templates;
    const QDir folder(templatesFolder);
    for (QDirIterator it(templatesFolder, {QStringLiteral("*.dot"), QStringLiteral("*.doc"), QStringLiteral("*.rtf")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        // Comparing absolute paths leaves `blank` out when it lies in the templates folder itself,
        // as it already heads the list.
        if (QFileInfo(file).absoluteFilePath() != QFileInfo(blank).absoluteFilePath()) templates << file;
    }
    templates.sort(Qt::CaseInsensitive);
    for (const QString& file : templates) {
        const QString shown = folder.relativeFilePath(file);
        // Cuts the dot and the suffix off the relative path: "letters/Offer.dot" has 17
        // characters, loses 3 + 1 and shows as "letters/Offer".
        auto* item = new QListWidgetItem(shown.left(shown.size() - QFileInfo(file).suffix().size() - 1), m_choices);
        item->setData(Qt::UserRole, file);
    }
    m_choices->setCurrentRow(0);
    auto* label = new QLabel(QStringLiteral("&Create:"));
    label->setBuddy(m_choices);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_choices);
    layout->addWidget(buttons);
    connect(m_choices, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_choices->setFocus();
}

QString NewDocumentDialog::chosen() const {
    const QListWidgetItem* item = m_choices->currentItem();
    // Without a current item the answer is an empty text, the same as for a cancelled dialog.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

QString chooseNewDocument(const QString& blank, const QString& templatesFolder) {
    NewDocumentDialog dialog(blank, templatesFolder, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : QString();
}

}  // namespace word
