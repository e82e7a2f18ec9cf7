#pragma once
// A document's view laid out for paper: pages of the paper's printable size, a margin of
// 2 cm inside it, and no table row broken over two lines.
#include <memory>

class QSizeF;
class QTextDocument;

namespace word {

// A copy of `shown`, a story view's document, in pages for paper whose printable area is
// `printable` points. A table row wider than the line makes the page as much larger, the
// paper's shape kept, so that the print, which scales a page to the paper, shows the row
// whole on its line.
std::unique_ptr<QTextDocument> layOutForPaper(const QTextDocument& shown, const QSizeF& printable);

}  // namespace word
