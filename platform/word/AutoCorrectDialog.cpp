/*
 * Lets the user edit the AutoCorrect list held in memory, with a list file read at opening and
 * written at closing. The Replace box drives the rest: each change to it runs follow, which
 * selects the entry of that name and ends in showButtons, where the two buttons are set to fit.
 * Choosing an entry in the list goes the other way and fills both boxes. Add and Delete change the
 * stored entries at once through AutoCorrectEntries, then clearBoxes rebuilds the list from them.
 * Errors raised on the way are shown in a message box and do not leave the dialog.
 */
#include "AutoCorrectDialog.h"

#include "AutoCorrectFile.h"
#include "Templates.h"
#include "platform/prompt/Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace word {
namespace {
void tell(const rt::Error& e) {
    prompt::service().messageBox(e.description(), prompt::style::Exclamation, QStringLiteral("AutoCorrect"));
}
}  // namespace

AutoCorrectDialog::AutoCorrectDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AutoCorrect"));
    setWindowTitle(QStringLiteral("AutoCorrect"));
    try {
        // A failed load throws before it assigns anything, so the entries and options read below
        // are still the ones held before.
        LoadAutoCorrectFile();
    } catch (const rt::Error& e) {
        tell(e);   // the list held in memory is shown
    }
    m_replaceText = new QCheckBox(QStringLiteral("Replace &text as you type"));
    m_replaceText->setObjectName(QStringLiteral("chkReplaceText"));
    m_replaceText->setChecked(userAutoCorrect().ReplaceText);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("txtReplace"));
    m_value = new QLineEdit;
    m_value->setObjectName(QStringLiteral("txtWith"));
    m_entries = new QTreeWidget;
    m_entries->setObjectName(QStringLiteral("lstEntries"));
    m_entries->setHeaderLabels({QStringLiteral("Replace"), QStringLiteral("With")});
    m_entries->setRootIsDecorated(false);
    m_entries->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_add = new QPushButton(QStringLiteral("&Add"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_delete = new QPushButton(QStringLiteral("&Delete"));
    m_delete->setObjectName(QStringLiteral("cmdDelete"));
    // An auto-default button becomes the dialog's default when it gets the focus, and Enter would
    // then press it. With this off, Enter stays with the OK button.
    for (QPushButton* b : {m_add, m_delete}) b->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    // The widgets above have no parent of their own; adding them to this layout makes them
    // children of the dialog, which deletes them.
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_replaceText, 0, 0, 1, 2);
    auto* replace = new QLabel(QStringLiteral("&Replace:"));
    replace->setBuddy(m_name);
    auto* with = new QLabel(QStringLiteral("&With:"));
    with->setBuddy(m_value);
    layout->addWidget(replace, 1, 0);
    layout->addWidget(with, 1, 1);
    layout->addWidget(m_name, 2, 0);
    layout->addWidget(m_value, 2, 1);
    layout->addWidget(m_entries, 3, 0, 1, 2);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_add);
    row->addWidget(m_delete);
    layout->addLayout(row, 4, 0, 1, 2);
    layout->addWidget(buttons, 5, 0, 1, 2);

    connect(m_name, &QLineEdit::textChanged, this, &AutoCorrectDialog::follow);
    connect(m_value, &QLineEdit::textChanged, this, &AutoCorrectDialog::showButtons);
    connect(m_entries, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // There is no current item when the selection is dropped; the boxes then keep what they
        // hold.
        if (!item) return;
        // Setting the name runs follow, which finds this item already current and leaves the With
        // box to the next line.
        m_name->setText(item->text(0));
        m_value->setText(item->text(1));
    });
    connect(m_add, &QPushButton::clicked, this, &AutoCorrectDialog::addOrReplace);
    connect(m_delete, &QPushButton::clicked, this, &AutoCorrectDialog::remove);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fill();
    m_name->setFocus();
}

void AutoCorrectDialog::fill() {
    m_entries->clear();
    // The tree given as parent takes ownership of each item, and clear deletes them.
    for (const StoredAutoCorrectEntry& e : storedAutoCorrectEntries()) new QTreeWidgetItem(m_entries, {e.name, e.value});
    m_entries->sortItems(0, Qt::AscendingOrder);
    // Rebuilding loses the current item, so the name still in the box is looked up again and the
    // buttons are set anew.
    follow(m_name->text());
}

// The entry the Replace box names is the list's current one, its text in the With box.
void AutoCorrectDialog::follow(const QString& typed) {
    const auto found = m_entries->findItems(typed, Qt::MatchFixedString, 0);
    // An entry that is already current leaves the With box alone. Typing "tehx" and going back to
    // "teh" therefore keeps a replacement text edited in between.
    if (!found.isEmpty() && m_entries->currentItem() != found.first()) {
        // Unblocked, the selection would write the entry's stored name into the Replace box while
        // the user types there, changing "TEH" to "teh" and moving the cursor.
        const QSignalBlocker quiet(m_entries);
        m_entries->setCurrentItem(found.first());
        m_value->setText(found.first()->text(1));
    }
    showButtons();
}

// The button adds a new name and replaces the text of one already there.
void AutoCorrectDialog::showButtons() {
    const QString typed = m_name->text();
    // MatchFixedString compares whole names without regard to case, so "TEH" finds an entry named
    // "teh".
    const auto found = m_entries->findItems(typed, Qt::MatchFixedString, 0);
    const bool exists = !typed.isEmpty() && !found.isEmpty();
    m_add->setText(exists ? QStringLiteral("&Replace") : QStringLiteral("&Add"));
    // Both boxes need text, and a replacement must change something: with "teh" stored as "the",
    // the button reads Replace but stays disabled until the With box differs from "the".
    m_add->setEnabled(!typed.isEmpty() && !m_value->text().isEmpty() && !(exists && found.first()->text(1) == m_value->text()));
    m_delete->setEnabled(exists);
}

void AutoCorrectDialog::addOrReplace() {
    try {
        AutoCorrectEntries().Add(m_name->text(), m_value->text());
    } catch (const rt::Error& e) {
        return tell(e);
    }
    // Reached only when the entry was stored; after an error the boxes keep their text, so it can
    // be corrected.
    clearBoxes();
}

// Empty boxes for the next entry, the list's selection with them: a text typed next is a new
// entry, not appended to the last.
void AutoCorrectDialog::clearBoxes() {
    {
        const QSignalBlocker quiet(m_entries);
        m_entries->setCurrentItem(nullptr);
    }
    m_name->clear();
    m_value->clear();
    fill();
    m_name->setFocus();
}

void AutoCorrectDialog::remove() {
    try {
        AutoCorrectEntries().Item(m_name->text())->Delete();
    } catch (const rt::Error& e) {
        return tell(e);
    }
    clearBoxes();
}

// OK, Cancel and Escape all end here, since accept and reject both call done. The list is saved in
// each case because the buttons have already changed it; only the check box depends on OK. A
// failed save is reported and the dialog still closes.
void AutoCorrectDialog::done(int result) {
    if (result == QDialog::Accepted) userAutoCorrect().ReplaceText = m_replaceText->isChecked();
    try {
        SaveAutoCorrectFile();
    } catch (const rt::Error& e) {
        tell(e);
    }
    QDialog::done(result);
}

qint32 showAutoCorrectDialog() {
    AutoCorrectDialog dialog;
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

}  // namespace word
