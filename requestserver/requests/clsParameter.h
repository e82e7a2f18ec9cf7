#pragma once
// One named request parameter; the name is the bare wire name, also for numbered repeats.
#include <QString>

namespace ReqServer {

class clsParameter {
public:
    const QString& ParmValue() const { return m_ParmValue; }
    void SetParmValue(const QString& value) { m_ParmValue = value; }
    const QString& ParmName() const { return m_ParmName; }
    void SetParmName(const QString& value) { m_ParmName = value; }

private:
    QString m_ParmValue;
    QString m_ParmName;
};

}  // namespace ReqServer
