/*
 * Resolves the template path that a page names, passes a chosen template on to the subscribers,
 * builds the request credentials and resets the page error flags. SetTemplatePath leaves its
 * result in TemplateName and TemplatePath. Operations that can fail run inside logged, so their
 * callers see false or an empty text instead of an exception. AuthUser creates the Base64 coder
 * that GetDecodedAuthUser relies on.
 */
#include "templates/chooser/clsTemplateChooser.h"

#include "platform/runtime/Error.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/ContainerWindow.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/TemplateErrors.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/CrashHandlerLink.h"
#include "templates/chooser/modChooserWndProc.h"
#include "platform/win/Windows.h"

#include <QDir>
#include <QFileInfo>

namespace templates {
namespace {

constexpr const char* cls = "clsTemplateChooser";

// Whether path, once its "." and ".." are resolved (and its links, when it exists),
// lies inside folder.
bool staysInside(const QString& path, const QString& folder) {
    // canonicalFilePath is empty for a path that does not exist; cleanPath then resolves the dots
    // by text alone.
    auto resolved = [](const QString& p) {
        const QString canonical = QFileInfo(p).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(p) : canonical;
    };
    const QString root = resolved(folder);
    // The added slash makes the match end at a folder name: with root "C:/App",
    // "C:/Application/a.doc" is refused, and so is "C:/App/../b.doc".
    return resolved(path).startsWith(root + QLatin1Char('/'));
}

}  // namespace

clsTemplateChooser::clsTemplateChooser() : m_context(QStringLiteral("QNMTTemplateV10"), QStringLiteral("QNMTTemplate")) {
    Class_Initialize();
}

void clsTemplateChooser::PostSetFocusOnDoc() {
    trace::ContextScope scope(m_context);
    logged(cls, "PostSetFocusOnDoc", [&](qint32&) {
        // Posted, not sent: the call returns at once and the container handles the command later.
        win::PostMessage(ContainerWindow::HwndQNMT(), ContainerCommand::SetFocusOnDocument, 0, 0);
    });
}

void clsTemplateChooser::ClearAllErrors() {
    BrowserError = false;
    FatalJspError = false;
    JspError = false;
}

// Unlike ClearAllErrors this leaves BrowserError alone, and it resets the message to a single
// space whichever value is given.
void clsTemplateChooser::InitJspErrorFlags(bool boolvalue) {
    FatalJspError = boolvalue;
    JspError = boolvalue;
    JspErrorMsg = QStringLiteral(" ");
}

bool clsTemplateChooser::FileDirExists(const QString& afile) {
    trace::ContextScope scope(m_context);
    bool exists = false;
    logged(cls, "FileDirExists", [&](qint32&) { exists = !afile.isEmpty() && QFileInfo::exists(afile); });
    return exists;
}

bool clsTemplateChooser::SetTemplatePath(QString& s_TemplatePath, IS_DEBUGGING isdebug) {
    trace::ContextScope scope(m_context);
    bool found = false;
    logged(cls, "SetTemplatePath", [&](qint32& line) {
        // Changes the caller's string too, even when the path is refused below.
        s_TemplatePath.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList parts = s_TemplatePath.split(QLatin1Char('\\'));
        if (parts.size() < 2) {
            modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.SetTemplatePath"), QStringLiteral("Empty tempPath"));
            return;
        }
        line = 1;
        const QString appFolder = modAppTrace::AppPath();
        const QString onDisk = QString(s_TemplatePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A leading backslash yields an empty first part, so "\T\a.doc" counts three and, when
        // debugging, is taken as it stands; "\S\T\a.doc" counts four and goes under the
        // application folder. Outside debugging the folder is put in front in either case.
        const bool joined = isdebug != IS_DEBUGGING::IS_TRUE || parts.size() >= 4;
        const QString path = joined ? appFolder + onDisk : onDisk;
        // The page names the file: it may not reach outside the application folder.
        if (!staysInside(path, appFolder)) {
            modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.SetTemplatePath"), QStringLiteral("Template path outside the application folder refused: ") + path);
            return;
        }
        // Set only after the check, so a refused path leaves the former name and path. A file that
        // is missing still replaces them, with false as the result.
        TemplateName = parts.last();
        TemplatePath = path;
        line = 2;
        found = FileDirExists(TemplatePath);
    });
    return found;
}

void clsTemplateChooser::Fire__InsertTemplate(const QString& s_TemplatePath) {
    trace::ContextScope scope(m_context);
    logged(cls, "Fire__InsertTemplate", [&](qint32&) {
        InsertTemplateEvent.fire(QString(s_TemplatePath).replace(QLatin1Char('/'), QLatin1Char('\\')));
    });
}

QString clsTemplateChooser::AuthUser() {
    trace::ContextScope scope(m_context);
    QString value;
    logged(cls, "AuthUser", [&](qint32&) {
        // A new coder for each call, kept afterwards for GetDecodedAuthUser.
        m_base64.emplace();
        value = m_password.withText([&](const QString& password) { return m_base64->getBase64Auth(UserID, password); });
    });
    return value;
}

QString clsTemplateChooser::GetDecodedAuthUser(const QString& encodedUser) {
    trace::ContextScope scope(m_context);
    QString decoded;
    logged(cls, "GetDecodedAuthUser", [&](qint32&) {
        // While m_base64 is empty this ends in a log entry and an empty result.
        if (!m_base64) rt::raise(rt::err::ObjectNotSet);
        decoded = m_base64->decode64(encodedUser);
    });
    return decoded;
}

}  // namespace templates
