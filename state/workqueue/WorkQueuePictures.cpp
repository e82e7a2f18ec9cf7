/*
 * Draws the toolbar pictures in code, so no image files are needed. WorkQueuePicture capitalises
 * the key, finds its painter in a table built once, and has drawn run it on a fresh transparent
 * pixmap with a dark blue pen already set. Nothing drawn is cached, so each call paints again.
 * Coordinates are pixels in a 16 by 16 square, and a change of kSize alone would not scale them.
 */
#include "WorkQueuePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace QNMTState {
namespace {

constexpr int kSize = 16;

QPixmap drawn(const std::function<void(QPainter&)>& draw) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x60), 1.5));
    draw(painter);
    return picture;
}

// A sheet of paper with lines of text, the document the button works on.
void page(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    for (double y : {5.0, 8.0, 11.0}) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

// The shackle starts at the body's top edge, rises on the left and arcs clockwise over the top to
// x 10.5. Closed, it comes down to the body again at y 7.5. Open, it is moved 3 right and 1 up, so
// its left foot hangs at (8.5, 6.5), clear of the body.
void padlock(QPainter& p, bool open) {
    p.setBrush(QColor(0xE0, 0xB0, 0x30));
    p.drawRect(QRectF(3.5, 7.5, 9, 7));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5.5, 7.5);
    shackle.lineTo(5.5, 4.5);
    shackle.arcTo(QRectF(5.5, 1.5, 5, 6), 180, -180);
    shackle.lineTo(10.5, open ? 3.5 : 7.5);
    if (open) shackle.translate(3, -1);
    p.drawPath(shackle);
}

void letter(QPainter& p, const QString& text, const QColor& colour, int pixels) {
    QFont bold = p.font();
    bold.setBold(true);
    bold.setPixelSize(pixels);
    p.setFont(bold);
    p.setPen(colour);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// The two points must differ, since their distance is a divisor. From (8, 1.5) to (8, 10.5), back
// is (0, -3.5) and side is (3.5, 0), so the barbs end at (11.5, 7) and (4.5, 7), each 45 degrees
// off the shaft.
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF back = (from - to) / std::hypot(from.x() - to.x(), from.y() - to.y()) * 3.5;
    const QPointF side(-back.y(), back.x());
    p.drawLine(to, to + back + side);
    p.drawLine(to, to + back - side);
}

// Keys are in capitals to match the lookup in WorkQueuePicture.
const std::map<QString, std::function<void(QPainter&)>>& painters() {
    static const std::map<QString, std::function<void(QPainter&)>> all{
        {QStringLiteral("WORKLIST"),
         [](QPainter& p) {
             for (double y : {3.5, 8.0, 12.5}) {
                 p.drawEllipse(QPointF(2.5, y), 1, 1);
                 p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
             }
         }},
        {QStringLiteral("DOWNLOAD"),
         [](QPainter& p) {
             arrow(p, QPointF(8, 1.5), QPointF(8, 10.5));
             p.drawLine(QPointF(2.5, 14.5), QPointF(13.5, 14.5));
         }},
        {QStringLiteral("LOCK"), [](QPainter& p) { padlock(p, false); }},
        {QStringLiteral("UNLOCK"), [](QPainter& p) { padlock(p, true); }},
        {QStringLiteral("EDITSELECTED"),
         [](QPainter& p) {
             page(p);
             p.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
             p.drawLine(QPointF(7, 13), QPointF(14.5, 4.5));
         }},
        {QStringLiteral("RETURNTOEDITOR"),
         [](QPainter& p) {
             page(p);
             p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2));
             arrow(p, QPointF(15, 8), QPointF(6, 8));
         }},
        // The red "Q" the window's hints name.
        {QStringLiteral("CONSTRUCTWORKQUEUE"), [](QPainter& p) { letter(p, QStringLiteral("Q"), QColor(0xD0, 0x10, 0x10), 15); }},
        {QStringLiteral("REVISECOLUMNS"),
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawRect(QRectF(1.5, 2.5, 13, 11));
             p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
             p.drawLine(QPointF(10, 2.5), QPointF(10, 13.5));
             p.drawLine(QPointF(1.5, 5.5), QPointF(14.5, 5.5));
         }},
        {QStringLiteral("AVGSCORE"), [](QPainter& p) { letter(p, QStringLiteral("%"), QColor(0x20, 0x20, 0x60), 13); }},
    };
    return all;
}

}  // namespace

QIcon WorkQueuePicture(const QString& sKey) {
    const auto found = painters().find(sKey.toUpper());
    return found == painters().end() ? QIcon() : QIcon(drawn(found->second));
}

}  // namespace QNMTState
