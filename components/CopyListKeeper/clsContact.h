#pragma once
// One contact as the user enters it: plain text fields, stored exactly as given.
#include "platform/com/Object.h"

#include <QString>

#define CONTACT_FIELD(name)                                        \
public:                                                            \
    const QString& name() const { return m_##name; }               \
    void set##name(const QString& value) { m_##name = value; }     \
                                                                   \
private:                                                           \
    QString m_##name;

class clsContact : public com::Object {
    CONTACT_FIELD(LastName)
    CONTACT_FIELD(FirstName)
    CONTACT_FIELD(MiddleInitial)
    CONTACT_FIELD(Street1)
    CONTACT_FIELD(Street2)
    CONTACT_FIELD(City)
    CONTACT_FIELD(State)
    CONTACT_FIELD(Zip)
    CONTACT_FIELD(Suffix)
    CONTACT_FIELD(ContactTitleDescription)
    CONTACT_FIELD(ContactID)
    CONTACT_FIELD(Phone)
    CONTACT_FIELD(Prefix)
    // "Y" or "N" as the new-contact form sets them; any text is kept.
    CONTACT_FIELD(DoEmail)
    CONTACT_FIELD(DoPrint)
    CONTACT_FIELD(DoFax)
    CONTACT_FIELD(InsertionText1)
    CONTACT_FIELD(InsertionText2)
    CONTACT_FIELD(InsertionText3)
    CONTACT_FIELD(FaxNumber)
    CONTACT_FIELD(EmailAddress)
    // The contact files' "institutionPrinterID".
    CONTACT_FIELD(PrinterName)
};

#undef CONTACT_FIELD
