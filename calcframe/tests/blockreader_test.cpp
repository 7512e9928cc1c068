/*
 * Tests BlockReader, which reads little-endian values, columns and scrambled name records from a
 * byte buffer or a file. Each short read, bad count, non-finite value in a finite column, bad name
 * record or unreadable file raises one sps::Exception carrying the corrupted-file message for the
 * name the reader was given. The tests check that message through ExpectCorrupted, cut a sample
 * buffer at every length, and watch Position to see that failed reads do not move past the data.
 */
#include "calcframe/blockreader.h"

#include "calcframe/scrambled.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace cf;

namespace {

const char* kName = "Test Data.daa";

std::string Corrupted()
{
    return "\"Test Data.daa\" file seems to be corrupted. Reinstall original file.";
}

// Passes only when f raises sps::Exception with exactly the corrupted-file message; a normal
// return is reported as a failure, and any other exception type escapes the test.
void ExpectCorrupted(const std::function<void()>& f)
{
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const sps::Exception& e) {
        EXPECT_EQ(e.Message(), Corrupted());
    }
}

// Builds 68 bytes: 44 of fixed-width values (2+1+1+4+8 for the single fields, then 2×2, 2×4 and
// 2×8 for the three columns), followed by 24 bytes of a two-name record encoded with capacity 11
// and start 9.
std::vector<uint8_t> Sample()
{
    sps::ByteWriter w;
    w.I16(-2);
    w.I8(-3);
    w.U8(200);
    w.I32(-123456789);
    w.F64(2.5);
    w.I16(300);
    w.I16(-300);
    w.I32(70000);
    w.I32(-1);
    w.F64(-0.125);
    w.F64(1e300);
    w.Write(EncodeScrambledNames({"S 355", "A 690"}, 11, 9).data(), 24);
    return w.Bytes();
}

} // namespace

TEST(BlockReader, ReadsLittleEndianValuesAndColumns)
{
    std::vector<uint8_t> b = Sample();
    BlockReader r(b.data(), b.size(), kName);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.I8(), -3);
    EXPECT_EQ(r.U8(), 200);
    EXPECT_EQ(r.I32(), -123456789);
    EXPECT_EQ(r.F64(), 2.5);
    EXPECT_EQ(r.Int16s(2), (std::vector<int16_t>{300, -300}));
    EXPECT_EQ(r.Int32s(2), (std::vector<int32_t>{70000, -1}));
    EXPECT_EQ(r.FiniteDoubles(2), (std::vector<double>{-0.125, 1e300}));
    EXPECT_EQ(r.Names(2, 11, 9), (std::vector<std::string>{"S 355", "A 690"}));
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(r.Int8s(0).size(), 0u); // an empty column reads nothing
    // With nothing left, even a one-byte read fails.
    ExpectCorrupted([&] { r.U8(); });
}

TEST(BlockReader, EveryShortReadIsACorruptedFile)
{
    std::vector<uint8_t> b = Sample();
    // Cut the data before each field: the field's read fails, never reads past the end.
    std::vector<std::function<void(BlockReader&)>> steps = {
        [](BlockReader& r) { r.I16(); },        [](BlockReader& r) { r.I8(); },
        [](BlockReader& r) { r.U8(); },         [](BlockReader& r) { r.I32(); },
        [](BlockReader& r) { r.F64(); },        [](BlockReader& r) { r.Int16s(2); },
        [](BlockReader& r) { r.Int32s(2); },    [](BlockReader& r) { r.FiniteDoubles(2); },
        [](BlockReader& r) { r.Names(2, 11, 9); },
    };
    // Each length from 0 to one byte short of the sample makes some step fail, and Position never
    // exceeds the cut, so no read went beyond the bytes it was given.
    for (size_t cut = 0; cut < b.size(); ++cut) {
        BlockReader r(b.data(), cut, kName);
        ExpectCorrupted([&] {
            for (auto& s : steps)
                s(r);
        });
        EXPECT_LE(r.Position(), cut);
    }
}

TEST(BlockReader, ChecksCountsBeforeAllocating)
{
    std::vector<uint8_t> b(16, 0);
    BlockReader r(b.data(), b.size(), kName);
    EXPECT_EQ(r.Count(0, 127), 0u);
    EXPECT_EQ(r.Count(127, 127), 127u);
    // 127 is the largest count accepted for this maximum; 128 and a negative count both fail.
    ExpectCorrupted([&] { r.Count(128, 127); });
    ExpectCorrupted([&] { r.Count(-1, 127); });
    // Huge counts fail on the size check, without an attempt to allocate.
    ExpectCorrupted([&] { r.Doubles(std::numeric_limits<size_t>::max() / 4); });
    // One whose size in bytes wraps round to 8.
    ExpectCorrupted([&] { r.Doubles(std::numeric_limits<size_t>::max() / 8 + 2); });
    // Names checks its count against the bytes left before reading any record.
    ExpectCorrupted([&] { r.Names(std::numeric_limits<size_t>::max() / 8, 11, 0); });
    // Five int32 values need 20 bytes, and only 16 are there.
    ExpectCorrupted([&] { r.Int32s(5); });
    // None of the failed calls moved the position, so all 16 bytes are still there for exactly two
    // doubles.
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_EQ(r.Doubles(2).size(), 2u);
}

TEST(BlockReader, RefusesNonFiniteValuesAndBadNameRecords)
{
    sps::ByteWriter w;
    w.F64(std::numeric_limits<double>::quiet_NaN());
    w.F64(std::numeric_limits<double>::infinity());
    std::vector<uint8_t> b = w.Bytes();
    {
        BlockReader r(b.data(), b.size(), kName);
        EXPECT_TRUE(std::isnan(r.Doubles(1)[0])); // plain columns keep them
        // The next value is infinity, which FiniteDoubles refuses.
        ExpectCorrupted([&] { r.FiniteDoubles(1); });
    }
    std::vector<uint8_t> names = EncodeScrambledNames({"KX 13"}, 5, 3);
    // Overwriting the first byte of the encoded record gives one that Names refuses.
    names[0] = 9;
    BlockReader r(names.data(), names.size(), kName);
    ExpectCorrupted([&] { r.Names(1, 5, 3); });
}

TEST(BlockReader, ReadsFilesAndReportsMissingOnesAsCorrupted)
{
    std::string path = testing::TempDir() + "blockreader_test.daa";
    std::vector<uint8_t> b = Sample();
    sps::WriteFileAtomic(path, b);
    {
        BlockReader r(path, kName);
        EXPECT_EQ(r.Remaining(), b.size());
        EXPECT_EQ(r.I16(), -2);
        // After the 2 bytes of I16, skipping 42 bytes lands on the 24-byte name record at offset
        // 44.
        r.Block(b.size() - 2 - 24);
        EXPECT_EQ(r.Names(2, 11, 9)[1], "A 690");
        ExpectCorrupted([&] { r.I8(); });
    }
    std::remove(path.c_str());
    // Once the file is removed, opening it, like opening a folder, raises the corrupted-file
    // message and no separate missing-file error.
    ExpectCorrupted([&] { BlockReader r(path, kName); });
    ExpectCorrupted([&] { BlockReader r(testing::TempDir(), kName); }); // a folder
    // The message quotes whatever name the reader was given.
    EXPECT_EQ(CorruptedFileMessage("WQ KX Data.daa"),
              "\"WQ KX Data.daa\" file seems to be corrupted. Reinstall original file.");
}
