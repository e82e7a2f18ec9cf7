/*
 * Reads HTML text in one forward pass with regular expressions and yields a flat list of elements,
 * a title and a base address; no tree is built. The scan goes from one '<' to the next and moves a
 * single offset past each tag, comment or raw text block, so the list comes out in document order.
 * Attribute values, the title and textarea text pass through one decoder for character references
 * on the way. Lookups afterwards only read the list and hand out the shared elements themselves,
 * so a value set by the host shows up in later lookups.
 */
#include "platform/browser/PageDocument.h"

#include <QRegularExpression>
#include <QHash>

namespace browser {
namespace {

// The character references of a text: the named ones a form value carries and the numeric ones.
QString decoded(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    // The digit limits keep a number well inside 32 bits: seven decimal digits reach 9999999, six
    // hex digits 0xFFFFFF. A reference without its semicolon, or with a name outside this list
    // such as "&copy;", does not match and stays in the text as written.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString out;
    qsizetype at = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        out += text.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, the surrogate range and numbers past Unicode's end are no characters of their
            // own, so "&#xD800;" becomes U+FFFD while "&#65;" becomes "A".
            const bool valid = ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            const char32_t c = valid ? char32_t(code) : U'\uFFFD';
            out += QString::fromUcs4(&c, 1);
        } else {
            static const QHash<QString, QChar> named{{QStringLiteral("amp"), u'&'},  {QStringLiteral("lt"), u'<'},
                                                     {QStringLiteral("gt"), u'>'},   {QStringLiteral("quot"), u'"'},
                                                     {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar(0xA0)}};
            out += named.value(name);
        }
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

// Where the raw text of a script or style element ends (its closing tag), or the end.
qsizetype endOfRawText(const QString& html, qsizetype from, const QString& tag) {
    // The scan passes the tag name in upper case, so the search has to ignore case to find
    // "</script".
    const qsizetype end = html.indexOf(QStringLiteral("</") + tag, from, Qt::CaseInsensitive);
    return end < 0 ? html.size() : end;
}

}  // namespace

std::shared_ptr<PageDocument> PageDocument::parse(const QString& html) {
    // Quoted values are taken whole, so a '>' inside quotes does not end the tag: <input
    // value="a>b"> is one match, with the name in group 1 and all attributes in group 2.
    static const QRegularExpression tagPattern(QString::fromLatin1(R"re(<([A-Za-z][A-Za-z0-9]*)((?:\s+[^\s>/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s>]+))?)*)\s*/?>)re"));
    static const QRegularExpression attributePattern(
        QString::fromLatin1(R"re(([^\s>/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?)re"));
    auto page = std::make_shared<PageDocument>();
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), at);
        if (open < 0) break;
        // Comments are passed over before the tag match, or the tags inside them would become
        // elements. A comment that is never closed takes the rest of the text.
        if (html.mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), open + 4);
            at = close < 0 ? html.size() : close + 3;
            continue;
        }
        // The match must begin at this very '<'. An unanchored one would run ahead to a later tag,
        // perhaps one inside a comment.
        const QRegularExpressionMatch tag = tagPattern.match(html, open, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
        if (!tag.hasMatch()) {
            // End tags, a doctype and a stray '<' land here. Only one character is passed, so a
            // tag right behind is still found.
            at = open + 1;
            continue;
        }
        const QString name = tag.captured(1).toUpper();
        QString id, type, value, href;
        bool hasValue = false;
        auto attributes = attributePattern.globalMatch(tag.captured(2));
        while (attributes.hasNext()) {
            const QRegularExpressionMatch a = attributes.next();
            const QString attribute = a.captured(1).toLower();
            // At most one of the three groups holds text, depending on the quoting, so joining
            // them gives the value; an attribute without one gives an empty string.
            const QString text = decoded(a.captured(2) + a.captured(3) + a.captured(4));
            if (attribute == QLatin1String("id")) id = text;
            else if (attribute == QLatin1String("type")) type = text.toLower();
            else if (attribute == QLatin1String("value")) {
                value = text;
                // Tells value="" from no value attribute at all: a textarea takes its own text
                // only in the second case.
                hasValue = true;
            } else if (attribute == QLatin1String("href")) {
                href = text;
            }
        }
        if (name == QLatin1String("BASE") && page->m_base.isEmpty()) page->m_base = QUrl(href.trimmed());
        if (name == QLatin1String("INPUT") && type.isEmpty()) type = QStringLiteral("text");
        at = tag.capturedEnd(0);
        if (name == QLatin1String("SCRIPT") || name == QLatin1String("STYLE") || name == QLatin1String("TITLE") ||
            name == QLatin1String("TEXTAREA")) {
            const qsizetype end = endOfRawText(html, at, name);
            if (name == QLatin1String("TITLE")) page->m_title = decoded(html.mid(at, end - at)).trimmed();
            if (name == QLatin1String("TEXTAREA") && !hasValue) value = decoded(html.mid(at, end - at));
            // The scan resumes at the closing tag, so markup inside the raw text adds no elements.
            at = end;
        }
        page->m_elements << std::make_shared<PageElement>(id, name, type, value);
    }
    return page;
}

ElementPtr PageDocument::getElementById(const QString& id) {
    // Elements without an id hold an empty one, so an empty search would otherwise find the first
    // of those.
    if (id.isEmpty()) return nullptr;
    for (const ElementPtr& e : m_elements)
        if (e->id() == id) return e;
    return nullptr;
}

}  // namespace browser
