#pragma once

#include <string>

namespace sortiemill::builder {

// The two texts of a built template, with LF line ends: the mission text (a ".mission" or ".group"
// file) and its labels (the ".eng" file).
struct TemplateFiles {
    std::string mission;
    std::string labels;
};

}  // namespace sortiemill::builder
