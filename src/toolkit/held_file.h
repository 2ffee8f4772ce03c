#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

    // Holds the file, or gives nothing when another holder has it or `how` does not fit what is
    // there. A file that its last holder removed while this call waited for it counts as absent.
    // Throws GenerationError naming the file for any other failure (no such folder, no right to
    // write there).
    static std::optional<HeldFile> try_hold(const std::filesystem::path& path, Open how);

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    // Lets go of the file; the file stays.
    ~HeldFile();

    const std::filesystem::path& path() const { return path_; }

    // Appends the bytes at the end of the file; throws GenerationError naming the file.
    void append(std::string_view bytes);
    // The whole content.
    std::string read_all() const;
    // Removes the file and then lets go of it, so that whoever waited for it finds it gone.
    void remove();

private:
#ifdef _WIN32
    using Handle = void*;
#else
    using Handle = int;
#endif
    HeldFile(std::filesystem::path path, Handle handle) : path_(std::move(path)), handle_(handle) {}
    void close();

    std::filesystem::path path_;
    Handle handle_;
};

}  // namespace sortiemill
