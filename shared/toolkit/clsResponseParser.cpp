#include "clsResponseParser.h"

#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"

#include <QFile>
#include <QFileInfo>

namespace toolkit {

clsResponseParser::clsResponseParser() = default;
clsResponseParser::~clsResponseParser() = default;

void clsResponseParser::ParseFile(const QString& sFileName) {
    trace::Procedure proc(QStringLiteral("clsResponseParser.ParseFile"));
    proc.inner([&] {
        proc.step();
        m_document = std::make_unique<clsXMLDocument>();
        bool loaded = true;
        try {
            m_document->ReadConfigFileToObject(sFileName);
        } catch (...) {
            loaded = false;
        }
        if (loaded) {
            proc.ignoring([&] { ParseXML(); });
            return;
        }
        proc.step();
        ReadUnparsedResponse(sFileName);
    });
}

void clsResponseParser::ParseString(const QString& sXML) {
    trace::Procedure proc(QStringLiteral("clsResponseParser.ParseString"));
    proc.inner([&] {
        proc.step();
        m_document = std::make_unique<clsXMLDocument>();
        try {
            m_document->LoadXMLFromMemory(sXML);
        } catch (...) {
            m_displayedResponse = sXML;
            return;
        }
        proc.ignoring([&] { ParseXML(); });
    });
}

void clsResponseParser::ParseXML() {
    trace::Procedure proc(QStringLiteral("clsResponseParser.ParseXML"));
    proc.inner([&] {
        auto formatted = [&] { m_displayedResponse = m_document->sfnFormattedDocument(0, true, true); };
        try {
            proc.step();
            const xml::Node message = m_document->RetrieveNode(QStringLiteral("ErrorResponse/ErrorMessage"));
            if (message)
                m_displayedResponse = message.text();
            else
                formatted();
        } catch (...) {
            proc.step();
            formatted();
        }
    });
}

void clsResponseParser::ReadUnparsedResponse(const QString& sFileName) {
    trace::Procedure proc(QStringLiteral("clsResponseParser.ReadUnparsedResponse"));
    proc.inner([&] {
        proc.step();
        QFile file(sFileName);
        if (!file.open(QIODevice::ReadOnly)) {
            const qint32 number = QFileInfo::exists(sFileName) ? rt::err::PathFileAccessError : rt::err::FileNotFound;
            rt::raise(number, QStringLiteral("Error reading response from ") + sFileName + QStringLiteral(": \r\n") +
                                  rt::standardErrorText(number));
        }
        m_displayedResponse = QString::fromUtf8(file.readAll());
    });
}

}  // namespace toolkit
