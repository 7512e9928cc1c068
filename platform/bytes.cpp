#include "platform/bytes.h"

#include "platform/error.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace sps {

void ByteReader::Seek(size_t pos)
{
    if (pos > size_)
        Raise(kStreamReadError);
    pos_ = pos;
}

void ByteReader::Require(size_t count) const
{
    if (count > size_ - pos_) {
        pastEnd_ = true;
        Raise(kStreamReadError);
    }
}

void ByteReader::Read(void* dest, size_t count)
{
    Require(count);
    if (count)
        std::memcpy(dest, data_ + pos_, count);
    pos_ += count;
}

void ByteReader::Skip(size_t count)
{
    Require(count);
    pos_ += count;
}

std::string ByteReader::Chars(size_t count)
{
    Require(count);
    std::string s(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return s;
}

void ByteWriter::Write(const void* src, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(src);
    bytes_.insert(bytes_.end(), p, p + count);
}

namespace {

TFileStamp StampOf(const struct stat& st)
{
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<uint64_t>(st.st_dev);
    stamp.Inode = static_cast<uint64_t>(st.st_ino);
    stamp.Size = static_cast<int64_t>(st.st_size);
    stamp.ModifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.ModifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

struct Closer {
    int fd;
    ~Closer()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file for reading, its stat in `st`; the caller closes it.
int OpenRegularFile(const std::string& path, struct stat& st)
{
    // Opening without blocking: a FIFO without a writer would wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        RaiseFmt("Cannot open file \"%s\". %s", path.c_str(), std::strerror(errno));
    Closer closer{fd};
    if (::fstat(fd, &st) != 0)
        RaiseFmt("Read error on file \"%s\"", path.c_str());
    if (!S_ISREG(st.st_mode))
        RaiseFmt("Cannot open file \"%s\". It is not a regular file.", path.c_str());
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    closer.fd = -1;
    return fd;
}

// Reads up to `count` bytes; raises a read error naming `path`.
size_t ReadSome(int fd, uint8_t* buf, size_t count, const std::string& path)
{
    for (;;) {
        ssize_t n = ::read(fd, buf, count);
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            RaiseFmt("Read error on file \"%s\"", path.c_str());
    }
}

} // namespace

TFileStamp FileStamp(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return TFileStamp();
    return StampOf(st);
}

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxMegabytes, TFileStamp* stamp)
{
    struct stat st;
    int fd = OpenRegularFile(path, st);
    Closer closer{fd};
    const uint64_t maxBytes = static_cast<uint64_t>(maxMegabytes) << 20;
    auto tooLarge = [&] {
        RaiseFmt("Cannot open file \"%s\". The file is larger than %zu MB.", path.c_str(), maxMegabytes);
    };
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        tooLarge();

    // The size may change while reading (and some files report none): the
    // limit holds for what is read as well.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    while (size_t n = ReadSome(fd, buf, sizeof buf, path)) {
        if (bytes.size() + n > maxBytes)
            tooLarge();
        bytes.insert(bytes.end(), buf, buf + n);
    }
    if (stamp) {
        // What was read, changes made while reading included.
        if (::fstat(fd, &st) != 0)
            RaiseFmt("Read error on file \"%s\"", path.c_str());
        *stamp = StampOf(st);
    }
    return bytes;
}

namespace {

namespace fs = std::filesystem;

// Temporary names: the file's name cut to this many characters (to stay
// within the length a folder allows), a dot, the random letters, the suffix.
constexpr size_t kTempStemChars = 64;
constexpr size_t kTempLetters = 8;
constexpr const char* kTempSuffix = ".tmp~";
// The copy that a save overwriting its file in place keeps until the file holds it.
constexpr const char* kKeptSuffix = ".saved~";

// The temporary file of a save: closed, and removed unless it was renamed.
// `lockFd` holds the lock that marks the file as in use until then.
struct TempFile {
    std::string path;
    int fd = -1;
    int lockFd = -1;
    bool renamed = false;
    ~TempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty() && !renamed)
            ::unlink(path.c_str());
        if (lockFd >= 0)
            ::close(lockFd);
    }
};

std::string RandomLetters(size_t count)
{
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid())};
        return std::mt19937_64(seed);
    }();
    const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    std::string s;
    for (size_t i = 0; i < count; ++i)
        s += letters[pick(engine)];
    return s;
}

bool IsTempName(const std::string& name, const std::string& stem, const std::string& suffix = kTempSuffix)
{
    if (name.size() != stem.size() + 1 + kTempLetters + suffix.size() || name.compare(0, stem.size(), stem) != 0 ||
        name[stem.size()] != '.' || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = stem.size() + 1; i < stem.size() + 1 + kTempLetters; ++i)
        if (!((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= '0' && name[i] <= '9')))
            return false;
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock of a new temporary file. False when a cleaner got there first
// (it removes the file) or removed the name before the lock was taken. Where
// files cannot be locked the file stays unlocked: no cleaner can take it then.
bool LockNewTempFile(int fd, const std::string& name)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    struct stat mine;
    struct stat named;
    return ::fstat(fd, &mine) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(mine, named);
}

// Creates a locked file of a new name beside `path`; O_EXCL never opens what
// exists, not even through a symbolic link. Returns false with errno set on
// failure.
bool CreateTempFile(const std::string& path, TempFile& temp)
{
    fs::path target(path);
    fs::path folder = target.parent_path();
    std::string stem = target.filename().string().substr(0, kTempStemChars);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = (folder / (stem + "." + RandomLetters(kTempLetters) + kTempSuffix)).string();
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return false;
            continue;
        }
        if (!LockNewTempFile(fd, name)) {
            ::close(fd);
            continue;
        }
        temp.path = name;
        temp.fd = fd;
        // A second descriptor of the same open file keeps the lock while the
        // first is closed (which reports late write errors) and the file renamed.
        temp.lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        return temp.lockFd >= 0;
    }
    errno = EEXIST;
    return false;
}

// CreateTempFile, raising when the folder takes no new file.
void CreateTempFileIn(const std::string& path, TempFile& temp)
{
    if (CreateTempFile(path, temp))
        return;
    // The file may well be writable: what failed is its folder.
    int err = errno;
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = fs::current_path(ec);
    RaiseFmt("Cannot create a file in folder %s: %s", folder.string().c_str(), std::strerror(err));
}

// Removes one temporary file when it is stale: a regular file of this user
// with one name that nobody holds locked, still under that name.
void RemoveIfStale(const std::string& name)
{
    struct stat named;
    if (::lstat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid() ||
        named.st_nlink != 1)
        return;
    int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    Closer closer{fd};
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !SameFile(opened, named) || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return;
    // Locked by us: a save that created the name in between sees it is gone.
    struct stat now;
    if (::lstat(name.c_str(), &now) == 0 && SameFile(now, opened))
        ::unlink(name.c_str());
}

// The new content of a file: bytes in memory, or what an open file holds.
struct Content {
    const std::vector<uint8_t>* bytes = nullptr;
    int fd = -1;
    std::string source; // the file's name, for its read errors
    uint64_t size = 0;  // what is expected; a file may grow or shrink meanwhile

    // Writes everything at fd's position; the bytes written, or -1 with errno
    // set on a write error. A read error of the source raises.
    int64_t WriteTo(int out) const
    {
        auto writeAll = [out](const uint8_t* data, size_t count) {
            size_t done = 0;
            while (done < count) {
                ssize_t w = ::write(out, data + done, count - done);
                if (w < 0) {
                    if (errno == EINTR)
                        continue;
                    return false;
                }
                done += static_cast<size_t>(w);
            }
            return true;
        };
        if (bytes)
            return writeAll(bytes->data(), bytes->size()) ? static_cast<int64_t>(bytes->size()) : -1;
        std::vector<uint8_t> buf(65536);
        int64_t total = 0;
        while (size_t n = ReadSome(fd, buf.data(), buf.size(), source)) {
            if (!writeAll(buf.data(), n))
                return -1;
            total += static_cast<int64_t>(n);
        }
        return total;
    }
};

// The file that `path` stands for: symbolic links followed (relative ones
// from their own folder) up to a bound, the last name possibly not existing.
std::string LinkTarget(const std::string& path)
{
    std::string target = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return target;
        std::error_code ec;
        fs::path next = fs::read_symlink(target, ec);
        if (hops == 40 || ec)
            RaiseFmt("Cannot write file \"%s\". %s", path.c_str(), std::strerror(ec ? ec.value() : ELOOP));
        if (next.is_relative())
            next = fs::path(target).parent_path() / next;
        target = next.string();
    }
}

// Overwrites a file that has other names (hard links) in place, so that they
// all keep showing it. The new content first goes whole into a copy beside
// the file, which keeps it until the file does: a save stopped in between
// leaves the copy for the next open (StoppedSaveCopy). The room is reserved
// before the file changes: a full disk or a size limit fails before a byte of
// the old content does.
TFileStamp OverwriteInPlace(const std::string& path, const std::string& target, const Content& content)
{
    auto fail = [&path](int err) { RaiseFmt("Cannot write file \"%s\". %s", path.c_str(), std::strerror(err)); };
    TempFile copy;
    CreateTempFileIn(target, copy);
    const int64_t size = content.WriteTo(copy.fd);
    if (size < 0 || ::fsync(copy.fd) != 0)
        fail(errno);
    std::string kept = copy.path.substr(0, copy.path.size() - std::strlen(kTempSuffix)) + kKeptSuffix;
    if (std::rename(copy.path.c_str(), kept.c_str()) != 0)
        fail(errno);
    copy.path = kept;

    int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    Closer closer{fd};
    if (size > 0) {
        int err = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
        if (err != 0)
            fail(err);
    }
    // From here on the file may hold part of the new content: on a failure
    // the copy stays, and the error names it.
    auto failKept = [&](const std::string& cause) {
        copy.renamed = true;
        RaiseFmt("Cannot write file \"%s\". %s. The new content is kept whole in \"%s\".", path.c_str(),
                 cause.c_str(), kept.c_str());
    };
    Content fromCopy;
    fromCopy.fd = copy.fd;
    fromCopy.source = kept;
    int64_t written = -1;
    try {
        if (::lseek(copy.fd, 0, SEEK_SET) == 0)
            written = fromCopy.WriteTo(fd);
    } catch (const Exception& e) {
        failKept(e.Message());
    }
    struct stat st = {};
    if (written < 0 || ::ftruncate(fd, static_cast<off_t>(written)) != 0 || ::fsync(fd) != 0 ||
        ::fstat(fd, &st) != 0)
        failKept(std::strerror(errno));
    closer.fd = -1;
    if (::close(fd) != 0)
        failKept(std::strerror(errno));
    return StampOf(st);
}

// Removes the stale temporary files of `target`, and, with `keptCopies`, the
// copies that stopped in-place saves of it left.
void RemoveStale(const std::string& target, bool keptCopies);

TFileStamp WriteAtomic(const std::string& path, const Content& content, TFileKind kind)
{
    auto fail = [&path](int err) { RaiseFmt("Cannot write file \"%s\". %s", path.c_str(), std::strerror(err)); };
    const bool own = kind == TFileKind::OwnFile;
    // A file of the program's own replaces whatever stands at its name.
    const std::string target = own ? path : LinkTarget(path);
    struct stat old;
    const bool exists = (own ? ::lstat(target.c_str(), &old) : ::stat(target.c_str(), &old)) == 0;
    const bool regular = exists && S_ISREG(old.st_mode);
    if (exists && !regular && (!own || S_ISDIR(old.st_mode)))
        RaiseFmt("Cannot write file \"%s\". It is not a regular file.", path.c_str());
    if (regular) {
        if ((old.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 &&
                                          (errno == EACCES || errno == EROFS)))
            RaiseFmt("Cannot write file \"%s\". The file is read-only.", path.c_str());
        if (!own && old.st_nlink > 1) {
            TFileStamp stamp = OverwriteInPlace(path, target, content);
            RemoveStale(target, true);
            return stamp;
        }
    }

    TempFile temp;
    CreateTempFileIn(target, temp);
    if (regular) {
        // The new file takes the old one's permission bits, and its owner where
        // that is allowed (otherwise it stays ours, which is no error).
        if (::fchown(temp.fd, old.st_uid, old.st_gid) != 0)
            errno = 0;
        if (::fchmod(temp.fd, old.st_mode & 0777) != 0)
            fail(errno);
    }
    if (content.WriteTo(temp.fd) < 0 || ::fsync(temp.fd) != 0)
        fail(errno);
    int fd = temp.fd;
    temp.fd = -1;
    struct stat written;
    if (::close(fd) != 0 || ::fstat(temp.lockFd, &written) != 0)
        fail(errno);
    if (std::rename(temp.path.c_str(), target.c_str()) != 0)
        fail(errno);
    temp.renamed = true;
    RemoveStale(target, true);
    return StampOf(written);
}

// The folder of `target` and the start of the names of its temporary files.
void TempNames(const std::string& target, fs::path& folder, std::string& stem)
{
    const fs::path name(target);
    stem = name.filename().string().substr(0, kTempStemChars);
    folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
}

void RemoveStale(const std::string& target, bool keptCopies)
{
    fs::path folder;
    std::string stem;
    TempNames(target, folder, stem);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTempName(name, stem) || (keptCopies && IsTempName(name, stem, kKeptSuffix)))
            RemoveIfStale((folder / name).string());
    }
}

} // namespace

TFileStamp WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, TFileKind kind)
{
    Content content;
    content.bytes = &bytes;
    content.size = bytes.size();
    return WriteAtomic(path, content, kind);
}

TFileStamp CopyFileAtomic(const std::string& source, const std::string& path, TFileKind kind)
{
    struct stat st;
    Content content;
    content.fd = OpenRegularFile(source, st);
    Closer closer{content.fd};
    content.source = source;
    content.size = static_cast<uint64_t>(st.st_size);
    return WriteAtomic(path, content, kind);
}

void RemoveStaleTempFiles(const std::string& path)
{
    try {
        RemoveStale(LinkTarget(path), false);
    } catch (...) {
        // Nothing left behind is worth failing a save or an open for.
    }
}

std::string StoppedSaveCopy(const std::string& path, const std::vector<uint8_t>& content)
{
    fs::path folder;
    std::string stem;
    TempNames(LinkTarget(path), folder, stem);
    std::string newest;
    struct timespec newestTime = {};
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempName(name, stem, kKeptSuffix))
            continue;
        const std::string copy = (folder / name).string();
        struct stat st;
        int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        Closer closer{fd};
        // A save that still runs holds its copy locked.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_SH | LOCK_NB) != 0)
            continue;
        bool same = static_cast<uint64_t>(st.st_size) == content.size();
        if (same) {
            std::vector<uint8_t> bytes(content.size());
            size_t done = 0;
            try {
                while (done < bytes.size()) {
                    const size_t n = ReadSome(fd, bytes.data() + done, bytes.size() - done, copy);
                    if (n == 0)
                        break;
                    done += n;
                }
            } catch (const Exception&) {
                continue;
            }
            same = done == bytes.size() && bytes == content;
        }
        if (same) {
            // Unlocked first: the removal takes a lock of its own.
            closer.fd = -1;
            ::close(fd);
            RemoveIfStale(copy);
            continue;
        }
        if (newest.empty() || st.st_mtim.tv_sec > newestTime.tv_sec ||
            (st.st_mtim.tv_sec == newestTime.tv_sec && st.st_mtim.tv_nsec > newestTime.tv_nsec)) {
            newest = copy;
            newestTime = st.st_mtim;
        }
    }
    return newest;
}

std::string UnusedFileName(const std::string& folder, const std::string& prefix, const std::string& suffix)
{
    // Room for the dot, the letters and the suffix in a name of at most 255 bytes.
    const size_t room = 255 - 1 - kTempLetters - std::min<size_t>(suffix.size(), 200);
    size_t cut = std::min(prefix.size(), room);
    // Not inside a UTF-8 character: its continuation bytes are 10xxxxxx.
    while (cut > 0 && cut < prefix.size() && (static_cast<unsigned char>(prefix[cut]) & 0xC0) == 0x80)
        --cut;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = (dir / (prefix.substr(0, cut) + "." + RandomLetters(kTempLetters) + suffix)).string();
        // Nothing there, or a folder that cannot be looked into (writing says why).
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0)
            return name;
    }
    RaiseFmt("Cannot create a file in folder %s: %s", dir.string().c_str(), std::strerror(EEXIST));
}

} // namespace sps
