#include "frmOptionsDialog.h"

#include "components/enums/HeaderFieldEnums.h"
#include "components/enums/SessionEnums.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace QNMTState {

using trace::Procedure;

namespace {

const QColor kImmediateColour(20, 50, 255);
const QString kDialogSource = QStringLiteral("frmOptionsDialog.");
constexpr qint32 kRowsPerColumn = 15;

void traceLine(const QString& procedure, const QString& message) {
    modAppTrace::GlobalTrace(kDialogSource + procedure, message, TRACE_LEVEL::tlNORMALLOG);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QWidget* makeCheckBox(QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setLayoutDirection(Qt::RightToLeft);  // the caption stands left of the box
    return box;
}

QWidget* makeLabelBox(QWidget* parent) {
    auto* label = new QLineEdit(parent);
    label->setFrame(false);
    label->setReadOnly(true);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));  // the scroll-bar colour
    label->setPalette(palette);
    return label;
}

QWidget* makeDropDownList(QWidget* parent) { return new QComboBox(parent); }
QWidget* makeTextBox(QWidget* parent) { return new QLineEdit(parent); }

bool checked(const forms::Control& control) { return control.as<QCheckBox>()->isChecked(); }
QString trueFalse(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

}  // namespace

frmOptionsDialog::frmOptionsDialog(StateHost& host, QWidget* parent)
    : forms::Form(parent),
      TabStrip1(QStringLiteral("TabStrip1"), QStringLiteral("TabStrip"), new QTabBar(this)),
      chkOption(this, QStringLiteral("chkOption"), QStringLiteral("CheckBox"), makeCheckBox, 0, 0, 2805, 315),
      txtLabel(this, QStringLiteral("txtLabel"), QStringLiteral("TextBox"), makeLabelBox, 0, 420, 2715, 300),
      cmbOption(this, QStringLiteral("cmbOption"), QStringLiteral("ComboBox"), makeDropDownList, 0, 1020, 825, 315),
      txtOption(this, QStringLiteral("txtOption"), QStringLiteral("TextBox"), makeTextBox, 2760, 360, 825, 315),
      chkApplyToAllInstitutions(Add(QStringLiteral("CheckBox"), QStringLiteral("chkApplyToAllInstitutions"))),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      cmdReset(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdReset"))),
      lblImmediateOptions(Add(QStringLiteral("Label"), QStringLiteral("lblImmediateOptions"))),
      lblNoImmediateOptions(Add(QStringLiteral("Label"), QStringLiteral("lblNoImmediateOptions"))),
      m_host(host) {
    setWindowTitle(QStringLiteral("Quillon MT - Profile Settings"));
    setWidth(11085);
    setHeight(8865);
    TabStrip1.setGeometry(210, 210, 10650, 7155);
    tabStrip()->addTab(QString());
    m_tabKeys << QString();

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
    const QColor maroon(0x80, 0, 0);
    lblImmediateOptions.setGeometry(930, 8160, 9315, 315);
    lblImmediateOptions.setText(QStringLiteral("Changes to blue options take effect immediately.  Changes to black options "
                                               "take effect the next time you log in."));
    lblNoImmediateOptions.setGeometry(930, 8520, 9315, 315);
    lblNoImmediateOptions.setText(QStringLiteral("Changes to all listed options take effect the next time you log in."));
    for (forms::Control* label : {&lblImmediateOptions, &lblNoImmediateOptions}) {
        label->as<QLabel>()->setAlignment(Qt::AlignCenter);
        setTextColour(label->widget(), maroon);
        label->widget()->setVisible(false);
    }

    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdReset.as<QPushButton>(), &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(tabStrip(), &QTabBar::tabBarClicked, this, [this](int) { TabStrip1_Click(); });
    connect(tabStrip(), &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
}

frmOptionsDialog::~frmOptionsDialog() = default;

QTabBar* frmOptionsDialog::tabStrip() const { return TabStrip1.as<QTabBar>(); }

std::shared_ptr<clsTab> frmOptionsDialog::page(const QString& category) const {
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
    m_suppress = true;
    m_tabCount = 0;
    m_tabs = std::make_unique<clsTabs>();
    m_records.clear();
    m_settings = &settings;
    try {
        proc.inner([&] {
            proc.step();
            const xml::NodeList roaming = settings.RoamingOptionNodes();
            const std::optional<xml::NodeList> local = settings.LocalOptionNodes();
            if (!local) rt::raise(-1, QStringLiteral("Local options uninitialized."));
            const std::optional<xml::NodeList> loginSpecific = settings.LoginSpecificOptionNodes();
            m_records.reserve(std::size_t(roaming.length() + local->length() +
                                          (loginSpecific ? loginSpecific->length() : 0)));
            proc.step();
            LoadOptions(roaming, loginPrivileges, false, false);
            LoadOptions(local, loginPrivileges, true, false);
            LoadOptions(loginSpecific, loginPrivileges, false, true);
            proc.step();
            lblImmediateOptions.widget()->setVisible(m_immediate);
            lblNoImmediateOptions.widget()->setVisible(!m_immediate);
            GetCurrentControlValues();
            tabStrip()->setCurrentIndex(0);
            ShowPage(tabStrip()->tabText(0));
        });
    } catch (...) {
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
        udtSettingFields fields;
        bool show = false;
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
        if (!applyToAll) InitTab(fields);
        proc.step();
        qint32 listPosition = -1;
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
            const Coords slot = m_currentTab->AddControl(&control, nullptr);
            control.setLeft(slot.Left);
            control.setTop(slot.Top);
            return;
        }
        forms::Control& label = InitializeNewLabel(fields.sName, fields.sHelpString, fields.bStartsImmediately);
        const Coords slot = m_currentTab->AddControl(&control, &label);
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
    if (fields.eGuiType == qint32(GUITYPEID::ComboBox)) return m_currentTab->ColumnWidth() - used - 150;
    return 1200;
}

void frmOptionsDialog::InitTab(const udtSettingFields& fields) {
    if (std::shared_ptr<clsTab> existing = page(fields.sCategory)) {
        m_currentTab = existing;
        return;
    }
    if (m_tabCount == 0) {
        tabStrip()->setTabText(0, fields.sCategory);
        m_tabKeys[0] = fields.sCategory;
    } else {
        tabStrip()->addTab(fields.sCategory);
        m_tabKeys << fields.sCategory;
    }
    ++m_tabCount;
    m_currentTab = m_tabs->Add(fields.sCategory);
    const qint32 left = qint32(TabStrip1.Left()), top = qint32(TabStrip1.Top());
    const qint32 width = qint32(TabStrip1.Width()), height = qint32(TabStrip1.Height());
    m_currentTab->Init((width - 200) / 2, (height - 1000) / kRowsPerColumn, kRowsPerColumn, width,
                       Coords{top + 700, left + 100});
}

forms::Control& frmOptionsDialog::InitializeNewControl(const udtSettingFields& fields, qint32& listPosition) {
    const QString tag = QString::number(m_records.size());
    switch (GUITYPEID(fields.eGuiType)) {
    case GUITYPEID::Text: {
        forms::Control& box = txtOption.Load();
        box.Tag = tag;
        box.setText(fields.sValue);
        box.widget()->setToolTip(fields.sHelpString);
        watch(box);
        connect(box.as<QLineEdit>(), &QLineEdit::textChanged, this, [this, &box] {
            if (!m_suppress) ReflectTextBoxChange(RecordOf(box));
        });
        return box;
    }
    case GUITYPEID::ComboBox: {
        forms::Control& list = cmbOption.Load();
        list.Tag = tag;
        list.widget()->setToolTip(fields.sHelpString);
        auto* combo = list.as<QComboBox>();
        if (fields.bHasComboItems) {
            for (const QString& item : fields.arrComboItems) {
                combo->addItem(item);
                if (item == fields.sValue) listPosition = combo->count() - 1;
            }
        }
        combo->setCurrentIndex(listPosition);
        watch(list);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, &list] {
            if (!m_suppress) ComboBoxTextChange(RecordOf(list));
        });
        connect(combo, &QComboBox::activated, this, [this, &list] {
            if (!m_suppress) ReflectComboBoxChange(RecordOf(list));
        });
        return list;
    }
    case GUITYPEID::CheckBox: {
        const bool applyToAll = fields.eID == qint32(OPTION_TYPE::optApplyToAllInstitutions);
        forms::Control& box = applyToAll ? chkApplyToAllInstitutions : chkOption.Load();
        box.Tag = tag;
        box.as<QCheckBox>()->setChecked(rt::CBool(fields.sValue));
        box.setText(fields.sName);
        box.widget()->setToolTip(fields.sHelpString);
        if (fields.bStartsImmediately) setTextColour(box.widget(), kImmediateColour);
        if (!applyToAll) {
            watch(box);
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
    forms::Control& label = txtLabel.Load();
    label.setText(text);
    label.widget()->setToolTip(helpText);
    if (immediate) setTextColour(label.widget(), kImmediateColour);
    return label;
}

void frmOptionsDialog::watch(forms::Control& control) { control.widget()->installEventFilter(this); }

void frmOptionsDialog::GetCurrentControlValues() {
    QWidget* previous = tabStrip();
    const auto next = [&](QWidget* widget) {
        setTabOrder(previous, widget);
        previous = widget;
    };
    for (const ControlArray* array : {&chkOption, &txtOption, &cmbOption})
        for (qint32 i = 0; i < array->Count(); ++i) {
            forms::Control& control = array->Item(i);
            next(control.widget());
            const qint32 record = RecordOf(control);
            if (record < 0) continue;
            if (array == &chkOption) m_records[std::size_t(record)].shownValue = trueFalse(checked(control));
            else if (array == &txtOption) m_records[std::size_t(record)].shownValue = control.Text();
            else m_records[std::size_t(record)].shownValue = control.as<QComboBox>()->currentText();
        }
    for (forms::Control* button : {&cmdOK, &cmdCancel, &cmdReset}) next(button->widget());
}

// ---- Tabs

void frmOptionsDialog::TabStrip1_Click() {
    Procedure proc(m_host.context(), QStringLiteral("frmOptionsDialog.TabStrip1_Click"));
    proc.topLevel([&] { CheckForTabChange(); });
}

void frmOptionsDialog::CheckForTabChange() {
    const QString caption = tabStrip()->tabText(tabStrip()->currentIndex());
    if (caption != m_shownTab) ShowPage(caption);
}

void frmOptionsDialog::ShowPage(const QString& caption) {
    if (m_currentTab) m_currentTab->HideControls();
    m_shownTab = caption;
    m_currentTab = page(caption);
    if (m_currentTab) m_currentTab->ShowControls();
}

void frmOptionsDialog::SelectTabOf(const forms::Control* control) {
    if (!m_tabs) return;
    for (const std::shared_ptr<clsTab>& tab : *m_tabs)
        if (tab->controls().contains(const_cast<forms::Control*>(control))) {
            const qint32 index = qint32(m_tabKeys.indexOf(tab->TabLabel()));
            if (index >= 0) tabStrip()->setCurrentIndex(index);
            CheckForTabChange();
            return;
        }
}

// ---- Records

qint32 frmOptionsDialog::RecordOf(const forms::Control& control) const {
    bool ok = false;
    const qint32 index = control.Tag.toInt(&ok);
    return ok && index >= 0 && index < qint32(m_records.size()) && m_records[std::size_t(index)].control == &control ? index
                                                                                                                  : -1;
}

qint32 frmOptionsDialog::RecordOfWidget(const QWidget* widget) const {
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].control->widget() == widget) return qint32(i);
    return -1;
}

}  // namespace QNMTState
