#include "TemplateDocuments.h"

#include "FormBody.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

void clsGetTemplateDocs::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                              const QString& LocationID, const QString& sDownloadPath) {
    m_sLocationID = LocationID;
    m_downloadFolder = sDownloadPath;
    storeConnection(servletURL, login, password);
}

bool clsGetTemplateDocs::GetTemplatesAsync(const rt::VbArray<QString>& fileList, const rt::VbArray<QString>& IDList,
                                           const rt::VbArray<QString>& pathList) {
    Procedure proc(ctx(), QStringLiteral("clsGetTemplateDocs.GetTemplatesAsync"));
    if (!m_bInitialized) return true;
    return !proc.logged([&] {
        const qint32 lower = fileList.LBound(), upper = fileList.UBound();
        GlobalTrace(proc.source(), QStringLiteral("Lbound(FileList): ") + QString::number(lower) +
                                       QStringLiteral(". UBound(FileList): ") + QString::number(upper));
        if (IDList.LBound() != lower || IDList.UBound() != upper || pathList.LBound() != lower ||
            pathList.UBound() != upper || upper < lower)
            return false;
        m_files = fileList;
        m_ids = IDList;
        m_paths = pathList;
        proc.step();
        startFiles(lower, upper);
        return true;
    });
}

bool clsGetTemplateDocs::requestCurrent() {
    const QString& name = m_files(m_position);
    QString path = m_paths(m_position);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    GlobalTrace(m_className + QStringLiteral(".GetTemplate"), QStringLiteral("Entering sub. TemplateID = ") +
                                                                  m_ids(m_position) + QStringLiteral(". TemplatName = ") +
                                                                  name + QStringLiteral(". FinalDestPath = ") + path);
    if (!isPlainFileName(name) || path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        modAppTrace::GlobalErrorsLog(m_className + QStringLiteral(".GetTemplate"),
                                     QStringLiteral("The template \"") + name + QStringLiteral("\" in \"") + path +
                                         QStringLiteral("\" would leave its folder and is not fetched."),
                                     2);
        return false;
    }
    m_currentFile = name;
    m_finalFolder = QDir::cleanPath(modAppTrace::AppPath() + QLatin1Char('/') + path);
    quillonForm().PostRequest(m_servletURL, m_login, m_password,
                              formBody(ServletRequest::TemplateDocument, {{QStringLiteral("locationID"), m_sLocationID},
                                             {QStringLiteral("templateID"), m_ids(m_position)}}),
                              QStringLiteral("Error retrieving template: ") + name + QLatin1Char('.'), false,
                              m_downloadFolder + QLatin1Char('/') + name, false);
    return true;
}

}  // namespace clientlib
