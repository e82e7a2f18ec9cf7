#include "ReviewCriteriaPicker.h"

#include "platform/runtime/Error.h"
#include "platform/win/Components.h"
#include "platform/xml/Dom.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>

namespace forms::bridge {

ReviewCriteriaPicker::ReviewCriteriaPicker(QWidget* parent) : SmartCombobox(parent) {
    // A pop-up: no window manager frames it or takes it from the screen, it has the keys while
    // it shows (the document's selection stays as it was), a click elsewhere closes it, and
    // the window that had the keyboard has it again when it closes.
    setWindowFlags(Qt::Popup);
    setEditable(true);
    // What the user types only finds a criterion: it adds none.
    setInsertPolicy(QComboBox::NoInsert);
    // The combo box hands its keys to its line itself, past the line's filters: both are watched.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // The criterion the user chooses from the list, or by Enter on its name typed, is the pick:
    // the combo box tells Enter only when the name is another than the current entry's, so
    // Enter is taken here too, and whichever comes first picks (the pick closes the picker).
    // The combo box also tells a name typed once its line loses the keys, as it does when the
    // picker closes unpicked: only an open picker picks.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_open) Pick(itemText(index));
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const int index = findText(currentText(), Qt::MatchFixedString);
        if (index >= 0 && m_open) Pick(itemText(index));
    });
}

// Escape closes the picker with nothing picked; a key with Alt or Ctrl is a command of the
// window below, never a letter of the criterion's name.
bool ReviewCriteriaPicker::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return true;
    }
    return SmartCombobox::eventFilter(watched, event);
}

// A press outside reaches the open pop-up first, which the combo box would take as its own.
void ReviewCriteriaPicker::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    SmartCombobox::mousePressEvent(event);
}

// Closed, the picker picks nothing more: the combo box tells the name typed as its line loses
// the keys, which comes while the pop-up closes, before it is hidden.
void ReviewCriteriaPicker::closeEvent(QCloseEvent* event) {
    m_open = false;
    SmartCombobox::closeEvent(event);
}

win::HWND ReviewCriteriaPicker::WindowHandle() {
    if (!m_window) m_window = win::CreateWindowForObject(this, QStringLiteral("SmartCombobox"), 0);
    return m_window;
}

void ReviewCriteriaPicker::InitCriteria(const QString& sFile, qint32 nKind) {
    m_file = sFile;
    m_kind = nKind;
    setWindowTitle(nKind == kPendingReasons ? QStringLiteral("Pending Reasons") : QStringLiteral("MT Review Errors"));
}

QStringList ReadCriteriaFile(const QString& sFile) {
    xml::Document doc;
    if (!doc.load(sFile)) rt::raise(-1, QStringLiteral("Error loading %1: %2").arg(sFile, doc.parseError().reason));
    // The server's list gives each criterion its number and description; a plain list its text.
    QStringList criteria;
    for (const xml::Node& node : doc.selectNodes(QStringLiteral("InfoResponse/criteria"))) {
        const xml::Node description = node.selectSingleNode(QStringLiteral("description"));
        criteria << (description.isNull() ? node.text() : description.text());
    }
    return criteria;
}

void ReviewCriteriaPicker::LoadCriteriaList() {
    m_criteria.clear();
    m_criteria = ReadCriteriaFile(m_file);
    m_loaded = true;
    applyFilter();
}

void ReviewCriteriaPicker::SetFilterText(const QString& sText) {
    m_filter = sText;
    applyFilter();
}

void ReviewCriteriaPicker::applyFilter() {
    clear();
    QStringList offered;
    for (const QString& c : m_criteria)
        if (c.contains(m_filter, Qt::CaseInsensitive)) offered << c;
    // The filter is the text selected in the document, which seldom names a criterion: with
    // none that holds it, every criterion is offered rather than an empty list.
    addItems(offered.isEmpty() ? m_criteria : offered);
}

qint32 ReviewCriteriaPicker::FormHeight() const { return m_enhanced ? 190 : 18; }

qint32 ReviewCriteriaPicker::FormWidth() const { return m_enhanced ? 420 : 260; }

void ReviewCriteriaPicker::ShowList() {
    m_open = true;
    show();
    raise();
    // The reviewer types the criterion at once: the keys must reach the picker, not the
    // document under it, whose selection they would otherwise replace.
    setFocus(Qt::PopupFocusReason);
    lineEdit()->selectAll();
}

void ReviewCriteriaPicker::ShowEnhanced() { ShowList(); }

void ReviewCriteriaPicker::Pick(const QString& sDescription, const QString& sTranscribed, const QString& sDictated,
                                const QString& sComments) {
    m_open = false;
    hide();
    if (m_enhanced) criteriaSelectedEnhanced.fire(sDescription, sTranscribed, sDictated, sComments);
    else criteriaSelected.fire(sDescription);
}

}  // namespace forms::bridge
