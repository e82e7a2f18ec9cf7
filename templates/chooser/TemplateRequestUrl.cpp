// The template request: the arguments in URL form, the query, the login address and what
// the window adds when it opens an address.
#include "templates/chooser/clsTemplateChooser.h"

#include "platform/browser/WebBrowserControl.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/win/Machine.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/TemplateErrors.h"

#include <QUrl>

namespace templates {
namespace {

constexpr const char* cls = "clsTemplateChooser";

}  // namespace

// A real plus sign is already "%2B" when the encoded spaces become "+", so the two stay distinct.
// The "~" is named because Qt would otherwise leave it as it is. "A+B ~C" gives "A%2BB+%7EC".
QString UrlFormOf(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(), "~")).replace(QLatin1String("%20"),
                                                                                         QLatin1String("+"));
}

// A text that does not parse as a date leaves the previous m_LastDownload in place and is only
// reported to the debugger. Otherwise the date is reformatted and then encoded, a "/" becoming
// "%2F" and a ":" becoming "%3A".
void clsTemplateChooser::setLastDownload(const QString& value) {
    trace::ContextScope scope(m_context);
    logged(cls, "LastDownload", [&](qint32&) {
        const std::optional<QDateTime> date = rt::parseDate(value);
        if (!date) {
            win::OutputDebugString(value + QStringLiteral(" is not a valid date "));
            return;
        }
        m_LastDownload = UrlFormOf(rt::Format(*date, QStringLiteral("m/d/yyyy h:mm:ss")));
    });
}

// These setters store the encoded form, and FormatHttpParam appends it unchanged. Pass plain text:
// an encoded "%20" would be encoded again, to "%2520".
void clsTemplateChooser::setBusinessEntityDisplay(const QString& value) { m_BusinessEntityDisplay = UrlFormOf(value); }
void clsTemplateChooser::setBusinessEntity(const QString& value) { m_BusinessEntity = UrlFormOf(value); }
void clsTemplateChooser::setSpeaker(const QString& value) { m_Speaker = UrlFormOf(value); }
void clsTemplateChooser::setSpeakerDisplay(const QString& value) { m_SpeakerDisplay = UrlFormOf(value); }
void clsTemplateChooser::setWorkType(const QString& value) { m_WorkType = UrlFormOf(value); }
void clsTemplateChooser::setWorkTypeDisplay(const QString& value) { m_WorkTypeDisplay = UrlFormOf(value); }
void clsTemplateChooser::setOrderDescription(const QString& value) { m_OrderDescription = UrlFormOf(value); }

// Returns what the last ConstructURL left and builds nothing itself, so arguments set since then
// are not in it.
QString clsTemplateChooser::ConstructedURL() const {
    modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.ConstructedURL"), m_ConstructedURL);
    return m_ConstructedURL;
}

// Starts again from the base address, so repeated calls do not pile up arguments. With TemplateURL
// as base, business entity "7" and speaker "12" as the only values set,
// "?businessEntityID=7&speakerID=12" is added.
void clsTemplateChooser::ConstructURL() {
    trace::ContextScope scope(m_context);
    logged(cls, "ConstructURL", [&](qint32& line) {
        modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.ConstructURL"), m_ConstructedURL);
        m_ConstructedURL = TemplateURL.size() < 2 ? DefaultTestURL() : TemplateURL;
        line = 1;
        // The order of this list is the order of the arguments in the query.
        for (const char* name : {"businessEntityID", "speakerID", "workTypeID", "businessEntity", "speaker", "workType",
                                 "orderDescription", "lastDownload"})
            FormatHttpParam(QLatin1String(name));
        line = 2;
        const QString traced = QStringLiteral("Me.ConstructedURL after LastDownload ") + m_ConstructedURL;
        modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.ConstructURL"), traced);
        win::OutputDebugString(traced);
    });
}

void clsTemplateChooser::FormatHttpParam(const QString& paramName) {
    logged(cls, "FormatHttpParam", [&](qint32&) {
        // tested decides whether the argument goes out at all, sent is what follows the "=". They
        // differ for workType alone: with a code but no display text, "workType=" goes out with
        // nothing after it. The references point at the chooser's fields and serve only during
        // this call.
        struct Pair {
            const char* name;
            const QString& sent;
            const QString& tested;
        };
        const Pair pairs[] = {
            {"businessEntityID", m_BusinessEntity, m_BusinessEntity},
            {"speakerID", m_Speaker, m_Speaker},
            {"workTypeID", m_WorkType, m_WorkType},
            {"businessEntity", m_BusinessEntityDisplay, m_BusinessEntityDisplay},
            {"speaker", m_SpeakerDisplay, m_SpeakerDisplay},
            {"workType", m_WorkTypeDisplay, m_WorkType},  // sent with the code, not the display text
            {"orderDescription", m_OrderDescription, m_OrderDescription},
            {"lastDownload", m_LastDownload, m_LastDownload},
        };
        for (const Pair& pair : pairs) {
            if (paramName != QLatin1String(pair.name)) continue;
            if (pair.tested.isEmpty()) return;
            // While the address still equals TemplateURL nothing has been added, so the first
            // argument takes "?" and the later ones "&".
            const QChar separator = m_ConstructedURL == TemplateURL ? QLatin1Char('?') : QLatin1Char('&');
            m_ConstructedURL += separator + paramName + QLatin1Char('=') + pair.sent;
            return;
        }
    });
}

// Works on a copy, so TemplateURL keeps its value. The match is case-sensitive, and an address
// without "QNNormals" comes back unchanged.
QString clsTemplateChooser::LoginURL() const {
    return QString(TemplateURL).replace(QLatin1String("QNNormals"), QLatin1String("QNLogin"));
}

QString clsTemplateChooser::AddressToOpen(const QString& address) const {
    QString opened = address;
    // TimeZone is appended as it stands, without encoding.
    if (!TimeZone.isEmpty()) opened += QLatin1Char('&') + TimeZone;
    if (opened.toUpper().contains(QLatin1String("QNLOGIN"))) opened += QStringLiteral("?redirectUrl=empty.txt");
    return opened;
}

bool clsTemplateChooser::IsTemplateServer(const QString& address) const {
    return browser::sameServer(QUrl(address), QUrl(TemplateURL));
}

// The credentials go only to the server that TemplateURL names; another address gets an empty
// header text. oneLine is needed because a line break within the value would end the header early,
// while the CR LF at the end closes it.
QString clsTemplateChooser::HeadersFor(const QString& address) {
    if (!IsTemplateServer(address)) return {};
    return QStringLiteral("Authorization: Basic ") + clsBase64::oneLine(AuthUser()) + QStringLiteral("\r\n");
}

}  // namespace templates
