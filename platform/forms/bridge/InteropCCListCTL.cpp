/*
 * Runs the contact-list control: Init reads the session's contact file into the sorted m_all,
 * showSearch filters that into the left-hand list, and AddToCurrentContacts turns a contact into
 * an entry of m_entries, which showCurrent draws on the right. A host can also write m_entries
 * cell by cell, sizing it with SetCurrentRowBound, choosing a row with SetCurrentRow and then
 * calling SetCurrentCell down each column. The buttons, Return, a double click and Escape change
 * the entries or fire the events the host listens to.
 */
#include "InteropCCListCTL.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Strings.h"
#include "platform/xml/Dom.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bridge {

namespace {

// The session's contact file, or an empty text for ids that cannot name one.
QString contactFile(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID, const QString& sAppPath) {
    // The ids and the realm become part of a file name: a separator or ".." in the realm could
    // lead the path out of sAppPath.
    if (!rt::IsDecimalDigits(sInstitutionID) || !rt::IsDecimalDigits(sLocationID) || sRealm.contains(QLatin1Char('/')) ||
        sRealm.contains(QLatin1Char('\\')) || sRealm.contains(QStringLiteral("..")))
        return {};
    // The institution comes first in the name, though the parameters put the location first:
    // institution 12, location 3 and realm "abc" give ContactList_12_3_abc.xml. The one arg() call
    // fills all three places in a single pass, so a "%1" inside the realm stays as it is.
    return QDir::cleanPath(sAppPath) + QStringLiteral("/ContactList_%1_%2_%3.xml").arg(sInstitutionID, sLocationID, sRealm);
}

// The ampersand has to go first: done second, it would escape the ampersand that the replaced
// "less than" sign has just brought in.
QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
}

}  // namespace

QString InteropCCListCTL::Contact::longDisplay() const { return last + QStringLiteral(", ") + first; }
QString InteropCCListCTL::Contact::shortDisplay() const { return first + QLatin1Char(' ') + last; }
// Serves as the entry's identity as well: AddToCurrentContacts compares it to find duplicates, and
// ExistingContactNote cuts the id off again at the bar. Contact 7, Ann Lee, gives "7|Ann Lee".
QString InteropCCListCTL::Contact::saveAs() const { return id + QLatin1Char('|') + shortDisplay(); }

// Every child widget and layout ends up under m_widget, so deleting that one widget frees them
// all. It is also the context object of each connection, which ends the lambdas holding `this`
// together with it.
InteropCCListCTL::InteropCCListCTL() : m_widget(new QWidget) {
    auto* layout = new QHBoxLayout(m_widget);
    auto* left = new QVBoxLayout;
    m_lastName = new QLineEdit(m_widget);
    m_lastName->setObjectName(QStringLiteral("lastName"));
    m_contacts = new QListWidget(m_widget);
    auto* addButton = new QPushButton(QStringLiteral("&Add"), m_widget);
    left->addWidget(m_lastName);
    left->addWidget(m_contacts);
    left->addWidget(addButton);
    auto* right = new QVBoxLayout;
    m_current = new QListWidget(m_widget);
    auto* removeButton = new QPushButton(QStringLiteral("&Remove"), m_widget);
    right->addWidget(m_current);
    right->addWidget(removeButton);
    auto* buttons = new QVBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("&OK"), m_widget);
    auto* cancelButton = new QPushButton(QStringLiteral("Cance&l"), m_widget);
    auto* helpButton = new QPushButton(QStringLiteral("&Help"), m_widget);
    for (QPushButton* b : {okButton, cancelButton, helpButton}) buttons->addWidget(b);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    layout->addLayout(buttons);
    // textEdited comes from the user's typing alone, not from setText() or clear(); ResetSearch
    // and SetLastName therefore call showSearch themselves.
    QObject::connect(m_lastName, &QLineEdit::textEdited, m_widget, [this] { showSearch(); });
    QObject::connect(m_lastName, &QLineEdit::returnPressed, m_widget, [this] { add(); });
    QObject::connect(m_contacts, &QListWidget::itemDoubleClicked, m_widget, [this] { add(); });
    QObject::connect(addButton, &QPushButton::clicked, m_widget, [this] { add(); });
    QObject::connect(removeButton, &QPushButton::clicked, m_widget, [this] {
        const int row = m_current->currentRow();
        // The row is -1 with nothing selected, and it can lie past the entries, because
        // SetCurrentRowBound resizes them without redrawing the list.
        if (row < 0 || std::size_t(row) >= m_entries.size()) return;
        // showCurrent adds one item for each entry in order, so the row is the entry's index.
        m_entries.erase(m_entries.begin() + row);
        showCurrent();
    });
    QObject::connect(okButton, &QPushButton::clicked, m_widget, [this] { ok(); });
    QObject::connect(cancelButton, &QPushButton::clicked, m_widget, [this] { CancelClick.fire(); });
    QObject::connect(helpButton, &QPushButton::clicked, m_widget, [this] { HelpClick.fire(); });
    // Escape anywhere in the control is its Cancel.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_widget);
    // Works while the focus is on the control or a child of it, leaving Escape in the rest of the
    // host's window alone.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, m_widget, [this] { CancelClick.fire(); });
}

// The QPointer is null if a parent has already deleted the widget, and deleting null does nothing.
InteropCCListCTL::~InteropCCListCTL() { delete m_widget.data(); }

void InteropCCListCTL::Init(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID,
                            const QString& sAppPath) {
    const QString path = contactFile(sRealm, sLocationID, sInstitutionID, sAppPath);
    xml::Document document;
    QString message;
    if (path.isEmpty())
        message = QStringLiteral("The contact list of institution \"%1\", location \"%2\" and realm \"%3\" has no valid file name.")
                      .arg(sInstitutionID, sLocationID, sRealm);
    else if (!document.load(path))
        message = QStringLiteral("Unable to read the contact list %1: %2").arg(path, document.parseError().reason);
    // A failed load returns before m_all is touched, so contacts from an earlier Init stay listed.
    if (!message.isEmpty()) {
        // The same file failing again has been downloaded again in between.
        bool bAfterRepost = !m_failedFile.isEmpty() && m_failedFile == path;
        // An unusable name leaves this empty, so it never counts as a repeat; a successful load
        // clears it, and a later failure is then a first one again.
        m_failedFile = path;
        FailedContactListBuild.fire(message, bAfterRepost);
        return;
    }
    m_failedFile.clear();
    m_all.clear();
    for (const xml::Node& row : document.selectNodes(QStringLiteral("InfoResponse/Row")))
        m_all.push_back({row.selectSingleNode(QStringLiteral("contactID")).text(), row.selectSingleNode(QStringLiteral("firstName")).text(),
                         row.selectSingleNode(QStringLiteral("lastName")).text()});
    // Sorted once here, so that the search list and the first match of ContactIDOf follow the
    // alphabet whatever the order in the file.
    std::sort(m_all.begin(), m_all.end(), [](const Contact& a, const Contact& b) {
        return a.longDisplay().compare(b.longDisplay(), Qt::CaseInsensitive) < 0;
    });
    showSearch();
}

void InteropCCListCTL::LoadColumnInfo(const QString& sRealm, const QString& sLocationID, const QString& sInstitutionID,
                                      const QString& sAppPath) {
    // Cleared before the load, so that a file that can't be read leaves no columns instead of
    // those of the last session.
    m_columns.clear();
    const QString path = contactFile(sRealm, sLocationID, sInstitutionID, sAppPath);
    xml::Document document;
    if (path.isEmpty() || !document.load(path)) return;
    const xml::Node row = document.selectSingleNode(QStringLiteral("InfoResponse/Row"));
    // The first row stands for all: a column that only a later row has is not noticed.
    for (const xml::Node& child : row.childNodes()) m_columns << child.nodeName();
}

// Reads the file anew at each call and looks at rows directly under the root element. Names must
// match in case here, unlike in HasSpecialtyColumn.
bool InteropCCListCTL::ColumnExists(const QString& sFilePath, const QString& sRowName, const QString& sColumnName) {
    xml::Document document;
    if (!document.load(sFilePath)) return false;
    for (const xml::Node& row : document.documentElement().childNodes())
        if (row.nodeName() == sRowName)
            for (const xml::Node& child : row.childNodes())
                if (child.nodeName() == sColumnName) return true;
    return false;
}

void InteropCCListCTL::setShowCurrentContacts(bool bShow) { m_current->setVisible(bShow); }

void InteropCCListCTL::ClearDisplayValues() {
    m_entries.clear();
    showCurrent();
}

void InteropCCListCTL::RefreshCurrentDisplay() { showCurrent(); }

void InteropCCListCTL::ResetSearch(const QString& sPattern) {
    m_pattern = sPattern;
    m_lastName->clear();
    showSearch();
}

// Takes the last index, not a count: 2 gives three blank entries, -1 none. Earlier entries are
// dropped, and the list on screen stays as it was until the next redraw.
void InteropCCListCTL::SetCurrentRowBound(qint32 lUpper) { m_entries.assign(std::size_t(std::max(lUpper + 1, 0)), Entry{}); }

// Fills one column downwards: after SetCurrentRow(0), two calls with column 3 set the save-as of
// rows 0 and 1. EndCurrentColumn then goes back to the top for the next column.
void InteropCCListCTL::SetCurrentCell(const QString& sValue, qint32 lColumn) {
    if (m_cellRow < 0) return;
    // A row past the bound makes the list grow, with blank entries in between.
    if (std::size_t(m_cellRow) >= m_entries.size()) m_entries.resize(std::size_t(m_cellRow) + 1);
    // The row moves on even when the column number is none of the three below.
    Entry& entry = m_entries[std::size_t(m_cellRow++)];
    if (lColumn == 2) entry.displayAs = sValue;
    if (lColumn == 3) entry.saveAs = sValue;
    if (lColumn == 4) entry.displayLongAs = sValue;
    showCurrent();
}

void InteropCCListCTL::SetLastName(const QString& sText) {
    m_lastName->setText(sText);
    showSearch();
}

void InteropCCListCTL::SetFocusOnCell(const QString& sCell) {
    if (sCell == QLatin1String("lastName")) m_lastName->setFocus();
}

void InteropCCListCTL::AddToCurrentContacts(const QString& sContactID, const QString&) {
    const Contact* contact = find(sContactID);
    if (!contact) return;
    // The duplicate check precedes the clearing for a single entry, so adding a contact already
    // there changes nothing, while another one replaces it.
    for (const Entry& entry : m_entries)
        if (entry.saveAs == contact->saveAs()) return;
    if (m_single) m_entries.clear();
    m_entries.push_back({contact->shortDisplay(), contact->saveAs(), contact->longDisplay()});
    showCurrent();
}

QString InteropCCListCTL::ShortDisplay(const QString& sContactID) {
    const Contact* contact = find(sContactID);
    return contact ? contact->shortDisplay() : QString();
}

QString InteropCCListCTL::InsertText(const QString& sContactID) {
    const Contact* contact = find(sContactID);
    return contact ? contact->saveAs() : QString();
}

// Compares the exact text, case included; of two contacts with the same name the first in sorted
// order is returned.
QString InteropCCListCTL::ContactIDOf(const QString& sDisplayLongAs) {
    for (const Contact& contact : m_all)
        if (contact.longDisplay() == sDisplayLongAs) return contact.id;
    return QStringLiteral("-1");
}

void InteropCCListCTL::ClearNewContacts() {
    m_newXML.clear();
    m_newTexts.clear();
}

void InteropCCListCTL::ClearRemovedContacts() {
    m_removedXML.clear();
    m_removedTexts.clear();
}

void InteropCCListCTL::ExistingContactNote(const QString& sSaveAs, QString& sText, QString& sXML) {
    const QString id = sSaveAs.section(QLatin1Char('|'), 0, 0);
    // "7|Ann Lee" gives id 7. When the text starts with a bar the id is taken from the second
    // part, and a text without a bar is taken as the id whole.
    const Contact* contact = find(id.isEmpty() ? sSaveAs.section(QLatin1Char('|'), 1, 1) : id);
    // An unknown contact still fills both outputs, with empty names.
    const QString first = contact ? contact->first : QString(), last = contact ? contact->last : QString();
    sText = QStringLiteral("Pend on New Contacts: FirstName: %1; LastName: %2;").arg(first, last);
    sXML = QStringLiteral("<contactInfo><firstName>%1</firstName><lastName>%2</lastName></contactInfo>").arg(escaped(first), escaped(last));
}

// The pointer leads into m_all, so it must not be kept across an Init, which rebuilds that vector.
const InteropCCListCTL::Contact* InteropCCListCTL::find(const QString& sContactID) const {
    for (const Contact& contact : m_all)
        if (contact.id == sContactID) return &contact;
    return nullptr;
}

QString InteropCCListCTL::highlightedID() const {
    const QListWidgetItem* item = m_contacts->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Blank entries are included, so the three Selected lists have equal length and the same index
// means the same entry in each.
QStringList InteropCCListCTL::column(QString Entry::*member) const {
    QStringList values;
    for (const Entry& entry : m_entries) values << entry.*member;
    return values;
}

void InteropCCListCTL::showCurrent() {
    m_current->clear();
    for (const Entry& entry : m_entries) m_current->addItem(entry.displayLongAs);
}

// The contacts whose last name begins with the search cell's text.
void InteropCCListCTL::showSearch() {
    m_contacts->clear();
    const QString typed = m_lastName->text();
    for (const Contact& contact : m_all) {
        if (!contact.last.startsWith(typed, Qt::CaseInsensitive)) continue;
        auto* item = new QListWidgetItem(contact.longDisplay(), m_contacts);
        // The id travels with the item, as the shown name need not be unique; highlightedID reads
        // it back.
        item->setData(Qt::UserRole, contact.id);
    }
    // Highlighting the first match lets Return, Add and OK act on it with no click in the list.
    if (m_contacts->count() > 0) m_contacts->setCurrentRow(0);
}

void InteropCCListCTL::add() {
    QString id = highlightedID();
    if (id.isEmpty()) return;
    // With no field to fill, the host is handed the id to insert and the current list stays
    // unchanged.
    if (m_kind == 2) {
        bool useComma = false;
        // Both arguments go by reference, but what a handler writes into them is not read
        // afterwards.
        InsertContact.fire(id, useComma);
        return;
    }
    AddToCurrentContacts(id, QStringLiteral("Y"));
}

// Fires even with nothing highlighted, the id then being empty, whereas add() gives up.
void InteropCCListCTL::ok() {
    QString id = highlightedID();
    bool useComma = false;
    OKClick.fire(id, useComma);
}

void registerInteropCCList() {
    // Each creation yields a control of its own. Its constructor builds widgets, so the
    // QApplication must exist by then.
    com::registerClass(QString::fromLatin1(IInteropCCList::progId), QString(), [] { return std::make_shared<InteropCCListCTL>(); });
}

}  // namespace bridge
