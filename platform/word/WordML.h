#pragma once
// A range as a WordprocessingML 2003 document (tables with their cell widths, grid spans
// and vertical merges; paragraphs with alignment; runs with character formats), and the
// insertion of such a document into a story. Deleted revisions are not exported.
#include <QString>

namespace word {

class Document;
class Story;

// withSection wraps the body in the auxiliary section element, as the 2003 release writes it.
QString exportWordML(const Story& story, qint32 start, qint32 end, bool withSection);
// Returns the length inserted.
qint32 importWordML(Document& document, qint32 position, const QString& xml);

}  // namespace word
