/*
 * Fixed-width report text counted in UTF-8 characters, not bytes, so padding and truncation treat
 * multibyte letters as one column; the report head and text writer build on these. PrintDocument
 * brackets a drawing callback in a printer job, and DrawPageFrame lays out rules and texts in
 * device pixels scaled from a 300-per-inch design, returning the geometry for the caller's body.
 */
#include "calcframe/reporttext.h"

#include "platform/bytes.h"
#include "platform/canvas.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cstdint>

namespace cf {

size_t CharCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        // Bytes 10xxxxxx continue a character: "Größe" is 7 bytes and 5 characters.
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

std::string FirstChars(const std::string& s, size_t count)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Cuts at the lead byte of character number `count`, so the last kept character keeps
            // its continuation bytes; count 0 gives "", a shorter text comes back whole.
            if (n == count)
                return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

std::string LeftJustified(const std::string& s, size_t width)
{
    const size_t n = CharCount(s);
    // A text at or over the width comes back unchanged, never cut.
    return n >= width ? s : s + std::string(width - n, ' ');
}

std::string RightJustified(const std::string& s, size_t width)
{
    const size_t n = CharCount(s);
    return n >= width ? s : std::string(width - n, ' ') + s;
}

std::string ReportHeadLine(const std::string& title, const std::string& versionLine)
{
    constexpr size_t kHeadWidth = 50;
    // The min keeps the unsigned subtraction from wrapping: a 30-character title leaves room for
    // 20 of the version line, a 60-character title leaves none and the line stays 60 long.
    const size_t room = kHeadWidth - std::min(CharCount(title), kHeadWidth);
    return LeftJustified(title + FirstChars(versionLine, room), kHeadWidth);
}

std::vector<std::string> TextReportHead(const std::string& title, const std::string& versionLine,
                                        const std::string& noticeLine)
{
    return {ReportHeadLine(title, versionLine), std::string(), noticeLine, std::string(73, '_'), std::string(),
            std::string()};
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::vector<uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        // Each line ends with '\n' alone; no lines give an empty file.
        bytes.push_back('\n');
    }
    sps::WriteFileAtomic(path, bytes);
}

void PrintDocument(sps::TPrinter& printer, const std::string& title, const std::function<void()>& draw)
{
    printer.Title = title;
    printer.BeginDoc();
    try {
        draw();
    } catch (...) {
        // A failure while ending the job is swallowed so that the drawing error is the one
        // rethrown.
        try {
            if (printer.Printing())
                printer.EndDoc();
        } catch (...) {
        }
        throw;
    }
    printer.EndDoc();
}

namespace {

// Pixel positions round the double as held, halves to even.
int Round(double v) { return static_cast<int>(sps::RoundBinaryHalfEven(v)); }

} // namespace

PageFrame DrawPageFrame(sps::TPrinter& printer, const PageFrameTexts& texts, const PageFrameStyle& style)
{
    using namespace sps;
    TCanvas& cv = printer.Canvas();
    PageFrame f;
    // At 600 dpi the scale is 2, so the pen is 10 pixels wide.
    f.scale = cv.PixelsPerInch() / 300.0;
    cv.Font = TFont{"Arial", 10, clBlack, 0};
    cv.Pen = TPen{psSolid, Round(5 * f.scale), clBlack};

    // A page 2400 wide gives left 200, right 2200 and column Round(2000 / 9.2) = 217; topMargin
    // 1.5 gives top 300 and gap 60.
    f.left = Round(printer.PageWidth() / 12.0);
    f.right = printer.PageWidth() - f.left;
    f.top = Round(style.topMargin * f.left);
    f.column = Round((f.right - f.left) / 9.2);
    const int bottom = printer.PageHeight() - f.top;
    const int gap = Round(f.top / 5.0);

    cv.MoveTo(f.left, f.top);
    cv.LineTo(f.right, f.top);
    // The bottom rule lies `gap` below the mirror of the top margin; the footer texts go one more
    // gap lower.
    cv.MoveTo(f.left, bottom + gap);
    cv.LineTo(f.right, bottom + gap);
    cv.Brush.Style = bsClear;
    const int textX = f.left + Round(20 * f.scale);
    cv.TextOut(textX, f.top - 2 * gap, texts.notice);
    const std::string version = FirstChars(texts.versionLine, 35);
    const int versionX = style.version == VersionPlace::FromColumn
                             ? f.right - 3 * f.column
                             : f.right - Round(3 * f.scale) - cv.TextWidth(version);
    cv.TextOut(versionX, bottom + 2 * gap, version);
    cv.TextOut(textX, bottom + 2 * gap, texts.date + " , " + texts.time);

    cv.Font = TFont{"Arial", 12, clBlack, fsBold};
    // The title's baseline box starts two rounded line heights of 1.5 x "Mg" below the top rule.
    f.titleY = f.top + 2 * Round(1.5 * cv.TextHeight("Mg"));
    // Centred by the title alone, so titleTail runs on to the right of the centre.
    const int titleX = f.left + Round((f.right - f.left) / 2.0 - cv.TextWidth(texts.title) / 2.0);
    cv.TextOut(titleX, f.titleY, texts.title + texts.titleTail);
    return f;
}

} // namespace cf
