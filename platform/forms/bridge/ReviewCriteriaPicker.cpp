#include "ReviewCriteriaPicker.h"

#include "platform/runtime/Error.h"
#include "platform/win/Components.h"
#include "platform/xml/Dom.h"

#include <QLineEdit>

namespace forms::bridge {

ReviewCriteriaPicker::ReviewCriteriaPicker(QWidget* parent) : SmartCombobox(parent) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setEditable(true);
    // What the user types only finds a criterion: it adds none.
    setInsertPolicy(QComboBox::NoInsert);
    // The criterion the user chooses from the list, or by Enter on its name typed, is the pick:
    // the combo box tells Enter only when the name is another than the current entry's, so
    // Enter is taken here too, and whichever comes first picks (the pick hides the picker).
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (isVisible()) Pick(itemText(index));
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const int index = findText(currentText(), Qt::MatchFixedString);
        if (index >= 0 && isVisible()) Pick(itemText(index));
    });
}

win::HWND ReviewCriteriaPicker::WindowHandle() {
    if (!m_window) m_window = win::CreateWindowForObject(this, QStringLiteral("SmartCombobox"), 0);
    return m_window;
}

void ReviewCriteriaPicker::InitCriteria(const QString& sFile, qint32 nKind) {
    m_file = sFile;
    m_kind = nKind;
}

void ReviewCriteriaPicker::LoadCriteriaList() {
    m_criteria.clear();
    xml::Document doc;
    if (!doc.load(m_file)) rt::raise(-1, QStringLiteral("Error loading %1: %2").arg(m_file, doc.parseError().reason));
    // The server's list gives each criterion its number and description; a plain list its text.
    for (const xml::Node& node : doc.selectNodes(QStringLiteral("InfoResponse/criteria"))) {
        const xml::Node description = node.selectSingleNode(QStringLiteral("description"));
        m_criteria << (description.isNull() ? node.text() : description.text());
    }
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
    show();
    raise();
    // The reviewer types the criterion at once: the keys must reach the picker, not the
    // document under it, whose selection they would otherwise replace.
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    lineEdit()->selectAll();
}

void ReviewCriteriaPicker::ShowEnhanced() { ShowList(); }

void ReviewCriteriaPicker::Pick(const QString& sDescription, const QString& sTranscribed, const QString& sDictated,
                                const QString& sComments) {
    hide();
    if (m_enhanced) criteriaSelectedEnhanced.fire(sDescription, sTranscribed, sDictated, sComments);
    else criteriaSelected.fire(sDescription);
}

}  // namespace forms::bridge
