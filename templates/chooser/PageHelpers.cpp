// What the chooser does on the loaded page itself: the short-tag search field.
#include "templates/chooser/clsTemplateChooser.h"

#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/TemplateErrors.h"

namespace templates {
namespace {

constexpr const char* cls = "clsTemplateChooser";
const QString searchField = QStringLiteral("shortTagSearch");

void trace(const char* procedure, const QString& text) {
    modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.") + QLatin1String(procedure), text);
}

}  // namespace

// A missing browser and a browser without a document both raise here, so callers use the result
// without a null check. They call it inside logged, which turns the raise into a log entry.
HTMLDocumentPtr clsTemplateChooser::currentDocument() const {
    HTMLDocumentPtr document = m_browser ? m_browser->Document() : nullptr;
    if (!document) rt::raise(rt::err::ObjectNotSet);
    return document;
}

// An absent field raises instead of coming back as null, so a page without the search box ends the
// calling operation before it touches focus or value.
HTMLElementPtr clsTemplateChooser::searchFieldOf(const HTMLDocumentPtr& document) {
    HTMLElementPtr field = document->getElementById(searchField);
    if (!field) rt::raise(rt::err::ObjectNotSet);
    return field;
}

// The line reported on failure tells the stage: 0 for finding and focusing the document, 1 for the
// search field, 2 for what follows. The document takes the focus before the field, so that the
// field is the one that ends up with it.
void clsTemplateChooser::setHtmlDocFocus() {
    trace::ContextScope scope(m_context);
    logged(cls, "setHtmlDocFocus", [&](qint32& line) {
        objDoc = currentDocument();
        trace("setHtmlDocFocus", QStringLiteral("Before focus on Dom"));
        objDoc->focus();
        line = 1;
        searchFieldOf(objDoc)->focus();
        line = 2;
        // This call finds the document and field again and logs its own failures under its own
        // name, so an error in there does not stop the lines below.
        ClearShortTagSearch(QStringLiteral("SetHTMLfocus"));
        trace("setHtmlDocFocus", QStringLiteral("After focus on ShortTag"));
        objDoc.reset();
    });
}

// The field is emptied before any of the early returns, so it is cleared even when the browser is
// hidden or tracing is low. s_event only labels the trace listing.
void clsTemplateChooser::ClearShortTagSearch(const QString& s_event) {
    trace::ContextScope scope(m_context);
    logged(cls, "ClearShortTagSearch", [&](qint32& line) {
        const HTMLDocumentPtr document = currentDocument();
        const HTMLElementPtr field = searchFieldOf(document);
        trace("ClearShortTagSearch", QStringLiteral("Found shortTagSearch setting it to null"));
        field->setValue(QString());
        line = 1;
        if (!m_browser->Visible()) {
            trace("ClearShortTagSearch", QStringLiteral(" browser not visible exiting"));
            return;
        }
        trace("ClearShortTagSearch", IgnoreError ? QStringLiteral(" Ignore is True") : QStringLiteral(" Ignore is FALSE "));
        // The walk over the whole page serves the trace alone and runs at level 4 exactly.
        if (m_context.appTrace().traceLevel != 4) return;
        line = 2;
        for (const HTMLElementPtr& element : document->all()) {
            const QString id = element->id().trimmed();
            // Elements without an id drop out here, as do ids of one or two characters: "ab" is
            // skipped, "abc" is looked up.
            if (id.size() <= 2) continue;
            // The lookup uses the trimmed id, which may match no element, hence the null test.
            const HTMLElementPtr found = document->getElementById(id);
            if (!found || found->tagName() != QLatin1String("INPUT")) continue;
            // A password's value is a secret: the listing names its type only.
            const bool secret = found->type().compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
            modAppTrace::GlobalTrace(QStringLiteral("ClearShortTagSearch"),
                                     QStringLiteral("{Event} ") + s_event + QStringLiteral("{Element Id,Value} ") +
                                         found->id() + QStringLiteral(" , ") + (secret ? QString() : found->value()) +
                                         QStringLiteral(" Type ") + found->type());
        }
    });
}

void clsTemplateChooser::clearHtmlElement(const QString&) {
    trace::ContextScope scope(m_context);
    logged(cls, "clearHtmlElement", [&](qint32& line) {
        objDoc = currentDocument();
        objDoc->focus();
        trace("clearHtmlElement", QStringLiteral("Before  objDoc.getElementById(shortTagSearch) "));
        const HTMLElementPtr field = searchFieldOf(objDoc);
        line = 1;
        trace("clearHtmlElement", QStringLiteral("Before setting the value"));
        field->setValue(QString());
        trace("clearHtmlElement", QStringLiteral("After setting the value"));
        objDoc.reset();
    });
}

}  // namespace templates
