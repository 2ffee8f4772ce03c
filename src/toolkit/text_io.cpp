/*
 * Moves whole files between disk and memory and converts their text on the way. Mission text only
 * has its line ends changed, so its other bytes pass through in any code page; labels text is also
 * converted between UTF-16 and UTF-8. Reading goes through read_file_bytes and writing through
 * write_file_bytes, with the conversions done in memory on either side. decode_utf8 is the one
 * place that judges UTF-8: the validity check, the labels encoder and the message helpers all step
 * through text with it.
 */
#include "toolkit/text_io.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <new>
#include <optional>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "toolkit/folder.h"
#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/names.h"

namespace sortiemill {
namespace {

std::string describe(const std::filesystem::path& path) { return in_quotes(path.string()); }

[[noreturn]] void labels_fault(std::string_view file_name, std::size_t offset, std::string_view what) {
    throw GenerationError("labels file \"" + std::string(file_name) + "\": " + std::string(what) +
                          " at byte offset " + std::to_string(offset));
}

// The high bits of the first byte tell the length and each further byte carries six bits: U+00E9
// gives C3 A9. The range is not checked here; decode_labels has already refused unpaired
// surrogates.
void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

void append_utf16le(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

// Decodes one UTF-8 sequence starting at `at`, advancing it; nothing for a malformed sequence
// (overlong, a surrogate, beyond U+10FFFF, cut short).
std::optional<std::uint32_t> decode_utf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code_point = 0;
    if (lead < 0x80) {
        length = 1, code_point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code_point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code_point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code_point = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // Tested before the loop reads past the lead byte, so a sequence cut short never reads beyond
    // the view.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        code_point = (code_point << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the least value that needs that many bytes. C0 80 decodes to 0, which is
    // below 0x80, and is refused as overlong.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < smallest[length] || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
        return std::nullopt;
    // Moved only after every check, so a failed call leaves the position at the start of the bad
    // sequence.
    at += length;
    return code_point;
}

// As decode_utf8, throwing for the labels text.
std::uint32_t next_code_point(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    if (const auto code_point = decode_utf8(text, at)) return *code_point;
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    // The length is worked out again only to choose the message: a lead byte that promises more
    // bytes than remain is reported as text that ends too soon, anything else as invalid.
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    if (start + length > text.size())
        throw GenerationError("labels text ends inside a UTF-8 sequence at offset " + std::to_string(start));
    throw GenerationError("labels text is not valid UTF-8 at offset " + std::to_string(start));
}

// The computer's memory in bytes: no file this size or larger can be read into it.
std::uint64_t memory_size() {
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) return status.ullTotalPhys;
#else
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page_size > 0) return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
#endif
    // With the memory unknown, the largest value lets every file size pass the check in
    // read_file_bytes.
    return UINT64_MAX;
}

}  // namespace

std::string normalize_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t kept = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', kept)) {
        out.append(text, kept, cr - kept);
        out += '\n';
        kept = cr + 1;
        // CR LF counts as one line end and a lone CR as another, so CR CR LF becomes two LFs.
        if (kept < text.size() && text[kept] == '\n') ++kept;
    }
    out.append(text, kept);
    return out;
}

void normalize_line_ends_in_place(std::string& text) {
    std::size_t cr = text.find('\r');
    if (cr == std::string::npos) return;
    // Everything before the first CR stays where it is; from there the kept bytes move down.
    char* data = text.data();
    std::size_t written = cr;
    std::size_t kept = cr;
    for (; cr != std::string::npos; cr = text.find('\r', kept)) {
        // The write position never passes the read position, because a line end keeps its length
        // or shrinks, so bytes not yet read are not overwritten. The two ranges can overlap, hence
        // memmove and not memcpy.
        std::memmove(data + written, data + kept, cr - kept);
        written += cr - kept;
        data[written++] = '\n';
        kept = cr + 1;
        if (kept < text.size() && data[kept] == '\n') ++kept;
    }
    std::memmove(data + written, data + kept, text.size() - kept);
    // For the four bytes a, CR, LF, b the loop ends with written 2 and kept 3, which leaves 2 + 4
    // - 3 = 3 bytes.
    text.resize(written + text.size() - kept);
}

std::string to_crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    std::size_t kept = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', kept)) {
        // Expects line ends that are a lone LF: a CR in front of one is copied as it stands, so CR
        // LF would come out as CR CR LF.
        out.append(text, kept, lf - kept);
        out += "\r\n";
        kept = lf + 1;
    }
    out.append(text, kept);
    return out;
}

std::string decode_labels(std::string_view bytes, std::string_view file_name) {
    if (bytes.size() < 2) labels_fault(file_name, 0, "no UTF-16 byte-order mark");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool little_endian;
    if (byte(0) == 0xFF && byte(1) == 0xFE) little_endian = true;
    else if (byte(0) == 0xFE && byte(1) == 0xFF) little_endian = false;
    else labels_fault(file_name, 0, "no UTF-16 byte-order mark");
    // Past this test the size is even, so unit_at can read the byte after any even offset within
    // the text.
    if (bytes.size() % 2 != 0) labels_fault(file_name, bytes.size() - 1, "odd number of bytes, a byte left over");

    const auto unit_at = [&](std::size_t i) -> std::uint32_t {
        return little_endian ? (byte(i) | (byte(i + 1) << 8)) : ((byte(i) << 8) | byte(i + 1));
    };
    // A mark after the mark (a file saved twice by an editor that adds one) would start the first
    // label's line; the game and the check refuse it there.
    if (bytes.size() >= 4 && (unit_at(2) == 0xFEFF || unit_at(2) == 0xFFFE))
        labels_fault(file_name, 2, "a second byte-order mark");
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        std::uint32_t unit = unit_at(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 2 >= bytes.size()) labels_fault(file_name, i, "unpaired high surrogate");
            const std::uint32_t low = unit_at(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) labels_fault(file_name, i, "unpaired high surrogate");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step below skips the low half, which is now used up.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            labels_fault(file_name, i, "unpaired low surrogate");
        }
        append_utf8(text, unit);
    }
    // Line ends are changed only after decoding, because in the raw bytes CR and LF are units of
    // two bytes each.
    return normalize_line_ends(text);
}

std::string encode_labels(std::string_view text) {
    std::string out;
    // Room for the mark, two bytes for each ASCII character and a share for the added CRs; if it
    // falls short, the string simply grows.
    out.reserve(2 + text.size() * 2 + text.size() / 16);
    out += "\xFF\xFE";
    std::size_t at = 0;
    while (at < text.size()) {
        const std::uint32_t code_point = next_code_point(text, at);
        if (code_point == '\n') append_utf16le(out, '\r');
        if (code_point >= 0x10000) {
            // The reverse of the pairing in decode_labels: 0x1F600 leaves 0xF600, whose upper and
            // lower ten bits give D83D and DE00. Smaller code points fit one unit, and decode_utf8
            // lets no surrogate through among them.
            const std::uint32_t offset = code_point - 0x10000;
            append_utf16le(out, 0xD800 + (offset >> 10));
            append_utf16le(out, 0xDC00 + (offset & 0x3FF));
        } else {
            append_utf16le(out, code_point);
        }
    }
    return out;
}

std::string read_file_bytes(const std::filesystem::path& path) {
    // A folder opens as a stream on some systems and reports a nonsense size; name it instead.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw GenerationError("cannot read file " + describe(path) + ": it is a folder");
    // Opened at its end so that tellg gives the size, and in binary so that no line ends are
    // translated and the size equals the number of bytes to read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw GenerationError("cannot read file " + describe(path));
    const std::streamoff size = in.tellg();
    if (size < 0) throw GenerationError("cannot read file " + describe(path));
    // The size is checked before anything is taken for it: a file larger than memory is named, not
    // met as an allocation failure somewhere later.
    const auto too_large = [&](const std::string& than) {
        return GenerationError("cannot read file " + describe(path) + ": it is " + std::to_string(size) +
                               " bytes, more than " + than);
    };
    const std::uint64_t memory = memory_size();
    if (static_cast<std::uint64_t>(size) >= memory)
        throw too_large("this computer's memory (" + std::to_string(memory) + " bytes) can hold");
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw too_large("the memory free now can hold");
    }
    // Read in pieces, so that a stop request (Ctrl-C, SIGTERM) is answered while a large file is read.
    in.seekg(0);
    constexpr std::size_t PIECE = std::size_t{1} << 24;
    // A file of 40 MiB is read as 16, 16 and 8 MiB. A short read still advances the count, but it
    // also puts the stream into its failed state, which ends the loop and is reported below. An
    // empty file skips the loop and gives an empty string.
    for (std::size_t done = 0; done < bytes.size() && in;) {
        stop_if_interrupted();
        const std::size_t piece = std::min(PIECE, bytes.size() - done);
        in.read(bytes.data() + done, static_cast<std::streamsize>(piece));
        done += piece;
    }
    if (!in) throw GenerationError("error while reading file " + describe(path));
    return bytes;
}

void write_file_bytes(const std::filesystem::path& path, std::string_view bytes) { replace_file(path, bytes); }

std::string read_mission_file(const std::filesystem::path& path) {
    std::string text = read_file_bytes(path);
    normalize_line_ends_in_place(text);
    return text;
}

std::string read_labels_file(const std::filesystem::path& path) {
    return decode_labels(read_file_bytes(path), path.string());
}

void write_mission_file(const std::filesystem::path& path, std::string_view text) {
    write_file_bytes(path, to_crlf(text));
}

void write_labels_file(const std::filesystem::path& path, std::string_view text) {
    // The encoding is finished before the file is touched, so text that is not valid UTF-8 throws
    // with the old file still in place.
    write_file_bytes(path, encode_labels(text));
}

std::filesystem::path path_from_utf8(std::string_view utf8) {
    // A char8_t source is read as UTF-8 on every system; a char source would go through the C
    // runtime's locale on Windows, which takes each byte for a character of its own.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::filesystem::path native_path(std::string_view game_path) {
#ifdef _WIN32
    return path_from_utf8(game_path);
#else
    std::string native(game_path);
    // Going byte by byte is enough, because in UTF-8 the bytes of a longer sequence are all 0x80
    // or above and cannot equal a backslash.
    for (char& c : native)
        if (c == '\\') c = '/';
    return path_from_utf8(native);
#endif
}

std::string as_folder_prefix(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

bool is_valid_utf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size())
        if (!decode_utf8(text, at)) return false;
    return true;
}

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&shown](unsigned char byte) {
        static constexpr char HEX[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += HEX[byte >> 4];
        shown += HEX[byte & 0xF];
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        const auto code_point = decode_utf8(text, at);
        if (!code_point) {
            // Only one byte is given up and reading resumes at the next, so the bytes C3 41 show
            // as \xC3 followed by a plain A.
            escape(static_cast<unsigned char>(text[start]));
            at = start + 1;
        } else if (*code_point == '\n') {
            shown += "\\n";
        } else if (*code_point == '\r') {
            shown += "\\r";
        } else if (*code_point == '\t') {
            shown += "\\t";
        } else if (*code_point < 0x20 || *code_point == 0x7F) {
            // These code points are a single byte in UTF-8, so the cast loses nothing. The named
            // forms have to be tested first, or a line feed would show as \x0A.
            escape(static_cast<unsigned char>(*code_point));
        } else {
            shown.append(text.substr(start, at - start));
        }
    }
    return shown;
}

std::string quoted_excerpt(std::string_view text, ExcerptOf of) {
    constexpr std::size_t LONGEST = 80;
    std::size_t end = of == ExcerptOf::line ? std::min(text.find_first_of("\r\n"), text.size()) : text.size();
    // Characters, not bytes: a byte that is not part of valid UTF-8 counts as one.
    std::size_t at = 0;
    for (std::size_t characters = 0; at < end && characters < LONGEST; ++characters) {
        const std::size_t start = at;
        // A failed decode does not move the position, so the step of one byte is also what keeps
        // the loop from standing still.
        if (!decode_utf8(text, at) || at > end) at = start + 1;
    }
    // Compared with the whole text and not with the line's end, so a line that is followed by a
    // line break gets the dots too. A text of exactly 80 characters does not.
    const bool cut = at < text.size();
    return "\"" + printable(text.substr(0, at)) + (cut ? "...\"" : "\"");
}

std::string utf8_from_user_text(std::string_view bytes) {
    // The mark goes first because it is valid UTF-8 itself and would otherwise be kept as part of
    // the text.
    if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) bytes.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
    if (is_valid_utf8(bytes)) return std::string(bytes);
#ifdef _WIN32
    return utf8_from_code_page(bytes, CP_ACP);
#else
    return std::string(bytes);
#endif
}

#ifdef _WIN32
std::string utf8_from_wide(std::wstring_view wide) {
    // Windows treats a length of 0 as an error, so empty text is answered before the call.
    if (wide.empty()) return {};
    const int wide_length = static_cast<int>(wide.size());
    // The first call has no buffer and only returns the number of bytes needed; the second fills a
    // string of that size. Passing the length explicitly keeps a terminating zero out of the
    // count.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string utf8_from_code_page(std::string_view bytes, unsigned code_page) {
    if (bytes.empty()) return {};
    const int byte_count = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page, 0, bytes.data(), byte_count, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), byte_count, wide.data(), length);
    return utf8_from_wide(wide);
}
#endif

}  // namespace sortiemill
