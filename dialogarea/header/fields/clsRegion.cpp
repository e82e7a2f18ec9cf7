// The definition half of a header field: building it from its node, its access key, the
// width its input control needs, and its wiring to the control's hub.
#include "clsRegion.h"

#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

// The area, header and focus state are held by reference, so they must outlive the region.
clsRegion::clsRegion(header::RegionArea& objArea, header::RegionHeader& objHeader, header::FormFocusState& objFocus)
    : m_area(objArea), m_header(objHeader), m_focus(objFocus), m_objFieldValue(&objHeader) {}

clsRegion::~clsRegion() {
    Procedure proc(QStringLiteral("clsRegion.Class_Terminate"));
    proc.logged([&] {
        // The hub goes first, so that nothing the control does while it ends reaches the region.
        m_hubSubscriptions.clear();
        m_objInputControlImplementation.reset();
        if (m_objInputControl) {
            proc.step();
            // Moved into a local first, so the member is already null while the control tears
            // down, and the control itself lives until the end of this block.
            auto control = std::move(m_objInputControl);
            control->TearDown();
        }
        if (m_bIsSummaryRegion && m_objSummaryICE) {
            proc.step();
            auto summary = std::move(m_objSummaryICE);
            summary->TearDown();
            m_objSummaryTextBox = nullptr;
        }
    });
}

// Picks the place for the "&" in this order: the label's start, the start of a later word, the
// first match inside a word, and last a key appended in brackets. "Due Date" with key D gives
// "&Due Date", "Sent Date" with D gives "Sent &Date", and "Due Date" with A gives "Due D&ate".
void clsRegion::CreateShortCut() {
    Procedure proc(QStringLiteral("clsRegion.CreateShortCut"));
    proc.inner([&] {
        const QString& key = m_sShortCutKey;
        QString& label = m_sLabelText;
        const qsizetype afterBlank = label.indexOf(QLatin1Char(' ') + key, 0, Qt::CaseInsensitive);
        const qsizetype found = label.indexOf(key, 0, Qt::CaseInsensitive);
        // The first occurrence of the character found there, in its own case.
        const qsizetype first = found >= 0 && found < label.size() ? label.indexOf(label.at(found)) : -1;
        // Taken from the length before anything is appended: "Date" with key X has length 4, so
        // position 6 is the X in "Date (X)" and the result is "Date (&X)".
        qsizetype at = label.size() + 2;  // inside " (" and the key, appended
        if (label.startsWith(key, Qt::CaseInsensitive)) at = 0;
        else if (afterBlank >= 0) at = afterBlank + 1;
        else if (first >= 0) at = first;
        else label += QStringLiteral(" (") + key + QLatin1Char(')');
        label.insert(at, QLatin1Char('&'));
        // Caption() tells the inserted "&" from one that belongs to the label by this position
        // alone, so code that changes the label text afterwards must keep the two in step.
        m_nAccessKeyAt = at;
    });
}

// Doubles each "&" except, when the access key is wanted, the one at m_nAccessKeyAt. "R&D" with
// key D is stored as "R&&D" with position 2, and comes out as "R&&&D": a literal "&" followed by
// an underlined D.
QString clsRegion::Caption(bool bWithAccessKey) const {
    QString caption;
    for (qsizetype i = 0; i < m_sLabelText.size(); ++i) {
        const QChar c = m_sLabelText.at(i);
        // "&&" shows one "&".
        if (c == QLatin1Char('&') && !(bWithAccessKey && i == m_nAccessKeyAt)) caption += c;
        caption += c;
    }
    return caption;
}

bool clsRegion::IsContactRegion() const {
    return gui::holdsContacts(m_eGuiType);
}

void clsRegion::Init(const xml::Node& objNode, bool bIsRowIdentifier) {
    Procedure proc(QStringLiteral("clsRegion.Init"));
    proc.logged([&] {
        m_objRegionNode = objNode;
        proc.step();
        InitFields(bIsRowIdentifier);
        proc.step();
        // Comes after InitFields because the test for a contact field depends on the GUI type read
        // there.
        AdjustFieldValue();
    });
}

void clsRegion::InitFields(bool bIsRowIdentifier) {
    Procedure proc(QStringLiteral("clsRegion.InitFields"));
    proc.inner([&] {
        // Without a node there is nothing to read, so this fails before any field is changed.
        if (!m_objRegionNode) rt::raise(rt::err::ObjectNotSet);
        const auto text = [this](const char* child) { return modXMLUtilities::ChildNodeValue(m_objRegionNode, QString::fromLatin1(child)); };
        const auto flag = [this](const char* child, bool bDefault) {
            return modXMLUtilities::BoolFromYNNode(m_objRegionNode, QString::fromLatin1(child), bDefault);
        };
        m_bIsRowIdentifier = bIsRowIdentifier;
        m_sLabelText = text("label");
        // Drops every colon, not just a trailing one: "Time (hh:mm):" becomes "Time (hhmm)".
        m_sDescription = QString(m_sLabelText).remove(QLatin1Char(':'));
        m_sShortCutKey = text("shortcutKey");
        proc.step();
        // The three type ids have no default: text that does not convert ends the method here,
        // with the later fields unread. The numbers read through IntField fall back to a default
        // instead.
        m_iFieldTypeID = rt::CInt(text("fieldTypeID"));
        m_objFieldValue.setFieldTypeID(m_iFieldTypeID);
        proc.step();
        m_eGuiType = rt::CInt(text("guiTypeID"));
        proc.step();
        m_eDataType = rt::CInt(text("dataTypeID"));
        m_bIsSummaryRegion = flag("isSummary", false);
        m_bIsEditable = flag("isEditable", true);
        // The CC list and a row identifier are never shown on the form.
        m_bIsVisible = !IsCCList() && !bIsRowIdentifier && flag("isVisible", true);
        m_iDisplayWidthChars = IntField(QStringLiteral("displayWidthChars"), 20);
        // A row identifier skips these nodes, so the members keep the values they had.
        if (!bIsRowIdentifier) {
            m_bIsRequired = IsRequiredField(m_iFieldTypeID);
            m_bIsRequiredForUpload = flag("isRequiredForUpload", false);
            m_iMaxChars = IntField(QStringLiteral("maxChars"), 80);
            m_sTreeNodeName = text("treeNodeName");
            m_sRowNodeName = text("rowNodeName");
            m_sKeyFieldName = text("keyFieldName");
            m_sDescriptionFieldName = text("descriptionFieldName");
        }
        // The CC list is edited only through dialogs, so it has a hub without a control.
        if (IsCCList()) setHub(std::make_shared<inputcontrols::IInputControlImpl>());
    });
}

// Returns the default both for an empty text and for one that does not convert. The flag, set
// after the conversion, tells a failure from a text that really means 0.
qint16 clsRegion::IntField(const QString& sChildName, qint16 iDefault) {
    Procedure proc(QStringLiteral("clsRegion.IntField"));
    const QString text = modXMLUtilities::ChildNodeValue(m_objRegionNode, sChildName);
    if (text.isEmpty()) return iDefault;
    bool converted = false;
    const qint16 value = proc.logged([&] {
        const qint16 number = rt::CInt(text);
        converted = true;
        return number;
    });
    return converted ? value : iDefault;
}

// A contact is shown by one form of its value and uploaded in another; other fields keep the value
// types they had.
void clsRegion::AdjustFieldValue() {
    if (!IsContactRegion()) return;
    m_objFieldValue.setDisplayValueType(FieldValueType::displayAs);
    m_objFieldValue.setUploadValueType(FieldValueType::SaveAs);
}

float clsRegion::InputControlWidth() {
    Procedure proc(QStringLiteral("clsRegion.InputControlWidth"));
    return proc.inner([&] {
        header::FieldMeasures& measures = m_area.Measures();
        // Two characters are added below in 16 bits: 32765 + 2 is 32767, the largest value that
        // fits. The check comes before the switch, so it also applies to date and time fields,
        // which do not use the count.
        if (m_iDisplayWidthChars > 32765) rt::raise(rt::err::Overflow);
        const qint16 chars = qint16(m_iDisplayWidthChars + 2);
        const float scrollBar = float(measures.VerticalScrollBarWidth());
        switch (m_eGuiType) {
        case gui::ComboBox:
        case gui::ListBox:
        case gui::CheckBox:
        case gui::ContactList:
            // These types get room for a scroll bar beside the text. With 20 display characters, a
            // character width of 100 and a scroll bar of 250, the width is 250 + 22 * 100 = 2450.
            return scrollBar + measures.WidthOfChar() * chars;
        case gui::gtDate:
        case gui::gtTime:
        case gui::DateTime: {
            // Date and time fields are sized by their format text, not by displayWidthChars. A
            // pure time field gets the width of four more wide letters.
            float width = measures.TextWidth(measures.DateFormat(m_eGuiType)) + 2 * scrollBar;
            if (m_eGuiType == qint32(gui::gtTime)) width += measures.TextWidth(QStringLiteral("WWWW"));
            return width;
        }
        default:
            return measures.WidthOfChar() * chars;
        }
    });
}

// Run Init first: the required flag is handed to the hub here once, and a later change to it is
// not passed on. A null control leaves the region without a hub.
void clsRegion::setInputControl(std::shared_ptr<inputcontrols::IInputControl> objControl) {
    Procedure proc(QStringLiteral("clsRegion.InputControl"));
    proc.logged([&] {
        m_objInputControl = std::move(objControl);
        setHub(m_objInputControl ? m_objInputControl->Implementation() : nullptr);
        if (m_objInputControlImplementation) m_objInputControlImplementation->setValueRequired(m_bIsRequiredForUpload);
    });
}

void clsRegion::setSummaryICE(std::shared_ptr<inputcontrols::clsICEFreeText> objControl) {
    m_objSummaryICE = std::move(objControl);
    // The text box pointer is taken from the control, so the two are replaced together; a null
    // control clears both.
    m_objSummaryTextBox = m_objSummaryICE ? m_objSummaryICE->TextBox() : nullptr;
}

void clsRegion::setHub(std::shared_ptr<inputcontrols::IInputControlImpl> objHub) {
    // The old subscriptions go before the hub is replaced, so events from the former hub no longer
    // reach this region and a repeated call does not handle an event twice.
    m_hubSubscriptions.clear();
    m_objInputControlImplementation = std::move(objHub);
    if (!m_objInputControlImplementation) return;
    auto& hub = *m_objInputControlImplementation;
    // The handlers capture the bare this pointer, so the subscriptions must end before the region
    // does; the destructor clears them first. An event added here needs its subscription kept in
    // the same list.
    m_hubSubscriptions.push_back(hub.GotFocus.subscribe([this] { m_objInputControlImplementation_GotFocus(); }));
    m_hubSubscriptions.push_back(hub.LostFocus.subscribe([this] { m_objInputControlImplementation_LostFocus(); }));
    m_hubSubscriptions.push_back(hub.MouseClick.subscribe([this] { m_objInputControlImplementation_MouseClick(); }));
    m_hubSubscriptions.push_back(hub.Reset.subscribe([this] { m_objInputControlImplementation_Reset(); }));
    m_hubSubscriptions.push_back(hub.ShowDialog.subscribe(
        [this](qint32 eType, const QString& sFirstChar) { m_objInputControlImplementation_ShowDialog(eType, sFirstChar); }));
    m_hubSubscriptions.push_back(hub.ValueChanged.subscribe(
        [this](const clsFieldValStrings& values) { m_objInputControlImplementation_ValueChanged(values); }));
}

QString clsRegion::SpecifiedValue(qint32 eValueType) const {
    // The cast lets this const method call SpecifiedValue on the member as a non-const object. The
    // number is turned into a FieldValueType without a range check, so callers must pass one of
    // its values.
    return const_cast<clsFieldValue&>(m_objFieldValue).SpecifiedValue(FieldValueType(eValueType));
}
