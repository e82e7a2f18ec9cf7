/*
 * Drives a modeless search over one document, keeping its progress in ranges rather than offsets.
 * Buttons go through guarded() to findNext, replaceOne or replaceAll, and each of these has setUp
 * copy the fields into a Find just before it runs. findNext carries a search across clicks by
 * comparing the selection with the last match, and replaceOne relies on that to continue. Changing
 * the text or an option drops the origin, so the next click starts afresh.
 */
#include "FindDialog.h"

#include "Application.h"
#include "Document.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace word {

// Widgets are made without a parent; the layouts hand them to the dialog, which then owns them.
// The document is held by reference and must outlive the dialog.
FindDialog::FindDialog(Document& document, QWidget* parent) : QDialog(parent), m_document(document) {
    setObjectName(QStringLiteral("FindReplaceDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    m_what = new QLineEdit;
    m_what->setObjectName(QStringLiteral("txtFindWhat"));
    fields->addRow(QStringLiteral("Fi&nd what:"), m_what);
    m_with = new QLineEdit;
    m_with->setObjectName(QStringLiteral("txtReplaceWith"));
    // Made by hand and kept, because showFor hides it along with its field. addRow sets the buddy
    // only for labels it makes from text, so the mnemonic needs setBuddy here.
    m_withLabel = new QLabel(QStringLiteral("Replace w&ith:"));
    m_withLabel->setBuddy(m_with);
    fields->addRow(m_withLabel, m_with);
    layout->addLayout(fields);
    m_matchCase = new QCheckBox(QStringLiteral("Matc&h case"));
    m_matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    m_wholeWord = new QCheckBox(QStringLiteral("Find whole words onl&y"));
    m_wholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    layout->addWidget(m_matchCase);
    layout->addWidget(m_wholeWord);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblFindStatus"));
    layout->addWidget(m_status);
    auto* buttons = new QDialogButtonBox;
    // ActionRole buttons leave the dialog open after a click; only the RejectRole one closes it.
    QPushButton* next = m_findNext = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("cmdFindNext"));
    m_replace = buttons->addButton(QStringLiteral("&Replace"), QDialogButtonBox::ActionRole);
    m_replace->setObjectName(QStringLiteral("cmdReplace"));
    m_replaceAll = buttons->addButton(QStringLiteral("Replace &All"), QDialogButtonBox::ActionRole);
    m_replaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(buttons);
    // The action runs inside guarded() because an exception must not leave a slot and travel
    // through Qt's event loop.
    connect(next, &QPushButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    connect(m_replace, &QPushButton::clicked, this, [this] { guarded([this] { replaceOne(); }); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { guarded([this] { replaceAll(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Another text or rule is another search.
    connect(m_what, &QLineEdit::textChanged, this, [this] { restart(); });
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { restart(); });
    connect(m_wholeWord, &QCheckBox::toggled, this, [this] { restart(); });
}

void FindDialog::showFor(bool replace) {
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    // One dialog serves both uses, so visibility is set on every call, also to bring back what an
    // earlier Find hid.
    for (QWidget* w : std::initializer_list<QWidget*>{m_withLabel, m_with, m_replace, m_replaceAll}) w->setVisible(replace);
    m_status->clear();
    restart();
    const QString selected = m_document.Application().Selection().Range()->Text();
    // A selection holding a paragraph mark is not taken, and the text of the previous search then
    // stays.
    if (!selected.isEmpty() && !selected.contains(QChar(kParagraphMark))) m_what->setText(selected.trimmed());
    // Comes after the rows are shown or hidden and before the move, which centres by the resulting
    // size.
    adjustSize();
    // Over the document it searches, so a window manager has nothing to place.
    if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
    // The box of words has the keyboard as the dialog shows: the button clicked last (Close)
    // would take it back, and a button with the keyboard is the default one.
    m_what->setFocus();
    show();
    raise();
    activateWindow();
    // Return after the words typed does what the dialog is for. Set once the buttons are in
    // the dialog: before, the dialog knows no default and makes the first button it finds one.
    (replace ? m_replace : m_findNext)->setDefault(true);
    m_what->selectAll();
}

// The action may have ended the application, so that is checked before a message is shown; in that
// case the dialog just closes. Exceptions other than rt::Error pass through.
void FindDialog::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const rt::Error& e) {
        if (!m_document.Application().alive()) return reject();
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, windowTitle());
    }
}

// Sets every option on each search, so nothing depends on what a Find held before.
void FindDialog::setUp(Find& find) const {
    find.Text = m_what->text();
    find.Replacement.Text = m_with->text();
    find.Forward = true;
    find.MatchCase = m_matchCase->isChecked();
    find.MatchWholeWord = m_wholeWord->isChecked();
}

// On success the range has moved from the searched span to the match. That same range becomes both
// the selection and m_lastMatch, which is how findNext recognises its own match later. An empty or
// reversed span counts as not found.
bool FindDialog::findBetween(qint32 from, qint32 to) {
    if (from >= to) return false;
    const RangePtr range = m_document.Range(from, to);
    const auto find = range->Find();
    setUp(*find);
    // No wrapping, so the search ends at the span's edge and findNext decides about going on from
    // the start.
    find->Wrap = 0;
    if (!find->Execute()) return false;
    m_document.Application().Selection().SetRange(range->Start(), range->End());
    m_lastMatch = range;
    m_foundAny = true;
    m_status->clear();
    emit matchSelected();
    return true;
}

// With the cursor at 10 in a text of length 50, the first pass covers 10 to 50 and, after Yes, the
// second covers 0 to 10. If that finds a match at 3 to 6, the next click searches only 6 to 10.
bool FindDialog::findNext() {
    if (m_what->text().isEmpty()) return false;
    Application& application = m_document.Application();
    Selection& selection = application.Selection();
    // A missing origin means restart() was called; a selection that differs from the last match
    // means the user moved it. Either way a new search begins at the selection.
    if (!m_origin || !m_lastMatch || m_lastMatch->Start() != selection.Start() || m_lastMatch->End() != selection.End()) {
        m_origin = m_document.Range(selection.Start(), selection.Start());
        m_lastMatch = m_document.Range(selection.Start(), selection.End());
        m_wrapped = false;
        m_foundAny = false;
    }
    // Read from the range each time, since edits made between clicks may have shifted it.
    const qint32 origin = m_origin->Start();
    if (findBetween(selection.End(), m_wrapped ? origin : m_document.story().length())) return true;
    // A search begun at position 0 has already covered everything, so there is nothing to ask.
    if (!m_wrapped && origin > 0) {
        const qint32 go = prompt::service().messageBox(
            QStringLiteral("Word has reached the end of the document. Do you want to continue searching at the beginning?"),
            prompt::style::YesNo | prompt::style::Question, application.Caption());
        if (go != prompt::answer::Yes) {
            restart();
            return false;
        }
        // Set before searching, so that later clicks stop at the origin instead of running to the
        // end again.
        m_wrapped = true;
        if (findBetween(0, origin)) return true;
    }
    // Earlier matches in this search make this the end of a round; without any, the text is
    // reported as missing.
    if (m_foundAny)
        prompt::service().messageBox(QStringLiteral("Word has finished searching the document."), prompt::style::Information,
                                     application.Caption());
    else
        m_status->setText(QStringLiteral("The search item was not found."));
    restart();
    return false;
}

void FindDialog::replaceOne() {
    const RangePtr selected = m_document.Application().Selection().Range();
    const QString what = m_what->text();
    // Only a selection equal to the search text is replaced. With "cat" typed and "Cat" selected,
    // it is replaced when Match case is off; when it is on, the click merely finds the next match.
    if (!what.isEmpty() && selected->Text().compare(what, m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
        // The group closes with this block, before findNext can put up a question.
        Document::UndoGroup step(m_document, QStringLiteral("Replace"));
        selected->SetText(m_with->text());
        // Collapsing to the end of the new text keeps the search from finding its own replacement:
        // after "a" becomes "aa", it goes on behind both letters.
        m_document.Application().Selection().SetRange(selected->End(), selected->End());
        // The search under way goes on after the replacement.
        if (m_lastMatch) m_lastMatch = m_document.Range(selected->End(), selected->End());
    }
    findNext();
}

// Works on a range of its own, so the selection is not set here and a search under way keeps its
// origin.
void FindDialog::replaceAll() {
    const auto find = m_document.Range()->Find();
    setUp(*find);
    // Opened before Execute so that all its replacements fall into the one undo step.
    Document::UndoGroup step(m_document, QStringLiteral("Replace All"));
    const qint32 replaced = find->Execute(2) ? find->matches() : 0;
    m_status->setText(replaced == 0 ? QStringLiteral("The search item was not found.")
                                    : QStringLiteral("%1 replacement(s) made.").arg(replaced));
}

}  // namespace word
