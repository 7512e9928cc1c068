/*
 * Reads, checks and writes the catalogue file, which holds a header of 13 int16 counts and then
 * each table's scrambled names and value columns in a fixed order. ReadCatalogue walks that order
 * through a BlockReader. Once every table is in, FindCatalogueFault checks the tables against each
 * other, and any fault ends the read through r.Fail. EncodeCatalogue runs the same checks first
 * and raises the fault text, then writes the exact order ReadCatalogue reads, so a change to one
 * needs the same change to the other.
 */
#include "combiwall/catalogue.h"

#include "calcframe/blockreader.h"
#include "calcframe/scrambled.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <cmath>

namespace cw {

namespace {

// Count caps: int16 for the combinations and the built-up tables, int8 for the grades, king piles,
// connectors and sheet piles. Reader and checker use the same caps, so a catalogue that passes the
// checks can be read back.
constexpr int64_t kMaxInt16Count = INT16_MAX;
constexpr int64_t kMaxInt8Count = INT8_MAX;

// Labels for the fault texts, in the order of cat.grades and of header fields h[4] to h[9].
const char* const kGradeTableNames[6] = {
    "king pile metric grades", "king pile imperial grades", "connector metric grades",
    "connector imperial grades", "sheet pile metric grades", "sheet pile imperial grades",
};

// Keeps the text of the first failed check only; later checks still run but leave fault unchanged.
// Check returns its condition so that loops can stop at the first bad element.
struct FaultFinder {
    std::string fault;

    bool Check(bool ok, const std::string& what)
    {
        if (!ok && fault.empty())
            fault = what;
        return ok;
    }
    template <class T>
    void Column(const std::vector<T>& column, size_t rows, const std::string& what)
    {
        Check(column.size() == rows, what + ": column length differs from the number of names");
    }
    void Finite(const std::vector<double>& column, const std::string& what)
    {
        for (double v : column) {
            if (!Check(std::isfinite(v), what + ": value is not a finite number"))
                return;
        }
    }
    void Names(const std::vector<std::string>& names, size_t capacity, int64_t maxCount, const std::string& what)
    {
        // More rows than maxCount could not be read back, because ReadCatalogue caps each count
        // with the same maximum.
        Check(static_cast<int64_t>(names.size()) <= maxCount,
              what + ": " + std::to_string(names.size()) + " rows, at most " + std::to_string(maxCount) + " fit");
        for (const std::string& n : names) {
            if (!Check(n.size() <= capacity,
                       what + ": name \"" + n + "\" is longer than " + std::to_string(capacity) + " characters"))
                return;
        }
    }
};

// Writes a record that r.Names reads back when given the same count, capacity and start, so each
// table's capacity and start must match those in ReadCatalogue.
void WriteNames(sps::ByteWriter& w, const std::vector<std::string>& names, size_t capacity, int16_t start)
{
    std::vector<uint8_t> b = cf::EncodeScrambledNames(names, capacity, start);
    w.Write(b.data(), b.size());
}

Catalogue ReadCatalogue(cf::BlockReader& r)
{
    namespace sc = cf::scramble;
    Catalogue cat;
    // h[0] holds the combinations, h[1] to h[3] the nA, nB and nC groups, h[4] to h[9] the six
    // grade tables, and h[10] to h[12] the king piles, connectors and sheet piles. The two
    // built-up counts come later, each just before its table.
    std::vector<int16_t> h = r.Int16s(13);
    size_t nComb = r.Count(h[0], kMaxInt16Count);
    // The group counts size no table of their own; FindCatalogueFault checks that together they
    // fit within the combination rows.
    cat.nA = static_cast<int>(r.Count(h[1], kMaxInt16Count));
    cat.nB = static_cast<int>(r.Count(h[2], kMaxInt16Count));
    cat.nC = static_cast<int>(r.Count(h[3], kMaxInt16Count));
    size_t nGrades[6];
    for (int i = 0; i < 6; ++i)
        nGrades[i] = r.Count(h[4 + i], kMaxInt8Count);
    size_t nKing = r.Count(h[10], kMaxInt8Count);
    size_t nConn = r.Count(h[11], kMaxInt8Count);
    size_t nSheet = r.Count(h[12], kMaxInt8Count);

    CombinationTable& c = cat.combinations;
    c.names = r.Names(nComb, kCombinationNameCapacity, sc::kCombinationNames);
    // Plain Doubles accepts NaN and infinity here; the finiteness checks run on the whole
    // catalogue at the end.
    c.sxWQ = r.Doubles(nComb);
    c.area = r.Doubles(nComb);
    c.sxKX = r.Doubles(nComb);
    c.sxNJ = r.Doubles(nComb);
    c.b = r.Doubles(nComb);

    for (int i = 0; i < 6; ++i) {
        cat.grades[i].names = r.Names(nGrades[i], kGradeNameCapacity, sc::kGradeNames);
        cat.grades[i].fyk = r.Doubles(nGrades[i]);
    }

    cat.kingPiles.names = r.Names(nKing, kKingPileNameCapacity, sc::kKingPileNames);
    cat.kingPiles.unitWeight = r.Doubles(nKing);
    // One int8 column per element of kingPiles.connectors, holding indices into the connector
    // table that is read next, so the indices are checked only after that table is in.
    for (auto& column : cat.kingPiles.connectors)
        column = r.Int8s(nKing);

    cat.connectors.names = r.Names(nConn, kConnectorNameCapacity, sc::kConnectorNames);
    cat.connectors.unitWeight = r.Doubles(nConn);

    cat.sheetPiles.names = r.Names(nSheet, kSheetPileNameCapacity, sc::kSheetPileNames);
    cat.sheetPiles.unitWeight = r.Doubles(nSheet);

    BuiltUpKingPileTable& kp = cat.builtUpKingPiles;
    // This count sits in the stream here, between the sheet piles and the built-up names.
    size_t nKP = r.Count(r.I16(), kMaxInt16Count);
    kp.names = r.Names(nKP, kBuiltUpKingPileNameCapacity, sc::kBuiltUpKingPileNames);
    kp.dWQ = r.Doubles(nKP);
    kp.dNJ = r.Doubles(nKP);
    kp.area = r.Doubles(nKP);
    kp.ix = r.Int32s(nKP);
    kp.width = r.Int32s(nKP);

    BuiltUpSheetPileTable& sp = cat.builtUpSheetPiles;
    size_t nSP = r.Count(r.I16(), kMaxInt16Count);
    sp.names = r.Names(nSP, kBuiltUpSheetPileNameCapacity, sc::kBuiltUpSheetPileNames);
    sp.height = r.Doubles(nSP);
    // Read although nothing here uses it, to reach the columns after it.
    sp.unused = r.Doubles(nSP);
    sp.ix = r.Int32s(nSP);
    sp.width = r.Int32s(nSP);
    sp.unitWeight = r.Doubles(nSP);

    // Only whether a fault exists matters here; its text is not passed to r.Fail.
    if (!FindCatalogueFault(cat).empty())
        r.Fail();
    return cat;
}

} // namespace

std::string FindCatalogueFault(const Catalogue& cat)
{
    FaultFinder f;
    const CombinationTable& c = cat.combinations;
    // Columns are measured against c.Size(), the row count that EncodeCatalogue writes into the
    // header.
    size_t n = c.Size();
    f.Names(c.names, kCombinationNameCapacity, kMaxInt16Count, "combinations");
    f.Column(c.sxWQ, n, "combinations");
    f.Column(c.area, n, "combinations");
    f.Column(c.sxKX, n, "combinations");
    f.Column(c.sxNJ, n, "combinations");
    f.Column(c.b, n, "combinations");
    for (const auto* column : {&c.sxWQ, &c.area, &c.sxKX, &c.sxNJ, &c.b})
        f.Finite(*column, "combinations");
    // Sums in int64 so that group counts set by a caller of EncodeCatalogue cannot overflow int.
    // For example, nA = nB = nC = 10 with 25 rows fails.
    f.Check(cat.nA >= 0 && cat.nB >= 0 && cat.nC >= 0 &&
                static_cast<int64_t>(cat.nA) + cat.nB + cat.nC <= static_cast<int64_t>(n),
            "combinations: the groups hold more rows than the table");

    for (int i = 0; i < 6; ++i) {
        f.Names(cat.grades[i].names, kGradeNameCapacity, kMaxInt8Count, kGradeTableNames[i]);
        f.Column(cat.grades[i].fyk, cat.grades[i].Size(), kGradeTableNames[i]);
        f.Finite(cat.grades[i].fyk, kGradeTableNames[i]);
    }

    const KingPileTable& k = cat.kingPiles;
    f.Names(k.names, kKingPileNameCapacity, kMaxInt8Count, "king piles");
    f.Column(k.unitWeight, k.Size(), "king piles");
    f.Finite(k.unitWeight, "king piles");
    f.Names(cat.connectors.names, kConnectorNameCapacity, kMaxInt8Count, "connectors");
    f.Column(cat.connectors.unitWeight, cat.connectors.Size(), "connectors");
    f.Finite(cat.connectors.unitWeight, "connectors");
    for (const auto& column : k.connectors) {
        f.Column(column, k.Size(), "king piles");
        for (int8_t index : column) {
            // A negative index, or one at or past the connector count, fails; each column stops at
            // its first bad index.
            if (!f.Check(index >= 0 && static_cast<size_t>(index) < cat.connectors.Size(),
                         "king piles: connector index " + std::to_string(index) + " is outside the connector table"))
                break;
        }
    }
    f.Names(cat.sheetPiles.names, kSheetPileNameCapacity, kMaxInt8Count, "sheet piles");
    f.Column(cat.sheetPiles.unitWeight, cat.sheetPiles.Size(), "sheet piles");
    f.Finite(cat.sheetPiles.unitWeight, "sheet piles");

    const BuiltUpKingPileTable& kp = cat.builtUpKingPiles;
    f.Names(kp.names, kBuiltUpKingPileNameCapacity, kMaxInt16Count, "built-up king piles");
    f.Column(kp.dWQ, kp.Size(), "built-up king piles");
    f.Column(kp.dNJ, kp.Size(), "built-up king piles");
    f.Column(kp.area, kp.Size(), "built-up king piles");
    f.Column(kp.ix, kp.Size(), "built-up king piles");
    f.Column(kp.width, kp.Size(), "built-up king piles");
    for (const auto* column : {&kp.dWQ, &kp.dNJ, &kp.area})
        f.Finite(*column, "built-up king piles");

    const BuiltUpSheetPileTable& sp = cat.builtUpSheetPiles;
    f.Names(sp.names, kBuiltUpSheetPileNameCapacity, kMaxInt16Count, "built-up sheet piles");
    f.Column(sp.height, sp.Size(), "built-up sheet piles");
    f.Column(sp.unused, sp.Size(), "built-up sheet piles");
    f.Column(sp.ix, sp.Size(), "built-up sheet piles");
    f.Column(sp.width, sp.Size(), "built-up sheet piles");
    f.Column(sp.unitWeight, sp.Size(), "built-up sheet piles");
    for (const auto* column : {&sp.height, &sp.unitWeight})
        f.Finite(*column, "built-up sheet piles");
    return f.fault;
}

Catalogue LoadCatalogue(const uint8_t* data, size_t size)
{
    // The reader carries the catalogue's file name, so every error it raises names that file.
    cf::BlockReader r(data, size, kCatalogueFileName);
    return ReadCatalogue(r);
}

Catalogue LoadCatalogue(const std::vector<uint8_t>& bytes)
{
    return LoadCatalogue(bytes.data(), bytes.size());
}

Catalogue LoadCatalogueFile(const std::string& path)
{
    cf::BlockReader r(path, kCatalogueFileName);
    return ReadCatalogue(r);
}

std::vector<uint8_t> EncodeCatalogue(const Catalogue& cat)
{
    namespace sc = cf::scramble;
    // Here the fault text itself is raised, not the corrupted-file message.
    std::string fault = FindCatalogueFault(cat);
    if (!fault.empty())
        sps::Raise(fault);
    sps::ByteWriter w;
    const CombinationTable& c = cat.combinations;
    // The checks keep every count within int16, and nA, nB and nC within the combination count, so
    // these casts keep their values.
    w.I16(static_cast<int16_t>(c.Size()));
    w.I16(static_cast<int16_t>(cat.nA));
    w.I16(static_cast<int16_t>(cat.nB));
    w.I16(static_cast<int16_t>(cat.nC));
    for (const SteelGradeTable& g : cat.grades)
        w.I16(static_cast<int16_t>(g.Size()));
    w.I16(static_cast<int16_t>(cat.kingPiles.Size()));
    w.I16(static_cast<int16_t>(cat.connectors.Size()));
    w.I16(static_cast<int16_t>(cat.sheetPiles.Size()));

    WriteNames(w, c.names, kCombinationNameCapacity, sc::kCombinationNames);
    for (const auto* column : {&c.sxWQ, &c.area, &c.sxKX, &c.sxNJ, &c.b})
        w.F64s(*column);

    for (const SteelGradeTable& g : cat.grades) {
        WriteNames(w, g.names, kGradeNameCapacity, sc::kGradeNames);
        w.F64s(g.fyk);
    }

    WriteNames(w, cat.kingPiles.names, kKingPileNameCapacity, sc::kKingPileNames);
    w.F64s(cat.kingPiles.unitWeight);
    // The connector columns follow the unit weights, one byte per index, in the order
    // ReadCatalogue reads them.
    for (const auto& column : cat.kingPiles.connectors) {
        for (int8_t i : column)
            w.I8(i);
    }
    WriteNames(w, cat.connectors.names, kConnectorNameCapacity, sc::kConnectorNames);
    w.F64s(cat.connectors.unitWeight);
    WriteNames(w, cat.sheetPiles.names, kSheetPileNameCapacity, sc::kSheetPileNames);
    w.F64s(cat.sheetPiles.unitWeight);

    const BuiltUpKingPileTable& kp = cat.builtUpKingPiles;
    // The built-up counts are written inline, just before their names, as the reader expects.
    w.I16(static_cast<int16_t>(kp.Size()));
    WriteNames(w, kp.names, kBuiltUpKingPileNameCapacity, sc::kBuiltUpKingPileNames);
    w.F64s(kp.dWQ);
    w.F64s(kp.dNJ);
    w.F64s(kp.area);
    w.I32s(kp.ix);
    w.I32s(kp.width);

    const BuiltUpSheetPileTable& sp = cat.builtUpSheetPiles;
    w.I16(static_cast<int16_t>(sp.Size()));
    WriteNames(w, sp.names, kBuiltUpSheetPileNameCapacity, sc::kBuiltUpSheetPileNames);
    w.F64s(sp.height);
    w.F64s(sp.unused);
    w.I32s(sp.ix);
    w.I32s(sp.width);
    w.F64s(sp.unitWeight);
    return w.Bytes();
}

} // namespace cw
