// What the calculators' reports share: fixed-width text of UTF-8 strings, the
// text file written line by line with its head, and the one-page print job
// with its page frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sps {
class TPrinter;
} // namespace sps

namespace cf {

// Characters of a UTF-8 text (continuation bytes do not count).
size_t CharCount(const std::string& s);
// The first `count` characters ("%.<count>s").
std::string FirstChars(const std::string& s, size_t count);
// "%-<width>s": padded with blanks on the right.
std::string LeftJustified(const std::string& s, size_t width);
// "%<width>s": padded with blanks on the left.
std::string RightJustified(const std::string& s, size_t width);

// The first line of a text report: `title` followed by as much of the
// version line as the head's 50 columns hold, padded to 50.
std::string ReportHeadLine(const std::string& title, const std::string& versionLine);

// The first six lines of a text report: the head line, an empty line, the
// notice line (the notice with the date), a rule of 73 "_" and two empty
// lines.
std::vector<std::string> TextReportHead(const std::string& title, const std::string& versionLine,
                                        const std::string& noticeLine);

// Creates or replaces `path` with the lines, each ended by a line end, as
// sps::WriteFileAtomic writes: a regular file only, whole or not at all. On
// failure it raises sps::Exception and the old file stays as it was.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// Begins the job titled `title`, runs `draw` (which may draw nothing) and ends
// the job. The job is ended also when drawing fails; the error goes on.
void PrintDocument(sps::TPrinter& printer, const std::string& title, const std::function<void()>& draw);

// The printed page's frame: a rule near the top and one near the bottom of
// the page, the notice above the top rule, the date and time and the version
// line below the bottom rule (Arial 10), and the title centred by its width
// below the top rule (Arial 12 bold).
struct PageFrameTexts {
    std::string notice;
    std::string versionLine; // its first 35 characters are printed
    std::string date;
    std::string time;
    std::string title;
    std::string titleTail;   // printed after the title, not centred with it
};
enum class VersionPlace {
    FromColumn,   // begins three columns left of the right edge
    RightAligned, // ends three pixels (at 300 per inch) left of the right edge
};
struct PageFrameStyle {
    double topMargin;     // the top rule's distance from the page's top, in side margins
    VersionPlace version;
};
// Device pixels of the frame drawn.
struct PageFrame {
    double scale; // pixels per inch / 300
    int left;     // the side margin, a twelfth of the page width
    int right;
    int top;      // the top rule
    int column;   // a column of the body: (right - left) / 9.2
    int titleY;
};
// Draws the frame with a pen of 5 pixels at 300 per inch; the canvas keeps
// the title's font.
PageFrame DrawPageFrame(sps::TPrinter& printer, const PageFrameTexts& texts, const PageFrameStyle& style);

} // namespace cf
