/*
 * Builds an HTML page from the stored template list, one link for each entry with a usable
 * identifier. A list that is absent or does not parse gives the same page with no rows.
 */
#include "TemplateListPage.h"

#include <QFileInfo>
#include <QUrl>
#include <pugixml.hpp>

namespace devserver {

QByteArray templateListPage(const DataFolder& data, const QByteArray& base) {
    QByteArray rows;
    pugi::xml_document list;
    const std::optional<QByteArray> stored = data.file(QStringLiteral("lists/218.xml"));
    if (stored && list.load_buffer(stored->constData(), size_t(stored->size())))
        for (const pugi::xml_node& entry : list.child("InfoResponse").children("Template")) {
            const QString id = QString::fromUtf8(entry.child_value("TemplateID"));
            // A row whose identifier could not name a document is left out.
            if (!DataFolder::isIdentifier(id)) continue;
            // A person reads the template's name and its folder, not the path it is kept at.
            const QString name = QString::fromUtf8(entry.child_value("Filename"));
            // The last piece of a backslash path: "Forms\Letters" gives "Letters", and with the
            // file "Referral.v2.doc" the title reads "Referral.v2 (Letters)".
            const QString folder = QString::fromUtf8(entry.child_value("Path")).section(QLatin1Char('\\'), -1);
            const QString shown = QFileInfo(name).completeBaseName();
            const QString titled = folder.isEmpty() || folder == QLatin1String("Templates") ? shown : shown + QStringLiteral(" (") + folder + QLatin1Char(')');
            // Percent-encoding leaves no slash, quote or ampersand, so the name stays one path
            // segment and cannot end the href attribute.
            const QByteArray file = QUrl::toPercentEncoding(QString::fromUtf8(entry.child_value("Filename")));
            rows += "<li><a id=\"template" + id.toLatin1() + "\" href=\"/cgi-bin/getTemplate/" + id.toLatin1() + "/" + file +
                    "\">" + titled.toHtmlEscaped().toUtf8() + "</a></li>\n";
        }
    // The links start with a slash, so only the scheme, host and port of the base count. It is
    // escaped because it stands inside a quoted attribute.
    const QByteArray baseElement =
        base.isEmpty() ? QByteArray() : "<base href=\"" + QString::fromLatin1(base).toHtmlEscaped().toLatin1() + "\">";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">" + baseElement +
           "<title>Template list</title></head>\n"
           "<body><h1>Template list</h1>\n<ul>\n" +
           rows + "</ul>\n</body></html>\n";
}

}  // namespace devserver
