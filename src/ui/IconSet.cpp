#include "ui/IconSet.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace {

// The palette: one blue family, warm yellows, a green, a red and neutral greys.
namespace Colour {
const QColor BlueDark(0x15, 0x42, 0x8E);
const QColor Blue(0x2F, 0x6F, 0xC7);
const QColor BlueMid(0x5B, 0x93, 0xDB);
const QColor BlueLight(0x9C, 0xC2, 0xF0);
const QColor BluePale(0xDC, 0xEA, 0xFB);
const QColor FolderLine(0x9C, 0x6B, 0x0A);
const QColor FolderBack(0xE3, 0xA8, 0x2B);
const QColor FolderFront(0xFC, 0xD3, 0x5E);
const QColor WarnFill(0xFF, 0xCC, 0x33);
const QColor WarnLine(0xA0, 0x73, 0x00);
const QColor Green(0x3D, 0xAA, 0x3A);
const QColor GreenDark(0x1E, 0x6E, 0x22);
const QColor GreenLight(0x93, 0xD9, 0x8D);
const QColor Red(0xD9, 0x3A, 0x2E);
const QColor RedDark(0x8E, 0x1A, 0x14);
const QColor Grey(0x4F, 0x58, 0x66);
const QColor Metal(0xBF, 0xC6, 0xD1);
const QColor MetalLight(0xE6, 0xEA, 0xF0);
const QColor MetalDark(0x8A, 0x93, 0xA1);
const QColor Paper(0xFF, 0xFF, 0xFF);
const QColor TextLine(0xA3, 0xAC, 0xBA);
const QColor Card(0xE8, 0xCF, 0x9C);
const QColor CardLine(0x8A, 0x66, 0x2E);
const QColor White(0xFF, 0xFF, 0xFF);
} // namespace Colour

using TDraw = void (*)(QPainter&);

QPen LinePen(const QColor& colour, qreal width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled shape with its outline.
void Shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line) {
    p.setPen(LinePen(line));
    p.setBrush(fill);
    p.drawPath(path);
}

void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    p.setPen(LinePen(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Line(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width = 1.0) {
    p.setPen(LinePen(colour, width));
    p.drawLine(from, to);
}

void Dot(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

QPainterPath Rounded(qreal x, qreal y, qreal w, qreal h, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// --- Building blocks --------------------------------------------------------------------

void ClosedFolder(QPainter& p, qreal x, qreal y, qreal w, qreal h) {
    const qreal tab = std::min(w * 0.42, 5.5);
    Shape(p, Rounded(x, y, tab, 3, 1).united(Rounded(x, y + 1, w, h - 1, 1)), Colour::FolderBack,
          Colour::FolderLine);
    Shape(p, Rounded(x, y + 2.5, w, h - 2.5, 1), Colour::FolderFront, Colour::FolderLine);
}

void Page(QPainter& p, qreal left, qreal top, qreal right, qreal bottom) {
    const qreal fold = 3;
    Shape(p,
          Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}}),
          Colour::Paper, Colour::Grey);
    Shape(p, Polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}),
          Colour::MetalLight, Colour::Grey);
}

void TextLines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> ys) {
    for (const qreal y : ys)
        Line(p, {left, y}, {right, y}, Colour::TextLine);
}

// A disc in a colour with its darker outline.
void Badge(QPainter& p, QPointF centre, qreal radius, const QColor& fill, const QColor& line) {
    Shape(p, Circle(centre, radius), fill, line);
}

void Cross(QPainter& p, QPointF centre, qreal half, const QColor& colour, qreal width) {
    Line(p, centre + QPointF(-half, -half), centre + QPointF(half, half), colour, width);
    Line(p, centre + QPointF(-half, half), centre + QPointF(half, -half), colour, width);
}

void Plus(QPainter& p, QPointF centre, qreal half, const QColor& colour, qreal width) {
    Line(p, centre + QPointF(-half, 0), centre + QPointF(half, 0), colour, width);
    Line(p, centre + QPointF(0, -half), centre + QPointF(0, half), colour, width);
}

void Check(QPainter& p, QPointF centre, qreal size, const QColor& colour, qreal width) {
    QPainterPath path;
    path.moveTo(centre + QPointF(-size, 0.1 * size));
    path.lineTo(centre + QPointF(-0.3 * size, 0.75 * size));
    path.lineTo(centre + QPointF(size, -0.7 * size));
    Stroke(p, path, colour, width);
}

// A thick line drawn as a coloured band with a darker edge, for arrows and crosses.
void Band(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line, qreal width) {
    Stroke(p, path, line, width + 1.4);
    Stroke(p, path, fill, width);
}

void QuestionMark(QPainter& p, QPointF centre, qreal scale, const QColor& colour) {
    QPainterPath hook;
    hook.moveTo(centre + QPointF(-2.3, -1.9) * scale);
    hook.cubicTo(centre + QPointF(-2.3, -4.9) * scale, centre + QPointF(2.4, -4.9) * scale,
                 centre + QPointF(2.4, -2.0) * scale);
    hook.cubicTo(centre + QPointF(2.4, -0.3) * scale, centre + QPointF(0, -0.2) * scale,
                 centre + QPointF(0, 1.3) * scale);
    Stroke(p, hook, colour, 1.8 * scale);
    Dot(p, centre + QPointF(0, 3.6) * scale, 1.1 * scale, colour);
}

// The game's diamond, seen from the front: a lit left side and a shaded right side.
void Plumbob(QPainter& p, qreal cx, qreal top, qreal bottom, qreal halfWidth) {
    const qreal waist = top + (bottom - top) * 0.42;
    const QPointF t(cx, top);
    const QPointF b(cx, bottom);
    const QPointF l(cx - halfWidth, waist);
    const QPointF r(cx + halfWidth, waist);
    const QPointF m(cx, waist);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::GreenLight);
    p.drawPath(Polygon({t, l, m}));
    p.setBrush(Colour::Green);
    p.drawPath(Polygon({t, m, r}));
    p.drawPath(Polygon({l, b, m}));
    p.setBrush(Colour::GreenDark);
    p.drawPath(Polygon({m, b, r}));
    Stroke(p, Polygon({t, r, b, l}), Colour::GreenDark, 1.0);
}

void DriveBox(QPainter& p, qreal top, qreal height, const QColor& fill, const QColor& line) {
    Shape(p, Rounded(1.5, top, 13, height, 1.5), fill, line);
    Line(p, {2, top + height - 3}, {14, top + height - 3}, line);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& fill, const QColor& line) {
    const QLineF shaft(from, to);
    const QPointF unit = (to - from) / shaft.length();
    const QPointF side(-unit.y(), unit.x());
    const qreal head = 4.2;
    const qreal halfShaft = 1.6;
    const qreal halfHead = 4.0;
    const QPointF neck = to - unit * head;
    Shape(p,
          Polygon({from + side * halfShaft, neck + side * halfShaft, neck + side * halfHead, to,
                   neck - side * halfHead, neck - side * halfShaft, from - side * halfShaft}),
          fill, line);
}

void Tray(QPainter& p) {
    Shape(p,
          Polygon({{1.5, 9.5},
                   {4.5, 9.5},
                   {5.5, 11.5},
                   {10.5, 11.5},
                   {11.5, 9.5},
                   {14.5, 9.5},
                   {14.5, 14.5},
                   {1.5, 14.5}}),
          Colour::Metal, Colour::Grey);
}

void Zipper(QPainter& p, qreal x, qreal top, qreal bottom) {
    for (qreal y = top; y < bottom - 0.5; y += 2)
        Line(p, {x - 1, y}, {x + 1, y}, Colour::Grey);
    Shape(p, Rounded(x - 1.5, bottom - 0.5, 3, 2.5, 0.6), Colour::Metal, Colour::Grey);
}

void ArchiveBox(QPainter& p, qreal left, qreal top, qreal right, qreal bottom) {
    Shape(p, Rounded(left, top, right - left, bottom - top, 1), Colour::Card, Colour::CardLine);
    Zipper(p, (left + right) / 2, top + 1, bottom - 3.5);
}

// A tab of a tab bar, with room for a badge at the lower right.
void TabShape(QPainter& p) {
    Shape(p, Polygon({{0.5, 12.5}, {2.5, 3.5}, {11.5, 3.5}, {13.5, 12.5}}), Colour::BluePale,
          Colour::BlueDark);
    Line(p, {3.5, 6.5}, {9.5, 6.5}, Colour::BlueMid);
}

// --- Content tree -----------------------------------------------------------------------

void DrawFolder(QPainter& p) {
    ClosedFolder(p, 1.5, 2.5, 13, 11);
}

void DrawOpenFolder(QPainter& p) {
    Shape(p, Rounded(1.5, 2.5, 5.5, 3, 1).united(Rounded(1.5, 3.5, 12, 10, 1)), Colour::FolderBack,
          Colour::FolderLine);
    Shape(p, Polygon({{3.5, 5.5}, {11.5, 5.5}, {11.5, 8.5}, {3.5, 8.5}}), Colour::Paper, Colour::Grey);
    Shape(p, Polygon({{4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}}), Colour::FolderFront,
          Colour::FolderLine);
}

void DrawFixedDrive(QPainter& p) {
    DriveBox(p, 4.5, 8, Colour::Metal, Colour::Grey);
    Line(p, {3.5, 10.5}, {7.5, 10.5}, Colour::MetalDark);
    Dot(p, {12, 10.5}, 1.1, Colour::Green);
    Line(p, {3, 6.5}, {13, 6.5}, Colour::MetalLight);
}

void DrawNetworkDrive(QPainter& p) {
    DriveBox(p, 1.5, 7, Colour::Metal, Colour::Grey);
    Dot(p, {12, 6.5}, 1.0, Colour::Green);
    Line(p, {8, 8.5}, {8, 12}, Colour::Grey, 2.0);
    Line(p, {1.5, 13}, {14.5, 13}, Colour::BlueDark, 1.6);
    Shape(p, Rounded(5.5, 11, 5, 3.5, 0.8), Colour::Blue, Colour::BlueDark);
}

void DrawOpticalDisc(QPainter& p) {
    const QPointF centre(8, 8);
    QPainterPath disc = Circle(centre, 6.5).subtracted(Circle(centre, 1.3));
    Shape(p, disc, Colour::MetalLight, Colour::Grey);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::BlueLight);
    QPainterPath shine;
    shine.moveTo(centre);
    shine.arcTo(QRectF(2, 2, 12, 12), 100, 50);
    shine.closeSubpath();
    shine.moveTo(centre);
    shine.arcTo(QRectF(2, 2, 12, 12), 280, 50);
    shine.closeSubpath();
    p.drawPath(shine.subtracted(Circle(centre, 2.8)));
    Stroke(p, Circle(centre, 2.8), Colour::MetalDark, 1.0);
}

void DrawOtherDrive(QPainter& p) {
    DriveBox(p, 4.5, 8, Colour::BluePale, Colour::BlueDark);
    Line(p, {3.5, 10.5}, {7.5, 10.5}, Colour::BlueMid);
    Dot(p, {12, 10.5}, 1.1, Colour::Blue);
    QuestionMark(p, {11, 6.6}, 0.42, Colour::BlueDark);
}

void DrawSims3Pack(QPainter& p) {
    Plumbob(p, 8, 0.5, 15.5, 5.5);
}

void DrawPackage(QPainter& p) {
    const QPointF top(8, 1.5), left(1.5, 4.75), right(14.5, 4.75), front(8, 8);
    const QPointF leftLow(1.5, 11.25), rightLow(14.5, 11.25), bottom(8, 14.5);
    p.setPen(LinePen(Colour::BlueDark));
    p.setBrush(Colour::BlueLight);
    p.drawPath(Polygon({top, right, front, left}));
    p.setBrush(Colour::Blue);
    p.drawPath(Polygon({left, front, bottom, leftLow}));
    p.setBrush(Colour::BlueDark.lighter(130));
    p.drawPath(Polygon({front, right, rightLow, bottom}));
    // The tape across the lid.
    Line(p, {4.75, 3.1}, {11.25, 6.4}, Colour::BluePale, 1.2);
}

void PicturePage(QPainter& p) {
    Page(p, 2.5, 1.5, 13.5, 14.5);
}

void DrawJpeg(QPainter& p) {
    PicturePage(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::BlueLight);
    p.drawRect(QRectF(4, 6, 8, 7));
    Dot(p, {6.3, 8}, 1.2, Colour::WarnFill);
    p.setBrush(Colour::Green);
    p.drawPath(Polygon({{4, 13}, {4, 11.5}, {7, 9}, {9, 10.8}, {10, 10}, {12, 11.6}, {12, 13}}));
}

void DrawPng(QPainter& p) {
    PicturePage(p);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 8; ++column) {
            p.setBrush((row + column) % 2 == 0 ? Colour::Metal : Colour::MetalLight);
            p.drawRect(QRectF(4 + column, 6 + row, 1, 1));
        }
    }
    Shape(p, Circle({8, 9.5}, 2.6), Colour::Green, Colour::GreenDark);
}

void DrawBmp(QPainter& p) {
    PicturePage(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::BluePale);
    p.drawRect(QRectF(4, 6, 8, 7));
    p.setBrush(Colour::Red);
    p.drawPath(
        Polygon({{4, 13}, {4, 11}, {6, 11}, {6, 9}, {8, 9}, {8, 7}, {10, 7}, {10, 10}, {12, 10}, {12, 13}}));
    p.setBrush(Colour::WarnFill);
    p.drawRect(QRectF(10, 7, 2, 2));
}

void DrawFile(QPainter& p) {
    Page(p, 2.5, 1.5, 13.5, 14.5);
    TextLines(p, 4.5, 11.5, {6.5, 8.5, 10.5, 12.5});
    Line(p, {4.5, 4.5}, {8.5, 4.5}, Colour::TextLine);
}

void DrawComputer(QPainter& p) {
    Shape(p, Polygon({{6.5, 11}, {9.5, 11}, {10, 13.5}, {6, 13.5}}), Colour::Metal, Colour::Grey);
    Shape(p, Rounded(3.5, 13, 9, 1.8, 0.8), Colour::Metal, Colour::Grey);
    Shape(p, Rounded(0.5, 1.5, 15, 10, 1.2), Colour::MetalLight, Colour::Grey);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Blue);
    p.drawRect(QRectF(2, 3, 12, 7));
    p.setBrush(Colour::BlueMid);
    p.drawPath(Polygon({{2, 10}, {2, 7}, {9, 3}, {14, 3}}));
}

void DrawArchive(QPainter& p) {
    ArchiveBox(p, 2.5, 1.5, 13.5, 14.5);
    Line(p, {3.5, 4}, {6, 4}, Colour::CardLine.lighter(160));
}

void DrawRemovable(QPainter& p) {
    Shape(p, Rounded(5.5, 0.5, 5, 5, 0.6), Colour::MetalLight, Colour::Grey);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::Grey);
    p.drawRect(QRectF(6.7, 2, 1, 1.2));
    p.drawRect(QRectF(8.3, 2, 1, 1.2));
    Shape(p, Rounded(4.5, 4.5, 7, 11, 1.5), Colour::Blue, Colour::BlueDark);
    Line(p, {6.5, 7}, {6.5, 12.5}, Colour::BlueLight);
    Dot(p, {9.4, 13.2}, 0.8, Colour::GreenLight);
}

// --- Operation log ----------------------------------------------------------------------

void DrawMagnifier(QPainter& p, QPointF centre, qreal radius) {
    const QPointF handleStart = centre + QPointF(radius, radius) * 0.72;
    Line(p, handleStart, handleStart + QPointF(3.2, 3.2), Colour::BlueDark, 2.4);
    Shape(p, Circle(centre, radius), QColor(0xDC, 0xEA, 0xFB, 0xD0), Colour::BlueDark);
    Line(p, centre + QPointF(-radius * 0.45, -radius * 0.1), centre + QPointF(-radius * 0.1, -radius * 0.45),
         Colour::White, 0.9);
}

void DrawLogPath(QPainter& p) {
    Page(p, 1.5, 0.5, 11.5, 13.5);
    TextLines(p, 3.5, 7.5, {3.5, 5.5, 7.5});
    DrawMagnifier(p, {9.5, 9.5}, 3.2);
}

void DrawLogUncertain(QPainter& p) {
    Shape(p, Polygon({{8, 1.5}, {15, 14}, {1, 14}}), Colour::WarnFill, Colour::WarnLine);
    Line(p, {8, 5.6}, {8, 9.4}, Colour::Grey.darker(160), 1.8);
    Dot(p, {8, 11.7}, 1.0, Colour::Grey.darker(160));
}

void DrawLogInfo(QPainter& p) {
    Badge(p, {8, 8}, 6.5, Colour::Blue, Colour::BlueDark);
    Dot(p, {8, 4.8}, 1.15, Colour::White);
    Line(p, {8, 7.3}, {8, 11.5}, Colour::White, 2.0);
}

void DrawLogProgress(QPainter& p) {
    Arrow(p, {1.5, 8}, {14.5, 8}, Colour::BlueMid, Colour::BlueDark);
}

void DrawLogFinished(QPainter& p) {
    Badge(p, {8, 8}, 6.5, Colour::Green, Colour::GreenDark);
    Check(p, {8, 8.2}, 3.2, Colour::White, 1.9);
}

void DrawLogFailed(QPainter& p) {
    Badge(p, {8, 8}, 6.5, Colour::Red, Colour::RedDark);
    Cross(p, {8, 8}, 2.6, Colour::White, 1.9);
}

void DrawLogStatistics(QPainter& p) {
    Shape(p, Rounded(2.5, 8.5, 3, 5, 0.4), Colour::BlueMid, Colour::BlueDark);
    Shape(p, Rounded(6.5, 3.5, 3, 10, 0.4), Colour::Green, Colour::GreenDark);
    Shape(p, Rounded(10.5, 6.5, 3, 7, 0.4), Colour::WarnFill, Colour::WarnLine);
    Line(p, {0.5, 14.5}, {15.5, 14.5}, Colour::Grey);
}

void DrawLogView(QPainter& p) {
    QPainterPath eye;
    eye.moveTo(0.8, 8);
    eye.cubicTo(4, 2.6, 12, 2.6, 15.2, 8);
    eye.cubicTo(12, 13.4, 4, 13.4, 0.8, 8);
    Shape(p, eye, Colour::White, Colour::BlueDark);
    Shape(p, Circle({8, 8}, 3.2), Colour::BlueMid, Colour::BlueDark);
    Dot(p, {8, 8}, 1.4, Colour::BlueDark);
    Dot(p, {9.2, 6.8}, 0.8, Colour::White);
}

QPainterPath GearPath(QPointF centre, qreal outer, qreal inner, int teeth) {
    QPainterPath gear;
    const qreal step = 2 * std::numbers::pi / teeth;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const qreal a = tooth * step;
        const std::initializer_list<std::pair<qreal, qreal>> corners = {{a - step * 0.30, inner},
                                                                        {a - step * 0.17, outer},
                                                                        {a + step * 0.17, outer},
                                                                        {a + step * 0.30, inner}};
        for (const auto& [angle, radius] : corners) {
            const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
            if (gear.elementCount() == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    return gear.subtracted(Circle(centre, inner * 0.42));
}

void DrawLogCommand(QPainter& p) {
    Shape(p, GearPath({8, 8}, 7.2, 5.1, 8), Colour::Metal, Colour::Grey);
    Stroke(p, Circle({8, 8}, 3.3), Colour::MetalDark, 1.0);
}

void DrawLogDot(QPainter& p) {
    Shape(p, Circle({8, 8}, 3), Colour::Metal, Colour::MetalDark);
}

// --- The program and its start button ---------------------------------------------------

void DrawApp(QPainter& p) {
    Shape(p, Rounded(0.5, 0.5, 15, 15, 3), Colour::Blue, Colour::BlueDark);
    ClosedFolder(p, 2.5, 7.5, 11, 6.5);
    Plumbob(p, 8, 1.5, 11.5, 3.2);
}

void DrawStartClassic(QPainter& p) {
    Shape(p, Rounded(0.5, 0.5, 15, 15, 2), Colour::BluePale, Colour::BlueDark);
    Plumbob(p, 8, 2, 14, 4.2);
}

void DrawStartSeven(QPainter& p) {
    Shape(p, Circle({8, 8}, 7.5), Colour::Blue, Colour::BlueDark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0x55));
    p.drawEllipse(QRectF(2.5, 1.2, 11, 6.5));
    Plumbob(p, 8, 2.8, 13.6, 3.6);
}

// --- Toolbar ----------------------------------------------------------------------------

void DrawToolTree(QPainter& p) {
    Line(p, {4, 5}, {4, 12.5}, Colour::Grey);
    Line(p, {4, 8.5}, {8, 8.5}, Colour::Grey);
    Line(p, {4, 12.5}, {8, 12.5}, Colour::Grey);
    ClosedFolder(p, 1.5, 0.5, 6, 5);
    ClosedFolder(p, 8.5, 6.5, 6, 4);
    ClosedFolder(p, 8.5, 10.5, 6, 4.5);
}

QPainterPath Ribbon(qreal left, qreal top, qreal right, qreal bottom) {
    const qreal notch = (right - left) / 2;
    return Polygon(
        {{left, top}, {right, top}, {right, bottom}, {left + notch, bottom - notch}, {left, bottom}});
}

void DrawToolBookmarks(QPainter& p) {
    Shape(p, Ribbon(3.5, 0.5, 12.5, 15), Colour::Blue, Colour::BlueDark);
    Line(p, {5.5, 2.5}, {5.5, 10}, Colour::BlueLight);
}

void DrawToolBookmarksList(QPainter& p) {
    Page(p, 1.5, 1.5, 12.5, 15);
    TextLines(p, 3.5, 9.5, {5.5, 8.5, 10.5, 12.5});
    Shape(p, Ribbon(9.5, 0.5, 14.5, 8), Colour::Blue, Colour::BlueDark);
}

void DrawToolHelp(QPainter& p) {
    Badge(p, {8, 8}, 7, Colour::Blue, Colour::BlueDark);
    QuestionMark(p, {8, 7.8}, 1.0, Colour::White);
}

void DrawToolInsertTab(QPainter& p) {
    TabShape(p);
    Badge(p, {11.5, 11.5}, 4, Colour::Green, Colour::GreenDark);
    Plus(p, {11.5, 11.5}, 2.1, Colour::White, 1.6);
}

void DrawToolCloseTab(QPainter& p) {
    TabShape(p);
    Badge(p, {11.5, 11.5}, 4, Colour::Red, Colour::RedDark);
    Cross(p, {11.5, 11.5}, 1.6, Colour::White, 1.6);
}

void DrawToolRefresh(QPainter& p) {
    const QRectF ring(2.5, 2.5, 11, 11);
    for (const int start : {20, 200}) {
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, 130);
        Band(p, arc, Colour::Green, Colour::GreenDark, 2.0);
        // The head at the arc's end, pointing along the turn.
        const qreal end = (start + 130) * std::numbers::pi / 180;
        const QPointF tip(8 + 5.5 * std::cos(end), 8 - 5.5 * std::sin(end));
        const QPointF along(-std::sin(end), -std::cos(end));
        const QPointF across(std::cos(end), -std::sin(end));
        Shape(p, Polygon({tip + along * 3.2, tip + across * 3.0, tip - across * 3.0}), Colour::Green,
              Colour::GreenDark);
    }
}

void DrawToolInstall(QPainter& p) {
    Tray(p);
    Arrow(p, {8, 0.5}, {8, 11.5}, Colour::Green, Colour::GreenDark);
}

void DrawToolUninstall(QPainter& p) {
    Tray(p);
    Arrow(p, {8, 11.5}, {8, 0.5}, Colour::Red, Colour::RedDark);
}

void DrawToolExtract(QPainter& p) {
    ArchiveBox(p, 1.5, 0.5, 10.5, 12.5);
    Arrow(p, {6.5, 11.5}, {15.5, 11.5}, Colour::BlueMid, Colour::BlueDark);
}

void DrawToolTrash(QPainter& p) {
    Shape(p, Polygon({{3.5, 5.5}, {12.5, 5.5}, {11.5, 15}, {4.5, 15}}), Colour::MetalLight, Colour::Grey);
    for (const qreal x : {6.5, 9.5})
        Line(p, {x, 7.5}, {x, 13}, Colour::MetalDark);
    Shape(p, Rounded(6, 1, 4, 2.5, 0.8), Colour::Metal, Colour::Grey);
    Shape(p, Rounded(2, 3, 12, 2.5, 0.8), Colour::Metal, Colour::Grey);
}

void DrawToolDelete(QPainter& p) {
    QPainterPath cross;
    cross.moveTo(3, 3);
    cross.lineTo(13, 13);
    cross.moveTo(13, 3);
    cross.lineTo(3, 13);
    Stroke(p, cross, Colour::RedDark, 4.4);
    Stroke(p, cross, Colour::Red, 3.0);
}

void DrawToolFileManager(QPainter& p) {
    ClosedFolder(p, 0.5, 3.5, 12, 10.5);
    QPainterPath out;
    out.moveTo(8.5, 8.5);
    out.lineTo(13.5, 3.5);
    Band(p, out, Colour::BlueMid, Colour::BlueDark, 1.6);
    Shape(p, Polygon({{15.5, 1.5}, {15.5, 7}, {10, 1.5}}), Colour::BlueMid, Colour::BlueDark);
}

void DrawToolPrint(QPainter& p) {
    Shape(p, Rounded(4.5, 0.5, 7, 6, 0.3), Colour::Paper, Colour::Grey);
    Shape(p, Rounded(0.5, 5.5, 15, 6.5, 1.5), Colour::Metal, Colour::Grey);
    Dot(p, {13, 7.8}, 0.9, Colour::Green);
    Shape(p, Rounded(3.5, 9.5, 9, 6, 0.3), Colour::Paper, Colour::Grey);
    TextLines(p, 5.5, 10.5, {11.5, 13.5});
}

// --- Rendering and the caches -----------------------------------------------------------

QImage Render(TDraw draw, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return image;
}

QIcon MakeIcon(TDraw draw, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes)
        icon.addPixmap(QPixmap::fromImage(Render(draw, size)));
    return icon;
}

// Icons hold pixmaps, which must go before the application does: the table is emptied as
// the application ends and filled anew if another one starts.
QHash<int, QIcon>& IconTable() {
    static QHash<int, QIcon> table;
    return table;
}

void ForgetIcons() {
    IconTable().clear();
}

QIcon CachedIcon(int key, TDraw draw, std::initializer_list<int> sizes) {
    QHash<int, QIcon>& table = IconTable();
    const auto found = table.constFind(key);
    if (found != table.constEnd())
        return *found;
    if (table.isEmpty())
        qAddPostRoutine(ForgetIcons);
    const QIcon icon = MakeIcon(draw, sizes);
    table.insert(key, icon);
    return icon;
}

enum TIconKey { TreeKeys = 0, ToolKeys = 100, AppKey = 200, StartClassicKey = 201, StartSevenKey = 202 };

TDraw TreeDrawing(int index) {
    switch (index) {
    case 0:
    case 2:
        return DrawFolder;
    case 1:
        return DrawOpenFolder;
    case 3:
        return DrawFixedDrive;
    case 4:
        return DrawNetworkDrive;
    case 5:
        return DrawOpticalDisc;
    case 6:
        return DrawOtherDrive;
    case 7:
        return DrawSims3Pack;
    case 8:
        return DrawPackage;
    case 9:
        return DrawJpeg;
    case 10:
        return DrawPng;
    case 11:
        return DrawBmp;
    case 13:
        return DrawComputer;
    case 14:
        return DrawArchive;
    case 15:
        return DrawRemovable;
    default:
        return DrawFile;
    }
}

TDraw LogDrawing(int index) {
    switch (index) {
    case 0:
        return DrawLogPath;
    case 1:
        return DrawLogUncertain;
    case 2:
        return DrawLogInfo;
    case 4:
        return DrawLogProgress;
    case 5:
        return DrawLogFinished;
    case 6:
        return DrawLogFailed;
    case 8:
        return DrawToolBookmarks;
    case 10:
        return DrawLogStatistics;
    case 13:
        return DrawLogView;
    case 14:
        return DrawLogCommand;
    default:
        return DrawLogDot;
    }
}

TDraw ToolDrawing(TToolIcon icon) {
    switch (icon) {
    case TToolIcon::Tree:
        return DrawToolTree;
    case TToolIcon::Bookmarks:
        return DrawToolBookmarks;
    case TToolIcon::BookmarksList:
        return DrawToolBookmarksList;
    case TToolIcon::Help:
        return DrawToolHelp;
    case TToolIcon::InsertTab:
        return DrawToolInsertTab;
    case TToolIcon::CloseTab:
        return DrawToolCloseTab;
    case TToolIcon::Refresh:
        return DrawToolRefresh;
    case TToolIcon::Install:
        return DrawToolInstall;
    case TToolIcon::Uninstall:
        return DrawToolUninstall;
    case TToolIcon::Extract:
        return DrawToolExtract;
    case TToolIcon::Trash:
        return DrawToolTrash;
    case TToolIcon::Delete:
        return DrawToolDelete;
    case TToolIcon::FileManager:
        return DrawToolFileManager;
    case TToolIcon::Print:
        return DrawToolPrint;
    }
    return DrawFile;
}

} // namespace

QIcon TreeIcon(int index) {
    const int known = index >= 0 && index <= 15 ? index : 12;
    return CachedIcon(TreeKeys + known, TreeDrawing(known), {16, 32});
}

QImage LogImage(int index) {
    static QHash<int, QImage> images;
    const int known = LogDrawing(index) == DrawLogDot ? -1 : index;
    const auto found = images.constFind(known);
    if (found != images.constEnd())
        return *found;
    const QImage image = Render(LogDrawing(index), 16);
    images.insert(known, image);
    return image;
}

QIcon AppIcon() {
    return CachedIcon(AppKey, DrawApp, {16, 24, 32, 48, 64, 128, 256});
}

QIcon StartButtonIcon(bool seven) {
    return seven ? CachedIcon(StartSevenKey, DrawStartSeven, {16, 24, 32, 48})
                 : CachedIcon(StartClassicKey, DrawStartClassic, {16, 24, 32, 48});
}

QIcon ToolIcon(TToolIcon icon) {
    return CachedIcon(ToolKeys + static_cast<int>(icon), ToolDrawing(icon), {16, 24, 32});
}
