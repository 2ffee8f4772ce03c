#pragma once

#include <string>
#include <string_view>

#include "template_builder/map_source.h"
#include "template_builder/template_files.h"

namespace sortiemill::builder {

// A map template built from its source: `name` is the base name of its files (".mission" and
// ".eng"). The mission holds the Options block (the map's summer landscape), the scenery, for each
// front period the groups "Lines_", "Helpers_" and "Transports_" followed by the period code, and
// the groups "Static" and "Airfields". The labels hold the placeholders 0 to 2 and one name and
// one description line per map icon.
struct MapTemplate {
    std::string name;
    TemplateFiles files;
};

MapTemplate build_map_template(const MapSource& source);
// The same from the JSON text of a source; errors name `file_name`.
MapTemplate build_map_template(std::string_view json_text, std::string_view file_name);
// The same with the data taken from the editor's missions of the map (see parse_map_source).
MapTemplate build_map_template(SourceText source, const SourceText& reference);

// What the builder derives around the source's points (metres).
inline constexpr double SITE_DEFENCE_DISTANCE = 350;      // the "AAA_<k>" points of an objective site
inline constexpr double AIRFIELD_DEFENCE_DISTANCE = 700;  // the "AAA_<k>" points of an airfield
inline constexpr double FRONT_BOX_MARGIN = 10000;         // around every point of a period
inline constexpr double AI_START_HEIGHT = 2000;           // AI start points without a height

}  // namespace sortiemill::builder
