/*
 * Fills the pick lists while streaming through the file once, without building a document in
 * memory. Populate connects the handlers to the reader; after that the parse events drive
 * everything. A start tag that names a known tree binds that list's arrays, row tags advance the
 * index, text goes to the current row, and the tree's end tag lets the arrays go. The arrays must
 * already have their size, since nothing here makes them grow.
 */
#include "clsSaxHandlerSL.h"

#include "clsSearchList.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
QString handlerSource(const char* member) { return QStringLiteral("clsSaxHandlerSL.IVBSAXContentHandler_") + QLatin1String(member); }

// The arg calls apply to the literal alone, so a percent sign in the parser's message or in the
// file name is left as it is.
QString placedMessage(const xml::Locator& locator, const QString& message) {
    return message + QStringLiteral("\r\n\r\nThe error occurred at line %1, column %2 of ").arg(locator.line).arg(locator.column) +
           locator.systemId;
}
}  // namespace

// Copies the list's element names, so that startElement can compare against them without looking
// the list up for each tag.
void clsSaxHandlerSL::SetCurrentSearchList(const QString& sTree) {
    Procedure proc(QStringLiteral("clsSaxHandlerSL.SetCurrentSearchList"));
    proc.logged([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("In tree: ") + sTree);
        const auto list = m_lists->item(sTree);
        AssignStringArrayPointers(*list);
        m_treeName = sTree;
        m_rowName = list->RowNode();
        m_keyName = list->KeyNode();
        m_descriptionName = list->DescriptionNode();
        m_inPickList = true;
        // The first row tag raises this to 0. Until then appendAt refuses text.
        m_rowIndex = -1;
    });
}

void clsSaxHandlerSL::AssignStringArrayPointers(const clsSearchList& objList) {
    m_descriptionTarget = objList.ppDescriptionList();
    m_keyTarget = objList.ppKeyList();
}

// Drops only the handler's hold on the arrays; the filled arrays stay with the list.
void clsSaxHandlerSL::ReturnArrayPointers() {
    m_descriptionTarget.reset();
    m_keyTarget.reset();
}

void clsSaxHandlerSL::startElement(const QString&, const QString& localName, const QString&, const QList<xml::Attribute>&) {
    Procedure proc(handlerSource("startElement"));
    proc.logged([&] {
        proc.step();
        // Inside a list only its own row, description and key names matter, so an element there
        // that bears another tree's name does not switch lists. Outside one, only tree names
        // matter.
        if (m_inPickList) {
            if (localName == m_rowName)
                ++m_rowIndex;
            else if (localName == m_descriptionName)
                m_inDescription = true;
            else if (localName == m_keyName)
                m_inKey = true;
        } else if (m_lists && m_lists->ContainsTree(localName)) {
            SetCurrentSearchList(localName);
        }
    });
}

void clsSaxHandlerSL::endElement(const QString&, const QString& localName, const QString&) {
    Procedure proc(handlerSource("endElement"));
    proc.logged([&] {
        // Any end tag clears both flags. Otherwise the indentation between a description and the
        // next tag would be appended to that description.
        m_inDescription = false;
        m_inKey = false;
        if (m_inPickList && localName == m_treeName) {
            m_inPickList = false;
            ReturnArrayPointers();
        }
    });
}

// A SAX reader may deliver the text of one element in several pieces, so each piece is appended to
// the row's entry and does not replace it.
void clsSaxHandlerSL::characters(const QString& text) {
    Procedure proc(handlerSource("characters"));
    proc.logged([&] {
        proc.step();
        if (m_inDescription)
            appendAt(m_descriptionTarget, RemoveWhiteSpace(text));
        else if (m_inKey)
            appendAt(m_keyTarget, RemoveWhiteSpace(text));
    });
}

void clsSaxHandlerSL::appendAt(const modArrayUtils::ArrayVar<QString>& target, const QString& text) {
    // More rows than were counted, text before the first row, or a list never sized.
    if (!target || m_rowIndex < 0 || m_rowIndex >= qint32(target->size())) rt::raise(rt::err::SubscriptOutOfRange);
    (*target)[size_t(m_rowIndex)] += text;
}

// Removes line feeds but keeps outer spaces: those are trimmed only in a second copy, used to spot
// the word null. A piece reading NULL with spaces around it gives an empty string, while one with
// a space before Smith keeps that space.
QString clsSaxHandlerSL::RemoveWhiteSpace(const QString& sText) {
    QString cleaned = sText;
    cleaned.remove(QLatin1Char('\n'));
    QString bare = cleaned;
    while (bare.startsWith(QLatin1Char(' '))) bare.remove(0, 1);
    while (bare.endsWith(QLatin1Char(' '))) bare.chop(1);
    if (bare.compare(QStringLiteral("null"), Qt::CaseInsensitive) == 0) return {};
    return cleaned;
}

// Traces the bare message first, then raises the parser's code with the place in the file added to
// the text.
void clsSaxErrHandlerSL::error(const xml::Locator& locator, const QString& message, qint32 code) {
    Procedure proc(QStringLiteral("clsSaxErrHandlerSL.IVBSAXErrorHandler_error"));
    GlobalTrace(proc.source(), message, TRACE_LEVEL::tlHEAVYDEBUG);
    proc.logged([&] { rt::raise(code, placedMessage(locator, message)); });
}

void clsSaxErrHandlerSL::fatalError(const xml::Locator& locator, const QString& message, qint32 code) {
    Procedure proc(QStringLiteral("clsSaxErrHandlerSL.IVBSAXErrorHandler_fatalError"));
    GlobalTrace(proc.source(), message, TRACE_LEVEL::tlHEAVYDEBUG);
    proc.inner([&] { rt::raise(code, placedMessage(locator, message)); });
}

// Raises nothing, so a warning does not interrupt the parse.
void clsSaxErrHandlerSL::ignorableWarning(const xml::Locator&, const QString& message, qint32) {
    GlobalTrace(QStringLiteral("clsSaxErrHandlerSL.IVBSAXErrorHandler_ignorableWarning"), message,
                TRACE_LEVEL::tlHEAVYDEBUG);
}

void clsSearchLists::Populate(const QString& sPath) {
    Procedure proc(QStringLiteral("clsSearchLists.Populate"));
    proc.logged([&] {
        proc.step();
        clsSaxHandlerSL content;
        // Must come before the parse: without the lists startElement recognises no tree, and
        // nothing would be filled.
        content.Init(*this);
        clsSaxErrHandlerSL errors;
        // Declared after both handlers and so destroyed before them, which keeps the pointers it
        // is given valid for its whole life.
        xml::StreamReader reader;
        reader.setContentHandler(&content);
        reader.setErrorHandler(&errors);
        proc.step();
        reader.parseFile(sPath);
    });
}
