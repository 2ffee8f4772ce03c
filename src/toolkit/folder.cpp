/*
 * Gives access to the files of one folder by name and builds on it the replacement of a whole file
 * in one step. The Windows half joins each name to a stored long path, while the POSIX half hands
 * the name to the system together with the stored descriptor. replace_file goes through a fixed
 * order: write and flush a temporary file, copy the permissions where the system is POSIX, rename,
 * then flush the folder. The order matters because the rename makes the new bytes visible under
 * the target's name, so they must be complete on the disk before it.
 */
#include "toolkit/folder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>

#include "toolkit/generation_error.h"
#include "toolkit/names.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sortiemill {
namespace {

// A name taken by another file is tried again under a new one, a bounded number of times: so many
// clashes in a row mean something keeps planting files at our names.
constexpr int NEW_NAME_ATTEMPTS = 64;

std::string describe(const std::filesystem::path& path) { return in_quotes(path.string()); }

// The code must come from the matching source: GetLastError on Windows, errno elsewhere. The two
// number their errors differently.
std::string reason_of(int code) {
#ifdef _WIN32
    return std::system_category().message(code);
#else
    return std::generic_category().message(code);
#endif
}

// The code is passed in because building the message may itself change errno or the last error;
// callers save it first.
[[noreturn]] void cannot_write(const std::filesystem::path& path, int code) {
    throw GenerationError("cannot write file " + describe(path) + ": " + reason_of(code));
}

}  // namespace

std::string random_name_digits() {
    std::random_device device;
    // Each draw gives 32 bits: the first fills the upper half, the second the lower. The cast
    // comes before the shift because a 32-bit value cannot be shifted by 32.
    const std::uint64_t number = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::string digits(16, '0');
    // Takes four bits at a time from the top: i = 0 shifts by 60, i = 15 by 0. Small numbers keep
    // their leading zeros, so the length is 16 whatever the draw.
    for (std::size_t i = 0; i < digits.size(); ++i) digits[i] = "0123456789abcdef"[(number >> (60 - 4 * i)) & 0xF];
    return digits;
}

#ifdef _WIN32

namespace {

// "\\?\C:\folder" or "\\?\UNC\server\share\folder": a path that the wide-character calls take
// beyond the old limit of 260 characters.
std::wstring long_form(const std::filesystem::path& folder) {
    // Windows does not resolve relative parts or forward slashes behind the "\\?\" prefix, so the
    // path is made absolute, normalised and given backslashes before the prefix goes on.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) absolute = folder;
    // Trailing backslashes are cut, but a drive root such as "C:\" has just three characters and
    // keeps its own, without which it would no longer mean the root.
    std::wstring text = absolute.lexically_normal().make_preferred().wstring();
    while (text.size() > 3 && text.back() == L'\\') text.pop_back();
    // This test must come before the next one, since a path that already has the prefix also
    // starts with two backslashes. A share loses those two: "\\server\share" becomes
    // "\\?\UNC\server\share".
    if (text.starts_with(L"\\\\?\\")) return text;
    if (text.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

}  // namespace

Folder::Folder(const std::filesystem::path& path) : path_(path), long_path_(long_form(path)) {
    const DWORD attributes = GetFileAttributesW(long_path_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw GenerationError("folder " + describe(path_) + " does not exist");
}

Folder::Folder(Folder&& other) noexcept = default;
Folder& Folder::operator=(Folder&& other) noexcept = default;
Folder::~Folder() = default;

std::wstring Folder::reach(const std::filesystem::path& name) const {
    // A drive root already ends in a backslash, and a second one would not be folded away behind
    // the "\\?\" prefix.
    return long_path_ + (long_path_.ends_with(L'\\') ? L"" : L"\\") + name.wstring();
}

Folder::Entry Folder::entry(const std::filesystem::path& name) const {
    const DWORD attributes = GetFileAttributesW(reach(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Just the two "not found" errors count as none. After another failure something may well
        // hold the name, so it is reported as other.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Entry::none : Entry::other;
    }
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return Entry::other;
    return Entry::file;
}

std::vector<std::filesystem::path> Folder::names() const {
    std::vector<std::filesystem::path> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(reach(L"*").c_str(), &found);
    // A folder that cannot be listed gives an empty result, not an exception.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.emplace_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::filesystem::path Folder::write_new(const std::function<std::filesystem::path()>& next_name,
                                        std::string_view bytes) {
    // next_name is called afresh on each attempt, so it has to offer a different name each time.
    // Once a file has been created the loop ends in a return or a throw, which is why bytes can be
    // used up while writing.
    for (int attempt = 0; attempt < NEW_NAME_ATTEMPTS; ++attempt) {
        const std::filesystem::path name = next_name();
        // CREATE_NEW on the name itself (a link there is not followed) fails for any name taken.
        HANDLE file = CreateFileW(reach(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A name taken, or held by a file on its way out, is tried again under another.
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            // Access denied can mean a name in use or a folder we may not write to. entry() tells
            // them apart: if nothing is there, another name would not help and the error is
            // reported.
            if (error == ERROR_ACCESS_DENIED && entry(name) != Entry::none) continue;
            cannot_write(path_ / name, static_cast<int>(error));
        }
        DWORD failure = 0;
        while (!bytes.empty() && failure == 0) {
            DWORD written = 0;
            // WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 16 MiB: 40
            // MiB takes writes of 16, 16 and 8.
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 24));
            if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) failure = GetLastError();
            bytes.remove_prefix(written);
        }
        if (failure == 0 && !FlushFileBuffers(file)) failure = GetLastError();
        // Closed before the removal below, because the file was opened without sharing and cannot
        // be deleted while this handle is open.
        CloseHandle(file);
        if (failure != 0) {
            remove(name);
            cannot_write(path_ / name, static_cast<int>(failure));
        }
        return name;
    }
    throw GenerationError("cannot make a new file in the folder " + describe(path_) + ": " +
                          std::to_string(NEW_NAME_ATTEMPTS) + " names in a row were taken");
}

void Folder::rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    error.clear();
    if (!MoveFileExW(reach(from).c_str(), reach(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error.assign(static_cast<int>(GetLastError()), std::system_category());
}

bool Folder::remove(const std::filesystem::path& name) { return DeleteFileW(reach(name).c_str()) != 0; }

void Folder::sync() {}

#else

Folder::Folder(const std::filesystem::path& path) : path_(path) {
    // A signal can interrupt the open, which is then repeated. O_DIRECTORY makes a plain file fail
    // with ENOTDIR, reported below as a folder that does not exist.
    while ((descriptor_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (descriptor_ < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) throw GenerationError("folder " + describe(path_) + " does not exist");
        throw GenerationError("cannot open the folder " + describe(path_) + ": " + reason_of(error));
    }
}

Folder::Folder(Folder&& other) noexcept : path_(std::move(other.path_)), descriptor_(other.descriptor_) {
    // The descriptor has one owner. -1 marks the moved-from folder, whose destructor then closes
    // nothing.
    other.descriptor_ = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
    // Without this test, assigning a folder to itself would close the descriptor it goes on using.
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        path_ = std::move(other.path_);
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

Folder::~Folder() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Folder::Entry Folder::entry(const std::filesystem::path& name) const {
    struct stat status {};
    if (::fstatat(descriptor_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Entry::none : Entry::other;
    return S_ISREG(status.st_mode) ? Entry::file : Entry::other;
}

std::vector<std::filesystem::path> Folder::names() const {
    std::vector<std::filesystem::path> names;
    // The listing gets a descriptor of its own because closedir closes the one it was given, and
    // descriptor_ must stay open. Opening "." anew also starts at the first entry, where a
    // duplicate would share its read position.
    const int copy = ::openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) return names;
    DIR* listing = ::fdopendir(copy);
    // When fdopendir fails it has not taken over the descriptor, which is therefore closed here.
    if (listing == nullptr) {
        ::close(copy);
        return names;
    }
    while (const dirent* found = ::readdir(listing)) {
        const std::string_view name = found->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}

std::filesystem::path Folder::write_new(const std::function<std::filesystem::path()>& next_name,
                                        std::string_view bytes) {
    for (int attempt = 0; attempt < NEW_NAME_ATTEMPTS; ++attempt) {
        const std::filesystem::path name = next_name();
        const int file =
            ::openat(descriptor_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0) {
            const int error = errno;
            // An interrupted open also moves on to a new name and uses up one of the attempts.
            if (error == EEXIST || error == EINTR) continue;
            cannot_write(path_ / name, error);
        }
        int failure = 0;
        while (!bytes.empty() && failure == 0) {
            // write may take fewer bytes than offered. What it took is cut from the front and the
            // loop offers the rest; after EINTR failure stays 0 and the same bytes are offered
            // again.
            const ssize_t written = ::write(file, bytes.data(), bytes.size());
            if (written >= 0) bytes.remove_prefix(static_cast<std::size_t>(written));
            else if (errno != EINTR) failure = errno;
        }
        if (failure == 0 && ::fsync(file) != 0) failure = errno;
        // The file is closed even after a failed write, and the first failure is the one kept. An
        // interrupted close is ignored, since fsync has already succeeded by then.
        if (::close(file) != 0 && failure == 0 && errno != EINTR) failure = errno;
        if (failure != 0) {
            remove(name);
            cannot_write(path_ / name, failure);
        }
        return name;
    }
    throw GenerationError("cannot make a new file in the folder " + describe(path_) + ": " +
                          std::to_string(NEW_NAME_ATTEMPTS) + " names in a row were taken");
}

void Folder::rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error) {
    error.clear();
    // Both names are looked up through the same descriptor, so the file stays in this folder even
    // if its path has changed meanwhile.
    if (::renameat(descriptor_, from.c_str(), descriptor_, to.c_str()) != 0)
        error.assign(errno, std::generic_category());
}

bool Folder::remove(const std::filesystem::path& name) { return ::unlinkat(descriptor_, name.c_str(), 0) == 0; }

void Folder::sync() {
    // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
    ::fsync(descriptor_);
}

#endif

void replace_file(const std::filesystem::path& target, std::string_view bytes) {
    const std::filesystem::path name = target.filename();
    // A target such as "folder/" has an empty file name, and "." or ".." names a folder; they are
    // refused before anything is created.
    if (name.empty() || name == "." || name == "..")
        throw GenerationError("cannot write file " + describe(target) + ": it is not a file name");
    std::optional<Folder> folder;
    try {
        // A bare name like "settings.txt" has no parent path and is written in the current folder.
        folder.emplace(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    } catch (const GenerationError& error) {
        throw GenerationError("cannot write file " + describe(target) + ": " + error.what());
    }
    const std::filesystem::path temporary =
        folder->write_new([] { return std::filesystem::path("~sortiemill-" + random_name_digits() + ".new"); }, bytes);
    std::error_code error;
#ifndef _WIN32
    // The new file takes the old one's permissions (a settings file kept private stays private).
    struct stat old {};
    // Done before the rename, so the target does not appear under its own name with wider
    // permissions first. The mask drops the file type bits: 0100600 gives 0600. Without an old
    // file the new one keeps the mode it was created with.
    if (::fstatat(folder->descriptor(), name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode))
        ::fchmodat(folder->descriptor(), temporary.c_str(), old.st_mode & 07777, 0);
#endif
    folder->rename(temporary, name, error);
    if (error) {
        // The target has not been touched at this point, so removing the temporary file restores
        // the folder as it was.
        folder->remove(temporary);
        throw GenerationError("cannot write file " + describe(target) + ": " + error.message());
    }
    folder->sync();
}

}  // namespace sortiemill
