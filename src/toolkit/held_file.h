#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/folder.h"

namespace sortiemill {

// A file that one holder keeps to itself against every other holder (another process, or another
// HeldFile of this process) until the object goes: an exclusive flock on POSIX systems, a handle
// that shares nothing on Windows. The system lets go of it when the process ends, however it ends,
// so a file that can be held again belongs to nobody alive.
class HeldFile {
public:
    enum class Open {
        create_new,  // make the file; nothing when it exists already
        existing,    // an existing file; nothing when it is absent
        either,      // an existing file, or a new one
    };

    // Holds the file `name` of `folder`, or gives nothing when another holder has it or `how` does
    // not fit what is there. A file that its last holder removed while this call waited for it
    // counts as absent. A link at the name is never followed: it is refused (POSIX) or held as
    // the link itself (Windows). Throws GenerationError naming the file for any other failure (no
    // right to write there).
    static std::optional<HeldFile> try_hold(const Folder& folder, const std::filesystem::path& name, Open how);

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    // Lets go of the file; the file stays.
    ~HeldFile();

    const std::filesystem::path& path() const { return path_; }

    // Appends the bytes at the end of the file; throws GenerationError naming the file.
    void append(std::string_view bytes);
    // Flushes what was appended to the disk; throws GenerationError naming the file.
    void sync();
    // The whole content, or nothing when it is longer than `longest` bytes.
    std::optional<std::string> read_all(std::size_t longest) const;
    // Whether the file belongs to the user this program runs as (always so on Windows, where
    // another user's file cannot be held with the rights asked for).
    bool owned_by_this_user() const;
    // Removes the file and then lets go of it, so that whoever waited for it finds it gone.
    void remove();

private:
#ifdef _WIN32
    using Handle = void*;
    using Reach = std::wstring;  // the long path form
#else
    using Handle = int;
    struct Reach {  // the folder's own descriptor, and the name in it
        int folder = -1;
        std::filesystem::path name;
    };
#endif
    HeldFile(std::filesystem::path path, Reach reach, Handle handle)
        : path_(std::move(path)), reach_(std::move(reach)), handle_(handle) {}
#ifndef _WIN32
    static HeldFile held(const std::filesystem::path& path, int folder, const std::filesystem::path& name, int fd);
#endif
    void close();

    std::filesystem::path path_;
    Reach reach_;
    Handle handle_;
};

}  // namespace sortiemill
