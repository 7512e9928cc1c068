/*
 * Turns catalogue file bytes into rows of a name and positive floats. ReadCatalogueText reads the
 * file and hands the bytes to ReadCatalogueBytes, which unscrambles them or raises the error
 * naming the path. CatalogueLines splits the plain text into lines. ReadCatalogueRows cuts each
 * line at TABs and checks every number with ParseCatalogueNumber.
 */
#include "walldesign/files/catalogue.h"

#include "platform/bytes.h"
#include "platform/error.h"
#include "platform/numtext.h"

#include <cmath>
#include <limits>

namespace wd {

namespace {

[[noreturn]] void InvalidInputFile(const std::string& path)
{
    sps::RaiseFmt("Invalid input file %s", path.c_str());
}

} // namespace

bool ParseCatalogueNumber(const std::string& text, float& value)
{
    double v = 0;
    bool ok = sps::TryParseFloat(text, v);
    // The second parse runs only when the first fails and the separator is not '.': each '.'
    // becomes the separator, so under ',' both "138.9" and "2,5" read.
    if (!ok && sps::DecimalSeparator() != '.') {
        std::string local = text;
        for (char& c : local)
            if (c == '.')
                c = sps::DecimalSeparator();
        ok = sps::TryParseFloat(local, v);
    }
    // A double past float's range is refused before the cast could turn it into an infinity, so
    // "1e39" returns false.
    if (!ok || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    value = static_cast<float>(v);
    return true;
}

std::string ReadCatalogueBytes(const std::vector<uint8_t>& bytes, const std::string& path)
{
    std::string plain;
    if (!UnscrambleCatalogueBytes(bytes.data(), bytes.size(), plain))
        InvalidInputFile(path);
    return plain;
}

std::string ReadCatalogueText(const std::string& path)
{
    return ReadCatalogueBytes(sps::ReadFileBytes(path), path);
}

std::vector<std::string> CatalogueLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find_first_of("\r\n", pos);
        if (eol == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, eol - pos));
        // CR LF is skipped as one break and a lone CR or LF as one each, so "A\r\rB" gives "A",
        // "", "B". A break at the very end leaves pos at the size, so no empty line follows.
        pos = eol + (text[eol] == '\r' && eol + 1 < text.size() && text[eol + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<TCatalogueRow> ReadCatalogueRows(const std::string& text, int numbers, const std::string& path)
{
    std::vector<TCatalogueRow> rows;
    for (const std::string& line : CatalogueLines(text)) {
        TCatalogueRow row;
        size_t tab = line.find('\t');
        row.Name = line.substr(0, tab);
        while (tab != std::string::npos) {
            size_t next = line.find('\t', tab + 1);
            std::string field = line.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
            float value = 0;
            // The !(value > 0) form refuses zero, negatives and also NaN, which passes the range
            // test above.
            if (!ParseCatalogueNumber(field, value) || !(value > 0.0f))
                InvalidInputFile(path);
            row.Values.push_back(value);
            tab = next;
        }
        // An empty line yields an empty name and no values, so it is refused here as well.
        if (row.Name.empty() || row.Values.size() != static_cast<size_t>(numbers))
            InvalidInputFile(path);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace wd
