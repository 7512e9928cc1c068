/*
 * Records vector drawing commands in world coordinates as a flat byte buffer and replays them,
 * scaled, onto a canvas. Each record has an 8-byte header, a little-endian size that counts the
 * header and a kind byte at offset 4, with its payload from offset 8; offsets_ holds where each
 * record starts in data_. Drawing calls append records and widen the MinX to MaxY bounds, while
 * the pen, brush and font objects append a state record on every change. Draw maps the bounds onto
 * a rectangle and replays the records in order, and the stream methods write and read the same
 * bytes.
 */
#include "walldesign/report/drawing.h"

#include "platform/bytes.h"
#include "platform/error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace wd {

namespace {

// Record fields are little-endian.
void PutI32(uint8_t* p, int32_t v) { sps::StoreLittleEndian(p, v); }
void PutF32(uint8_t* p, float v) { sps::StoreLittleEndian(p, v); }
int32_t GetI32(const uint8_t* p) { return sps::LoadLittleEndian<int32_t>(p); }
float GetF32(const uint8_t* p) { return sps::LoadLittleEndian<float>(p); }

// Device coordinate of a scaled world value: halves to even, kept inside the
// int range (damaged data may hold NaN or huge values).
int ToDevice(double v)
{
    v = std::nearbyint(v);
    if (!(v == v))
        return 0;
    // The ±1e9 bound keeps the int cast defined and leaves room for the rectangle offset that Draw
    // adds.
    constexpr double lim = 1.0e9;
    return static_cast<int>(std::clamp(v, -lim, lim));
}

// Characters from p up to a zero byte or the end.
std::string CharsUpTo(const uint8_t* p, size_t max)
{
    size_t n = 0;
    while (n < max && p[n] != 0)
        n++;
    return std::string(reinterpret_cast<const char*>(p), n);
}

} // namespace

// Each setter stores the value and has the owner append a record, so state changes fall in order
// among the drawing calls around them.
void TDrawingPen::SetColor(sps::TColor color)
{
    value_.Color = color;
    owner_->PenChanged();
}
void TDrawingPen::SetStyle(sps::TPenStyle style)
{
    value_.Style = style;
    owner_->PenChanged();
}
void TDrawingPen::SetWidth(int32_t width)
{
    value_.Width = width;
    owner_->PenChanged();
}
void TDrawingBrush::SetColor(sps::TColor color)
{
    value_.Color = color;
    owner_->BrushChanged();
}
void TDrawingBrush::SetStyle(sps::TBrushStyle style)
{
    value_.Style = style;
    owner_->BrushChanged();
}
void TDrawingFont::SetColor(sps::TColor color)
{
    value_.Color = color;
    owner_->FontChanged();
}
void TDrawingFont::SetStyle(uint8_t style)
{
    value_.Style = style;
    owner_->FontChanged();
}
void TDrawingFont::SetSize(int32_t size)
{
    value_.Size = size;
    owner_->FontChanged();
}
void TDrawingFont::SetName(const std::string& name)
{
    value_.Name = name;
    owner_->FontChanged();
}

// Clear seeds one pen, font and brush record, so playback starts from their state.
TDrawing::TDrawing() : Pen(this), Font(this), Brush(this) { Clear(); }

uint32_t TDrawing::RecordSize(int index) const { return static_cast<uint32_t>(GetI32(RecordData(index))); }

std::vector<uint8_t> TDrawing::RecordBytes(int index) const
{
    const uint8_t* p = RecordData(index);
    return std::vector<uint8_t>(p, p + RecordSize(index));
}

// Sizes below the header become 8. The new bytes are zeroed, which ends text and font names. The
// returned pointer lies in data_, so fill it before adding another record, since growing data_ may
// move it.
uint8_t* TDrawing::AddRecord(uint8_t kind, uint32_t size)
{
    if (size < 8)
        size = 8;
    size_t offset = data_.size();
    data_.resize(offset + size, 0);
    offsets_.push_back(static_cast<uint32_t>(offset));
    uint8_t* p = data_.data() + offset;
    PutI32(p, static_cast<int32_t>(size));
    p[4] = kind;
    return p;
}

// Drops the last record only when it is of this kind, so state changes with nothing drawn between
// them collapse. SetColor then SetStyle on the pen leaves one pen record holding both.
void TDrawing::DropLastOfKind(uint8_t kind)
{
    if (!offsets_.empty() && RecordKind(RecordCount() - 1) == kind) {
        data_.resize(offsets_.back());
        offsets_.pop_back();
    }
}

void TDrawing::PenChanged()
{
    DropLastOfKind(rkPen);
    // Pen record: style at 5, width at 8 and colour at 12, the offsets Draw reads.
    uint8_t* p = AddRecord(rkPen, 16);
    p[5] = Pen.value_.Style;
    PutI32(p + 8, Pen.value_.Width);
    PutI32(p + 12, static_cast<int32_t>(Pen.value_.Color));
}

void TDrawing::BrushChanged()
{
    DropLastOfKind(rkBrush);
    uint8_t* p = AddRecord(rkBrush, 12);
    p[5] = Brush.value_.Style;
    PutI32(p + 8, static_cast<int32_t>(Brush.value_.Color));
}

void TDrawing::FontChanged()
{
    DropLastOfKind(rkFont);
    const std::string& name = Font.value_.Name;
    // Font record: style at 5, size at 8, colour at 12 and the name from 16, with four zero bytes
    // after it for CharsUpTo.
    uint8_t* p = AddRecord(rkFont, static_cast<uint32_t>(20 + name.size()));
    p[5] = Font.value_.Style;
    PutI32(p + 8, Font.value_.Size);
    PutI32(p + 12, static_cast<int32_t>(Font.value_.Color));
    std::memcpy(p + 16, name.data(), name.size());
}

void TDrawing::ResetRecords()
{
    data_.clear();
    offsets_.clear();
    MinX = MinY = MaxX = MaxY = 0;
}

void TDrawing::Clear()
{
    ResetRecords();
    PenChanged();
    FontChanged();
    BrushChanged();
}

void TDrawing::Assign(const sps::TGraphic& source)
{
    // Only another TDrawing is copied; anything else, or itself, leaves this unchanged. Bounds are
    // copied after Clear zeroes them. The source's records follow the seeded state records, so its
    // own state records take over in playback.
    const TDrawing* src = dynamic_cast<const TDrawing*>(&source);
    if (src == nullptr || src == this)
        return;
    Clear();
    MinX = src->MinX;
    MinY = src->MinY;
    MaxX = src->MaxX;
    MaxY = src->MaxY;
    for (int i = 0; i < src->RecordCount(); i++) {
        uint32_t size = src->RecordSize(i);
        uint8_t* p = AddRecord(src->RecordKind(i), size);
        std::memcpy(p, src->RecordData(i), size);
    }
}

// Bounds restart at 0, so they always hold the origin: drawing only at positive x leaves MinX at
// 0.
void TDrawing::Widen(float x, float y)
{
    MinX = std::min(MinX, x);
    MinY = std::min(MinY, y);
    MaxX = std::max(MaxX, x);
    MaxY = std::max(MaxY, y);
}

int TDrawing::GetWidth() const
{
    // The longer side maps to 1000 and the other in proportion. Bounds 200 wide and 50 high give
    // width 1000 and height 250; equal sides give 1000 each, and an empty extent gives 0.
    double w = static_cast<double>(MaxX) - MinX;
    double h = static_cast<double>(MaxY) - MinY;
    if (w == 0)
        return 0;
    if (h < w)
        return 1000;
    return ToDevice(w * 1000.0 / h);
}

int TDrawing::GetHeight() const
{
    double w = static_cast<double>(MaxX) - MinX;
    double h = static_cast<double>(MaxY) - MinY;
    if (h == 0)
        return 0;
    if (h > w)
        return 1000;
    return ToDevice(h * 1000.0 / w);
}

void TDrawing::MoveTo(float x, float y)
{
    uint8_t* p = AddRecord(rkMoveTo, 16);
    PutF32(p + 8, x);
    PutF32(p + 12, y);
    Widen(x, y);
}

void TDrawing::LineTo(float x, float y)
{
    uint8_t* p = AddRecord(rkLineTo, 16);
    PutF32(p + 8, x);
    PutF32(p + 12, y);
    Widen(x, y);
}

void TDrawing::Line(float x1, float y1, float x2, float y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void TDrawing::Polyline(const std::vector<TPointF>& points)
{
    uint32_t n = static_cast<uint32_t>(points.size());
    // Polyline record: count at 8, then x, y floats from 12 at eight bytes a point, plus 8 spare
    // bytes.
    uint8_t* p = AddRecord(rkPolyline, 20 + 8 * n);
    PutI32(p + 8, static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; i++) {
        PutF32(p + 12 + 8 * i, points[i].X);
        PutF32(p + 16 + 8 * i, points[i].Y);
    }
    for (const TPointF& pt : points)
        Widen(pt.X, pt.Y);
}

void TDrawing::TextAt(const std::string& text, int32_t alignment, float x, float y)
{
    // Text record: anchor at 8 and 12, alignment at 16 and text from 20, with four zero bytes
    // after it. Only the anchor widens the bounds, not the text's extent.
    uint8_t* p = AddRecord(rkText, static_cast<uint32_t>(24 + text.size()));
    PutF32(p + 8, x);
    PutF32(p + 12, y);
    PutI32(p + 16, alignment);
    std::memcpy(p + 20, text.data(), text.size());
    Widen(x, y);
}

void TDrawing::Arc(float cx, float cy, float r, float start, float sweep)
{
    if (sweep == 0)
        return;
    // Angles are in radians. A negative sweep is turned round to run from the lower angle: start 1
    // and sweep -0.5 become start 0.5 and sweep 0.5.
    if (sweep < 0) {
        start = start + sweep;
        sweep = -sweep;
    }
    float x1 = cx - r, y1 = cy - r, x2 = cx + r, y2 = cy + r;
    double a = static_cast<double>(start) + sweep;
    float x3 = static_cast<float>(cx + r * std::cos(a));
    float y3 = static_cast<float>(cy + r * std::sin(a));
    float x4 = static_cast<float>(cx + r * std::cos(static_cast<double>(start)));
    float y4 = static_cast<float>(cy + r * std::sin(static_cast<double>(start)));
    // Arc record: the whole circle's bounding box, then the point at the end angle, then the one
    // at the start; only the box widens the bounds.
    uint8_t* p = AddRecord(rkArc, 40);
    const float v[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    for (int i = 0; i < 8; i++)
        PutF32(p + 8 + 4 * i, v[i]);
    Widen(x1, y1);
    Widen(x2, y2);
}

void TDrawing::AngleMark(const std::string& text, float cx, float cy, float r, float start, float sweep)
{
    // Draws an arc at half the radius, a full-radius line along the end angle and the text at the
    // arc's middle.
    Arc(cx, cy, r / 2, start, sweep);
    double end = static_cast<double>(start) + sweep;
    Line(cx, cy, static_cast<float>(cx + r * std::cos(end)), static_cast<float>(cy + r * std::sin(end)));
    if (!text.empty() && sweep != 0) {
        double mid = static_cast<double>(start) + sweep / 2.0;
        TextAt(text, sps::taCenter | sps::taBaseline, static_cast<float>(cx + (r / 2) * std::cos(mid)),
               static_cast<float>(cy + (r / 2) * std::sin(mid)));
    }
}

namespace {
// Shaft from the tail to the tip, then a closed triangular head of length and
// width |h| whose direction is (hx, hy).
std::vector<TPointF> ArrowPoints(float x, float y, float tx, float ty, float hx, float hy)
{
    // (-hy, hx) is h turned a quarter, so the back corners lie |h| behind the tip and |h|/2 to
    // each side. h = (1, 0) gives (tx - 1, ty + 0.5) and (tx - 1, ty - 0.5). Ending at the tip
    // closes the head.
    return {{x, y},
            {tx, ty},
            {tx - hx - hy / 2, ty - hy + hx / 2},
            {tx - hx + hy / 2, ty - hy - hx / 2},
            {tx, ty}};
}
} // namespace

void TDrawing::Arrow(float x, float y, float length, float angle, float headSize)
{
    double c = std::cos(static_cast<double>(angle));
    double s = std::sin(static_cast<double>(angle));
    float dx = static_cast<float>(length * c);
    float dy = static_cast<float>(length * s);
    float hx = static_cast<float>(headSize * c);
    float hy = static_cast<float>(headSize * s);
    Polyline(ArrowPoints(x, y, x + dx, y + dy, hx, hy));
}

void TDrawing::VectorArrow(float x, float y, float dx, float dy, float headSize)
{
    // A zero vector has no direction for the head, so nothing is drawn.
    float l = std::sqrt(dx * dx + dy * dy);
    if (l == 0)
        return;
    float hx = headSize * dx / l;
    float hy = headSize * dy / l;
    Polyline(ArrowPoints(x, y, x + dx, y + dy, hx, hy));
}

void TDrawing::SupportSymbol(uint8_t kind, const std::string& text, float x, float y, float size)
{
    float h = size / 2;
    // Kind 0 draws three lines with half-widths 0.5, 0.3 and 0.1 of size, at y, y + size/4 and y +
    // size/2. Kind 1 draws a triangle with its apex at (x, y) and its base at y - size/2. Other
    // kinds draw nothing.
    if (kind == 0) {
        for (int i = 0; i < 3; i++) {
            float half = (0.5f - 0.2f * static_cast<float>(i)) * size;
            float ly = y + 0.25f * static_cast<float>(i) * size;
            Line(x - half, ly, x + half, ly);
        }
        if (!text.empty())
            TextAt(text, sps::taCenter | sps::taBottom, x, y);
    } else if (kind == 1) {
        Polyline({{x, y}, {x + h, y - h}, {x - h, y - h}, {x, y}});
        if (!text.empty())
            TextAt(text, sps::taCenter | sps::taBottom, x, y - h);
    }
}

void TDrawing::SaveToStream(sps::ByteWriter& out) const
{
    // No record count is written; LoadFromStream reads records until the stream ends.
    out.F32(MinX);
    out.F32(MinY);
    out.F32(MaxX);
    out.F32(MaxY);
    out.Write(data_.data(), data_.size());
}

void TDrawing::LoadFromStream(sps::ByteReader& in)
{
    // Read everything first so that a damaged stream leaves this drawing as it was.
    float bounds[4];
    for (float& b : bounds)
        b = in.F32();
    std::vector<uint8_t> loaded;
    std::vector<uint32_t> offsets;
    while (!in.AtEnd()) {
        in.Require(8);
        uint8_t header[8];
        in.Read(header, 8);
        int32_t size = GetI32(header);
        // A size below the header, or one past the remaining bytes, is rejected before memory is
        // reserved for it.
        if (size < 8)
            sps::Raise("Invalid stream format");
        if (static_cast<size_t>(size) - 8 > in.Remaining())
            sps::Raise(sps::kStreamReadError);
        size_t offset = loaded.size();
        offsets.push_back(static_cast<uint32_t>(offset));
        loaded.resize(offset + static_cast<size_t>(size));
        std::memcpy(loaded.data() + offset, header, 8);
        in.Read(loaded.data() + offset + 8, static_cast<size_t>(size) - 8);
    }
    // Clear puts state records for the current pen, font and brush ahead of the loaded ones, so
    // the loaded offsets move by base.
    Clear();
    MinX = bounds[0];
    MinY = bounds[1];
    MaxX = bounds[2];
    MaxY = bounds[3];
    size_t base = data_.size();
    data_.insert(data_.end(), loaded.begin(), loaded.end());
    for (uint32_t off : offsets)
        offsets_.push_back(static_cast<uint32_t>(base + off));
}

namespace {

// Restores the canvas state when playback ends, also on an exception.
class TCanvasStateKeeper {
public:
    explicit TCanvasStateKeeper(sps::TCanvas& canvas)
        : canvas_(canvas), pen_(canvas.Pen), brush_(canvas.Brush), font_(canvas.Font), align_(canvas.TextAlign) {}
    ~TCanvasStateKeeper()
    {
        canvas_.Pen = pen_;
        canvas_.Brush = brush_;
        canvas_.Font = font_;
        canvas_.TextAlign = align_;
    }

private:
    sps::TCanvas& canvas_;
    sps::TPen pen_;
    sps::TBrush brush_;
    sps::TFont font_;
    int align_;
};

} // namespace

void TDrawing::Draw(sps::TCanvas& canvas, const sps::TRect& rect) const
{
    // Restores pen, brush, font and alignment when Draw returns or throws, as the records change
    // them.
    TCanvasStateKeeper keep(canvas);
    bool printer = canvas.IsPrinter();
    // On a printer the background is filled only when FillOnPrinter is set.
    if (!printer || FillOnPrinter) {
        canvas.Brush.Color = BackgroundColor;
        canvas.Brush.Style = sps::bsSolid;
        canvas.FillRect(rect);
    }
    double wx = static_cast<double>(MaxX) - MinX;
    double wy = static_cast<double>(MaxY) - MinY;
    // Bounds map onto the rectangle less one pixel, with each axis scaled alone, so proportions
    // hold only when the rectangle matches GetWidth to GetHeight. Larger y lands lower. A flat
    // extent uses scale 1.
    double scaleX = wx != 0 ? (rect.Right - rect.Left - 1) / wx : 1.0;
    double scaleY = wy != 0 ? (rect.Bottom - rect.Top - 1) / wy : 1.0;
    auto mapX = [&](float x) { return ToDevice((static_cast<double>(x) - MinX) * scaleX) + rect.Left; };
    auto mapY = [&](float y) { return ToDevice((static_cast<double>(y) - MinY) * scaleY) + rect.Top; };
    // The stored count is checked against the record size, so a damaged count skips the record
    // rather than reading past it.
    auto mapPoints = [&](const uint8_t* p, uint32_t size, std::vector<sps::TPoint>& pts) {
        if (size < 12)
            return false;
        int32_t n = GetI32(p + 8);
        if (n < 0 || static_cast<uint64_t>(n) * 8 > size - 12)
            return false;
        pts.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; i++)
            pts[static_cast<size_t>(i)] = {mapX(GetF32(p + 12 + 8 * i)), mapY(GetF32(p + 16 + 8 * i))};
        return true;
    };

    std::vector<sps::TPoint> pts;
    for (int i = 0; i < RecordCount(); i++) {
        const uint8_t* p = RecordData(i);
        uint32_t size = RecordSize(i);
        // Each case checks the size its fields need, so short and unknown records are skipped.
        switch (RecordKind(i)) {
        case rkLineTo:
            if (size >= 16)
                canvas.LineTo(mapX(GetF32(p + 8)), mapY(GetF32(p + 12)));
            break;
        case rkMoveTo:
            if (size >= 16)
                canvas.MoveTo(mapX(GetF32(p + 8)), mapY(GetF32(p + 12)));
            break;
        case rkPolyline:
            if (mapPoints(p, size, pts))
                canvas.Polyline(pts);
            break;
        case rkPolygon:
            if (mapPoints(p, size, pts))
                canvas.Polygon(pts);
            break;
        case rkPolyBezier:
            if (mapPoints(p, size, pts))
                canvas.PolyBezier(pts);
            break;
        case rkArc:
            if (size >= 40)
                canvas.Arc(mapX(GetF32(p + 8)), mapY(GetF32(p + 12)), mapX(GetF32(p + 16)), mapY(GetF32(p + 20)),
                           mapX(GetF32(p + 24)), mapY(GetF32(p + 28)), mapX(GetF32(p + 32)), mapY(GetF32(p + 36)));
            break;
        case rkEllipse:
            if (size >= 24) {
                float cx = GetF32(p + 8), cy = GetF32(p + 12), rx = GetF32(p + 16), ry = GetF32(p + 20);
                // Ellipse records hold a centre and two radii, which are turned into the box
                // around them.
                canvas.Ellipse(mapX(cx - rx), mapY(cy - ry), mapX(cx + rx), mapY(cy + ry));
            }
            break;
        case rkText:
            if (size >= 20) {
                // Alignment is set per record and put back, so it does not leak into later text.
                int oldAlign = canvas.TextAlign;
                canvas.TextAlign = GetI32(p + 16);
                canvas.TextOut(mapX(GetF32(p + 8)), mapY(GetF32(p + 12)), CharsUpTo(p + 20, size - 20));
                canvas.TextAlign = oldAlign;
            }
            break;
        case rkBrush:
            if (size >= 12) {
                canvas.Brush.Style = static_cast<sps::TBrushStyle>(p[5]);
                canvas.Brush.Color = static_cast<sps::TColor>(GetI32(p + 8));
            }
            break;
        case rkPen:
            if (size >= 16) {
                canvas.Pen.Style = static_cast<sps::TPenStyle>(p[5]);
                canvas.Pen.Width = GetI32(p + 8);
                // Printers get black pen and font colours.
                canvas.Pen.Color = printer ? sps::clBlack : static_cast<sps::TColor>(GetI32(p + 12));
            }
            break;
        case rkFont:
            if (size >= 16) {
                canvas.Font.Style = p[5];
                canvas.Font.Size = GetI32(p + 8);
                canvas.Font.Color = printer ? sps::clBlack : static_cast<sps::TColor>(GetI32(p + 12));
                canvas.Font.Name = CharsUpTo(p + 16, size - 16);
            }
            break;
        case rkRectangle:
            if (size >= 24)
                canvas.Rectangle(mapX(GetF32(p + 8)), mapY(GetF32(p + 12)), mapX(GetF32(p + 16)),
                                 mapY(GetF32(p + 20)));
            break;
        default:
            break;
        }
    }
}

} // namespace wd
