/*
 * Turns the text of a tab-separated table into the text of a C++ source file that holds a constant
 * array. The header row settles where each column stands; every later row is then checked,
 * filtered and kept as a Place, and the places are sorted before they are written out. The kept
 * cells are views into the caller's text, which must stay alive until the function returns, while
 * the result owns its characters.
 */
#include "tools/place_table/place_table.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace sortiemill::tools {
namespace {

// Empty pieces are kept so that cells stay in step with the header: "a", two tabs and "b" give
// "a", "" and "b". An empty text gives one empty piece.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = line.find(separator, at);
        parts.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

// The coordinates stay text, so they reach the generated source digit for digit, without a round
// trip through double.
struct Place {
    std::string_view map;
    std::string_view name;
    std::string_view x;
    std::string_view z;
};

// A C++ string literal of UTF-8 text: quotes and backslashes escaped.
std::string literal(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string place_table_source(std::string_view places_tsv) {
    std::vector<std::string_view> lines = split(places_tsv, '\n');
    if (lines.empty()) throw std::runtime_error("places.tsv is empty");
    // Lines are split at '\n' alone, so a file with Windows line endings leaves a '\r' on the last
    // cell, which would spoil the last column's name and values.
    const auto trimmed = [](std::string_view line) { return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line; };
    const std::vector<std::string_view> head = split(trimmed(lines[0]), '\t');
    // Columns are found by name, so their order is free and extra ones do no harm.
    const auto column = [&](std::string_view name) {
        const auto found = std::find(head.begin(), head.end(), name);
        if (found == head.end()) throw std::runtime_error("places.tsv has no column \"" + std::string(name) + "\"");
        return static_cast<std::size_t>(found - head.begin());
    };
    const std::size_t map = column("map"), kind = column("kind"), name = column("name"), x = column("x"),
                      z = column("z"), in_map = column("in_map");
    std::vector<Place> places;
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::string_view line = trimmed(lines[row]);
        if (line.empty()) continue;
        const std::vector<std::string_view> cells = split(line, '\t');
        // With as many cells as the header, every column index found above is valid for the row.
        // The number reported counts the header as row 1, so lines[1] is row 2.
        if (cells.size() != head.size())
            throw std::runtime_error("row " + std::to_string(row + 1) + " of places.tsv has " +
                                     std::to_string(cells.size()) + " cells, not " + std::to_string(head.size()));
        // This comes before the number check, so a row that is left out anyway may have an
        // unreadable position.
        if ((cells[kind] != "town" && cells[kind] != "city") || cells[in_map] != "1" || cells[name].empty()) continue;
        for (const std::size_t number : {x, z}) {
            double value = 0;
            // The value itself is dropped; only the check matters. from_chars stops at the first
            // character that does not fit, so "12.5m" succeeds with `end` at the "m", and only the
            // comparison with the cell's end rejects it.
            const auto [end, fault] = std::from_chars(cells[number].data(), cells[number].data() + cells[number].size(), value);
            if (fault != std::errc() || end != cells[number].data() + cells[number].size())
                throw std::runtime_error("row " + std::to_string(row + 1) + " of places.tsv: \"" +
                                         std::string(cells[number]) + "\" is no number");
        }
        places.push_back({cells[map], cells[name], cells[x], cells[z]});
    }
    // All four fields take part, so the output does not depend on the order of the rows, even
    // where a map has two places of one name. Positions compare as text ("100" before "20"), which
    // is enough for a fixed order.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.map, a.name, a.x, a.z) < std::tie(b.map, b.name, b.x, b.z);
    });

    std::string out =
        "// Made by tools/place_table from the geographic reference's places.tsv (cmake --build build\n"
        "// --target update_places); not to be edited by hand.\n"
        "#include \"preview/map_places.h\"\n\n"
        "namespace sortiemill {\n"
        "namespace {\n\n"
        "constexpr MapPlace PLACES[] = {\n";
    for (const Place& place : places)
        out += "    {" + literal(place.map) + ", " + literal(place.name) + ", " + std::string(place.x) + ", " +
               std::string(place.z) + "},\n";
    out +=
        "};\n\n"
        "}  // namespace\n\n"
        "std::span<const MapPlace> map_places() { return PLACES; }\n\n"
        "}  // namespace sortiemill\n";
    return out;
}

}  // namespace sortiemill::tools
