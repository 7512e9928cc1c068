/*
 * Draws each tool bar icon with QPainter on a 24 by 24 transparent pixmap at run time, with no
 * image files. Two local lambdas paint shared shapes: a page with a folded corner and an open
 * sheet pile wave. A third lambda adds a two-stroke mark in the top right corner to a blue pile.
 * The switch picks one drawing per TToolIcon kind; New reuses the page, and Program, Build and
 * Remove reuse the pile.
 */
#include "walldesign/ui/toolicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace wd {

QIcon ToolIcon(TToolIcon kind)
{
    QPixmap pixmap(24, 24);
    // A transparent fill means only the drawn shapes show, so the icon works on any tool bar
    // background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Coordinates sit on half pixels and pens are fractional, for example the 1.2 wide outline, so
    // antialiasing is needed to keep the thin lines even.
    p.setRenderHint(QPainter::Antialiasing);
    QPen outline(QColor(60, 60, 60), 1.2);
    // The polygon cuts the corner from (14, 2.5) to (19.5, 8), and the two lines then draw the
    // fold's inner edges as an L.
    auto page = [&p, &outline] {
        QPainterPath path;
        path.addPolygon(QPolygonF{{5, 2.5}, {14, 2.5}, {19.5, 8}, {19.5, 21.5}, {5, 21.5}});
        path.closeSubpath();
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.drawLine(QPointF(14, 2.5), QPointF(14, 8));
        p.drawLine(QPointF(14, 8), QPointF(19.5, 8));
    };
    // An open six-point path that rises from y 16 to y 8 between x 5 and 8 and drops back between
    // x 12 and 15. It has no brush, so it stays a line; round caps and joins soften the 2.2 wide
    // stroke.
    auto sheetPile = [&p](QColor color) {
        QPainterPath path;
        path.addPolygon(QPolygonF{{2, 16}, {5, 16}, {8, 8}, {12, 8}, {15, 16}, {18, 16}});
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    // The sheet pile with a mark of two strokes in the top right corner.
    auto markedSheetPile = [&p, &sheetPile](QColor mark, QLineF first, QLineF second) {
        sheetPile(QColor(50, 80, 160));
        p.setPen(QPen(mark, 2.4));
        p.drawLine(first);
        p.drawLine(second);
    };
    // A value outside the listed kinds matches no case and returns a blank transparent icon.
    switch (kind) {
    case TToolIcon::Program:
        // A filled band over the lower half, from y 12 to 23, drawn first so the pile is painted
        // over it.
        p.fillRect(QRectF(1, 12, 22, 11), QColor(150, 110, 50));
        sheetPile(QColor(50, 80, 160));
        break;
    case TToolIcon::New:
        page();
        break;
    // The braces give the local front polygon its own scope inside the case.
    case TToolIcon::Open: {
        p.setPen(outline);
        p.setBrush(QColor(232, 190, 80));
        p.drawRect(QRectF(2.5, 6.5, 17, 13));
        p.drawRect(QRectF(2.5, 4.5, 7, 2));
        p.setBrush(QColor(250, 216, 120));
        QPolygonF front;
        // The front flap is shifted right at the top, from x 5 to 22, against x 2.5 to 19.5 at the
        // bottom, so it looks tilted in front of the back of the folder.
        front << QPointF(5, 10.5) << QPointF(22, 10.5) << QPointF(19.5, 19.5) << QPointF(2.5, 19.5);
        p.drawPolygon(front);
        break;
    }
    case TToolIcon::Save:
        p.setPen(outline);
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
        p.setBrush(Qt::white);
        // A white label at the top and a grey one at the bottom, both inside the rounded blue
        // body.
        p.drawRect(QRectF(7, 4, 10, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7, 14, 10, 6));
        break;
    case TToolIcon::Print:
        p.setPen(outline);
        p.setBrush(Qt::white);
        // The paper is drawn before the body so the body covers its lower part; the second white
        // rectangle is the paper coming out below.
        p.drawRect(QRectF(7, 3.5, 10, 7));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(3, 9.5, 18, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14.5, 10, 6));
        break;
    case TToolIcon::Build:
        // A vertical and a horizontal stroke crossing at (18, 6.5) make a plus.
        markedSheetPile(QColor(30, 140, 40), QLineF(18, 2.5, 18, 10.5), QLineF(14, 6.5, 22, 6.5));
        break;
    case TToolIcon::Remove:
        // Two diagonals crossing at (17.5, 6.5) make an X.
        markedSheetPile(QColor(200, 30, 30), QLineF(14, 3, 21, 10), QLineF(21, 3, 14, 10));
        break;
    }
    return QIcon(pixmap);
}

} // namespace wd
