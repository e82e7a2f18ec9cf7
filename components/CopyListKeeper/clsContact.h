/*
 * Keeps one contact's fields as independent strings, each with a getter and setter made by the
 * same macro. Setters neither trim nor check, and no field depends on another, so " maybe " in
 * DoFax reads back with its blanks.
 */
#pragma once
// One contact as the user enters it: plain text fields, stored exactly as given.
#include "platform/com/Object.h"

#include <QString>

// Builds on the member m_ plus the given name, so CONTACT_PROPERTY(City) compiles only with a
// field m_City declared below. The getter hands out a reference into the object: a later set shows
// through it, and it must not outlive the contact.
#define CONTACT_PROPERTY(name)                                 \
    const QString& name() const { return m_##name; }           \
    void set##name(const QString& value) { m_##name = value; }

class clsContact : public com::Object {
public:
    CONTACT_PROPERTY(LastName)
    CONTACT_PROPERTY(FirstName)
    CONTACT_PROPERTY(MiddleInitial)
    CONTACT_PROPERTY(Street1)
    CONTACT_PROPERTY(Street2)
    CONTACT_PROPERTY(City)
    CONTACT_PROPERTY(State)
    CONTACT_PROPERTY(Zip)
    CONTACT_PROPERTY(ContactTitleDescription)
    CONTACT_PROPERTY(ContactID)
    CONTACT_PROPERTY(Suffix)
    CONTACT_PROPERTY(Phone)
    CONTACT_PROPERTY(Prefix)
    CONTACT_PROPERTY(InsertionText1)
    CONTACT_PROPERTY(InsertionText2)
    CONTACT_PROPERTY(InsertionText3)
    // The contact files' "institutionPrinterID".
    CONTACT_PROPERTY(PrinterName)
    CONTACT_PROPERTY(FaxNumber)
    CONTACT_PROPERTY(EmailAddress)
    // "Y" or "N" as the new-contact form sets them; any text is kept.
    CONTACT_PROPERTY(DoFax)
    CONTACT_PROPERTY(DoPrint)
    CONTACT_PROPERTY(DoEmail)

private:
    // Default-constructed strings, so a field that was never set reads as empty text.
    QString m_LastName;
    QString m_FirstName;
    QString m_MiddleInitial;
    QString m_Street1;
    QString m_Street2;
    QString m_City;
    QString m_State;
    QString m_Zip;
    QString m_Suffix;
    QString m_ContactTitleDescription;
    QString m_ContactID;
    QString m_Phone;
    QString m_Prefix;
    QString m_DoEmail;
    QString m_DoPrint;
    QString m_DoFax;
    QString m_InsertionText1;
    QString m_InsertionText2;
    QString m_InsertionText3;
    QString m_FaxNumber;
    QString m_EmailAddress;
    QString m_PrinterName;
};

#undef CONTACT_PROPERTY
