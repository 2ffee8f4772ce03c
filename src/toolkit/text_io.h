#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sortiemill {

// The one place where the system touches files and turns game-style paths into native ones.
//
// Mission texts (templates and written missions) are 8-bit text in the Windows code page and are
// passed through byte for byte; in memory every line ends with one LF, on disk with CR LF.
// Labels files are UTF-16 with a byte-order mark on disk and UTF-8 with LF line ends in memory.

// CR LF and a lone CR become LF.
std::string normalize_line_ends(std::string_view text);
// Every LF becomes CR LF.
std::string to_crlf(std::string_view text);

// Labels file bytes (UTF-16 with either byte-order mark) to UTF-8 with LF line ends. Throws
// GenerationError naming `file_name` and the byte offset for a missing mark, an odd number of
// bytes or an unpaired surrogate.
std::string decode_labels(std::string_view bytes, std::string_view file_name);
// UTF-8 labels text to UTF-16LE bytes with the mark FF FE and CR LF line ends. Throws
// GenerationError for text that is not valid UTF-8.
std::string encode_labels(std::string_view text);

std::string read_mission_file(const std::filesystem::path& path);
std::string read_labels_file(const std::filesystem::path& path);
void write_mission_file(const std::filesystem::path& path, std::string_view text);
void write_labels_file(const std::filesystem::path& path, std::string_view text);

// Whole file as bytes; throws GenerationError naming the file when it cannot be read.
std::string read_file_bytes(const std::filesystem::path& path);
// Writes the bytes, replacing any file of that name; throws GenerationError naming the file.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// A path written the game's way, with backslashes (".\template\", "C:\Games\IL-2" +
// "\data\Missions\"), as a native path. On Windows it is taken as it is; elsewhere every
// backslash becomes a slash and a leading ".\" stays a relative path.
std::filesystem::path native_path(std::string_view game_path);

// A folder written so that a file name can be appended to it: a "/" is added unless it already
// ends in "/" or "\". An empty folder stays empty (the working directory).
std::string as_folder_prefix(std::string folder);

}  // namespace sortiemill
