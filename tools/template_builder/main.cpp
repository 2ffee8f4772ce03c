// template_builder <sources-folder> <output-folder>: writes the shipped templates (every map
// template of the sources folder and the generic template) into the output folder.

#include <exception>
#include <iostream>

#include "template_builder/builder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: template_builder <sources-folder> <output-folder>\n";
        return 2;
    }
    try {
        for (const auto& path : sortiemill::builder::build_templates(argv[1], argv[2]))
            std::cout << "wrote " << path.string() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "template_builder: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
