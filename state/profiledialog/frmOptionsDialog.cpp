/*
 * Builds the settings dialog from option nodes and keeps one record per option control. The
 * constructor lays out the fixed controls and element 0 of each control array; Init then reads
 * three node lists, and LoadOptions passes each option to be shown to AddInputControl, which finds
 * or makes its page, creates the control and places it. A control's Tag holds the index of its
 * record in m_records, and the signal handlers use RecordOf to get from one to the other.
 * m_currentTab is the page being filled during Init and the page on view afterwards. Init must
 * have run before an option handler uses m_settings.
 */
#include "frmOptionsDialog.h"

#include "components/enums/SessionEnums.h"
#include "platform/forms/ComboBox.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace QNMTState {

using trace::Procedure;

namespace {

// Colours as 0x00BBGGRR, or system colours (0x80000000 and an index).
constexpr qint64 kImmediateColour = 0xFF3214;
constexpr qint64 kButtonText = 0x80000012;
constexpr qint64 kWindowText = 0x80000008;
constexpr qint64 kScrollBars = 0x80000000;
const QString kDialogSource = QStringLiteral("frmOptionsDialog.");
// InitTab uses this both to divide the strip's height into rows and as the row count given to
// clsTab, so the two stay in step.
constexpr qint32 kRowsPerColumn = 15;

void traceLine(const QString& procedure, const QString& message) {
    modAppTrace::GlobalTrace(kDialogSource + procedure, message, TRACE_LEVEL::tlNORMALLOG);
}

bool checked(const forms::Control& control) { return control.as<QCheckBox>()->isChecked(); }
// Check box values are held in the records in this spelling, the same one ReflectCheckOptionChange
// writes to newValue.
QString trueFalse(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

}  // namespace

frmOptionsDialog::frmOptionsDialog(StateHost& host, QWidget* parent)
    : forms::Form(parent),
      TabStrip1(Add(QStringLiteral("TabStrip"), QStringLiteral("TabStrip1"))),
      chkOption(Add(QStringLiteral("CheckBox"), QStringLiteral("chkOption"))),
      txtLabel(Add(QStringLiteral("TextBox"), QStringLiteral("txtLabel"))),
      cmbOption(Add(QStringLiteral("ComboBox"), QStringLiteral("cmbOption"))),
      txtOption(Add(QStringLiteral("TextBox"), QStringLiteral("txtOption"))),
      chkApplyToAllInstitutions(Add(QStringLiteral("CheckBox"), QStringLiteral("chkApplyToAllInstitutions"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      cmdReset(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdReset"))),
      lblImmediateOptions(Add(QStringLiteral("Label"), QStringLiteral("lblImmediateOptions"))),
      lblNoImmediateOptions(Add(QStringLiteral("Label"), QStringLiteral("lblNoImmediateOptions"))),
      m_host(host) {
    setWindowTitle(QStringLiteral("Quillon MT - Profile Settings"));
    setClientSize(11085, 8865);
    TabStrip1.setGeometry(210, 210, 10650, 7155);
    // The strip starts with one tab, without key or caption. InitTab gives it to the first
    // category, and Init selects Item(1) relying on it being there even if no option is shown.
    tabStrip()->tabs().Add();
    chkOption.setGeometry(0, 0, 2805, 315);
    chkOption.setAlignment(1);
    txtLabel.setGeometry(0, 420, 2715, 300);
    txtLabel.setBorderStyle(0);
    txtLabel.setLocked(true);
    txtLabel.setTabStop(false);
    txtLabel.setBackColor(kScrollBars);
    cmbOption.setGeometry(0, 1020, 825, 315);
    cmbOption.as<forms::ComboBox>()->setStyle(2);
    txtOption.setGeometry(2760, 360, 825, 315);
    // The first elements stay hidden until ShowControls shows the page they were put on; one that
    // no option uses is on no page and stays hidden.
    for (forms::Control* first : {&chkOption, &txtLabel, &cmbOption, &txtOption}) first->widget()->setVisible(false);

    chkApplyToAllInstitutions.setGeometry(270, 7620, 3465, 345);
    chkApplyToAllInstitutions.setText(QStringLiteral("Apply Settings to All of My Institutions"));
    chkApplyToAllInstitutions.widget()->setVisible(false);
    const struct {
        forms::Control& button;
        double left;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {cmdOK, 6990, "&OK", "Apply currently displayed values when you exit Quillon.  They will take effect the next time you log in."},
        {cmdCancel, 8400, "Cance&L", "Cancel all changes you've made to the options since you displayed the dialog."},
        {cmdReset, 9780, "&Reset", "Restore values to what they were when you started Quillon"},
    };
    for (const auto& b : buttons) {
        b.button.setGeometry(b.left, 7620, 1095, 345);
        b.button.setText(QString::fromLatin1(b.caption));
        b.button.widget()->setToolTip(QString::fromLatin1(b.tip));
    }
    constexpr qint64 kMaroon = 0x000080;
    lblImmediateOptions.setGeometry(930, 8160, 9315, 315);
    lblImmediateOptions.setText(QStringLiteral("Changes to blue options take effect immediately.  Changes to black options "
                                               "take effect the next time you log in."));
    lblNoImmediateOptions.setGeometry(930, 8520, 9315, 315);
    lblNoImmediateOptions.setText(QStringLiteral("Changes to all listed options take effect the next time you log in."));
    // Both notes share the look and start hidden; Init shows one or the other once it knows
    // whether an option takes effect immediately.
    for (forms::Control* label : {&lblImmediateOptions, &lblNoImmediateOptions}) {
        label->as<QLabel>()->setAlignment(Qt::AlignCenter);
        label->setForeColor(kMaroon);
        label->widget()->setVisible(false);
    }

    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdReset.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(tabStrip(), &forms::TabStrip::Click, this, [this] { TabStrip1_Click(); });
    // Key releases are watched for the whole form because a key can move the tab strip, tick a
    // check box or, as Escape, put an option's value back.
    connect(this, &forms::Form::ControlKeyUp, this,
            [this](forms::Control& control, qint32& keyCode, qint32) { OptionKeyUp(control, keyCode); });
    // An Alt key is a command: it types nothing into an option's box.
    forms::claimPanelMnemonics(*this);
}

frmOptionsDialog::~frmOptionsDialog() = default;

forms::TabStrip* frmOptionsDialog::tabStrip() const { return TabStrip1.as<forms::TabStrip>(); }

std::shared_ptr<clsTab> frmOptionsDialog::page(const QString& category) const {
    // Null covers both a dialog not yet built and a category without a page. InitTab takes null as
    // the sign to make a page, and ShowPage then shows no controls.
    if (!m_tabs) return nullptr;
    try {
        return m_tabs->Item(category);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

// ---- Build

void frmOptionsDialog::Init(clsSettings& settings, qint32 loginPrivileges) {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.Init"));
    m_immediate = false;
    // The option handlers ignore signals while this is set, so values filled in during the build
    // are not recorded as the user's changes. Both ways out of Init clear it.
    m_suppress = true;
    m_tabCount = 0;
    m_tabs = std::make_unique<clsTabs>();
    m_records.clear();
    // Only the address is kept: the settings object must outlive the dialog's use of it, since OK,
    // Cancel and Reset write through it later.
    m_settings = &settings;
    try {
        proc.inner([&] {
            proc.step();
            const xml::NodeList roaming = settings.RoamingOptionNodes();
            const std::optional<xml::NodeList> local = settings.LocalOptionNodes();
            // The local list is required and its absence ends the build, whereas a missing
            // login-specific list is passed on and LoadOptions returns at once for it.
            if (!local) rt::raise(-1, QStringLiteral("Local options uninitialized."));
            const std::optional<xml::NodeList> loginSpecific = settings.LoginSpecificOptionNodes();
            // This is an upper bound, one record per node at most; options that are not shown
            // leave some of it unused.
            m_records.reserve(std::size_t(roaming.length() + local->length() +
                                          (loginSpecific ? loginSpecific->length() : 0)));
            proc.step();
            // The order of these calls sets the order of the tabs, of the slots on each page and
            // of the records, because each option is appended as it is read.
            LoadOptions(roaming, loginPrivileges, false, false);
            LoadOptions(local, loginPrivileges, true, false);
            LoadOptions(loginSpecific, loginPrivileges, false, true);
            proc.step();
            lblImmediateOptions.widget()->setVisible(m_immediate);
            lblNoImmediateOptions.widget()->setVisible(!m_immediate);
            // This has to follow the loading of every list, as it reads the finished controls. The
            // page is then shown by a direct call instead of relying on a Click from the strip.
            GetCurrentControlValues();
            forms::Tab& first = tabStrip()->tabs().Item(1);
            first.setSelected(true);
            ShowPage(first.Caption());
        });
    } catch (...) {
        // A failed build keeps the controls and records made so far, so the handlers must be able
        // to work again before the error goes on to the caller.
        m_suppress = false;
        throw;
    }
    m_suppress = false;
}

void frmOptionsDialog::LoadOptions(const std::optional<xml::NodeList>& list, qint32 privileges, bool local,
                                   bool loginSpecific) {
    if (!list) return;
    const bool roaming = !local && !loginSpecific;
    if (!roaming) traceLine(QStringLiteral("LoadOptions"), QStringLiteral("Options.count: ") + QString::number(list->length()));
    for (const xml::Node& node : *list) {
        // A fresh set of fields for each node keeps one option's values from carrying over into
        // the next.
        udtSettingFields fields;
        bool show = false;
        // An rt::Error while reading one option is logged and costs that option alone.
        // AddInputControl is called outside this try, so a failure to create a control is not
        // skipped in the same way.
        try {
            if (roaming) {
                show = m_settings->GetRoamingOptionFields(node, fields, privileges);
            } else {
                traceLine(QStringLiteral("LoadOptions"), QStringLiteral("Examining option: \r\n") + node.xml());
                show = loginSpecific ? m_settings->GetLoginSpecificFields(node, fields, privileges)
                                     : m_settings->GetLocalOptionFields(node, fields, privileges);
                traceLine(QStringLiteral("LoadOptions"), QStringLiteral("Setting fields for current option:\r\nCategory = ") +
                                                             fields.sCategory + QStringLiteral("\r\nName = ") + fields.sName +
                                                             QStringLiteral("\r\nValue = ") + fields.sValue);
                // This test is reached for local and login-specific options; a roaming option's
                // category is not compared.
                if (fields.sCategory == QStringLiteral("Debugging")) show = false;
            }
        } catch (const rt::Error& e) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("frmOptionsDialog.LoadOptions"), e.description(), 2);
            continue;
        }
        if (show && fields.eID != qint32(OPTION_TYPE::optLoginPrivileges)) AddInputControl(fields);
    }
}

void frmOptionsDialog::AddInputControl(const udtSettingFields& fields) {
    Procedure proc(QStringLiteral("frmOptionsDialog.AddInputControl"));
    proc.inner([&] {
        proc.step();
        if (bfnShowApplyToAll(fields)) chkApplyToAllInstitutions.widget()->setVisible(true);
        // Option 53 without a control only decides whether the apply-to-all box shows.
        if (fields.eID == qint32(OPTION_TYPE::optShowApplyToAllInstitutions) && fields.eGuiType == -1) return;
        const bool applyToAll = fields.eID == qint32(OPTION_TYPE::optApplyToAllInstitutions);
        // The apply-to-all box has a fixed place below the strip and belongs to no page, so it
        // makes no tab and returns below before m_currentTab is used.
        if (!applyToAll) InitTab(fields);
        proc.step();
        qint32 listPosition = -1;
        // The new control is tagged with the present size of m_records, so its record must be the
        // next one pushed. With two records already there, the tag is "2" and the record lands at
        // index 2.
        forms::Control& control = InitializeNewControl(fields, listPosition);
        ControlRecord record;
        record.optionID = fields.eID;
        record.initialValue = fields.sValue;
        record.control = &control;
        record.optionName = fields.sName;
        if (fields.eGuiType == qint32(GUITYPEID::ComboBox)) record.initialListPosition = listPosition;
        m_records.push_back(record);
        if (fields.bStartsImmediately) m_immediate = true;
        proc.step();
        if (applyToAll) return;
        if (fields.eGuiType == qint32(GUITYPEID::CheckBox)) {
            // A check box shows the option's name as its own text, so it takes the slot without a
            // separate label.
            const Coords slot = m_currentTab->AddControl(&control, nullptr);
            control.setLeft(slot.Left);
            control.setTop(slot.Top);
            return;
        }
        forms::Control& label = InitializeNewLabel(fields.sName, fields.sHelpString, fields.bStartsImmediately);
        const Coords slot = m_currentTab->AddControl(&control, &label);
        // The label must have its final width before the input is placed. A label 2715 wide in a
        // slot at Left 310 puts the input at 310 + 2715 + 50 = 3075.
        WidenLabelToItsName(label);
        label.setLeft(slot.Left);
        label.setTop(slot.Top + 30);
        control.setTop(slot.Top);
        control.setLeft(label.Left() + label.Width() + 50);
        Procedure width(QStringLiteral("frmOptionsDialog.AddInputControl"));
        width.logged([&] { control.setWidth(InputControlWidth(label.Width() + 50, fields)); });
    });
}

bool frmOptionsDialog::bfnShowApplyToAll(const udtSettingFields& fields) {
    if (fields.eID != qint32(OPTION_TYPE::optShowApplyToAllInstitutions)) return false;
    // A value that does not read as a Boolean is logged and counts as false, so a bad setting
    // leaves the apply-to-all box as it is and the build goes on.
    try {
        return rt::CBool(fields.sValue);
    } catch (const rt::Error&) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("frmOptionsDialog.bfnShowApplyToAll"),
                                     QStringLiteral("Unable to retrieve value for bfnShowApplyToAll. Defaults to FALSE. Option Value = ") +
                                         fields.sValue,
                                     2);
        return false;
    }
}

double frmOptionsDialog::InputControlWidth(double used, const udtSettingFields& fields) {
    // A combo box takes what the label leaves of the column, less 150. In a column of 5225 with
    // 2765 used, it gets 2310; other inputs have a fixed width.
    if (fields.eGuiType == qint32(GUITYPEID::ComboBox)) return m_currentTab->ColumnWidth() - used - 150;
    return 1200;
}

void frmOptionsDialog::InitTab(const udtSettingFields& fields) {
    // Options of one category need not follow each other in the lists: a later one makes the
    // existing page current again and takes its next free slot.
    if (std::shared_ptr<clsTab> existing = page(fields.sCategory)) {
        m_currentTab = existing;
        return;
    }
    if (m_tabCount == 0) {
        forms::Tab& designed = tabStrip()->tabs().Item(1);
        designed.setKey(fields.sCategory);
        designed.setCaption(fields.sCategory);
    } else {
        // Key and caption are both the category, because ShowPage finds the page by the tab's
        // caption while SelectTabOf finds the tab by the page's label.
        tabStrip()->tabs().Add(0, fields.sCategory, fields.sCategory);
    }
    ++m_tabCount;
    m_currentTab = m_tabs->Add(fields.sCategory);
    const qint32 left = qint32(TabStrip1.Left()), top = qint32(TabStrip1.Top());
    const qint32 width = qint32(TabStrip1.Width()), height = qint32(TabStrip1.Height());
    // For a strip at 210, 210 sized 10650 by 7155, columns are 5225 wide, rows 410 high and the
    // first slot is at Top 910, Left 310. clsTab then gets 10650 / 5225 = 2 columns, so 30 inputs
    // fit and the next one raises its error.
    m_currentTab->Init((width - 200) / 2, (height - 1000) / kRowsPerColumn, kRowsPerColumn, width,
                       Coords{top + 700, left + 100});
}

forms::Control& frmOptionsDialog::InitializeNewControl(const udtSettingFields& fields, qint32& listPosition) {
    const QString tag = QString::number(m_records.size());
    switch (GUITYPEID(fields.eGuiType)) {
    case GUITYPEID::Text: {
        forms::Control& box = NextElement(txtOption);
        box.Tag = tag;
        box.setText(fields.sValue);
        box.widget()->setToolTip(fields.sHelpString);
        // The value is checked once she leaves the box (for any control but Cancel) or at OK,
        // not at each key: a box she clears to type anew asks nothing meanwhile.
        connect(box.as<QLineEdit>(), &QLineEdit::textChanged, this, [this, &box] {
            // The record is looked up from the tag at each signal, and the handlers ignore an
            // index of -1. The lambda holds a reference, so the control must stay at its address
            // while connected.
            if (!m_suppress) NoteTextBoxChange(RecordOf(box));
        });
        connect(box.as<QLineEdit>(), &QLineEdit::editingFinished, this, [this, &box] {
            if (!m_suppress && QApplication::focusWidget() != cmdCancel.widget()) ReflectTextBoxChange(RecordOf(box));
        });
        return box;
    }
    case GUITYPEID::ComboBox: {
        forms::Control& list = NextElement(cmbOption);
        list.Tag = tag;
        list.widget()->setToolTip(fields.sHelpString);
        auto* combo = list.as<forms::ComboBox>();
        if (fields.bHasComboItems) {
            for (const QString& item : fields.arrComboItems) {
                combo->AddItem(item);
                // If the value occurs twice, the later entry wins. If it is not in the list, the
                // position stays -1 and ResetComboBox leaves the list's selection alone.
                if (item == fields.sValue) listPosition = combo->ListCount() - 1;
            }
        }
        // The index is set before the signals are connected, so choosing the starting entry does
        // not reach the change handlers.
        combo->setListIndex(listPosition);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, &list] {
            if (!m_suppress) ComboBoxTextChange(RecordOf(list));
        });
        // Unlike currentIndexChanged, activated comes from the user's choice and also when the
        // same entry is picked again. It updates the record without a check of the value;
        // cmdOK_Click checks changed values before applying them.
        connect(combo, &QComboBox::activated, this, [this, &list] {
            if (!m_suppress) ReflectComboBoxChange(RecordOf(list));
        });
        return list;
    }
    case GUITYPEID::CheckBox: {
        const bool applyToAll = fields.eID == qint32(OPTION_TYPE::optApplyToAllInstitutions);
        forms::Control& box = applyToAll ? chkApplyToAllInstitutions : NextElement(chkOption);
        box.Tag = tag;
        // CBool raises an error for text that is not a Boolean, and here it is not caught, so such
        // a value stops this control from being made.
        box.as<QCheckBox>()->setChecked(rt::CBool(fields.sValue));
        box.setText(fields.sName);
        box.widget()->setToolTip(fields.sHelpString);
        // A loaded element takes element 0's colour: each sets its own.
        box.setForeColor(fields.bStartsImmediately ? kImmediateColour : kButtonText);
        if (!applyToAll) {
            // clicked is not emitted by setChecked, so a value put back by code does not return
            // here as a change.
            connect(box.as<QCheckBox>(), &QCheckBox::clicked, this, [this, &box] { ReflectCheckOptionChange(RecordOf(box)); });
        }
        return box;
    }
    default:
        rt::raise(-1, QStringLiteral("This input control is not currently supported.  Type = ") +
                          QString::number(fields.eGuiType));
    }
}

forms::Control& frmOptionsDialog::InitializeNewLabel(const QString& text, const QString& helpText, bool immediate) {
    // The label is a locked text box from its own array. It is given no tag, so it is not tied to
    // a record.
    forms::Control& label = NextElement(txtLabel);
    label.setText(text);
    label.widget()->setToolTip(helpText);
    label.setForeColor(immediate ? kImmediateColour : kWindowText);
    return label;
}

// A name longer than the designed box widens it, as far as its column leaves room for the
// value's box beside it, and shows from its start: a name is read from its first word.
void frmOptionsDialog::WidenLabelToItsName(forms::Control& label) {
    auto* box = label.as<QLineEdit>();
    if (!box) return;
    const QMargins margins = box->textMargins();
    // Font metrics are in pixels and the layout is in twips, hence the conversion; the 8 is spare
    // width in pixels.
    const double needed = forms::toTwips(box->fontMetrics().horizontalAdvance(box->text()) + margins.left() + margins.right() + 8);
    const double room = m_currentTab->ColumnWidth() - InputControlWidth(0, {}) - 200;
    // The designed width is the lower limit. In a column of 5225, if the default fields are not a
    // combo box's, the upper limit is 5225 - 1200 - 200 = 3825, which still leaves a combo box
    // 5225 - 3875 - 150 = 1200.
    label.setWidth(std::max(label.Width(), std::min(needed, room)));
    box->setCursorPosition(0);
}

forms::Control& frmOptionsDialog::NextElement(forms::Control& first) {
    // A name not yet in the hash starts at 0, so the first call returns element 0 and the next
    // ones load indexes 1, 2 and so on. The counter goes up before Load is called, hence used - 1.
    qint32& used = m_elementsUsed[first.Name()];
    return used++ == 0 ? first : Load(first.Name(), used - 1);
}

// The values shown now, and the tab order: the strip, the options, the buttons.
void frmOptionsDialog::GetCurrentControlValues() {
    qint32 tabIndex = 0;
    setTabIndex(TabStrip1, tabIndex++);
    // The order goes by kind of control, not by place on the page. With two check boxes, one text
    // box and one combo box as elements, the strip is 0, the options are 1 to 4 and the buttons 5
    // to 7.
    for (const forms::Control* array : {&chkOption, &txtOption, &cmbOption})
        for (forms::Control* control : Elements(array->Name())) {
            setTabIndex(*control, tabIndex++);
            const qint32 record = RecordOf(*control);
            // An element without a record, such as an element 0 that no option needed, keeps its
            // tab index but has no value to store.
            if (record < 0) continue;
            // shownValue can differ from initialValue, for example when a combo box has no entry
            // for the stored value. Cancel and Escape return check boxes and text boxes to
            // shownValue, while Reset goes back to initialValue.
            m_records[std::size_t(record)].shownValue =
                array == &chkOption ? trueFalse(checked(*control)) : control->Text();
        }
    for (forms::Control* button : {&cmdOK, &cmdCancel, &cmdReset}) setTabIndex(*button, tabIndex++);
}

// ---- Tabs

void frmOptionsDialog::TabStrip1_Click() {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.TabStrip1_Click"));
    proc.topLevel([&] { CheckForTabChange(); });
}

void frmOptionsDialog::CheckForTabChange() {
    const forms::Tab* selected = tabStrip()->SelectedItem();
    const QString caption = selected ? selected->Caption() : QString();
    // OptionKeyUp calls in here for key releases on the strip, whether or not they moved it;
    // comparing captions avoids hiding and showing the same page again.
    if (caption != m_shownTab) ShowPage(caption);
}

void frmOptionsDialog::ShowPage(const QString& caption) {
    // Pages lie over the same area, so the old one is hidden first. After a build, m_currentTab is
    // still the page of the last option placed, not the first tab's.
    if (m_currentTab) m_currentTab->HideControls();
    m_shownTab = caption;
    m_currentTab = page(caption);
    if (m_currentTab) m_currentTab->ShowControls();
}

void frmOptionsDialog::SelectTabOf(const forms::Control* control) {
    if (!m_tabs) return;
    for (const std::shared_ptr<clsTab>& tab : *m_tabs)
        if (tab->controls().contains(const_cast<forms::Control*>(control))) {
            // cmdOK_Click uses this to bring an invalid option into view before giving it the
            // focus. The explicit check below switches the page even without a Click, and does
            // nothing if one has already done so. A control on no page leaves the tab unchanged.
            tabStrip()->tabs().Item(tab->TabLabel()).setSelected(true);
            CheckForTabChange();
            return;
        }
}

// ---- Records

qint32 frmOptionsDialog::RecordOf(const forms::Control& control) const {
    bool ok = false;
    const qint32 index = control.Tag.toInt(&ok);
    // The tag alone is not enough: the record must also point back to this control. This rejects a
    // tag left from earlier records after Init has cleared and refilled them, as well as missing,
    // non-numeric or out-of-range tags.
    return ok && index >= 0 && index < qint32(m_records.size()) && m_records[std::size_t(index)].control == &control ? index
                                                                                                                  : -1;
}

}  // namespace QNMTState
