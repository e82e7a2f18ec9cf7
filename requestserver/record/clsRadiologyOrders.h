#pragma once
// The radiology orders of a dictation as the record hands them out: plain values in an
// ordered collection without keys.
#include "platform/runtime/Collection.h"
#include "requestserver/process/Snapshot.h"

#include <QString>
#include <memory>
#include <vector>

namespace ReqServer {

class clsRadiologyOrder {
public:
    QString OrderItemID;
    QString OrderItemCode;
    QString PatientName;
    QString MRN;
    QString FulfillmentDate;
    QString Status;
    QString IsComplete;
    bool IsAssociated = false;
    QString OrderDescription;
};

class clsRadiologyOrders {
public:
    std::shared_ptr<clsRadiologyOrder> Add() {
        auto order = std::make_shared<clsRadiologyOrder>();
        m_colOrders.Add(order);
        return order;
    }
    qint32 Count() const { return m_colOrders.Count(); }
    // From position 1; the collection's error 9 outside 1 to Count.
    std::shared_ptr<clsRadiologyOrder> Item(qint32 Index) const { return m_colOrders.Item(Index); }
    std::vector<std::shared_ptr<clsRadiologyOrder>> NewEnum() const { return Snapshot(m_colOrders); }

private:
    rt::Collection<std::shared_ptr<clsRadiologyOrder>> m_colOrders;
};

}  // namespace ReqServer
