/*
 * Stores named parameters under unique keys while letting a bare name repeat when the caller asks
 * for numbering. Add counts the items with the same bare name, derives the key from that count and
 * reports a refusal by returning null, so callers must check the result before using it.
 */
#include "clsParameters.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

qint16 clsParameters::countNamed(const QString& sParmName) const {
    qint32 n = 0;
    for (const auto& p : m_colParameters)
        if (p->ParmName() == sParmName) ++n;
    // The narrowing holds because Add refuses to go beyond 32767 items of one name.
    return qint16(n);
}

bool clsParameters::Exists(const QString& sParmName) const { return countNamed(sParmName) > 0; }

std::shared_ptr<clsParameter> clsParameters::Add(const QString& sParmValue, const QString& sParmName,
                                                 INDEX_INCREMENT_TYPE eIncrement) {
    trace::ContextScope scope(context());
    const qint16 existing = countNamed(sParmName);
    QString key = sParmName;
    if (eIncrement == INDEX_INCREMENT_TYPE::iitInc) {
        // The first item keeps the bare name as its key. With two items present, existing is 2 and
        // the suffix becomes 3.
        if (existing > 0) {
            if (existing == 32767) rt::raise(rt::err::Overflow);  // the count is 16-bit
            key += QString::number(existing + 1);
        }
    } else if (existing > 0) {
        return nullptr;
    }
    auto parameter = std::make_shared<clsParameter>();
    parameter->SetParmName(sParmName);
    parameter->SetParmValue(sParmValue);
    // A key can be taken although the count allowed the name: if "a2" was added as a name of its
    // own, the second numbered "a" also gets the key "a2" and is refused here.
    try {
        m_colParameters.Add(parameter, key);
    } catch (const rt::Error& e) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsParameters.Add"),
                                     QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") +
                                         e.description(),
                                     2, true, true);
        return nullptr;
    }
    return parameter;
}

qint32 clsParameters::Count() const { return m_colParameters.Count(); }
std::shared_ptr<clsParameter> clsParameters::Item(qint32 position) const { return m_colParameters.Item(position); }
std::shared_ptr<clsParameter> clsParameters::Item(const QString& key) const { return m_colParameters.Item(key); }
std::vector<std::shared_ptr<clsParameter>> clsParameters::NewEnum() const { return Snapshot(m_colParameters); }

}  // namespace ReqServer
