/*
 * Turns the JSON text of a map source into a checked MapSource. parse_json builds the JSON tree,
 * read_source walks it from the top keys down to the periods, and a Reader fetches the values,
 * checks their types and throws a GenerationError at the first problem. Key paths grow as the walk
 * descends, so a helper is handed both a value and the path that leads to it. The order matters
 * for charts: the airfields are read first, attach_charts then finds them by name, and
 * share_charts runs last to copy the finished charts into the periods.
 */
#include "template_builder/map_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "toolkit/generation_error.h"

namespace sortiemill::builder {
namespace {

using Json = nlohmann::ordered_json;

// Reads values out of the parsed source; every failure names the file and the key path.
class Reader {
public:
    // Keeps its own copy of the name, so a Reader does not depend on how long the caller's view
    // lives.
    explicit Reader(std::string_view file) : file_(file) {}

    // Never returns, which lets the checks below go on to use the value without an else branch.
    [[noreturn]] void fail(const std::string& path, std::string_view problem) const {
        throw GenerationError("map source \"" + file_ + "\": " + std::string(problem) + " at \"" + path + "\"");
    }

    // The reference points into the parsed tree and lasts no longer than it. A parent that is not
    // an object is reported at the parent's path, an absent key at its own: a smoke point without
    // "x" is named as periods.A.smoke[0].x.
    const Json& member(const Json& object, std::string_view key, const std::string& path) const {
        const std::string where = join(path, key);
        if (!object.is_object()) fail(path, "an object is expected");
        const auto found = object.find(std::string(key));
        if (found == object.end()) fail(where, "missing key");
        return *found;
    }

    // Only an absent key gives nullptr. A key that is present with a JSON null is returned and
    // then fails the type check of whoever reads it, so null does not count as left out.
    const Json* optional_member(const Json& object, std::string_view key, const std::string& path) const {
        if (!object.is_object()) fail(path, "an object is expected");
        const auto found = object.find(std::string(key));
        return found == object.end() ? nullptr : &*found;
    }

    // Whole numbers pass as well as decimals and become double; a number written in quotes fails.
    double number(const Json& value, const std::string& path) const {
        if (!value.is_number()) fail(path, "a number is expected");
        return value.get<double>();
    }

    std::string text(const Json& value, const std::string& path) const {
        if (!value.is_string()) fail(path, "a text is expected");
        return value.get<std::string>();
    }

    // Hands the same value back once it is known to be a list, so that loops can call it in their
    // condition: the check then runs before the first element is touched, and also when there is
    // none.
    const Json& array(const Json& value, const std::string& path) const {
        if (!value.is_array()) fail(path, "a list is expected");
        return value;
    }

    // A point given as {"x", "z", "y"?, "yaw"?} or as [x, z] or [x, z, yaw].
    MapPoint point(const Json& value, const std::string& path) const {
        MapPoint p;
        // The list form has no place for a height: [100, 200, 90] gives x 100, z 200 and yaw 90
        // and leaves y at 0.
        if (value.is_array()) {
            if (value.size() < 2 || value.size() > 3) fail(path, "a point [x, z] or [x, z, yaw] is expected");
            p.x = number(value[0], path + "[0]");
            p.z = number(value[1], path + "[1]");
            if (value.size() == 3) p.yaw = number(value[2], path + "[2]");
            return p;
        }
        // Keys other than these four are ignored here, which lets scenery objects, airfields and
        // objective sites keep their position beside their own keys in one object.
        p.x = number(member(value, "x", path), join(path, "x"));
        p.z = number(member(value, "z", path), join(path, "z"));
        if (const Json* y = optional_member(value, "y", path)) p.y = number(*y, join(path, "y"));
        if (const Json* yaw = optional_member(value, "yaw", path)) p.yaw = number(*yaw, join(path, "yaw"));
        return p;
    }

    // Keeps the order of the list. An empty list gives an empty vector, and a single bad point
    // fails the whole read.
    std::vector<MapPoint> points(const Json& value, const std::string& path) const {
        std::vector<MapPoint> result;
        for (std::size_t i = 0; i < array(value, path).size(); ++i)
            result.push_back(point(value[i], path + "[" + std::to_string(i) + "]"));
        return result;
    }

    // A per-side object; a side left out has nothing.
    template <typename Read>
    void per_side(const Json* value, const std::string& path, Read read) const {
        // A null pointer is what optional_member gives for an absent key, so `read` is then not
        // called at all. Otherwise the sides are visited in the order of BOTH_SIDES, not in that
        // of the file.
        if (!value) return;
        for (const Side side : BOTH_SIDES)
            if (const Json* entry = optional_member(*value, side_name(side), path))
                read(side, *entry, join(path, side_name(side)));
    }

    // The root has the empty path, so its keys get no leading dot: "map" stays "map", while
    // "periods.A" and "front" give "periods.A.front".
    static std::string join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

private:
    std::string file_;
};

// "charts": the real taxi charts by airfield name, each a list of [type, x, z]; every name must be
// one of the map's airfields.
void attach_charts(const Reader& r, const Json& charts, MapSource& source) {
    if (!charts.is_object()) r.fail("charts", "an object from airfield names to charts is expected");
    for (const auto& [name, marks] : charts.items()) {
        const std::string path = "charts." + name;
        auto field = std::ranges::find(source.airfields, name, &NamedAirfield::name);
        if (field == source.airfields.end()) r.fail(path, "no airfield of the map has this name");
        // Keeps two files from both charting one airfield: the marks of the second would otherwise
        // be appended to those of the first. An empty list leaves the chart empty and so does not
        // count as one.
        if (!field->chart.empty()) r.fail(path, "the airfield has a chart already");
        for (std::size_t i = 0; i < r.array(marks, path).size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            const Json& mark = marks[i];
            if (!mark.is_array() || mark.size() != 3) r.fail(at, "[type, x, z] is expected");
            const double type = r.number(mark[0], at + "[0]");
            // Compared while still a double, so that 1.5 is refused here and not cut to 1 by the
            // cast below.
            if (type != 0 && type != 1 && type != 2) r.fail(at + "[0]", "0, 1 or 2 is expected");
            field->chart.push_back({static_cast<int>(type), r.number(mark[1], at + "[1]"), r.number(mark[2], at + "[2]")});
        }
    }
}

SceneryObject scenery_object(const Reader& r, const Json& value, const std::string& path) {
    SceneryObject object{r.text(r.member(value, "type", path), Reader::join(path, "type")),
                         r.text(r.member(value, "model", path), Reader::join(path, "model")), r.point(value, path)};
    // scenery_node takes the block asset for everything that is not "Bridge", so any other type
    // has to be stopped here.
    if (object.type != "Block" && object.type != "Bridge")
        r.fail(Reader::join(path, "type"), "\"Block\" or \"Bridge\" is expected");
    return object;
}

// Leaves the chart empty; attach_charts or share_charts may fill it later. As the name is a key,
// the position has to be in the object form too.
NamedAirfield named_airfield(const Reader& r, const Json& value, const std::string& path) {
    return {r.text(r.member(value, "name", path), Reader::join(path, "name")), r.point(value, path), {}};
}

// The front, the airfields and the objectives are required, though the objectives may be an empty
// object. The other keys may be left out, and their lists then stay empty.
Period period(const Reader& r, const std::string& code, const Json& value, const std::string& path) {
    Period p;
    p.code = code;
    p.fronts.push_back(r.points(r.member(value, "front", path), Reader::join(path, "front")));
    // Takes the extra fronts by number and ends at the first gap: with "front", "front2" and
    // "front4" it reads n = 2, finds no "front3" and stops with two fronts.
    for (int n = 2;; ++n) {
        const std::string key = "front" + std::to_string(n);
        const Json* extra = r.optional_member(value, key, path);
        if (!extra) break;
        p.fronts.push_back(r.points(*extra, Reader::join(path, key)));
    }
    const std::string fields_path = Reader::join(path, "airfields");
    const Json& fields = r.member(value, "airfields", path);
    // Each side needs an airfield for all three distance codes. Its place in the array follows
    // AIRFIELD_CODES, so "02" lands at index 1.
    for (const Side side : BOTH_SIDES) {
        const std::string side_path = Reader::join(fields_path, side_name(side));
        const Json& side_fields = r.member(fields, side_name(side), fields_path);
        for (std::size_t i = 0; i < AIRFIELD_CODES.size(); ++i)
            p.airfields[side][i] = named_airfield(r, r.member(side_fields, AIRFIELD_CODES[i], side_path),
                                                  Reader::join(side_path, AIRFIELD_CODES[i]));
    }
    const std::string objectives_path = Reader::join(path, "objectives");
    const Json& objectives = r.member(value, "objectives", path);
    if (!objectives.is_object()) r.fail(objectives_path, "an object is expected");
    // The ordered JSON type keeps the keys as the file has them, so p.objectives follows the order
    // of the source.
    for (const auto& [type, sides] : objectives.items()) {
        ObjectiveSites entry{type, {}};
        r.per_side(
            &sides, Reader::join(objectives_path, type), [&](Side side, const Json& list, const std::string& at) {
                for (std::size_t i = 0; i < r.array(list, at).size(); ++i) {
                    const std::string site_path = at + "[" + std::to_string(i) + "]";
                    ObjectiveSite site{r.point(list[i], site_path), std::nullopt};
                    // Only a site in object form can carry a goal. The goal is optional except for
                    // "vehicles", where a site written as [x, z] therefore fails as well.
                    if (const Json* to = list[i].is_object() ? r.optional_member(list[i], "to", site_path) : nullptr)
                        site.to = r.point(*to, Reader::join(site_path, "to"));
                    else if (type == "vehicles")
                        r.fail(Reader::join(site_path, "to"), "missing key");
                    entry.sites[side].push_back(site);
                }
            });
        p.objectives.push_back(std::move(entry));
    }
    // These four keys share one shape, so a table of key and target drives a single loop. The
    // pointers refer to the local p and are used only before it is returned.
    const std::pair<const char*, PerSide<std::vector<MapPoint>>*> lists[] = {
        {"aaa", &p.aaa}, {"mg", &p.mg}, {"balloons", &p.balloons}, {"patrols", &p.patrols}};
    for (const auto& [key, target] : lists)
        r.per_side(r.optional_member(value, key, path), Reader::join(path, key),
                   [&, target = target](Side side, const Json& list, const std::string& at) {
                       (*target)[side] = r.points(list, at);
                   });
    if (const Json* smoke = r.optional_member(value, "smoke", path))
        p.smoke = r.points(*smoke, Reader::join(path, "smoke"));
    // The keys are the flight names; they are kept with their points as a list of pairs in file
    // order.
    r.per_side(r.optional_member(value, "ai", path), Reader::join(path, "ai"),
               [&](Side side, const Json& flights, const std::string& at) {
                   if (!flights.is_object()) r.fail(at, "an object is expected");
                   for (const auto& [name, where] : flights.items())
                       p.ai[side].emplace_back(name, r.point(where, Reader::join(at, name)));
               });
    r.per_side(r.optional_member(value, "columns", path), Reader::join(path, "columns"),
               [&](Side side, const Json& list, const std::string& at) {
                   for (std::size_t i = 0; i < r.array(list, at).size(); ++i) {
                       const std::string column_path = at + "[" + std::to_string(i) + "]";
                       TransportColumn column{
                           r.text(r.member(list[i], "kind", column_path), Reader::join(column_path, "kind")),
                           r.points(r.member(list[i], "route", column_path), Reader::join(column_path, "route"))};
                       // column_group picks the units by these words; an unknown one would give a
                       // group without units whose leader stays 0.
                       if (column.kind != "vehicles" && column.kind != "train" && column.kind != "ships" &&
                           column.kind != "boats")
                           r.fail(Reader::join(column_path, "kind"),
                                  "\"vehicles\", \"train\", \"ships\" or \"boats\" is expected");
                       // column_group makes its legs from the second route point on at the
                       // earliest and then takes legs.front(). A route of one point would leave
                       // that vector empty.
                       if (column.route.size() < 2)
                           r.fail(Reader::join(column_path, "route"), "at least two points are expected");
                       p.columns[side].push_back(std::move(column));
                   }
               });
    return p;
}

// Only syntax errors are turned into a GenerationError here, with the library's own description.
// Missing keys and wrong types come up later, through Reader, with a key path.
Json parse_json(std::string_view json_text, std::string_view file_name) {
    try {
        return Json::parse(json_text);
    } catch (const Json::parse_error& error) {
        throw GenerationError("map source \"" + std::string(file_name) + "\" is not valid JSON: " + error.what());
    }
}

// Texts and numbers are copied into the MapSource, so the JSON tree may go once this returns. Keys
// that are not asked for are ignored.
MapSource read_source(const Json& json, const Reader& r) {
    MapSource source;
    source.map = r.text(r.member(json, "map", ""), "map");
    source.template_name = r.text(r.member(json, "template", ""), "template");
    const Json& extent = r.array(r.member(json, "extent", ""), "extent");
    if (extent.size() != 2) r.fail("extent", "[x, z] is expected");
    source.extent_x = r.number(extent[0], "extent[0]");
    source.extent_z = r.number(extent[1], "extent[1]");
    source.landscape = r.text(r.member(json, "landscape", ""), "landscape");
    source.gui_map = r.text(r.member(json, "gui_map", ""), "gui_map");
    for (const auto& [key, target] : {std::pair{"scenery", &source.scenery}, std::pair{"static", &source.statics}})
        if (const Json* list = r.optional_member(json, key, ""))
            for (std::size_t i = 0; i < r.array(*list, key).size(); ++i)
                target->push_back(scenery_object(r, (*list)[i], std::string(key) + "[" + std::to_string(i) + "]"));
    if (const Json* list = r.optional_member(json, "airfields", ""))
        for (std::size_t i = 0; i < r.array(*list, "airfields").size(); ++i)
            source.airfields.push_back(named_airfield(r, (*list)[i], "airfields[" + std::to_string(i) + "]"));
    // Without an "airfields" list any chart fails here, as there is no airfield to attach it to.
    if (const Json* charts = r.optional_member(json, "charts", "")) attach_charts(r, *charts, source);
    const Json& periods = r.member(json, "periods", "");
    if (!periods.is_object() || periods.empty()) r.fail("periods", "an object with at least one period is expected");
    // The key of a period becomes its code, which ends its group names: the key A gives
    // "Transports_A".
    for (const auto& [code, value] : periods.items())
        source.periods.push_back(period(r, code, value, "periods." + code));
    return source;
}

// The editor's bridges join the static objects; its charts go to their airfields.
void add_reference(const Json& json, const Reader& r, MapSource& source) {
    // A bridge entry needs no "type", since it is set here. The bridges go behind the source's own
    // static objects and so get their indexes after them.
    if (const Json* list = r.optional_member(json, "bridges", ""))
        for (std::size_t i = 0; i < r.array(*list, "bridges").size(); ++i) {
            const std::string path = "bridges[" + std::to_string(i) + "]";
            const Json& value = (*list)[i];
            source.statics.push_back(
                {"Bridge", r.text(r.member(value, "model", path), Reader::join(path, "model")), r.point(value, path)});
        }
    // The source's own charts are attached by now, so an airfield charted in both files fails
    // here, under the name of the reference file.
    if (const Json* charts = r.optional_member(json, "charts", "")) attach_charts(r, *charts, source);
}

// Each period's airfields carry the chart of the map's airfield of the same name.
void share_charts(MapSource& source) {
    // Airfields are matched by their exact name; one that the map's list does not have keeps its
    // empty chart. The marks are copied, so charts attached after this would not reach the
    // periods.
    for (Period& p : source.periods)
        for (const Side side : BOTH_SIDES)
            for (NamedAirfield& field : p.airfields[side])
                for (const NamedAirfield& known : source.airfields)
                    if (known.name == field.name) field.chart = known.chart;
}

}  // namespace

MapSource parse_map_source(std::string_view json_text, std::string_view file_name) {
    // The JSON tree and the Reader are temporaries that live to the end of this statement; the
    // result holds copies and outlives them.
    MapSource source = read_source(parse_json(json_text, file_name), Reader(file_name));
    share_charts(source);
    return source;
}

MapSource parse_map_source(SourceText text, const SourceText& reference) {
    // Each file gets a Reader of its own, so that an error names the file it is in. The source
    // goes first because the reference's charts need its airfields.
    MapSource source = read_source(parse_json(text.text, text.name), Reader(text.name));
    add_reference(parse_json(reference.text, reference.name), Reader(reference.name), source);
    share_charts(source);
    return source;
}

}  // namespace sortiemill::builder
