#include "generator/mission_name.h"

#include <algorithm>

#include "data/ini.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

// Characters a name may not hold: those a file name cannot carry, the full stop (so a name never
// carries a file ending), the semicolon, the comma and the apostrophe.
constexpr std::string_view FORBIDDEN_IN_NAME = "/\\<>;:\"|?*.,'";

bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A name Windows gives to a device rather than a file, whatever extension follows it.
bool is_device_name(std::string_view name) {
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool is_valid_mission_name(std::string_view name) {
    return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
           name.find_first_of(FORBIDDEN_IN_NAME) == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), is_control) && is_valid_utf8(name) && !is_device_name(name);
}

void check_mission_name(std::string_view name, std::string_view source) {
    if (!is_valid_mission_name(name)) throw GenerationError(refusal(source, name, MISSION_NAME_RULE));
}

}  // namespace sortiemill
