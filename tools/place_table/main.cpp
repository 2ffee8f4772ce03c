// Writes the preview's table of places from the geographic reference:
//   place_table <places.tsv> <map_places.cpp>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/place_table/place_table.h"

// Returns 2 for a wrong call and 1 for a failure, whose message goes to the error stream.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: place_table <places.tsv> <map_places.cpp>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const std::string tsv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole text is built before the output is opened, because opening it empties the old
        // table: a bad row throws here and leaves the existing file as it was.
        const std::string source = sortiemill::tools::place_table_source(tsv);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << source;
        // A failed open or write shows up only in the stream's state, and text may still sit in
        // its buffer, so the flush comes before success is reported.
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
