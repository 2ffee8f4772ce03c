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
// The same in place: the text only shrinks, so no second copy is made.
void normalize_line_ends_in_place(std::string& text);
// Every LF becomes CR LF.
std::string to_crlf(std::string_view text);

// Labels file bytes (UTF-16 with either byte-order mark) to UTF-8 with LF line ends. Throws
// GenerationError naming `file_name` and the byte offset for a missing mark, an odd number of
// bytes or an unpaired surrogate.
std::string decode_labels(std::string_view bytes, std::string_view file_name);
// UTF-8 labels text to UTF-16LE bytes with the mark FF FE and CR LF line ends. Throws
// GenerationError for text that is not valid UTF-8.
std::string encode_labels(std::string_view text);

// The file's bytes with LF line ends, read into one buffer.
std::string read_mission_file(const std::filesystem::path& path);
std::string read_labels_file(const std::filesystem::path& path);
void write_mission_file(const std::filesystem::path& path, std::string_view text);
void write_labels_file(const std::filesystem::path& path, std::string_view text);

// Whole file as bytes; throws GenerationError naming the file when it cannot be read (and its size
// when it is larger than the memory can hold), RunInterrupted when the run is asked to stop.
std::string read_file_bytes(const std::filesystem::path& path);
// Writes the bytes, replacing any file of that name in one step (replace_file); throws
// GenerationError naming the file.
void write_file_bytes(const std::filesystem::path& path, std::string_view bytes);

// Text in memory is UTF-8, and so are paths held as text (settings, the command line, the window).
// A path from UTF-8 text: on Windows through UTF-16, so that every folder name arrives whatever the
// system's code page; elsewhere the bytes as they are. (path::string() gives UTF-8 back on Windows.)
std::filesystem::path path_from_utf8(std::string_view utf8);

// A path written the game's way, with backslashes (".\template\", "C:\Games\IL-2" +
// "\data\Missions\"), as a native path, from UTF-8. On Windows it is taken as it is; elsewhere
// every backslash becomes a slash and a leading ".\" stays a relative path.
std::filesystem::path native_path(std::string_view game_path);

// A folder written so that a file name can be appended to it: a "/" is added unless it already
// ends in "/" or "\". An empty folder stays empty (the working directory).
std::string as_folder_prefix(std::string folder);

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";
bool is_valid_utf8(std::string_view text);
// Text as a message shows it, so that every byte can be seen: valid UTF-8 as it is, a control
// character as \n, \r, \t or \xNN, and every byte that is not part of valid UTF-8 as \xNN.
std::string printable(std::string_view text);
// At most the first 80 characters of a piece of input, as a message quotes it: in double quotes,
// every byte visible as printable() shows it, and "..." inside the quotes when anything was cut.
// The quote of a line stops at the line's end (LF or CR alike, so a file with CR line ends is not
// quoted whole); the quote of a value shows its line breaks.
enum class ExcerptOf { line, value };
std::string quoted_excerpt(std::string_view text, ExcerptOf of = ExcerptOf::line);
// Text read from a file that people edit (the settings): a UTF-8 byte-order mark is dropped, valid
// UTF-8 is kept as it is, and any other text is read in the system's ANSI code page on Windows
// (a file saved by an older editor) and kept as bytes elsewhere.
std::string utf8_from_user_text(std::string_view bytes);

#ifdef _WIN32
// UTF-16 from the system (command-line arguments) to UTF-8, and text in a code page to UTF-8.
std::string utf8_from_wide(std::wstring_view wide);
std::string utf8_from_code_page(std::string_view bytes, unsigned code_page);
#endif

}  // namespace sortiemill
