// Little-endian values in memory, and a byte reader and writer of them. The
// reader never reads past the end: it raises "Stream read error" instead.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace sps {

namespace detail {

// The unsigned integer of a value's size, which holds its bits.
template <class T>
using BitsOf = std::conditional_t<
    sizeof(T) == 1, uint8_t,
    std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

template <class T>
inline constexpr bool kPlainValue =
    std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && sizeof(T) == sizeof(BitsOf<T>);

} // namespace detail

// The value of the sizeof(T) little-endian bytes at p (T an integer, float or
// double), whatever the host's byte order.
template <class T> T LoadLittleEndian(const uint8_t* p)
{
    static_assert(detail::kPlainValue<T>);
    using Bits = detail::BitsOf<T>;
    Bits bits = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        bits = static_cast<Bits>((uint64_t{bits} << 8) | p[i]);
    return std::bit_cast<T>(bits);
}

// Writes v as sizeof(T) little-endian bytes at p.
template <class T> void StoreLittleEndian(uint8_t* p, T v)
{
    static_assert(detail::kPlainValue<T>);
    const auto bits = std::bit_cast<detail::BitsOf<T>>(v);
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<uint8_t>(uint64_t{bits} >> (8 * i));
}

class ByteReader {
public:
    ByteReader(const void* data, size_t size)
        : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

    size_t Position() const { return pos_; }
    size_t Size() const { return size_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    void Seek(size_t pos);

    // Raises unless `count` bytes remain.
    void Require(size_t count) const;
    // True once a read has asked for more bytes than remained: the data ends early.
    bool PastEnd() const { return pastEnd_; }
    void Read(void* dest, size_t count);
    void Skip(size_t count);
    uint8_t U8() { return Value<uint8_t>(); }
    int8_t I8() { return Value<int8_t>(); }
    uint16_t U16() { return Value<uint16_t>(); }
    int16_t I16() { return Value<int16_t>(); }
    uint32_t U32() { return Value<uint32_t>(); }
    int32_t I32() { return Value<int32_t>(); }
    float F32() { return Value<float>(); }
    double F64() { return Value<double>(); }
    std::string Chars(size_t count);

private:
    template <class T> T Value()
    {
        Require(sizeof(T));
        const T v = LoadLittleEndian<T>(data_ + pos_);
        pos_ += sizeof(T);
        return v;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    mutable bool pastEnd_ = false;
};

class ByteWriter {
public:
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }
    size_t Size() const { return bytes_.size(); }

    void Write(const void* src, size_t count);
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I8(int8_t v) { Value(v); }
    void U16(uint16_t v) { Value(v); }
    void I16(int16_t v) { Value(v); }
    void U32(uint32_t v) { Value(v); }
    void I32(int32_t v) { Value(v); }
    void F32(float v) { Value(v); }
    void F64(double v) { Value(v); }
    void Chars(const std::string& s) { Write(s.data(), s.size()); }
    // Columns: the values one after another.
    void I16s(const std::vector<int16_t>& v) { Values(v); }
    void I32s(const std::vector<int32_t>& v) { Values(v); }
    void F64s(const std::vector<double>& v) { Values(v); }

private:
    template <class T> void Value(T v)
    {
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        StoreLittleEndian(bytes_.data() + at, v);
    }
    template <class T> void Values(const std::vector<T>& values)
    {
        for (T v : values)
            Value(v);
    }

    std::vector<uint8_t> bytes_;
};

// One version of a file on disk: its device and inode, size and modification
// time. A file replaced by another (renamed over it), rewritten or touched
// gets another stamp.
struct TFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file that `path` names (symbolic links followed); Exists
// is false when there is none.
TFileStamp FileStamp(const std::string& path);

// Whole-file helpers. ReadFileBytes reads a regular file of at most
// `maxMegabytes` and raises "Cannot open file \"%s\". ..." style errors for
// anything else (FIFOs, devices and folders are refused unread); `stamp`, when
// given, receives the stamp of the file read. WriteFileAtomic writes `path`:
// a temporary file of a new name in its folder (created exclusively, never
// through a link; removed on every failure) is renamed over it only when
// every byte was written, and takes its permission bits. A read-only file is
// refused. What happens to what stands at `path` depends on `kind`:
// - the user's file: symbolic links are followed and the file they stand for
//   is written; a file with other hard links is overwritten in place, so that
//   every name shows the new content, after the new content has been written
//   whole into a copy beside it (see StoppedSaveCopy) and its room reserved;
//   anything but a regular file is refused;
// - a file of the program's own (a backup, an auto-save copy): nothing at the
//   name is followed or written through: a symbolic link, a FIFO or a file
//   with other names is replaced by the new file; a folder is refused.
// Returns the stamp of the file written.
enum class TFileKind { UserFile, OwnFile };
inline constexpr size_t kMaxFileMegabytes = 64;
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxMegabytes = kMaxFileMegabytes,
                                   TFileStamp* stamp = nullptr);
TFileStamp WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                           TFileKind kind = TFileKind::UserFile);
// Writes a copy of the regular file `source` (of any size) to `path` as
// WriteFileAtomic writes, so that `path` always holds a whole file.
TFileStamp CopyFileAtomic(const std::string& source, const std::string& path, TFileKind kind = TFileKind::UserFile);

// The temporary files of saves are named "<name>.<8 letters or digits>.tmp~";
// a save holds a lock on its file until it has been renamed or removed, so a
// file left by a save that was stopped (killed) holds none. This removes those
// of the file that `path` stands for: regular files of this user with no other
// name, that no save holds. WriteFileAtomic runs it after every save, and
// then also removes the copies that stopped in-place saves of the file left
// (the file holds a whole newer version now). Errors are ignored.
void RemoveStaleTempFiles(const std::string& path);

// A save that overwrites a file in place first writes the new content whole
// into a copy beside it, "<name>.<8 letters or digits>.saved~", and removes
// the copy once the file holds it: a copy left by a save that was stopped
// holds the whole version that save wrote, while the file may hold part of
// it. Given what the file that `path` stands for holds now, this removes the
// copies that hold the same (their save had ended) and returns the newest of
// the others, or "" when there is none. Copies of saves that still run are
// left alone.
std::string StoppedSaveCopy(const std::string& path, const std::vector<uint8_t>& content);

// A name in `folder` at which nothing stands: `prefix` (cut at a character to
// fit the length a name may have), a dot, 8 random letters or digits and
// `suffix`.
std::string UnusedFileName(const std::string& folder, const std::string& prefix, const std::string& suffix);

} // namespace sps
