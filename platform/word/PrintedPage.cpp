#include "PrintedPage.h"

#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace word {

namespace {

// The view lays its text out in pixels of 96 to the inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kMargin = 2 / 2.54 * 96;

// A row's cells stand at its tab stops, the last stop at the row's end.
double widestRow(const QTextDocument& shown) {
    double widest = 0;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        if (const auto stops = block.blockFormat().tabPositions(); !stops.isEmpty())
            widest = std::max(widest, stops.last().position);
    return widest;
}

}  // namespace

std::unique_ptr<QTextDocument> layOutForPaper(const QTextDocument& shown, const QSizeF& printable) {
    // The view's own document follows the view's width.
    std::unique_ptr<QTextDocument> paper(shown.clone());
    QSizeF page = printable * kPixelsPerPoint;
    // A pixel more than the row, which the stops' rounding may take.
    const double needed = widestRow(shown) + 2 * kMargin + 1;
    if (needed > page.width()) page *= needed / page.width();
    QTextFrameFormat frame = paper->rootFrame()->frameFormat();
    frame.setMargin(kMargin);
    paper->rootFrame()->setFrameFormat(frame);
    paper->setPageSize(page);
    return paper;
}

}  // namespace word
