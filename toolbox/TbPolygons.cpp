/*
 * Draws pen lines in the current port and, while a polygon is open, adds their end points to it.
 * The open polygon and the port that opened it are kept in file-wide state shared by opening, line
 * drawing, closing and disposal. For painting or framing, the recorded points become client
 * points, those become one GDI region, and the region is painted with the port's pen. A polygon
 * handle stays the caller's until TbDisposePolygon frees it.
 */
#include "toolbox/TbPolygons.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPortInternals.h"
#include "toolbox/TbPorts.h"
#include "toolbox/w_TbPortDrawing.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr SInt16 kPolygonHeaderSize = 10;   // polySize and polyBBox
static_assert(offsetof(PolygonRecord, polyPoints) == kPolygonHeaderSize,
              "the points follow the header directly");

// Both are set together and cleared together; nil means that nothing is recording.
PolyHandle sOpenPolygon = nullptr;
PortPtr sRecordingPort = nullptr;

// Worked out from polySize, not from the size of the block, which may have room to spare: 18 bytes
// give (18 - 10) / 4 = 2 points.
SInt32 PointCount(PolyHandle polygon)
{
    return ((**polygon).polySize - kPolygonHeaderSize) / SInt32(sizeof(QDPoint));
}

// A point that does not fit, or for which memory runs out, is dropped and the polygon keeps what
// it had.
void Append(PolyHandle polygon, QDPoint point)
{
    const SInt32 count = PointCount(polygon);
    const SInt32 newSize = kPolygonHeaderSize + (count + 1) * SInt32(sizeof(QDPoint));
    // polySize is 16-bit: a polygon holds at most 8189 points.
    if (newSize > 0x7FFF)
        return;
    const Handle block = reinterpret_cast<Handle>(polygon);
    if (TbGetHandleSize(block) < newSize) {
        TbSetHandleSize(block, newSize);
        if (TbMemError() != noErr)
            return;
    }
    // Dereferenced only after the resize, since that may move the block.
    PolygonRecord& record = **polygon;
    record.polyPoints[count] = point;
    record.polySize = SInt16(newSize);
    QDRect& box = record.polyBBox;
    // The first point alone makes the box, so that nothing the new record held before can widen
    // it.
    if (count == 0) {
        box = QDRect{point.v, point.h, point.v, point.h};
    } else {
        box = QDRect{std::min(box.top, point.v), std::min(box.left, point.h),
                     std::max(box.bottom, point.v), std::max(box.right, point.h)};
    }
}

void DrawLine(PortPtr port, QDPoint from, QDPoint to)
{
    if (port->pnVis < 0)
        return;
    TPortDrawing drawing(port);
    if (!drawing.IsReady())
        return;
    HRGN covered = NewLineRegion(drawing.ClientPoint(from.h, from.v), drawing.ClientPoint(to.h, to.v),
                                 port->pnSize.h, port->pnSize.v);
    drawing.PaintWithPen(covered);
    DeleteObject(covered);
}

std::vector<POINT> ClientPointsOf(PolyHandle polygon, const TPortDrawing& drawing)
{
    std::vector<POINT> points;
    const SInt32 count = PointCount(polygon);
    for (SInt32 i = 0; i < count; ++i) {
        const QDPoint point = (**polygon).polyPoints[i];
        points.push_back(drawing.ClientPoint(point.h, point.v));
    }
    return points;
}

bool Drawable(PolyHandle polygon)
{
    return polygon != nullptr && *polygon != nullptr && PointCount(polygon) >= 2;
}

} // namespace

void TbLineTo(SInt16 h, SInt16 v)
{
    PortPtr port = TbGetCurrentPort();
    if (port == nullptr)
        return;
    const QDPoint from = port->pnLoc, to{v, h};
    // Recording does not depend on the pen being shown. After the first line only end points are
    // added, so lines from (0, 0) to (10, 0) to (10, 10) give three points, and a pen move between
    // two lines leaves no trace.
    if (sOpenPolygon != nullptr && port == sRecordingPort) {
        if (PointCount(sOpenPolygon) == 0)
            Append(sOpenPolygon, from);
        Append(sOpenPolygon, to);
    }
    DrawLine(port, from, to);
    port->pnLoc = to;
}

void TbLineBy(SInt16 dh, SInt16 dv)
{
    PortPtr port = TbGetCurrentPort();
    if (port != nullptr)
        TbLineTo(SInt16(port->pnLoc.h + dh), SInt16(port->pnLoc.v + dv));
}

PolyHandle TbOpenPolygon()
{
    PortPtr port = TbGetCurrentPort();
    if (port == nullptr)
        return nullptr;
    // The earlier port gets its pen back before the new recording replaces it.
    if (sOpenPolygon != nullptr)
        TbStopRecordingInPort(sRecordingPort);
    auto polygon = reinterpret_cast<PolyHandle>(TbNewHandle(sizeof(PolygonRecord)));
    if (polygon == nullptr)
        return nullptr;
    (**polygon).polySize = kPolygonHeaderSize;
    sOpenPolygon = polygon;
    sRecordingPort = port;
    TbHidePen();
    return polygon;
}

void TbStopRecordingInPort(PortPtr port)
{
    if (sOpenPolygon == nullptr || port != sRecordingPort)
        return;
    // Undoes TbHidePen on the recording port itself, since another port may be current by now.
    ++port->pnVis;
    sOpenPolygon = nullptr;
    sRecordingPort = nullptr;
}

void TbClosePolygon()
{
    TbStopRecordingInPort(sRecordingPort);
}

namespace {

// Paints the region that makeRegion gives for the polygon's points on the
// current port with its pen, when the port shows its pen and can draw.
template <typename MakeRegion>
void PaintPolygonRegion(PolyHandle polygon, MakeRegion makeRegion)
{
    PortPtr port = TbGetCurrentPort();
    if (port == nullptr || !Drawable(polygon) || port->pnVis < 0)
        return;
    TPortDrawing drawing(port);
    if (!drawing.IsReady())
        return;
    // makeRegion hands over a new region, which is deleted here after painting.
    HRGN region = makeRegion(ClientPointsOf(polygon, drawing), *port);
    if (region == nullptr)
        return;
    drawing.PaintWithPen(region);
    DeleteObject(region);
}

} // namespace

void TbPaintPolygon(PolyHandle polygon)
{
    PaintPolygonRegion(polygon, [](const std::vector<POINT>& points, const DrawingPort&) {
        return CreatePolygonRgn(points.data(), int(points.size()), ALTERNATE);
    });
}

void TbFramePolygon(PolyHandle polygon)
{
    // One region for all lines, so that the pixels where they meet are drawn
    // once (in an inverting mode they would otherwise be put back).
    PaintPolygonRegion(polygon, [](const std::vector<POINT>& points, const DrawingPort& port) {
        HRGN lines = CreateRectRgn(0, 0, 0, 0);
        // No line leads back to the first point: three points give two lines.
        for (std::size_t i = 1; i < points.size(); ++i) {
            HRGN line = NewLineRegion(points[i - 1], points[i], port.pnSize.h, port.pnSize.v);
            CombineRgn(lines, lines, line, RGN_OR);
            DeleteObject(line);
        }
        return lines;
    });
}

void TbDisposePolygon(PolyHandle polygon)
{
    if (polygon == nullptr)
        return;
    // Otherwise later lines would be added to a freed block and the port's pen would stay hidden.
    if (polygon == sOpenPolygon)
        TbStopRecordingInPort(sRecordingPort);
    TbDisposeHandle(reinterpret_cast<Handle>(polygon));
}
