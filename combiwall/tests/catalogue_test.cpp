/*
 * Tests reading and writing of the catalogue file. The shipped bytes must equal the encoding of
 * the source tables, and the shipped content must have the expected groups, padded names and
 * grades. Any truncated, miscounted or inconsistent file must fail with the one "corrupted"
 * message. Empty tables must survive a round trip, and the writer must refuse tables that cannot
 * be stored. The byte offsets used for corruption come from LayoutOf, which adds up each block's
 * size from the catalogue's own row counts.
 */
#include "shipped.h"

#include "calcframe/scrambled.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace cw;
using namespace cwtest;

namespace {

const std::string kCorrupted = "\"WQ KX Data.daa\" file seems to be corrupted. Reinstall original file.";

// Returns true only when loading throws sps::Exception, and it also checks that exception's
// message. A load that succeeds returns false. Any other exception type escapes and fails the
// test.
bool IsCorrupted(const std::vector<uint8_t>& bytes)
{
    try {
        LoadCatalogue(bytes);
    } catch (const sps::Exception& e) {
        EXPECT_EQ(e.Message(), kCorrupted);
        return true;
    }
    return false;
}

// Writes v as a little-endian int16, so values outside its range wrap before they are stored.
void PutI16(std::vector<uint8_t>& b, size_t at, int v)
{
    sps::StoreLittleEndian(&b[at], static_cast<int16_t>(v));
}

// Byte offsets of the blocks after the header, from the file's own counts.
struct Layout {
    size_t kingConnectors = 0; // first connector column of the king piles
    size_t builtUpKingCount = 0;
    size_t builtUpSheetCount = 0;
};

// The header is taken as 26 bytes, matching the 13 two-byte counts that CorruptedCountsAreRefused
// pokes at offsets 2 × i. Each block then takes its row count times its record size, with 8 bytes
// per double. King piles have 3 connector bytes each.
Layout LayoutOf(const Catalogue& c)
{
    Layout l;
    size_t at = 26 + c.combinations.Size() * (20 + 5 * 8);
    for (const SteelGradeTable& g : c.grades)
        at += g.Size() * (12 + 8);
    at += c.kingPiles.Size() * (9 + 8);
    l.kingConnectors = at;
    at += c.kingPiles.Size() * 3 + c.connectors.Size() * (9 + 8) + c.sheetPiles.Size() * (6 + 8);
    l.builtUpKingCount = at;
    at += 2 + c.builtUpKingPiles.Size() * (12 + 3 * 8 + 2 * 4);
    l.builtUpSheetCount = at;
    return l;
}

} // namespace

TEST(CatalogueFile, ShippedFileHoldsTheTablesOfTheSources)
{
    const Catalogue& f = Shipped();
    const Catalogue& s = Sources();
    // The build writes the same bytes from the same sources.
    EXPECT_EQ(ShippedBytes(), EncodeCatalogue(s));

    EXPECT_EQ(f.combinations.names, s.combinations.names);
    EXPECT_EQ(f.combinations.sxWQ, s.combinations.sxWQ);
    EXPECT_EQ(f.combinations.area, s.combinations.area);
    EXPECT_EQ(f.combinations.sxKX, s.combinations.sxKX);
    EXPECT_EQ(f.combinations.sxNJ, s.combinations.sxNJ);
    EXPECT_EQ(f.combinations.b, s.combinations.b);
    EXPECT_EQ(f.nA, s.nA);
    EXPECT_EQ(f.nB, s.nB);
    EXPECT_EQ(f.nC, s.nC);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.grades[i].names, s.grades[i].names) << i;
        EXPECT_EQ(f.grades[i].fyk, s.grades[i].fyk) << i;
    }
    EXPECT_EQ(f.kingPiles.names, s.kingPiles.names);
    EXPECT_EQ(f.kingPiles.unitWeight, s.kingPiles.unitWeight);
    EXPECT_EQ(f.kingPiles.connectors, s.kingPiles.connectors);
    EXPECT_EQ(f.connectors.names, s.connectors.names);
    EXPECT_EQ(f.connectors.unitWeight, s.connectors.unitWeight);
    EXPECT_EQ(f.sheetPiles.names, s.sheetPiles.names);
    EXPECT_EQ(f.sheetPiles.unitWeight, s.sheetPiles.unitWeight);
    EXPECT_EQ(f.builtUpKingPiles.names, s.builtUpKingPiles.names);
    EXPECT_EQ(f.builtUpKingPiles.dWQ, s.builtUpKingPiles.dWQ);
    EXPECT_EQ(f.builtUpKingPiles.dNJ, s.builtUpKingPiles.dNJ);
    EXPECT_EQ(f.builtUpKingPiles.area, s.builtUpKingPiles.area);
    EXPECT_EQ(f.builtUpKingPiles.ix, s.builtUpKingPiles.ix);
    EXPECT_EQ(f.builtUpKingPiles.width, s.builtUpKingPiles.width);
    EXPECT_EQ(f.builtUpSheetPiles.names, s.builtUpSheetPiles.names);
    EXPECT_EQ(f.builtUpSheetPiles.height, s.builtUpSheetPiles.height);
    EXPECT_EQ(f.builtUpSheetPiles.unused, s.builtUpSheetPiles.unused);
    EXPECT_EQ(f.builtUpSheetPiles.ix, s.builtUpSheetPiles.ix);
    EXPECT_EQ(f.builtUpSheetPiles.width, s.builtUpSheetPiles.width);
    EXPECT_EQ(f.builtUpSheetPiles.unitWeight, s.builtUpSheetPiles.unitWeight);
}

TEST(CatalogueFile, ShippedContent)
{
    const Catalogue& c = Shipped();
    EXPECT_EQ(c.nA, 48);
    EXPECT_EQ(c.nB, 48);
    EXPECT_EQ(c.nC, 48);
    // The three groups together hold fewer rows than the whole table. The rows after them appear
    // only under the " ALL" item.
    EXPECT_GT(c.CombinationCount(), c.nA + c.nB + c.nC); // rows listed only under " ALL"
    EXPECT_GE(c.CombinationCount(), 150);
    EXPECT_LE(c.CombinationCount(), 200);
    // Names are padded with blanks to their capacity.
    EXPECT_EQ(c.combinations.names[0], "WQ 575 A-12 / KX 13");
    EXPECT_EQ(c.combinations.names.back(), "WQ 975 D-C23       ");
    EXPECT_EQ(c.builtUpSheetPiles.names[0], "KX 13   ");
    EXPECT_EQ(c.Grades(Member::SheetPile, true).names[0], "S 240 GP   ");
    EXPECT_EQ(c.Grades(Member::SheetPile, false).names[1], "A 572 Gr 50");
    for (int m = 0; m < kMemberCount; ++m) {
        for (bool metric : {true, false}) {
            const SteelGradeTable& g = c.Grades(static_cast<Member>(m), metric);
            EXPECT_EQ(g.names.back(), "A 690      ");
            EXPECT_EQ(g.fyk.back(), metric ? 345 : 50);
        }
    }
    EXPECT_EQ(c.kingPiles.Size(), 12u);
    const char* groups[3] = {"/ KX 13", "/ KX 18", "/ KX 26"};
    for (int row = 0; row < c.CombinationCount(); ++row) {
        const std::string& name = c.combinations.names[static_cast<size_t>(row)];
        // Rows 0 to nA−1 belong to group 0, the next nB rows to group 1 and the next nC rows to
        // group 2. Any later row counts as 3 and must be a C1 or C23 combination.
        int g = row < c.nA ? 0 : row < c.nA + c.nB ? 1 : row < c.nA + c.nB + c.nC ? 2 : 3;
        if (g < 3)
            EXPECT_NE(name.find(groups[g]), std::string::npos) << name;
        else
            EXPECT_TRUE(name.find("C1 ") != std::string::npos || name.find("C23") != std::string::npos) << name;
    }
}

TEST(CatalogueFile, EveryCutIsACorruptedFile)
{
    std::vector<uint8_t> b = ShippedBytes();
    // Every prefix, from the empty file up to one byte short, must be refused. This loads the file
    // once per byte length.
    for (size_t len = 0; len < b.size(); ++len) {
        std::vector<uint8_t> cut(b.begin(), b.begin() + static_cast<ptrdiff_t>(len));
        ASSERT_TRUE(IsCorrupted(cut)) << "cut at " << len;
    }
    // Bytes after the last block are ignored.
    b.insert(b.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(LoadCatalogue(b).combinations.names, Shipped().combinations.names);
}

TEST(CatalogueFile, CorruptedCountsAreRefused)
{
    const std::vector<uint8_t>& b = ShippedBytes();
    const Catalogue& c = Shipped();
    auto corrupt = [&](size_t at, int value) {
        std::vector<uint8_t> bad = b;
        PutI16(bad, at, value);
        return IsCorrupted(bad);
    };
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_TRUE(corrupt(2 * i, -1)) << "count " << i + 1;
        EXPECT_TRUE(corrupt(2 * i, -32768)) << "count " << i + 1;
    }
    EXPECT_TRUE(corrupt(0, 32767)); // more combinations than the file holds
    // A combination count smaller than nA + nB + nC, the sum of the group counts, must be refused.
    EXPECT_TRUE(corrupt(0, c.nA + c.nB + c.nC - 1)); // fewer rows than the groups hold
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_TRUE(corrupt(2 * i, c.CombinationCount())) << "group " << i;
    for (size_t i = 4; i < 13; ++i) {
        // Counts 5 to 13 must fit in a signed byte, so 128 and 200 are refused even though they
        // fit in int16.
        EXPECT_TRUE(corrupt(2 * i, 128)) << "count " << i + 1; // outside a signed byte
        EXPECT_TRUE(corrupt(2 * i, 200)) << "count " << i + 1;
    }
    Layout l = LayoutOf(c);
    for (size_t at : {l.builtUpKingCount, l.builtUpSheetCount}) {
        EXPECT_TRUE(corrupt(at, -1));
        EXPECT_TRUE(corrupt(at, 32767));
    }
    // One sheet pile more than stored: the last block runs past the end.
    EXPECT_TRUE(corrupt(l.builtUpSheetCount, static_cast<int>(c.builtUpSheetPiles.Size()) + 1));
    // The counts as stored read.
    EXPECT_FALSE(corrupt(l.builtUpSheetCount, static_cast<int>(c.builtUpSheetPiles.Size())));
}

TEST(CatalogueFile, InconsistentTablesAreRefused)
{
    const std::vector<uint8_t>& b = ShippedBytes();
    const Catalogue& c = Shipped();
    Layout l = LayoutOf(c);
    // A connector index outside the connector table.
    for (int v : {-1, static_cast<int>(c.connectors.Size()), 127}) {
        std::vector<uint8_t> bad = b;
        // Offset kingPiles.Size() × 2 + 3 selects the fourth entry of the third connector column.
        // Writing −1 stores byte 255, while Size() is one past the table and 127 is the largest
        // signed byte.
        bad[l.kingConnectors + c.kingPiles.Size() * 2 + 3] = static_cast<uint8_t>(v);
        EXPECT_TRUE(IsCorrupted(bad)) << v;
    }
    // A name whose length byte exceeds its record.
    std::vector<uint8_t> bad = b;
    // Taking the header as 26 bytes and name records as 20, this is the second combination name's
    // length byte. A length of 20 leaves no room in the record for the length byte itself.
    bad[26 + 20] = 20;
    EXPECT_TRUE(IsCorrupted(bad));
    // A value that is not a number.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        bad = b;
        // The second value of the first numeric column, which follows the 20-byte name records of
        // the combinations.
        sps::StoreLittleEndian(&bad[26 + c.combinations.Size() * 20 + 8], v);
        EXPECT_TRUE(IsCorrupted(bad));
    }
}

TEST(CatalogueFile, EmptyTablesReadAsEmptyColumns)
{
    Catalogue c = Sources();
    // Emptying grades[3] must not shift grades[4]. An empty table reads back as zero rows, not as
    // a misread of the following block.
    c.grades[3] = SteelGradeTable{};
    c.builtUpKingPiles = BuiltUpKingPileTable{};
    c.builtUpSheetPiles = BuiltUpSheetPileTable{};
    Catalogue back = LoadCatalogue(EncodeCatalogue(c));
    EXPECT_EQ(back.grades[3].Size(), 0u);
    EXPECT_EQ(back.grades[4].names, c.grades[4].names);
    EXPECT_EQ(back.builtUpKingPiles.Size(), 0u);
    EXPECT_EQ(back.builtUpSheetPiles.Size(), 0u);
    EXPECT_EQ(back.combinations.names, c.combinations.names);

    Catalogue none;
    EXPECT_EQ(LoadCatalogue(EncodeCatalogue(none)).CombinationCount(), 0);
}

TEST(CatalogueFile, WriterRefusesTablesThatDoNotFit)
{
    // Each case changes its own copy of the sources. Encoding must throw an exception whose
    // message contains text, and a successful encode is reported as a failure.
    auto refuses = [](const std::function<void(Catalogue&)>& change, const std::string& text) {
        Catalogue c = Sources();
        change(c);
        try {
            EncodeCatalogue(c);
            ADD_FAILURE() << text;
        } catch (const sps::Exception& e) {
            EXPECT_NE(e.Message().find(text), std::string::npos) << e.Message();
        }
    };
    refuses([](Catalogue& c) { c.combinations.b.pop_back(); }, "combinations: column length");
    refuses([](Catalogue& c) { c.nC += 100; }, "groups hold more rows");
    refuses([](Catalogue& c) { c.kingPiles.connectors[2][0] = 7; }, "connector index 7");
    refuses([](Catalogue& c) { c.sheetPiles.names[0] = "KX 13 A"; }, "longer than 5");
    refuses([](Catalogue& c) { c.grades[0].fyk[0] = NAN; }, "not a finite number");
    // 128 connectors exceed the 127 allowed, matching the signed-byte count limit the reader
    // enforces.
    refuses([](Catalogue& c) { c.connectors.names.resize(128, "X"); c.connectors.unitWeight.resize(128, 1); },
            "at most 127");
}

TEST(CatalogueFile, FileReading)
{
    const Catalogue& c = Shipped();
    EXPECT_EQ(c.combinations.names, Sources().combinations.names);
    std::string path = testing::TempDir() + "kestrane_short.daa";
    std::vector<uint8_t> b = ShippedBytes();
    // Only the first half of the shipped bytes is written, so loading from the file path must give
    // the same corrupted message as loading from memory.
    b.resize(b.size() / 2);
    sps::WriteFileAtomic(path, b);
    EXPECT_THROW(
        {
            try {
                LoadCatalogueFile(path);
            } catch (const sps::Exception& e) {
                EXPECT_EQ(e.Message(), kCorrupted);
                // The exception is rethrown so that EXPECT_THROW still sees it after its message
                // has been checked.
                throw;
            }
        },
        sps::Exception);
    std::remove(path.c_str());
    // Once the file is removed, loading must still throw sps::Exception. Its message is not
    // checked.
    EXPECT_THROW(LoadCatalogueFile(path), sps::Exception);
}
