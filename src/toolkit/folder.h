#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sortiemill {

// A folder opened once, whose files are then reached by their names alone: on POSIX systems
// through the folder's descriptor (openat, renameat), on Windows through the folder's long path
// form ("\\?\C:\..."). A name in it is only as long as itself, so a file whose path fits the
// system's limit is never refused because a neighbour's name is longer, and a folder renamed or
// replaced meanwhile does not send the files elsewhere.
//
// Nothing here follows a link planted at one of our names: new files are made exclusively
// (O_CREAT|O_EXCL|O_NOFOLLOW, on Windows CREATE_NEW on the link itself) and a name already taken is
// tried again under another.
class Folder {
public:
    // Throws GenerationError naming the folder when it does not exist or cannot be opened.
    explicit Folder(const std::filesystem::path& path);
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    const std::filesystem::path& path() const { return path_; }

    // What a name holds, without following a link: nothing, a plain file, or something else
    // (a folder, a link, a device).
    enum class Entry { none, file, other };
    Entry entry(const std::filesystem::path& name) const;
    // Every name in the folder.
    std::vector<std::filesystem::path> names() const;

    // Makes a new file under the first name from `next_name` that nobody has taken and writes
    // `bytes` into it, flushed to the disk. Returns the name. Throws GenerationError naming the
    // file when it cannot be written (nothing of it is left then).
    std::filesystem::path write_new(const std::function<std::filesystem::path()>& next_name, std::string_view bytes);
    // Renames `from` to `to`, replacing a file of that name, written through to the disk.
    void rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
    // Removes the file; false when it was not there or could not be removed.
    bool remove(const std::filesystem::path& name);
    // Flushes the folder's names to the disk, so that the renames and new files before it survive
    // a power loss (on Windows every rename is written through already).
    void sync();

#ifdef _WIN32
    // The long path form of a name in the folder, for the system's wide-character calls.
    std::wstring reach(const std::filesystem::path& name) const;
#else
    int descriptor() const { return descriptor_; }
#endif

private:
    std::filesystem::path path_;
#ifdef _WIN32
    std::wstring long_path_;
#else
    int descriptor_ = -1;
#endif
};

// 16 hexadecimal digits from the system's random device: names that no other run or process
// picks (never drawn from the generation's random source, whose draws stay untouched).
std::string random_name_digits();

// Replaces the file `target` by one holding `bytes`, as one step: the bytes go to a new file in
// the same folder (made as Folder::write_new makes it, flushed to the disk), which is then renamed
// over the target, and the folder is flushed. A reader sees the old file or the new one, never a
// part, also after a crash or a power loss. An existing target's permissions are kept. Throws
// GenerationError naming the target; the target is then as it was.
void replace_file(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sortiemill
