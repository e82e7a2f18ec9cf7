/*
 * Walks through a document's spelling errors one by one, shows each in its sentence and applies
 * the user's answer. findNext picks the next error from m_from on, showNext displays it, and the
 * answer handlers edit the text, pass the word or move m_from before they call showNext again.
 * m_from, m_origin and m_wrapped take the search from the selection to the end of the story, then
 * once from its start up to where it began. When no error is left the dialog accepts itself.
 */
#include "SpellingDialog.h"

#include "Application.h"
#include "Document.h"
#include "Spelling.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/forms/StatusBar.h"
#include "platform/prompt/Prompt.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

namespace word {
namespace {
bool endsSentence(QChar c) { return c == QChar('.') || c == QChar('?') || c == QChar('!'); }
bool breaksParagraph(QChar c) { return c == kParagraphMark || c == kSectionBreak || c == kCellEnd; }

// The sentence around a span: back to the end of the one before, on to its own end.
Span sentenceAround(const Story& story, const Span& word) {
    // In "He left. Teh cat sat." the word is 9 to 12: s goes back to 8, stops at the full stop,
    // then skips the space to 9; e runs on to the last full stop at 20. A stop that touches the
    // word, as in "3.teh", does not end the search back.
    qint32 s = word.start, e = word.end;
    while (s > 0 && !breaksParagraph(story.at(s - 1)) && !(endsSentence(story.at(s - 1)) && s < word.start)) --s;
    while (s < word.start && story.at(s).isSpace()) ++s;
    while (e < story.length() && !breaksParagraph(story.at(e)) && !endsSentence(story.at(e))) ++e;
    // Takes in the closing mark, but not a paragraph, section or cell end: the example gives 9 to
    // 21.
    if (e < story.length() && endsSentence(story.at(e))) ++e;
    return {s, e};
}

// Works on its own copy. Control characters become spaces, and escaping keeps a "<" or "&" of the
// document from being read as markup by setHtml.
QString shown(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20) c = QChar(' ');
    return text.toHtmlEscaped();
}
}  // namespace

SpellingDialog::SpellingDialog(Document& document, QWidget* parent) : QDialog(parent), m_document(document) {
    setObjectName(QStringLiteral("SpellingAndGrammar"));
    setWindowTitle(QStringLiteral("Spelling and Grammar"));
    const Selection& selection = document.Application().Selection();
    // The selection counts only while this document is the active one; otherwise the check starts
    // at 0 and needs no second pass.
    m_from = m_origin = document.active() ? selection.Start() : 0;
    m_sentence = new QTextEdit;
    m_sentence->setObjectName(QStringLiteral("txtNotInDictionary"));
    m_sentence->setReadOnly(true);
    m_sentence->setTabChangesFocus(true);
    m_suggestions = new QListWidget;
    m_suggestions->setObjectName(QStringLiteral("lstSuggestions"));
    const auto button = [](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        // A dialog's push buttons are auto-default unless told otherwise, and one with the focus
        // would then take Enter from Change.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* ignoreOnce = button(QStringLiteral("&Ignore Once"), "cmdIgnoreOnce");
    QPushButton* ignoreAll = button(QStringLiteral("I&gnore All"), "cmdIgnoreAll");
    QPushButton* add = button(QStringLiteral("&Add to Dictionary"), "cmdAdd");
    m_change = button(QStringLiteral("&Change"), "cmdChange");
    m_changeAll = button(QStringLiteral("Change A&ll"), "cmdChangeAll");
    QPushButton* cancel = button(QStringLiteral("Canc&el"), "cmdCancel");
    // Enter changes the word to the suggestion chosen, as a double click on it does.
    m_change->setDefault(true);

    auto* layout = new QGridLayout(this);
    auto* notIn = new QLabel(QStringLiteral("Not in Dictionary:"));
    notIn->setBuddy(m_sentence);
    auto* suggestions = new QLabel(QStringLiteral("Suggestio&ns:"));
    suggestions->setBuddy(m_suggestions);
    layout->addWidget(notIn, 0, 0);
    layout->addWidget(m_sentence, 1, 0, 3, 1);
    layout->addWidget(ignoreOnce, 1, 1);
    layout->addWidget(ignoreAll, 2, 1);
    layout->addWidget(add, 3, 1);
    layout->addWidget(suggestions, 4, 0);
    layout->addWidget(m_suggestions, 5, 0, 3, 1);
    layout->addWidget(m_change, 5, 1);
    layout->addWidget(m_changeAll, 6, 1);
    layout->addWidget(cancel, 8, 1);
    // Keys the check keeps out are told where she is looking: along its own foot.
    layout->addWidget(new forms::StatusBar(this), 9, 0, 1, 2);
    connect(ignoreOnce, &QPushButton::clicked, this, &SpellingDialog::ignoreOnce);
    connect(ignoreAll, &QPushButton::clicked, this, &SpellingDialog::ignoreAll);
    connect(add, &QPushButton::clicked, this, &SpellingDialog::addToDictionary);
    connect(m_change, &QPushButton::clicked, this, [this] { change(false); });
    connect(m_changeAll, &QPushButton::clicked, this, [this] { change(true); });
    connect(m_suggestions, &QListWidget::itemActivated, this, [this] { change(false); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Its sentence is read, not typed into: a letter would only move among the suggestions.
    forms::nothingToTypeInto(*this);
    // Comes last because it fills the widgets made above, and it may accept the dialog before it
    // is ever shown.
    showNext();
}

QString SpellingDialog::currentWord() const { return m_document.story().text(m_current.start, m_current.end); }

bool SpellingDialog::findNext() {
    for (;;) {
        // With the origin at 50 in a story of 200, the first pass takes errors starting at 50 to
        // 199 and the second those at 0 to 49.
        const qint32 stop = m_wrapped ? m_origin : m_document.story().length();
        for (const RangePtr& error : m_document.SpellingErrors())
            if (error->Start() >= m_from && error->Start() < stop) {
                m_current = {error->Start(), error->End()};
                return true;
            }
        // A check begun at 0 has already covered the whole story. m_wrapped stays set, so later
        // calls go on within the second pass.
        if (m_wrapped || m_origin == 0) return false;
        m_wrapped = true;
        m_from = 0;
    }
}

void SpellingDialog::showNext() {
    if (!findNext()) {
        m_current = {0, 0};
        accept();
        return;
    }
    const Story& story = m_document.story();
    const Span sentence = sentenceAround(story, m_current);
    m_sentence->setHtml(shown(story.text(sentence.start, m_current.start)) + QStringLiteral("<span style=\"color:red\">") +
                        shown(currentWord()) + QStringLiteral("</span>") + shown(story.text(m_current.end, sentence.end)));
    m_suggestions->clear();
    const QStringList suggestions = suggestionsFor(currentWord());
    if (suggestions.isEmpty()) {
        m_suggestions->addItem(QStringLiteral("(no spelling suggestions)"));
        // Without flags the placeholder can be neither chosen nor activated, and change() turns it
        // away by the same test.
        m_suggestions->item(0)->setFlags(Qt::NoItemFlags);
    } else {
        m_suggestions->addItems(suggestions);
        m_suggestions->setCurrentRow(0);
    }
    m_change->setEnabled(!suggestions.isEmpty());
    m_changeAll->setEnabled(!suggestions.isEmpty());
    m_suggestions->setFocus();
    // A key typed on past her answer was meant for what she thought would come next.
    forms::asksAnew(*this);
}

void SpellingDialog::ignoreOnce() {
    // Only this place is passed over; the same word farther on is asked about again.
    m_from = m_current.end;
    showNext();
}

void SpellingDialog::ignoreAll() {
    // m_from stays put, so moving on depends on SpellingErrors no longer listing a word that
    // spelledRight passes.
    ignoreEverywhere(currentWord());
    showNext();
}

void SpellingDialog::addToDictionary() {
    try {
        addToUserDictionary(currentWord());
    } catch (const rt::Error& e) {
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, windowTitle());
        // The word stays on show, so another answer can be given when the dictionary file could
        // not be written.
        return;
    }
    showNext();
}

void SpellingDialog::change(bool everywhere) {
    const QListWidgetItem* chosen = m_suggestions->currentItem();
    if (!chosen || !(chosen->flags() & Qt::ItemIsEnabled)) return;
    // Both are read before any edit: currentWord takes its text from the live story, which the
    // replacements change.
    const QString word = currentWord(), replacement = chosen->text();
    try {
        Document::UndoGroup step(m_document, QStringLiteral("Spelling Change"));
        const RangePtr here = m_document.Range(m_current.start, m_current.end);
        if (everywhere) {
            // The later copies first, so the positions before them hold.
            auto errors = m_document.SpellingErrors();
            for (qint32 i = errors.Count(); i >= 1; --i) {
                const RangePtr error = errors.Item(i);
                // Only later copies with the very same text, capitals included, are replaced. With
                // "teh" at 10, 40 and 70 and the check at 10, the order is 70, 40, then 10 below;
                // copies before the current word stay.
                if (error->Start() > m_current.start && error->Text() == word) error->SetText(replacement);
            }
        }
        here->SetText(replacement);
        // The range now holds the new text, so the search resumes behind it: "teh" at 10 to 13
        // made "their" puts m_from at 15.
        m_from = here->End();
    } catch (const rt::Error& e) {
        prompt::service().messageBox(e.description(), prompt::style::Exclamation, windowTitle());
        // Steps past the word that could not be changed, or the same error would come straight
        // back.
        m_from = m_current.end;
    }
    showNext();
}

qint32 showSpellingDialog(Document& document) {
    SpellingDialog dialog(document);
    // Nothing to check: the dialog closed at once.
    if (dialog.result() == QDialog::Accepted) return -1;
    // Cancel gives 0 but takes nothing back: corrections already made stay in the document.
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

}  // namespace word
