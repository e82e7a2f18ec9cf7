// The criteria control's rules: the frames of a search type, the prefill from the header,
// the query, the age check, the keys and buttons and the productivity entries.
#include "shared/editorutil/HelpWindow.h"
#include "ctlSearchCriteria.h"

#include "dialogarea/HeaderFieldOps.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowsDatePattern.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/win/Input.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using modQuillonClientUtils::QueryPair;
using trace::Procedure;

namespace search {

namespace {
constexpr qint32 kOkOnlySystemModal = 4096;
using fieldtype::PAT_MIDDLE_INITIAL, fieldtype::PAT_SUFFIX, fieldtype::EXT_PAT_NAME, fieldtype::PAT_NAME, fieldtype::MRN,
    fieldtype::VISIT_CODE, fieldtype::PAT_BIRTH_DATE, fieldtype::ORDER_NUM, fieldtype::PAT_FIRST_NAME, fieldtype::PAT_LAST_NAME;

// The name fields share one text box on the control, so a prefill for any of these types ends up
// there.
bool IsPatientNameField(qint16 fieldTypeID) {
    switch (fieldTypeID) {
    case PAT_MIDDLE_INITIAL:
    case PAT_SUFFIX:
    case EXT_PAT_NAME:
    case PAT_NAME:
    case PAT_FIRST_NAME:
    case PAT_LAST_NAME: return true;
    default: return false;
    }
}
}  // namespace

ctlSearchCriteria::ctlSearchCriteria(SearchState& state, SearchHeader& header, SearchHost& host, QWidget* parent)
    : QWidget(parent), m_state(state), m_header(header), m_host(host) {
    setObjectName(QStringLiteral("ctlSearchCriteria"));
    // Shown in the header's place, it is one of her windows.
    forms::isAPanel(*this);
    // Lets the control itself take the focus by Tab or click; focusInEvent then passes it on.
    setFocusPolicy(Qt::StrongFocus);
    // The widgets must exist before the filters and connections below are attached to them.
    build();
    hide();
    // Every key reaches the control first; presses are counted for the productivity log.
    for (QWidget* input : inputWidgets()) input->installEventFilter(this);
    connect(m_cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { cmdHelp_Click(); });
    // The clicked signal comes from the user's toggling and not from setChecked, so emptying the
    // fields logs nothing.
    for (QCheckBox* box : {m_chkIncludeAll3, m_chkIncludeAll4})
        connect(box, &QCheckBox::clicked, this, [] {
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letSearchDialogFieldClick, QStringLiteral("IncludeAll"));
        });
    // Unlike clicked, textChanged also fires when code changes the text, so a prefill or the
    // clearing of a filled box makes an entry as well as typing does.
    connect(m_txtOrderItemCode4, &QLineEdit::textChanged, this, [] {
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letSearchDialogFieldClick, QStringLiteral("OrderItemCode"));
    });
}

ctlSearchCriteria::~ctlSearchCriteria() {
    // The child widgets are still alive here. Qt deletes them later, in the base class destructor,
    // when this filter must no longer be called.
    for (QWidget* input : inputWidgets()) input->removeEventFilter(this);
}

// The widgets that take keys and presses: a key is seen once, where it is typed, and a
// parent it travels on to is not watched.
std::vector<QWidget*> ctlSearchCriteria::inputWidgets() const {
    std::vector<QWidget*> inputs = {m_txtPatientName, m_txtMRN, m_txtAge, m_txtVisitCode2, m_txtVisitCode4,
                                    m_txtOrderItemCode3, m_txtOrderItemCode4, m_chkIncludeAll3, m_chkIncludeAll4,
                                    m_cmdSearch, m_cmdCancel, m_cmdHelp};
    for (forms::DatePicker* picker : datePickers()) {
        inputs.push_back(picker->editor());
        inputs.push_back(picker->checkBox());
        // A mouse press lands on the line edit inside the date editor and not on the editor around
        // it, so the inner one is watched too.
        for (QLineEdit* inner : picker->editor()->findChildren<QLineEdit*>()) inputs.push_back(inner);
    }
    return inputs;
}

std::array<forms::DatePicker*, 5> ctlSearchCriteria::datePickers() const {
    return {m_dtBirthDate, m_dtEndDate3, m_dtEndDate4, m_dtStartDate3, m_dtStartDate4};
}

void ctlSearchCriteria::InitControl() { m_objExtender = ControlExtender(); }

// Sets the control up for one search type and leaves it empty, so a prefill has to come after this
// call. The patient frame is the base for every type; at most one further frame is placed beneath
// it.
void ctlSearchCriteria::Initialize(qint16 searchTypeID) {
    Procedure proc(QStringLiteral("ctlSearchCriteria.Initialize"));
    proc.inner([&] {
        proc.step();
        // Pointers left from the previous type would bring hidden fields into the query, since
        // GetSearchParameters leaves out only those that are null.
        InitializeVars();
        HideFrames();
        const FrameBox& patient = kFrameBoxes[0];
        // Number of the frame shown below the patient frame, 0 for none: type 4 shows frame 2,
        // type 6 frame 3 and type 8 frame 4.
        int extra = 0;
        switch (searchTypeID) {
        case 2: case 4: case 9: extra = 2; break;
        case 3: case 6: case 10: extra = 3; break;
        case 7: case 8: case 11: extra = 4; break;
        default: break;
        }
        // The account number lives in frames 2 and 4, the order criteria in frames 3 and 4.
        if (extra == 2 || extra == 4) m_txtVisitCode = txtVisitCode(extra);
        if (extra == 3 || extra == 4) {
            m_txtOrderItemCode = txtOrderItemCode(extra);
            m_dtStartDate = dtStartDate(extra);
            m_dtEndDate = dtEndDate(extra);
            m_chkIncludeAll = chkIncludeAll(extra);
        }
        double top = searchTypeID == 1 ? patient.height : 0;
        double left = 0;
        if (extra > 0) {
            // Frames count from 1 and the boxes from 0, so frame 3 uses kFrameBoxes[2].
            const FrameBox& box = kFrameBoxes[size_t(extra - 1)];
            frame(extra)->move(forms::toPixels(box.left), forms::toPixels(patient.top + patient.height));
            frame(extra)->show();
            top = patient.height + box.height;
            // Puts the right edge of the buttons in line with the right edge of the wider order
            // frames; with frame 2 they stay at left 0.
            if (extra >= 3) left = box.left + box.width - kButtonsWidth;
        }
        placeButtons(top, left);
        proc.step();
        EmptyFieldValues();
        for (forms::DatePicker* picker : datePickers()) m_state.ApplyDateFormat(picker, gui::gtDate);
    });
}

// The focus field is forgotten as well, so a Show without a prefill does not jump to a field of
// the last search.
void ctlSearchCriteria::InitializeVars() {
    m_txtVisitCode = m_txtOrderItemCode = nullptr;
    m_dtStartDate = m_dtEndDate = nullptr;
    m_chkIncludeAll = nullptr;
    m_ctlFocus = nullptr;
}

// Starts at 2 because the patient frame stays visible for all search types.
void ctlSearchCriteria::HideFrames() {
    for (int i = 2; i <= 4; ++i) frame(i)->hide();
}

// Empties the fields of all frames, not just the one in use, so nothing typed for one search type
// turns up when another brings its frame back. A date picker set to nullopt holds no date.
void ctlSearchCriteria::EmptyFieldValues() {
    for (QLineEdit* box : {m_txtAge, m_txtMRN, m_txtOrderItemCode3, m_txtOrderItemCode4, m_txtPatientName,
                           m_txtVisitCode2, m_txtVisitCode4})
        box->clear();
    m_chkIncludeAll3->setChecked(false);
    m_chkIncludeAll4->setChecked(false);
    for (forms::DatePicker* picker : datePickers()) picker->setValue(std::nullopt);
}

// The control is made visible before the focus is set, because a hidden widget cannot take it at
// once. Opening the dialog also ends any wait for an earlier search.
void ctlSearchCriteria::Show() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.Show"));
    proc.inner([&] {
        if (m_objExtender) m_objExtender->setVisible(true);
        m_bWaitingOnSearchResults = false;
        if (m_ctlFocus) m_ctlFocus->setFocus();
    });
}

void ctlSearchCriteria::Hide() {
    if (m_objExtender) m_objExtender->setVisible(false);
}

// An Escape that no field took (a date being typed takes its own, to undo the typing).
void ctlSearchCriteria::keyPressEvent(QKeyEvent* event) {
    if (!modCaseHeader::IsCancelKey(*event)) return QWidget::keyPressEvent(event);
    // Accepting the key keeps Qt from passing it on to the parent widget.
    event->accept();
    cmdCancel_Click();
}

// Focus given to the control as a whole goes on to the field prefilled last. Without a prefill it
// stays on the control.
void ctlSearchCriteria::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_ctlFocus) m_ctlFocus->setFocus();
}

// Builds the query and hands it over by signal. Fields of frames not in use are null pointers, and
// the Append helpers skip them. When the signal returns normally the waiting flag is left set,
// because the answer is still to come.
void ctlSearchCriteria::GetSearchParameters() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.GetSearchParameters"));
    proc.inner([&] {
        try {
            proc.step();
            // The Append helpers set this flag as a side effect when they meet a filled field, so
            // it must be cleared first or an earlier search would count.
            m_bHaveCriteria = false;
            QString query = QStringLiteral("useNewHeaders=Y");
            AppendTextField(query, m_txtMRN, QStringLiteral("medicalRecordNumber"));
            AppendTextField(query, m_txtAge, QStringLiteral("age"));
            AppendTextField(query, m_txtPatientName, QStringLiteral("patientLastName"));
            AppendTextField(query, m_txtVisitCode, QStringLiteral("visitCode"));
            AppendTextField(query, m_txtOrderItemCode, QStringLiteral("orderItemCode"));
            AppendCheckBox(query, m_chkIncludeAll, QStringLiteral("includeAll"));
            proc.step();
            AppendDateField(query, m_dtStartDate, QStringLiteral("startDate"));
            AppendDateField(query, m_dtEndDate, QStringLiteral("endDate"));
            AppendDateField(query, m_dtBirthDate, QStringLiteral("birthDate"));
            proc.step();
            // Check boxes do not count as criteria: with only "include all" ticked the query holds
            // includeAll=1, yet the user gets the message and nothing is sent.
            if (m_bHaveCriteria) {
                emit SearchParameters(query);
                return;
            }
            m_bWaitingOnSearchResults = false;
            modAppTrace::MsgBox(
                QStringLiteral("You have not specified enough search criteria.  Please add some more criteria."),
                kOkOnlySystemModal, QStringLiteral("Quillon MT"));
        } catch (...) {
            // A failed search can be started again at once.
            m_bWaitingOnSearchResults = false;
            throw;
        }
    });
}

// A missing box leaves the key out altogether, while an empty one still sends the key with an
// empty value.
void ctlSearchCriteria::AppendTextField(QString& query, const QLineEdit* textBox, const QString& key) {
    if (!textBox) return;
    if (!textBox->text().isEmpty()) m_bHaveCriteria = true;
    query += QueryPair(key, textBox->text());
}

void ctlSearchCriteria::AppendDateField(QString& query, const forms::DatePicker* datePicker, const QString& key) {
    if (!datePicker) return;
    QString text;
    if (const std::optional<QDateTime> value = datePicker->Value()) {
        m_bHaveCriteria = true;
        const QString pattern = forms::runtimeDatePattern(m_state.GetDateCustomFormat(gui::gtDate, true));
        // The time of day is dropped, so a picker value of 14:30 is formatted as 00:00 of the same
        // day. The pattern comes from the state object, the same source that formats the pickers.
        text = rt::Format(QDateTime(value->date(), QTime(0, 0)), pattern);
    }
    query += QueryPair(key, text);
}

// An unticked box is sent as "0", so the key is missing only when the search type has no such box.
void ctlSearchCriteria::AppendCheckBox(QString& query, const QCheckBox* checkBox, const QString& key) {
    if (!checkBox) return;
    query += QueryPair(key, checkBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Puts a value into the field that matches the header field type and remembers that field for the
// focus. With bAppend the text is added to what is there; otherwise it replaces it.
void ctlSearchCriteria::prefillCriteriaField(qint16 fieldTypeID, const QString& criteriaValue, bool bSelectText,
                                             bool bAppend) {
    Procedure proc(QStringLiteral("ctlSearchCriteria.prefillCriteriaField"));
    proc.inner([&] {
        proc.step();
        // Leaves the prefill ID as it was, so a focus request with nothing typed does not use up
        // the one append described below.
        if (bAppend && criteriaValue.isEmpty()) return;
        if (IsPatientNameField(fieldTypeID)) {
            // The name is put together from the header only when the text is to be selected;
            // otherwise the value goes in as given.
            prefillTextField(m_txtPatientName,
                             bSelectText ? PatientNameForPrefill(fieldTypeID, criteriaValue) : criteriaValue, bSelectText,
                             bAppend);
        } else if (fieldTypeID == MRN) {
            prefillTextField(m_txtMRN, criteriaValue, bSelectText, bAppend);
        } else if (fieldTypeID == VISIT_CODE) {
            // The account number box exists only for search types with frame 2 or 4; for the
            // others the value is dropped.
            if (m_txtVisitCode) prefillTextField(m_txtVisitCode, criteriaValue, bSelectText, bAppend);
        } else if (fieldTypeID == ORDER_NUM) {
            if (m_txtOrderItemCode) prefillTextField(m_txtOrderItemCode, criteriaValue, bSelectText, bAppend);
        } else if (fieldTypeID == PAT_BIRTH_DATE && !bAppend) {
            // Typed characters are not appended to a date; the birth date is only set as a whole.
            prefillDateField(m_dtBirthDate, criteriaValue);
        }
        // After an append the ID is -1, which matches none of the fields above, so typed text is
        // added once for each prefill.
        m_nCurrentPrefillID = bAppend ? qint16(-1) : fieldTypeID;
    });
}

// A full name is used as it came. For a single part, such as the first name, the value passed in
// is ignored and the name is read from the header: last name "A" and first name "B" give "A, B",
// and without a first name just "A".
QString ctlSearchCriteria::PatientNameForPrefill(qint16 fieldTypeID, const QString& criteriaValue) {
    if (fieldTypeID == EXT_PAT_NAME || fieldTypeID == PAT_NAME) return criteriaValue;
    if (!IsPatientNameField(fieldTypeID)) return {};
    const auto part = [this](qint16 field) {
        try {
            return m_header.FieldDisplayValue(field);
        } catch (...) {
            // The header raises an error when its form has no such field; that counts as an empty
            // part and must not stop the search dialog from opening.
            return QString();
        }
    };
    const QString last = part(PAT_LAST_NAME), first = part(PAT_FIRST_NAME);
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}

// Appending "3" to "12" gives "123" with the cursor at the end, so the user can type on. Selected
// text is instead replaced by the first key typed.
void ctlSearchCriteria::prefillTextField(QLineEdit* textBox, const QString& text, bool bSelectText, bool bAppend) {
    textBox->setText(bAppend ? textBox->text() + text : text);
    if (bSelectText) textBox->setSelection(0, int(textBox->text().size()));
    else textBox->setCursorPosition(int(textBox->text().size()));
    m_ctlFocus = textBox;
}

void ctlSearchCriteria::prefillDateField(forms::DatePicker* datePicker, const QString& text) {
    datePicker->setCheckBox(true);
    QString value = text;
    const QString date = modCaseHeader::sfnFormattedDate(value);
    // Text from which no date can be formed leaves the picker without one.
    datePicker->setValue(date.isEmpty() ? std::nullopt : rt::parseDate(date));
    m_ctlFocus = datePicker;
}

void ctlSearchCriteria::txtAge_Validate() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.txtAge_Validate"));
    proc.logged([&] {
        const QString text = m_txtAge->text();
        if (text.isEmpty()) return;
        bool valid = false;
        try {
            const qint16 age = rt::CInt(text);
            // Turning the number back into text rejects spellings that CInt would accept: "007"
            // converts to 7, and "7" differs from "007". A number too large for 16 bits or text
            // that is no number raises rt::Error and is invalid as well.
            valid = age >= 0 && QString::number(age) == text;
        } catch (const rt::Error&) {
            valid = false;
        }
        proc.step();
        // This only warns; the text stays in the box.
        if (!valid) modAppTrace::MsgBox(QStringLiteral("Invalid age.  Please enter a number"), 0, modAppTrace::AppName());
    });
}

void ctlSearchCriteria::cmdSearch_Click() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.cmdSearch_Click"));
    proc.topLevel([&] {
        proc.step();
        if (m_bWaitingOnSearchResults) return;
        // Set before the query is built, because GetSearchParameters clears it again when criteria
        // are missing or the search fails. Set afterwards, it would undo that and leave Search
        // blocked.
        m_bWaitingOnSearchResults = true;
        GetSearchParameters();
    });
}

void ctlSearchCriteria::cmdCancel_Click() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.cmdCancel_Click"));
    proc.topLevel([&] {
        proc.step();
        // Cleared before the signal, so the user can search again on returning, even if the
        // earlier answer never came.
        m_bWaitingOnSearchResults = false;
        emit Cancel();
    });
}

void ctlSearchCriteria::cmdHelp_Click() {
    Procedure proc(QStringLiteral("ctlSearchCriteria.cmdHelp_Click"));
    proc.logged([&] {
        proc.step();
        QString helpFile;
        modHelpFile::ShowHelp(m_host.ContainerWindow(), modHelpFile::HelpContextOf(*this), helpFile);
    });
}

// Enter starts a search from any watched widget. Escape is not handled here but in keyPressEvent,
// once the field has had its chance to use it.
void ctlSearchCriteria::UserControl_KeyDown(qint32 keyCode) {
    Procedure proc(QStringLiteral("ctlSearchCriteria.UserControl_KeyDown"));
    proc.logged([&] {
        if (modCaseHeader::IsEnterKey(qint16(keyCode))) cmdSearch_Click();
    });
}

// Which press goes to the productivity log, and with which text.
void ctlSearchCriteria::logClick(QObject* watched) {
    Procedure proc(QStringLiteral("ctlSearchCriteria.logClick"));
    proc.logged([&] {
        struct Entry {
            QObject* control;
            LOG_ENTRY_TYPE type;
            const char* text;
        };
        const auto field = LOG_ENTRY_TYPE::letSearchDialogFieldClick, button = LOG_ENTRY_TYPE::letSearchDialogButtonClick;
        // The include-all boxes and the order item box of frame 4 are not listed, because signals
        // connected in the constructor log them.
        const Entry entries[] = {
            {m_dtBirthDate, field, "BirthDate"},     {m_dtEndDate3, field, "EndDate"},
            {m_dtEndDate4, field, "EndDate"},        {m_txtAge, field, "Age"},
            {m_txtMRN, field, "MRN"},                {m_txtOrderItemCode3, field, "OrderItemCode"},
            {m_txtPatientName, field, "PatientName"}, {m_txtVisitCode2, field, "VisitCode"},
            {m_txtVisitCode4, field, "VisitCode"},   {m_cmdSearch, button, "Search"},
            {m_cmdCancel, button, "Cancel"},         {m_cmdHelp, button, "Help"},
        };
        // Climbs from the widget pressed to a listed control, so a press inside a date picker is
        // logged under the picker's name. The climb ends at this control, and a press with no
        // match logs nothing.
        for (QObject* at = watched; at && at != this; at = at->parent())
            for (const Entry& entry : entries)
                if (entry.control == at) {
                    modAppTrace::LogProductivityEvent(entry.type, QString::fromLatin1(entry.text));
                    // One press makes at most one entry.
                    return;
                }
    });
}

bool ctlSearchCriteria::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt key codes are translated to Windows virtual keys, which is what the Enter check
        // expects.
        UserControl_KeyDown(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
        break;
    }
    case QEvent::MouseButtonPress: logClick(watched); break;
    case QEvent::FocusOut:
        // The age is checked when its box loses the focus, not while it is being typed.
        if (watched == m_txtAge) txtAge_Validate();
        break;
    default: break;
    }
    // The base class filter returns false, so the widget still receives the event; this filter
    // observes and swallows nothing.
    return QWidget::eventFilter(watched, event);
}

}  // namespace search
