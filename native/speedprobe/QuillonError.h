#pragma once
// The reader's error holder: the last failure's message, with number 0. Nothing clears it.
#include "platform/com/Object.h"

#include <QString>

namespace SpeedProbe {

class QuillonError : public com::Object {
public:
    qint32 ErrorNumber() const { return m_number; }
    void setErrorNumber(qint32 value) { m_number = value; }
    QString ErrorMessage() const { return m_message; }
    void setErrorMessage(const QString& value) { m_message = value; }

private:
    qint32 m_number = 0;
    QString m_message;
};

}  // namespace SpeedProbe
