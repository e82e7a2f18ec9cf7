// The institution's printer list for the distribution of finished documents, read once
// from the search-list file of the current location, and the session's servlet address.
#include "state/core/clsStateMain.h"

#include "shared/trace/Procedure.h"

namespace QNMTState {

QString clsStateMain::DatabaseURL() const {
    const auto connection = ConnectionInfo();
    return connection ? connection->CurrentDatabaseURL() : QString();
}

xml::Node clsStateMain::objfnPrinterList() {
    trace::Procedure proc(QStringLiteral("clsStateMain.objfnPrinterList"));
    return proc.inner([&] {
        proc.step();
        xml::Document document;
        if (!document.load(SearchListFilePath())) {
            const xml::ParseError& e = document.parseError();
            rt::raise(-1, QStringLiteral("Error %1 parsing printer list: \r\n").arg(e.errorCode) + e.reason +
                              QStringLiteral("\r\nThe error occurred at line %1, column: %2").arg(e.line).arg(e.linepos));
        }
        return document.selectSingleNode(QStringLiteral("InfoResponse/institutionPrinter"));
    });
}

xml::Node clsStateMain::InstitutionPrinterList() {
    if (!m_objInstitutionPrinterList) m_objInstitutionPrinterList = objfnPrinterList();
    return m_objInstitutionPrinterList;
}

}  // namespace QNMTState
