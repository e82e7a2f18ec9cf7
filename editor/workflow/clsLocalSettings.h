#pragma once
// clsLocalSettings: the location, login and realm the state program stored on this machine
// in LocalOptions.xml of the application folder, read once when the object is made; each
// answers its built-in value when the file or the option is missing.
#include "platform/xml/Dom.h"

#include <QString>
#include <memory>

class clsXMLDocument;

namespace editor {

class clsLocalSettings {
public:
    clsLocalSettings();
    ~clsLocalSettings();
    QString Location() const;  // "Norvane" when missing
    QString Login() const;     // "Initialize" when missing
    QString Realm() const;     // "prodURL" when missing

private:
    QString Option(const char* property, const QString& name, const QString& builtIn) const;
    std::unique_ptr<clsXMLDocument> m_document;
    xml::Node m_options;
};

}  // namespace editor
