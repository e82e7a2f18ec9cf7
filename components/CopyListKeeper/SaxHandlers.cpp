#include "SaxHandlers.h"

#include "components/common/CallerLogs.h"
#include "components/enums/SessionEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace {
const QString kDeletions = QStringLiteral("Deletions");
const QString kContactID = QStringLiteral("contactID");

void heavyTrace(const QString& source, const QString& message) {
    if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
        modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}
const QString kHandler = QStringLiteral("clsSaxContentHandler.");
}  // namespace

void clsSaxContentHandler::InitContactInfoMatrix(qint32 nNumRows, qint64 expectedRows) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.InitContactInfoMatrix"));
    proc.inner([&] {
        m_growing = nNumRows == kGrowing;
        m_rowCount = m_growing ? 0 : nNumRows;
        m_matrix = modArrayUtils::newArray<QString>(m_columnCount * m_rowCount + 1);
        if (m_growing) m_matrix->reserve(std::size_t(expectedRows * m_columnCount + 1));
        m_currentRow = -1;
    });
}

qint64 rowHint(const QString& path, const QString& rowName) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray tag = '<' + rowName.toUtf8();
    constexpr qint64 blockSize = 1 << 20;
    qint64 rows = 0;
    QByteArray block;
    while (!file.atEnd()) {
        // The end of the last block comes again, so a tag across two blocks is seen once.
        const QByteArray tail = block.right(tag.size());
        block = tail + file.read(blockSize);
        for (qsizetype at = block.indexOf(tag); at >= 0; at = block.indexOf(tag, at + 1)) {
            const qsizetype after = at + tag.size();
            if (after >= block.size()) break;  // decided with the next block
            const char c = block[after];
            if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n') ++rows;
        }
    }
    // Each cell of a row takes at least a few bytes of the file: no hint goes past that.
    return qMin(rows, file.size() / 64);
}

void clsSaxContentHandler::InitDeleteArray(qint32 nNumElements) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.InitDeleteArray"));
    proc.inner([&] {
        m_deletes = modArrayUtils::newArray<QString>(nNumElements);
        m_inDeletions = false;
        m_inDeletedID = false;
        m_nextDelete = 0;
    });
}

// A text without line feeds is handed on as it is, without a copy.
QString clsSaxContentHandler::RemoveWhiteSpace(const QString& text) {
    const QString cleaned = text.contains(QLatin1Char('\n')) ? QString(text).remove(QLatin1Char('\n')) : text;
    const QStringView trimmed = QStringView(cleaned).trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("null")) return QString();
    return cleaned;
}

void clsSaxContentHandler::startDocument() {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_startDocument"));
    proc.inner([&] {
        heavyTrace(proc.source(), QStringLiteral("Starting doc."));
        m_rowElement = m_deltas ? QStringLiteral("ARow") : QStringLiteral("Row");
    });
}

void clsSaxContentHandler::endDocument() {
    heavyTrace(kHandler + QStringLiteral("IVBSAXContentHandler_endDocument"), QStringLiteral("Ending doc."));
}

void clsSaxContentHandler::processingInstruction(const QString&, const QString&) {
    heavyTrace(kHandler + QStringLiteral("IVBSAXContentHandler_processingInstruction"), QStringLiteral("Entering sub."));
}

void clsSaxContentHandler::startElement(const QString&, const QString& localName, const QString&,
                                        const QList<xml::Attribute>&) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_startElement"));
    proc.inner([&] {
        heavyTrace(proc.source(), QStringLiteral("m_bRowSpecs=FALSE.  strLocalName = ") + localName);
        if (m_rowSpecs) {
            InspectNode(localName);
            return;
        }
        if (localName == kDeletions)
            m_inDeletions = true;
        else if (m_inDeletions) {
            if (localName == kContactID) m_inDeletedID = true;
        } else if (localName == m_rowElement) {
            ++m_currentRow;
            m_currentColumn = -1;
            if (m_growing) m_matrix->resize(std::size_t(m_currentRow + 1) * std::size_t(m_columnCount) + 1);
        } else {
            SetCol(localName);
        }
        heavyTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsSaxContentHandler::InspectNode(const QString& name) {
    heavyTrace(kHandler + QStringLiteral("InspectNode"), QStringLiteral("Entering sub. NodeName = ") + name);
    if (m_rowSeen) {
        m_columnNames.push_back(name);
        ++m_columnCount;
    } else if (name == m_rowElement) {
        m_rowSeen = true;
    }
    heavyTrace(kHandler + QStringLiteral("InspectNode"), QStringLiteral("Exiting sub. NodeName = ") + name);
}

// Rows usually list their elements in column order, so the next column is tried first.
void clsSaxContentHandler::SetCol(const QString& name) {
    if (m_columnCount == 0) return;
    const qint32 next = m_currentColumn + 1;
    if (next >= 0 && next < m_columnCount && m_columnNames[std::size_t(next)] == name) {
        m_currentColumn = next;
        return;
    }
    m_currentColumn = -1;
    for (qint32 c = 0; c < m_columnCount; ++c) {
        if (m_columnNames[std::size_t(c)] == name) {
            m_currentColumn = c;
            return;
        }
    }
}

void clsSaxContentHandler::characters(const QString& text) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_characters"));
    proc.inner([&] {
        if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
            heavyTrace(proc.source(), (m_rowSpecs ? QStringLiteral("m_bGetRowSpecs = TRUE.  strChars = ")
                                                  : QStringLiteral("m_bGetRowSpecs = FALSE.  strChars = ")) +
                                          text);
        if (m_rowSpecs) return;
        const QString cleaned = RemoveWhiteSpace(text);
        if (m_inDeletedID) {
            proc.step();
            if (m_nextDelete >= qint32(m_deletes->size())) rt::raise(rt::err::SubscriptOutOfRange);
            (*m_deletes)[std::size_t(m_nextDelete++)] = cleaned;
            return;
        }
        if (m_currentColumn < 0) return;
        proc.step();
        const qint64 cell = qint64(m_currentRow) * m_columnCount + m_currentColumn;
        if (m_currentRow < 0 || cell >= qint64(m_matrix->size())) rt::raise(rt::err::SubscriptOutOfRange);
        QString& target = (*m_matrix)[std::size_t(cell)];
        if (m_currentRow == m_lastRow && m_currentColumn == m_lastColumn) {
            target += cleaned;  // one element's text may come in several pieces
        } else {
            target = cleaned;
            m_lastRow = m_currentRow;
            m_lastColumn = m_currentColumn;
        }
    });
}

void clsSaxContentHandler::endElement(const QString&, const QString& localName, const QString&) {
    Procedure proc(QStringLiteral("clsSaxContentHandler.IVBSAXContentHandler_endElement"));
    if (m_rowSpecs && (localName == m_rowElement || localName == QLatin1String("InfoResponse"))) {
        heavyTrace(proc.source(), QStringLiteral("Trapping Event.  Before On Error Goto 0"));
        heavyTrace(proc.source(), QStringLiteral("Before raising qnErr_EndOfFirstRowEvent"));
        rt::raise(qint32(QuillonErrors::qnErr_EndOfFirstRowEvent), QStringLiteral("End of first row"),
                  QStringLiteral("IVBSAXContentHandler_endElement"));
    }
    proc.inner([&] {
        heavyTrace(proc.source(), (m_rowSpecs ? QStringLiteral("m_bRowSpecs=TRUE. strLocalName = ")
                                              : QStringLiteral("m_bRowSpecs=FALSE. strLocalName = ")) +
                                      localName);
        if (localName == kDeletions)
            m_inDeletions = false;
        else if (m_inDeletions && localName == kContactID)
            m_inDeletedID = false;
        if (m_rowSpecs) heavyTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsSaxErrorHandler::raiseParserError(const QString& source, const xml::Locator& locator, const QString& message,
                                          qint32 code) {
    heavyTrace(source, message);
    if (code == qint32(QuillonErrors::qnErr_EndOfFirstRowEvent)) rt::raise(code, message);
    rt::raise(code,
              message + QStringLiteral("\r\n\r\nThe error occurred at line ") + QString::number(locator.line) +
                  QStringLiteral(", column ") + QString::number(locator.column) + QStringLiteral(" of ") +
                  locator.systemId,
              QStringLiteral("SAX Error Handler"));
}

void clsSaxErrorHandler::error(const xml::Locator& locator, const QString& message, qint32 code) {
    raiseParserError(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_error"), locator, message, code);
}

void clsSaxErrorHandler::fatalError(const xml::Locator& locator, const QString& message, qint32 code) {
    raiseParserError(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_fatalError"), locator, message, code);
}

void clsSaxErrorHandler::ignorableWarning(const xml::Locator&, const QString& message, qint32) {
    heavyTrace(QStringLiteral("clsSaxErrorHandler.IVBSAXErrorHandler_ignorableWarning"), message);
}
