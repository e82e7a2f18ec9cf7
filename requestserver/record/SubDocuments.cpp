// The record's sub-document names and radiology orders.
#include "clsUtteranceObject.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

// Keeps two lists under the record's row node: sub-document names, and radiology orders. Names are
// appended one at a time and the file is written at once, while storing orders changes the XML and
// leaves the saving to the caller. Orders are read from the XML once and then served from
// m_colRadiologyOrders, which SetRadiologyOrders drops so that the next read sees the new nodes.
// Both writing methods create a missing row first and give up if there is still none.
void clsUtteranceObject::AddSubDocument(const QString& sSubDocName) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AddSubDocument"));
    proc.topLevel([&] {
        if (!m_objRowNode) SetupRowNodeFromScratch();
        if (!m_objRowNode) return;
        xml::Node subDocument = m_objRowNode.selectSingleNode(QStringLiteral("SubDocument"));
        // One SubDocument element holds all the names, so it is created only for the first. Names
        // are not compared, and adding the same one twice gives two docName entries.
        if (!subDocument) subDocument = objfnAppendChild(m_objRowNode, QStringLiteral("SubDocument"), QString());
        objfnAppendChild(subDocument, QStringLiteral("docName"), sSubDocName);
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

QStringList clsUtteranceObject::GetSubDocNames(qint16& nNumEntries) const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.GetSubDocNames"));
    // Set before any work, so the count is 0 when there is no row, no SubDocument element, or an
    // exception on the way.
    nNumEntries = 0;
    return proc.topLevel([&] {
        QStringList names;
        const xml::Node subDocument =
            m_objRowNode ? m_objRowNode.selectSingleNode(QStringLiteral("SubDocument")) : xml::Node();
        if (!subDocument) return names;
        for (const xml::Node& name : subDocument.selectNodes(QStringLiteral("docName"))) names << name.text();
        nNumEntries = qint16(names.size());
        return names;
    });
}

std::shared_ptr<clsRadiologyOrders> clsUtteranceObject::RadiologyOrders() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.RadiologyOrders"));
    return proc.inner([&] {
        // Later calls return this same shared collection. A caller's changes to it show up in
        // those calls but reach the XML only through SetRadiologyOrders.
        if (m_colRadiologyOrders) return m_colRadiologyOrders;
        m_colRadiologyOrders = std::make_shared<clsRadiologyOrders>();
        if (!m_objRowNode) return m_colRadiologyOrders;
        for (const xml::Node& element : m_objRowNode.selectNodes(QStringLiteral("orderItems/orderItem"))) {
            const auto order = m_colRadiologyOrders->Add();
            const auto field = [&](const char* name) {
                return element.selectSingleNode(QString::fromLatin1(name)).text();
            };
            // Only the word TRUE, in any case, sets the flag: "true" does, while "Y" or an empty
            // text does not. IsComplete below is kept as text and not converted.
            order->IsAssociated = field("isAssociated").compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0;
            order->OrderItemID = field("orderItemID");
            order->OrderItemCode = field("orderItemCode");
            order->OrderDescription = field("orderDescription");
            order->PatientName = field("patientName");
            // The element name differs from the member name here, as it does for Status.
            // SetRadiologyOrders writes the same element names, and both lists must change
            // together or a field is lost on the way back.
            order->MRN = field("medicalRecordNumber");
            order->FulfillmentDate = field("fulfillmentDate");
            order->Status = field("orderItemStatusDescription");
            order->IsComplete = field("isComplete");
        }
        return m_colRadiologyOrders;
    });
}

void clsUtteranceObject::SetRadiologyOrders(const std::shared_ptr<clsRadiologyOrders>& orders) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.RadiologyOrders"));
    proc.inner([&] {
        // Dropped first, so that even an early return below cannot leave the old collection being
        // served.
        m_colRadiologyOrders.reset();
        if (!m_objRowNode) SetupRowNodeFromScratch();
        if (!m_objRowNode) return;
        xml::Node orderItems = m_objRowNode.selectSingleNode(QStringLiteral("orderItems"));
        // An existing orderItems element is emptied and used again, so the new list replaces the
        // old one and is not added to it.
        if (!orderItems) {
            orderItems = objfnAppendChild(m_objRowNode, QStringLiteral("orderItems"), QString());
            if (!orderItems) {
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to create orderItems node."));
                return;
            }
        } else {
            while (const xml::Node last = orderItems.lastChild()) orderItems.removeChild(last);
        }
        // A null collection therefore means "no orders": the old ones are already removed and an
        // empty orderItems element stays.
        if (!orders) return;
        proc.step();
        for (const auto& order : orders->NewEnum()) {
            const xml::Node element = objfnAppendChild(orderItems, QStringLiteral("orderItem"), QString());
            // An order whose element could not be created is skipped, and the rest are still
            // stored.
            if (!element) continue;
            objfnAppendChild(element, QStringLiteral("isAssociated"), boolText(order->IsAssociated));
            objfnAppendChild(element, QStringLiteral("orderItemID"), order->OrderItemID);
            objfnAppendChild(element, QStringLiteral("orderItemCode"), order->OrderItemCode);
            objfnAppendChild(element, QStringLiteral("orderDescription"), order->OrderDescription);
            objfnAppendChild(element, QStringLiteral("patientName"), order->PatientName);
            objfnAppendChild(element, QStringLiteral("medicalRecordNumber"), order->MRN);
            objfnAppendChild(element, QStringLiteral("fulfillmentDate"), order->FulfillmentDate);
            objfnAppendChild(element, QStringLiteral("orderItemStatusDescription"), order->Status);
            objfnAppendChild(element, QStringLiteral("isComplete"), order->IsComplete);
        }
    });
}

}  // namespace ReqServer
