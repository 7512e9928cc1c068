/*
 * Reads little-endian values, columns and name records either from a memory buffer or from an open
 * file, with one position shared by both. Every read goes through Block, which first checks the
 * request against the bytes that remain, then does one memcpy or one fread, and only then moves
 * the position. Column and Names check their element count by division before allocating, so a
 * count read from a damaged file cannot overflow or allocate more than the file holds. Every
 * failure ends in Fail, which raises the corrupted-file message built from the file name given at
 * construction.
 */
#include "calcframe/blockreader.h"

#include "calcframe/scrambled.h"
#include "platform/bytes.h"
#include "platform/error.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace cf {

std::string CorruptedFileMessage(const std::string& fileName)
{
    return "\"" + fileName + "\" file seems to be corrupted. Reinstall original file.";
}

BlockReader::BlockReader(const void* data, size_t size, std::string fileName)
    : fileName_(std::move(fileName)), data_(static_cast<const uint8_t*>(data)), size_(size)
{
}

// The size is fixed when the file is opened, from fstat. A directory, a pipe or any other
// non-regular file fails because it has no usable size.
BlockReader::BlockReader(const std::string& path, std::string fileName) : fileName_(std::move(fileName))
{
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_)
        Fail();
    struct stat st {};
    if (::fstat(::fileno(file_.get()), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        Fail();
    size_ = static_cast<size_t>(st.st_size);
}

BlockReader::~BlockReader() = default;

void BlockReader::Fail() const
{
    sps::Raise(CorruptedFileMessage(fileName_));
}

void BlockReader::RequireBlock(size_t count, size_t elementSize) const
{
    // The division keeps count * elementSize from overflowing. With 10 bytes left and 4-byte
    // elements, 10 / 4 = 2, so 2 values pass and 3 fail. The callers here pass sizeof(T) or
    // capacity + 1.
    if (count > Remaining() / elementSize)
        Fail();
}

void BlockReader::Block(void* dest, size_t size)
{
    RequireBlock(size, 1);
    // A zero-size read returns before memcpy or fread, because an empty vector's data() may be
    // null.
    if (size == 0)
        return;
    if (file_) {
        // A short read fails, whether it comes from an I/O error or from a file that shrank after
        // fstat. pos_ advances only after a full read.
        if (std::fread(dest, 1, size, file_.get()) != size)
            Fail();
    } else {
        std::memcpy(dest, data_ + pos_, size);
    }
    pos_ += size;
}

std::vector<uint8_t> BlockReader::Block(size_t size)
{
    RequireBlock(size, 1);
    std::vector<uint8_t> bytes(size);
    Block(bytes.data(), size);
    return bytes;
}

template <class T> T BlockReader::Value()
{
    uint8_t b[sizeof(T)];
    Block(b, sizeof b);
    return sps::LoadLittleEndian<T>(b);
}

template <class T> std::vector<T> BlockReader::Column(size_t n)
{
    RequireBlock(n, sizeof(T));
    const std::vector<uint8_t> b = Block(n * sizeof(T));
    std::vector<T> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = sps::LoadLittleEndian<T>(&b[i * sizeof(T)]);
    return v;
}

uint8_t BlockReader::U8()
{
    return Value<uint8_t>();
}

int8_t BlockReader::I8()
{
    return Value<int8_t>();
}

int16_t BlockReader::I16()
{
    return Value<int16_t>();
}

int32_t BlockReader::I32()
{
    return Value<int32_t>();
}

double BlockReader::F64()
{
    return Value<double>();
}

size_t BlockReader::Count(int64_t value, int64_t max) const
{
    if (value < 0 || value > max)
        Fail();
    return static_cast<size_t>(value);
}

std::vector<int8_t> BlockReader::Int8s(size_t n)
{
    return Column<int8_t>(n);
}

std::vector<int16_t> BlockReader::Int16s(size_t n)
{
    return Column<int16_t>(n);
}

std::vector<int32_t> BlockReader::Int32s(size_t n)
{
    return Column<int32_t>(n);
}

std::vector<double> BlockReader::Doubles(size_t n)
{
    return Column<double>(n);
}

std::vector<double> BlockReader::FiniteDoubles(size_t n)
{
    std::vector<double> v = Doubles(n);
    for (double d : v) {
        if (!std::isfinite(d))
            Fail();
    }
    return v;
}

std::vector<std::string> BlockReader::Names(size_t n, size_t capacity, int16_t start)
{
    // Each record takes capacity + 1 bytes, so 3 records of capacity 20 are one 63-byte read.
    RequireBlock(n, capacity + 1);
    std::vector<uint8_t> b = Block(n * (capacity + 1));
    std::vector<std::string> names;
    if (!DecodeScrambledNames(b.data(), n, capacity, start, names))
        Fail();
    return names;
}

} // namespace cf
