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
    // O_NOFOLLOW met a link: somebody put it at a name of ours, and it is not followed.
    const std::string reason = code == ELOOP ? "it is a link, and links are not followed there"
                                             : std::generic_category().message(code);
#endif
    throw GenerationError("cannot " + std::string(what) + " \"" + path.string() + "\": " + reason);
}

}  // namespace

#ifdef _WIN32

std::optional<HeldFile> HeldFile::try_hold(const Folder& folder, const std::filesystem::path& name, Open how) {
    const std::filesystem::path path = folder.path() / name;
    std::wstring reach = folder.reach(name);
    const DWORD disposition = how == Open::create_new ? CREATE_NEW : how == Open::existing ? OPEN_EXISTING : OPEN_ALWAYS;
    // Sharing nothing keeps every other opener out until this handle closes; a link at the name
    // is opened as the link, never followed.
    HANDLE handle = CreateFileW(reach.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return HeldFile(path, std::move(reach), handle);
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return std::nullopt;
    if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && how == Open::create_new) return std::nullopt;
    if ((error == ERROR_FILE_NOT_FOUND) && how == Open::existing) return std::nullopt;
    // A file that its holder is removing refuses every opener until it is gone.
    if (error == ERROR_ACCESS_DENIED && GetFileAttributesW(reach.c_str()) != INVALID_FILE_ATTRIBUTES)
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

void HeldFile::sync() {
    if (!FlushFileBuffers(handle_)) fail("write", path_, static_cast<int>(GetLastError()));
}

bool HeldFile::owned_by_this_user() const { return true; }

std::optional<std::string> HeldFile::read_all(std::size_t longest) const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_, &size)) fail("read", path_, static_cast<int>(GetLastError()));
    if (static_cast<unsigned long long>(size.QuadPart) > longest) return std::nullopt;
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
    if (!marked) DeleteFileW(reach_.c_str());
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : path_(std::move(other.path_)), reach_(std::move(other.reach_)), handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        reach_ = std::move(other.reach_);
        handle_ = other.handle_;
        other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
}

#else

std::optional<HeldFile> HeldFile::try_hold(const Folder& folder, const std::filesystem::path& name, Open how) {
    const std::filesystem::path path = folder.path() / name;
    const int directory = folder.descriptor();
    int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
    if (how == Open::create_new) flags |= O_CREAT | O_EXCL;
    if (how == Open::either) flags |= O_CREAT;
    while (true) {
        const int fd = ::openat(directory, name.c_str(), flags, 0644);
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
            if (no_locks && how != Open::existing) return held(path, directory, name, fd);
            ::close(fd);
            if (error == EWOULDBLOCK || error == EINTR || no_locks) return std::nullopt;
            fail("lock", path, error);
        }
        // The file may have been removed by its previous holder between the open and the lock:
        // then the lock is on a file that no longer has this name.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return held(path, directory, name, fd);
        ::close(fd);
        if (how != Open::either) return std::nullopt;
    }
}

HeldFile HeldFile::held(const std::filesystem::path& path, int folder, const std::filesystem::path& name, int fd) {
    // A descriptor of its own for the folder, so that the file can go by its name (unlinkat)
    // whatever becomes of the Folder it came from.
    const int own_folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own_folder < 0) {
        const int error = errno;
        ::close(fd);
        fail("open", path, error);
    }
    return HeldFile(path, Reach{own_folder, name}, fd);
}

void HeldFile::close() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
    if (reach_.folder >= 0) ::close(reach_.folder);
    reach_.folder = -1;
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

void HeldFile::sync() {
    // EINVAL: a file system that cannot flush; what it keeps is as durable as it gets.
    if (::fsync(handle_) != 0 && errno != EINVAL) fail("write", path_, errno);
}

bool HeldFile::owned_by_this_user() const {
    struct stat status {};
    return ::fstat(handle_, &status) == 0 && status.st_uid == ::geteuid();
}

std::optional<std::string> HeldFile::read_all(std::size_t longest) const {
    struct stat status {};
    if (::fstat(handle_, &status) != 0) fail("read", path_, errno);
    if (static_cast<unsigned long long>(status.st_size) > longest) return std::nullopt;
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
    ::unlinkat(reach_.folder, reach_.name.c_str(), 0);
    close();
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : path_(std::move(other.path_)), reach_(std::move(other.reach_)), handle_(other.handle_) {
    other.handle_ = -1;
    other.reach_.folder = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        reach_ = std::move(other.reach_);
        handle_ = other.handle_;
        other.handle_ = -1;
        other.reach_.folder = -1;
    }
    return *this;
}

#endif

HeldFile::~HeldFile() { close(); }

}  // namespace sortiemill
