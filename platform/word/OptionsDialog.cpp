/*
 * Shows the application's options in a form and writes them back only when the form is accepted.
 * The constructor copies the current values into the widgets, and nothing outside the dialog
 * changes while the user edits them. Closing goes through done(), which calls apply() for an
 * accepted result; apply() reads the widgets back into the same Options fields they were filled
 * from. A new option therefore needs a widget, a line in the constructor and a line in apply().
 */
#include "OptionsDialog.h"

#include "Application.h"
#include "RevisionMarks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace word {
namespace {
// Builds a combo box whose rows show a text and carry the stored number as item data. findData()
// gives -1 for a number that is in no row, and std::max turns that into row 0, so some row is
// selected whenever there are items.
QComboBox* choices(const char* name, const std::vector<std::pair<qint32, QString>>& items, qint32 current) {
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    for (const auto& [value, text] : items) box->addItem(text, value);
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

std::vector<std::pair<qint32, QString>> colours() {
    std::vector<std::pair<qint32, QString>> out;
    for (const RevisionColour& c : revisionColours()) out.emplace_back(c.index, c.name);
    return out;
}

QCheckBox* check(const QString& text, const char* name, bool on) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}
}  // namespace

OptionsDialog::OptionsDialog(Application& application, QWidget* parent) : QDialog(parent), m_application(application) {
    setObjectName(QStringLiteral("WordOptions"));
    setWindowTitle(QStringLiteral("Word Options"));
    const Options& o = application.Options();
    auto* layout = new QVBoxLayout(this);

    auto* track = new QGroupBox(QStringLiteral("Track changes"));
    auto* trackForm = new QFormLayout(track);
    m_insertedMark = choices("cbxInsertedMark",
                             {{0, QStringLiteral("(none)")}, {1, QStringLiteral("Bold")}, {2, QStringLiteral("Italic")},
                              {3, QStringLiteral("Underline")}, {4, QStringLiteral("Double underline")},
                              {5, QStringLiteral("Color only")}},
                             o.InsertedTextMark);
    m_insertedColor = choices("cbxInsertedColor", colours(), o.InsertedTextColor);
    // The stored numbers have gaps, so a row's position is not its value: "Bold" stands in row 2
    // here but stores 5.
    m_deletedMark = choices("cbxDeletedMark",
                            {{0, QStringLiteral("Hidden")}, {1, QStringLiteral("Strikethrough")}, {5, QStringLiteral("Bold")},
                             {6, QStringLiteral("Italic")}, {7, QStringLiteral("Underline")}, {9, QStringLiteral("Color only")}},
                            o.DeletedTextMark);
    m_deletedColor = choices("cbxDeletedColor", colours(), o.DeletedTextColor);
    trackForm->addRow(QStringLiteral("&Insertions:"), m_insertedMark);
    trackForm->addRow(QStringLiteral("&Color:"), m_insertedColor);
    trackForm->addRow(QStringLiteral("&Deletions:"), m_deletedMark);
    trackForm->addRow(QStringLiteral("C&olor:"), m_deletedColor);
    layout->addWidget(track);

    // The view group exists only while a window is open. ActiveWindow() reports the lack of one by
    // raising rt::Error, which is turned into a null pointer here so that the dialog still opens;
    // m_hiddenText then stays null.
    if (const auto window = [&]() -> std::shared_ptr<Window> {
            try {
                return application.ActiveWindow();
            } catch (const rt::Error&) {
                return nullptr;
            }
        }()) {
        auto* view = new QGroupBox(QStringLiteral("View"));
        auto* viewLayout = new QVBoxLayout(view);
        m_hiddenText = check(QStringLiteral("&Hidden text"), "chkHiddenText", window->View().ShowHiddenText);
        viewLayout->addWidget(m_hiddenText);
        layout->addWidget(view);
    }

    auto* user = new QGroupBox(QStringLiteral("User information"));
    auto* userForm = new QFormLayout(user);
    m_userName = new QLineEdit(application.UserName());
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    userForm->addRow(QStringLiteral("&User name:"), m_userName);
    layout->addWidget(user);

    auto* editing = new QGroupBox(QStringLiteral("Spelling and editing"));
    auto* editingLayout = new QVBoxLayout(editing);
    m_spellAsYouType = check(QStringLiteral("Check &spelling as you type"), "chkCheckSpellingAsYouType", o.CheckSpellingAsYouType);
    m_dragAndDrop = check(QStringLiteral("Allow text to be dra&gged and dropped"), "chkAllowDragAndDrop", o.AllowDragAndDrop);
    editingLayout->addWidget(m_spellAsYouType);
    editingLayout->addWidget(m_dragAndDrop);
    layout->addWidget(editing);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// QDialog's accept() and reject() both end here, so this single override covers the buttons and
// the keyboard. The options are applied before the base class closes the dialog, so they are in
// place when exec() returns.
void OptionsDialog::done(int result) {
    if (result == QDialog::Accepted) apply();
    QDialog::done(result);
}

void OptionsDialog::apply() {
    Options& o = m_application.Options();
    // currentData() gives back the number that choices() attached to the row; the row index would
    // store the wrong mark.
    o.InsertedTextMark = m_insertedMark->currentData().toInt();
    o.InsertedTextColor = m_insertedColor->currentData().toInt();
    o.DeletedTextMark = m_deletedMark->currentData().toInt();
    o.DeletedTextColor = m_deletedColor->currentData().toInt();
    o.CheckSpellingAsYouType = m_spellAsYouType->isChecked();
    o.AllowDragAndDrop = m_dragAndDrop->isChecked();
    // A name that is empty or all spaces is ignored and the previous one stays; otherwise the
    // spaces around it are dropped.
    if (!m_userName->text().trimmed().isEmpty()) m_application.SetUserName(m_userName->text().trimmed());
    // Null when no window was open at construction, so the active window is asked for again only
    // if there was one then.
    if (m_hiddenText) m_application.ActiveWindow()->View().ShowHiddenText = m_hiddenText->isChecked();
    // Comes last, so that the redraw sees all the values set above.
    m_application.ScreenRefresh();
}

qint32 showOptionsDialog(Application& application) {
    OptionsDialog dialog(application);
    return dialog.exec() == QDialog::Accepted ? -1 : 0;
}

}  // namespace word
