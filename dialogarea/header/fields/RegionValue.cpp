// The value half of a header field: taking its fieldValuePair nodes from the header state,
// writing changes back, its upload value, changed state, reset and clearing.
#include "clsRegion.h"

#include "dialogarea/header/clsHeaderState.h"
#include "platform/forms/Control.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <array>

using trace::Procedure;

namespace {

// Compared here with the console's contact interface setting, when a plain contact text is split
// into its display and save forms.
constexpr qint32 kInteropContacts = 2;

// Values and document text reach the trace only at the heavy-debug level.
void traceValue(const QString& sSource, const QString& sMessage) {
    modAppTrace::GlobalTrace(sSource, sMessage, TRACE_LEVEL::tlHEAVYDEBUG);
}

// Value pair nodes are looked up by their type number as decimal text, so type 2 has the key "2".
// The same text is written as a node's ccSubFieldType.
QString typeKey(qint32 nType) { return QString::number(nType); }

}  // namespace

// Takes one fieldValuePair node into the region. A contact field can come as several nodes, one
// for each sub type, so this may run more than once for a region and must not assume that it holds
// no values yet.
void clsRegion::InitValue(const xml::Node& objFieldValuePair) {
    Procedure proc(QStringLiteral("clsRegion.InitValue"));
    proc.inner([&] {
        QString sValue;
        FieldValueType eValueType = FieldValueType::Default;
        modCaseHeader::GetFieldValue(objFieldValuePair, sValue, eValueType);
        proc.step();
        // Passes sValue by reference and may change it to the pick list's text, so it has to run
        // before the value is stored or shown. The key is kept for the last step.
        const QString sKey = SetKeyAndDescriptionFieldValues(sValue, objFieldValuePair);
        proc.step();
        if (IsContactRegion()) {
            // False means that the value is already dealt with or is not the one to display, so
            // neither the control nor the key is touched.
            if (!InitContactValue(objFieldValuePair, sValue, eValueType)) return;
        } else {
            if (modCaseHeader::ValidDate(sValue)) {
                // FormattedDate takes its text by reference. The copy keeps sValue as it was read,
                // and that is what SetInputControl receives below.
                QString sDate = sValue;
                const QString sFormatted = m_area.FormattedDate(sDate);
                // The formatted date has to be in the node before InitFieldValue hands the node to
                // m_objFieldValue.
                modXMLUtilities::SetChildNodeValue(objFieldValuePair, QStringLiteral("value"), sFormatted);
                traceValue(QStringLiteral("clsRegion.InitValue"),
                           QStringLiteral("Assigning formatted date to fieldvaluepair: ") + sFormatted);
            }
            proc.step();
            InitFieldValue(objFieldValuePair, eValueType);
        }
        proc.step();
        SetInputControl(sValue, eValueType);
        // Only fields with a key locator switch their upload to the key; the others keep the
        // upload type they have.
        if (!KeyLocator().isEmpty()) InitFieldValueKey(sValue, sKey);
    });
}

// Returns whether the value goes on to be shown.
bool clsRegion::InitContactValue(const xml::Node& objNode, QString& sValue, FieldValueType& eValueType) {
    // The first node of each numeric sub type is stored as it stands. Only the displayAs one goes
    // on to the control, so the long and the save text are held without being shown.
    if (IgnoreInitNode(objNode)) {
        InitFieldValue(objNode, eValueType);
        return eValueType == FieldValueType::displayAs;
    }
    // A sub-typed node that gets here repeats a type already held or has a sub type that is not a
    // number. It is not split into contacts; its value just goes on to SetInputControl.
    if (HasCCSubField(objNode)) return true;

    // A plain value of a contact field is the long display text of its contacts.
    QString sDisplayLongAs, sDisplayAs, sSaveAs;
    m_area.GetCorrespondingContactFields(m_area.ConsoleCCListInterface() == kInteropContacts, sValue, sDisplayLongAs,
                                         sDisplayAs, sSaveAs, IsCCList(), m_sDescription);
    // With nodes already held, the three texts update those instead of adding more. UpdateValue
    // shows the value and flushes the state itself, hence the false: InitValue has nothing left to
    // do.
    if (m_objFieldValue.ValuePairNodes()->Count() > 0) {
        UpdateValue(sDisplayAs, FieldValueType::displayAs);
        UpdateValue(sDisplayLongAs, FieldValueType::DisplayLongAs);
        UpdateValue(sSaveAs, FieldValueType::SaveAs);
        return false;
    }
    // Once it carries a sub type, the incoming node no longer counts as a plain value, so a later
    // pass over the same node does not send it through the contact lookup again.
    modXMLUtilities::SetChildNodeValue(objNode, QStringLiteral("ccSubFieldType"), typeKey(2));
    InitFieldValue(objNode, FieldValueType::DisplayLongAs);
    const std::array<std::pair<QString, FieldValueType>, 3> added{{{sDisplayAs, FieldValueType::displayAs},
                                                                   {sSaveAs, FieldValueType::SaveAs},
                                                                   {sDisplayLongAs, FieldValueType::DisplayLongAs}}};
    // Each text gets a node of its own, entered both in the header state and in this region's
    // values.
    for (const auto& [sText, eType] : added)
        AddNewFieldValueNode(modCaseHeader::FieldValuePairNode(sText, qint32(eType), m_iFieldTypeID), eType);
    // Both references are rewritten so that InitValue shows the short display text and not the
    // long text that came in.
    sValue = sDisplayAs;
    eValueType = FieldValueType::displayAs;
    return true;
}

bool clsRegion::HasCCSubField(const xml::Node& objNode) {
    Procedure proc(QStringLiteral("clsRegion.HasCCSubField"));
    return proc.logged([&] { return !modXMLUtilities::ChildNodeValue(objNode, QStringLiteral("ccSubFieldType")).isEmpty(); });
}

// True does not mean that the node is dropped: it marks the first node of a numeric sub type,
// which InitContactValue stores without splitting it. The answer depends on what the region holds,
// so it changes to false once that type is in.
bool clsRegion::IgnoreInitNode(const xml::Node& objNode) {
    Procedure proc(QStringLiteral("clsRegion.IgnoreInitNode"));
    return proc.logged([&] {
        const QString sSubType = modXMLUtilities::ChildNodeValue(objNode, QStringLiteral("ccSubFieldType"));
        // Guards the conversion below, which needs a number. A node without a usable sub type
        // answers false and is judged by HasCCSubField next.
        if (!rt::IsNumeric(sSubType)) return false;
        return !m_objFieldValue.ValuePairNodes()->Contains(typeKey(rt::CInt(sSubType)));
    });
}

// Answers the key for a description, or an empty string when there is no text, no key locator or
// no header dialog to look in. In those cases the node and the description stay unchanged.
QString clsRegion::SetKeyAndDescriptionFieldValues(QString& sDescription, const xml::Node& objNode) {
    Procedure proc(QStringLiteral("clsRegion.SetKeyAndDescriptionFieldValues"));
    return proc.logged([&]() -> QString {
        if (sDescription.isEmpty() || KeyLocator().isEmpty() || !m_header.HasHeaderDialog()) return {};
        const QString sKey = m_header.KeyNodeValue(KeyLocator(), sDescription, true);
        proc.step();
        // The lookup takes the description by reference, so whatever text it leaves there is
        // written back and the node agrees with what the field shows.
        modXMLUtilities::SetChildNodeValue(objNode, QStringLiteral("value"), sDescription);
        return sKey;
    });
}

void clsRegion::InitFieldValue(xml::Node objFieldValuePair, FieldValueType eValueType) {
    Procedure proc(QStringLiteral("clsRegion.InitFieldValue"));
    proc.inner([&] {
        m_objFieldValue.InitValue(objFieldValuePair, eValueType);
        proc.step();
        // Only the type that the field displays can alter the summary, and the value must be
        // stored first because the copy reads it back from m_objFieldValue.
        if (m_bIsSummaryRegion && eValueType == m_objFieldValue.DisplayValueType()) CopyDisplayValueToSummary();
    });
}

void clsRegion::AddNewFieldValueNode(xml::Node objNode, FieldValueType eValueType) {
    Procedure proc(QStringLiteral("clsRegion.AddNewFieldValueNode"));
    proc.inner([&] {
        clsHeaderState* state = m_header.CurrentHeaderState();
        // Without a current header state the call fails here, before the region takes the node.
        // Region and state therefore do not drift apart over a node that only one of them holds.
        if (!state) rt::raise(rt::err::ObjectNotSet);
        state->AddFieldValuePair(objNode);
        proc.step();
        InitFieldValue(objNode, eValueType);
    });
}

// Filters by type: a value of a type the field does not display never reaches the control. A
// displayed one also becomes the last confirmed value, even when the region has no control, and
// Reset later compares against it.
void clsRegion::SetInputControl(const QString& sValue, FieldValueType eFieldType) {
    Procedure proc(QStringLiteral("clsRegion.SetInputControl"));
    proc.logged([&] {
        if (eFieldType != m_objFieldValue.DisplayValueType()) return;
        m_sLastConfirmedValue = sValue;
        if (m_objInputControlImplementation) m_objInputControlImplementation->InitValue(qint32(eFieldType), sValue);
    });
}

void clsRegion::InitFieldValueKey(const QString& sValue, const QString& sKey) {
    Procedure proc(QStringLiteral("clsRegion.InitFieldValueKey"));
    proc.logged([&] {
        m_objFieldValue.setUploadValueType(FieldValueType::Key);
        // An empty description gets an empty key, whatever the lookup answered.
        m_objFieldValue.InitKey(sValue.isEmpty() ? QString() : sKey);
    });
}

void clsRegion::UpdateFieldValueKey(const QString& sDescription) {
    Procedure proc(QStringLiteral("clsRegion.UpdateFieldValueKey"));
    proc.logged([&] {
        m_objFieldValue.setUploadValueType(FieldValueType::Key);
        // A cleared field clears its key directly, with no lookup and so without needing the
        // header dialog.
        if (sDescription.isEmpty()) {
            m_objFieldValue.UpdateFieldValue(QString(), FieldValueType::Key);
            return;
        }
        if (!m_header.HasHeaderDialog()) return;
        // The lookup may alter its argument, so it works on a copy and the description the user
        // entered stays as it is. The last argument is false here and true in
        // SetKeyAndDescriptionFieldValues, where the text comes from the header's node.
        QString sLookedUp = sDescription;
        const QString sKey = m_header.KeyNodeValue(KeyLocator(), sLookedUp, false);
        proc.step();
        m_objFieldValue.UpdateFieldValue(sKey, FieldValueType::Key);
    });
}

void clsRegion::UpdateValue(const QString& sValue, FieldValueType eValueType) {
    Procedure proc(QStringLiteral("clsRegion.UpdateValue"));
    proc.logged([&] {
        // The order matters: the value is stored, then shown, and the header state is flushed last
        // so that the flush comes after the change.
        m_objFieldValue.UpdateFieldValue(sValue, eValueType);
        proc.step();
        SetInputControl(sValue, eValueType);
        FlushCurrentState();
    });
}

// Stores what the control reports. One report can carry several values, such as the display and
// save texts of a contact, so the summary copy, the CC list event and the state update wait until
// the loop has stored them all.
void clsRegion::UpdateFieldValues(const clsFieldValStrings& colFieldValues) {
    Procedure proc(QStringLiteral("clsRegion.UpdateFieldValues"));
    proc.inner([&] {
        const QString sSource = QStringLiteral("clsRegion.m_objInputControlImplementation_ValueChanged");
        for (const auto& value : colFieldValues) {
            proc.step();
            m_objFieldValue.UpdateFieldValue(value->Value(), value->ValueType());
            // Pick list fields are those with a tree node name; their key follows each new
            // description at once, so that an upload by key matches the text.
            if (!m_sTreeNodeName.isEmpty()) UpdateFieldValueKey(value->Value());
            traceValue(sSource, QStringLiteral("Updating region %1 with value type %2: %3")
                                    .arg(m_iFieldTypeID)
                                    .arg(qint32(value->ValueType()))
                                    .arg(value->Value()));
        }
        if (m_bIsSummaryRegion) CopyDisplayValueToSummary();
        if (!IsCCList()) return;

        proc.step();
        modAppTrace::GlobalTrace(sSource, QStringLiteral("Uploading CCList XML"));
        // Listeners send the list up at once, so this comes after the loop, when the new values
        // are already in place.
        m_focus.CCListChanged.fire();
        // The first CC list of a dictation enters the header state here.
        clsHeaderState* state = m_header.CurrentHeaderState();
        // A field the state already holds needs no new node, so from the second change of the list
        // on the function ends here.
        if (!state || state->FieldExists(m_iFieldTypeID)) return;
        xml::Node longNode = m_objFieldValue.Node(FieldValueType::DisplayLongAs);
        if (!longNode) return;
        proc.step();
        // The node is marked as changed before it enters the state, and the header is marked after
        // it, so the flush below finds both marks set.
        modXMLUtilities::SetChildNodeValue(longNode, QStringLiteral("changed"), QStringLiteral("y"));
        state->AddFieldValuePair(longNode);
        m_header.MarkCurrentHeaderChanged(true);
        FlushCurrentState();
    });
}

QString clsRegion::UploadValue() {
    Procedure proc(QStringLiteral("clsRegion.UploadValue"));
    return proc.logged([&] { return m_objFieldValue.UploadValue(); });
}

// More than a query: pending typing is applied first, which can run UpdateFieldValues with its
// events and flush before the answer is read. Call it where such side effects are acceptable.
bool clsRegion::Changed() {
    Procedure proc(QStringLiteral("clsRegion.Changed"));
    return proc.inner([&] {
        if (m_objInputControlImplementation) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"), TRACE_LEVEL::tlHEAVYDEBUG);
            // Typing not yet applied counts: the control reports it through ValueChanged first.
            if (m_objInputControlImplementation->ChangeInProcess()) m_objInputControlImplementation->ApplyCurrentValue();
        }
        proc.step();
        return m_objFieldValue.Changed();
    });
}

void clsRegion::setChanged(bool bNewValue) {
    Procedure proc(QStringLiteral("clsRegion.Changed"));
    proc.inner([&] {
        if (bNewValue) {
            m_objFieldValue.setChanged(true);
            return;
        }
        // Clearing the mark makes the value now displayed the confirmed one, the value a later
        // Reset is measured against.
        m_sLastConfirmedValue = m_objFieldValue.DisplayValue();
        m_objFieldValue.ClearChangeFlags();
    });
}

void clsRegion::Reset() {
    Procedure proc(QStringLiteral("clsRegion.Reset"));
    proc.logged([&] {
        // The stored values go back first, since the control is then filled from them.
        m_objFieldValue.Reset(true);
        proc.step();
        if (m_objInputControlImplementation) {
            m_objInputControlImplementation->InitValue(qint32(m_objFieldValue.DisplayValueType()), m_objFieldValue.DisplayValue());
            // Comes after InitValue so that the restored text does not count as typing in
            // progress, which Changed would otherwise apply as a new value.
            m_objInputControlImplementation->setChangeInProcess(false);
        }
        proc.step();
        // If the confirmed value is "A", the user enters "B" and the reset brings back "A", the
        // field counts as unchanged. If the reset brings back anything else, the change flags stay
        // as they are.
        if (m_objFieldValue.DisplayValue() == m_sLastConfirmedValue) m_objFieldValue.ClearChangeFlags();
    });
}

// Empties the control and the values, then gives the region fresh empty nodes: three for a contact
// field, one of the Default type for any other. As the nodes also go into the header state, a
// current state is required; without one the first addition raises ObjectNotSet.
void clsRegion::Clear() {
    Procedure proc(QStringLiteral("clsRegion.Clear"));
    proc.logged([&] {
        if (m_objInputControlImplementation) m_objInputControlImplementation->Fire_Clear();
        m_objFieldValue.Clear();
        proc.step();
        const std::array<FieldValueType, 3> contactTypes{FieldValueType::DisplayLongAs, FieldValueType::displayAs,
                                                         FieldValueType::SaveAs};
        const std::array<FieldValueType, 1> plainType{FieldValueType::Default};
        const auto add = [this](const auto& types) {
            for (const FieldValueType eType : types)
                AddNewFieldValueNode(modCaseHeader::FieldValuePairNode(QString(), qint32(eType), m_iFieldTypeID), eType);
        };
        if (IsContactRegion())
            add(contactTypes);
        else
            add(plainType);
    });
}

void clsRegion::UpdateSummaryControl() {
    Procedure proc(QStringLiteral("clsRegion.UpdateSummaryControl"));
    proc.logged([&] {
        // An explicit update demands a summary box and raises an error without one, whereas
        // CopyDisplayValueToSummary quietly does nothing.
        if (!m_objSummaryTextBox) rt::raise(rt::err::ObjectNotSet);
        CopyDisplayValueToSummary();
        traceValue(proc.source(), QStringLiteral("New value is of ") + m_sDescription + QStringLiteral(" is ") +
                                      m_objSummaryTextBox->Text());
    });
}

// A summary region not laid out in the summary yet has no box to show it in.
void clsRegion::CopyDisplayValueToSummary() {
    if (m_objSummaryTextBox) m_objSummaryTextBox->setText(m_objFieldValue.DisplayValue());
}

void clsRegion::setChangeInProcess(bool bNewValue) {
    Procedure proc(QStringLiteral("clsRegion.ChangeInProcess"));
    proc.logged([&] {
        // A region without an input control ignores the call.
        if (m_objInputControlImplementation) m_objInputControlImplementation->setChangeInProcess(bNewValue);
    });
}

void clsRegion::FlushCurrentState() { m_header.FlushCurrentHeaderState(); }

// Decides by the field type number alone, not by any setting of the region: 20 answers true, while
// a number outside this list, such as 13, answers false.
bool clsRegion::IsRequiredField(qint16 nFieldTypeID) {
    switch (nFieldTypeID) {
    case 11:   // MRN
    case 120:  // PATIENT_ID
    case 121:  // PATIENT_VISIT_ID
    case 12:   // VISIT_CODE
    case 20:   // SPEAKER_NAME
    case 30:   // WORKTYPE_DESCRIPTION
    case 40:   // PROCEDURE_DATE
    case 122:  // ORDER_ITEM_ID
        return true;
    default:
        return false;
    }
}
