// Decoded drawing records for tests.
#pragma once

#include "platform/bytes.h"
#include "walldesign/report/drawing.h"

#include <string>
#include <vector>

namespace wd::test {

// Flattens each record of a TDrawing into a TRec so checks can compare drawn content field by
// field. Decode reads every record's bytes: the kind at byte 4, the style at byte 5, then
// little-endian fields from byte 8 whose layout depends on the kind. Kinds it does not list keep
// only kind and style. TextsOf, FindTextRec and PenAt search the decoded list. The pointers
// FindTextRec and PenAt return point into the vector passed in, so that vector must outlive them
// and must not be resized while they are held.
struct TRec {
    uint8_t Kind = 0;
    uint8_t Style = 0;
    std::vector<float> F; // coordinates (points of polylines flattened)
    int32_t I = 0;        // text flags, pen width, font size, point count
    uint32_t Color = 0;
    std::string Text;     // text or font name
};

inline std::vector<TRec> Decode(const TDrawing& d)
{
    std::vector<TRec> out;
    for (int i = 0; i < d.RecordCount(); i++) {
        std::vector<uint8_t> b = d.RecordBytes(i);
        // The lambdas capture b by reference, so each one reads the current record's bytes at
        // offset o, given in bytes from the record's start.
        auto f32 = [&](size_t o) { return sps::LoadLittleEndian<float>(b.data() + o); };
        auto i32 = [&](size_t o) { return sps::LoadLittleEndian<int32_t>(b.data() + o); };
        TRec r;
        r.Kind = b[4];
        r.Style = b[5];
        switch (r.Kind) {
        case rkLineTo:
        case rkMoveTo: r.F = {f32(8), f32(12)}; break;
        case rkPolyline:
            r.I = i32(8);
            // Polyline layout: the point count is at offset 8, then 2 * count floats from offset
            // 12, x and y alternating. For a count of 3, the six floats are read at offsets 12,
            // 16, 20, 24, 28 and 32.
            for (int k = 0; k < 2 * r.I; k++)
                r.F.push_back(f32(12 + 4 * static_cast<size_t>(k)));
            break;
        case rkArc:
            // An arc carries eight floats at offsets 8 to 36, stored in order without
            // interpretation.
            for (int k = 0; k < 8; k++)
                r.F.push_back(f32(8 + 4 * static_cast<size_t>(k)));
            break;
        case rkText:
            r.F = {f32(8), f32(12)};
            r.I = i32(16);
            // The text runs from offset 20 up to its first zero byte. It must be zero-terminated
            // inside the record.
            r.Text = reinterpret_cast<const char*>(b.data() + 20);
            break;
        case rkPen:
            r.I = i32(8);
            // Colours are stored as signed 32-bit values and reinterpreted as unsigned, so colours
            // with the high bit set survive unchanged.
            r.Color = static_cast<uint32_t>(i32(12));
            break;
        case rkBrush: r.Color = static_cast<uint32_t>(i32(8)); break;
        case rkFont:
            r.I = i32(8);
            r.Color = static_cast<uint32_t>(i32(12));
            r.Text = reinterpret_cast<const char*>(b.data() + 16);
            break;
        default: break;
        }
        out.push_back(r);
    }
    return out;
}

inline std::vector<std::string> TextsOf(const TDrawing& d)
{
    std::vector<std::string> texts;
    for (const TRec& r : Decode(d))
        if (r.Kind == rkText)
            texts.push_back(r.Text);
    return texts;
}

inline const TRec* FindTextRec(const std::vector<TRec>& recs, const std::string& text)
{
    for (const TRec& r : recs)
        if (r.Kind == rkText && r.Text == text)
            return &r;
    return nullptr;
}

// The pen record in force at record `index`.
inline const TRec* PenAt(const std::vector<TRec>& recs, size_t index)
{
    // Walks backward from index down to 0 inclusive: the test `i-- > 0` decrements after
    // comparing, so the first element visited is recs[index]. Index must be below recs.size().
    // Returns null when no pen record precedes it.
    for (size_t i = index + 1; i-- > 0;)
        if (recs[i].Kind == rkPen)
            return &recs[i];
    return nullptr;
}

} // namespace wd::test
