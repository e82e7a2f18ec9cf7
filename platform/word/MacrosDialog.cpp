/*
 * Offers the macros of the loaded templates and runs or edits the one named. The name box decides
 * the outcome: choosing in the list fills the box, while typing only moves the list's selection.
 * The buttons end the dialog with a result code, and showMacrosDialog acts on it after the dialog
 * has closed.
 */
#include "MacrosDialog.h"

#include "Application.h"
#include "LoadedTemplates.h"
#include "WholeNames.h"
#include "platform/prompt/Prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace word {
namespace {
QStringList macrosOf(Application& application) {
    QStringList macros;
    for (const QString& t : loadedTemplates(application))
        for (const QString& m : templateMacros(t))
            if (!macros.contains(m, Qt::CaseInsensitive)) macros << m;
    // Sorting puts "Greet" ahead of "GreetAll", so when the user picks "Greet", the prefix search
    // in follow finds that same item and the selection stays put.
    macros.sort(Qt::CaseInsensitive);
    return macros;
}
}  // namespace

MacrosDialog::MacrosDialog(Application& application, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Macros"));
    setWindowTitle(QStringLiteral("Macros"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("txtMacroName"));
    m_macros = new QListWidget;
    m_macros->setObjectName(QStringLiteral("lstMacros"));
    m_macros->addItems(macrosOf(application));
    showNamesWhole(*m_macros);
    m_run = new QPushButton(QStringLiteral("&Run"));
    m_run->setObjectName(QStringLiteral("cmdRun"));
    m_run->setDefault(true);
    auto* edit = new QPushButton(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("cmdEdit"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* label = new QLabel(QStringLiteral("&Macro name:"));
    label->setBuddy(m_name);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_name, 1, 0);
    layout->addWidget(m_macros, 2, 0, 4, 1);
    layout->addWidget(m_run, 1, 1);
    layout->addWidget(edit, 2, 1);
    layout->addWidget(cancel, 3, 1);
    layout->setRowStretch(5, 1);

    connect(m_name, &QLineEdit::textChanged, this, &MacrosDialog::follow);
    connect(m_macros, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        // Text that differs only in case is left as typed.
        if (m_name->text().compare(text, Qt::CaseInsensitive) != 0) m_name->setText(text);
    });
    connect(m_macros, &QListWidget::itemActivated, this, [this] { done(Run); });
    connect(m_run, &QPushButton::clicked, this, [this] { done(Run); });
    connect(edit, &QPushButton::clicked, this, [this] { done(Edit); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Done after the connections, so that choosing the first row also fills the name box. With an
    // empty list the box stays empty, and the follow call below disables Run.
    if (m_macros->count() > 0) m_macros->setCurrentRow(0);
    follow(m_name->text());
    m_name->setFocus();
    m_name->selectAll();
}

QString MacrosDialog::chosen() const { return m_name->text().trimmed(); }

// The list follows what is typed: the first macro that starts with it is chosen.
void MacrosDialog::follow(const QString& typed) {
    const auto found = m_macros->findItems(typed, Qt::MatchStartsWith);
    if (!found.isEmpty() && !typed.isEmpty() && m_macros->currentItem() != found.first()) {
        // Without the blocker the list would write the full name into the box during typing. With
        // it, typing "gr" selects "Greet" and the box still reads "gr".
        const QSignalBlocker quiet(m_macros);
        m_macros->setCurrentItem(found.first());
    }
    m_run->setEnabled(!typed.trimmed().isEmpty());
}

// Returns -1 after Run or Edit and 0 when the dialog was cancelled.
qint32 showMacrosDialog(Application& application) {
    MacrosDialog dialog(application);
    const int outcome = dialog.exec();
    if (outcome == MacrosDialog::Edit) {
        application.VBE().MainWindow().EditMacro(dialog.chosen());
        return -1;
    }
    if (outcome != MacrosDialog::Run) return 0;
    try {
        // A macro that fails shows its error in a message box; the result is still -1.
        application.Run(dialog.chosen());
    } catch (const rt::Error& e) {
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, QStringLiteral("Macros"));
    }
    return -1;
}

}  // namespace word
