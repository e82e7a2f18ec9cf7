#pragma once
// One named text value: a field of a multipart upload. Stored and read back unchanged.
#include <QString>

namespace toolkit {

class clsParameter {
public:
    const QString& sName() const { return m_sName; }
    void SetsName(const QString& value) { m_sName = value; }
    const QString& sValue() const { return m_sValue; }
    void SetsValue(const QString& value) { m_sValue = value; }

private:
    QString m_sName;
    QString m_sValue;
};

}  // namespace toolkit
