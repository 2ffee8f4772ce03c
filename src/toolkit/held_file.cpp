#include "toolkit/held_file.h"

#include <algorithm>
#include <system_error>

#include "toolkit/generation_error.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sortiemill {
namespace {

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int code) {
#ifdef _WIN32
    const std::string reason = std::system_category().message(code);
#else
    const std::string reason = std::generic_category().message(code);
#endif
    throw GenerationError("cannot " + std::string(what) + " \"" + path.string() + "\": " + reason);
}

}  // namespace

#ifdef _WIN32

std::optional<HeldFile> HeldFile::try_hold(const std::filesystem::path& path, Open how) {
    const DWORD disposition = how == Open::create_new ? CREATE_NEW : how == Open::existing ? OPEN_EXISTING : OPEN_ALWAYS;
    // Sharing nothing keeps every other opener out until this handle closes.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return HeldFile(path, handle);
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return std::nullopt;
    if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && how == Open::create_new) return std::nullopt;
    if ((error == ERROR_FILE_NOT_FOUND) && how == Open::existing) return std::nullopt;
    // A file that its holder is removing refuses every opener until it is gone.
    if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    fail("open", path, static_cast<int>(error));
}

void HeldFile::close() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

void HeldFile::append(std::string_view bytes) {
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(handle_, end, nullptr, FILE_END)) fail("write", path_, static_cast<int>(GetLastError()));
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr))
            fail("write", path_, static_cast<int>(GetLastError()));
        bytes.remove_prefix(written);
    }
}

std::string HeldFile::read_all() const {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) fail("read", path_, static_cast<int>(GetLastError()));
    std::string content;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(handle_, buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
    return content;
}

void HeldFile::remove() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    // Marked for deletion while still held: the file goes when the handle closes, and nobody can
    // open it in between.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool marked = SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition);
    close();
    if (!marked) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

HeldFile::HeldFile(HeldFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        handle_ = other.handle_;
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
}

#else

std::optional<HeldFile> HeldFile::try_hold(const std::filesystem::path& path, Open how) {
    int flags = O_RDWR | O_CLOEXEC;
    if (how == Open::create_new) flags |= O_CREAT | O_EXCL;
    if (how == Open::either) flags |= O_CREAT;
    while (true) {
        const int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            if (error == EEXIST && how == Open::create_new) return std::nullopt;
            if (error == ENOENT && how == Open::existing) return std::nullopt;
            fail("open", path, error);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // A file system without locks (some network shares): a file opened to be ours is taken
            // as held, while another holder's file cannot be told free and so counts as held.
            const bool no_locks = error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
            if (no_locks && how != Open::existing) return HeldFile(path, fd);
            ::close(fd);
            if (error == EWOULDBLOCK || error == EINTR || no_locks) return std::nullopt;
            fail("lock", path, error);
        }
        // The file may have been removed by its previous holder between the open and the lock:
        // then the lock is on a file that no longer has this name.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return HeldFile(path, fd);
        ::close(fd);
        if (how != Open::either) return std::nullopt;
    }
}

void HeldFile::close() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
}

void HeldFile::append(std::string_view bytes) {
    if (::lseek(handle_, 0, SEEK_END) < 0) fail("write", path_, errno);
    while (!bytes.empty()) {
        const ssize_t written = ::write(handle_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("write", path_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string HeldFile::read_all() const {
    if (::lseek(handle_, 0, SEEK_SET) < 0) fail("read", path_, errno);
    std::string content;
    char buffer[4096];
    while (true) {
        const ssize_t read = ::read(handle_, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        content.append(buffer, static_cast<std::size_t>(read));
    }
    return content;
}

void HeldFile::remove() {
    if (handle_ < 0) return;
    // Removed while still held: whoever opened it meanwhile and waits for the lock then finds that
    // the name no longer leads to the file it locked.
    ::unlink(path_.c_str());
    close();
}

HeldFile::HeldFile(HeldFile&& other) noexcept : path_(std::move(other.path_)), handle_(other.handle_) {
    other.handle_ = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

#endif

HeldFile::~HeldFile() { close(); }

}  // namespace sortiemill
