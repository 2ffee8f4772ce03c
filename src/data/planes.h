#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace sortiemill {

// The aircraft catalogue: every aircraft type the generator can put into a mission, keyed by its
// plane id, the game's asset name that the mission carries in each aircraft's script and model
// paths. For each type it gives the name the user picks it by, the payloads of attack and bombing
// sorties, the skins some countries fly it with, its fuel load, the cruise speed written into its
// waypoints, the spacing of its aircraft when lined up at an airfield and its service ceiling.

// A payload as the mission's aircraft fields take it. Both numbers are written back as the decimal
// text of the integer (a WMMask of 10001 is the text "10001"); their digits mean nothing here.
struct Payload {
    long long payload_id;
    long long wm_mask;
};

// A skin file used by one country: the country code as text and the path the skin field takes
// (plane id, a backslash, the file name).
struct SkinEntry {
    std::string_view country_code;
    std::string_view path;
};

// The skins of one type, at most two. Entries may repeat a path for different countries.
class SkinTable {
public:
    constexpr SkinTable() = default;
    constexpr SkinTable(std::initializer_list<SkinEntry> entries) {
        if (entries.size() > entries_.size()) throw std::length_error("too many skins for a type");
        for (const SkinEntry& entry : entries) entries_[size_++] = entry;
    }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const SkinEntry* begin() const { return entries_.data(); }
    constexpr const SkinEntry* end() const { return entries_.data() + size_; }

    // The skin path for `country_code` ("102"), or nothing when the country has none.
    constexpr std::optional<std::string_view> find(std::string_view country_code) const {
        for (const SkinEntry& entry : *this)
            if (entry.country_code == country_code) return entry.path;
        return std::nullopt;
    }

private:
    std::array<SkinEntry, 2> entries_{};
    std::size_t size_ = 0;
};

struct PlaneRow {
    std::string_view id;
    std::string_view display_name;  // unique across the catalogue
    Payload attack;                 // Blue flight of an attack sortie
    Payload bombing;                // Blue flight of a bombing sortie, AI bombers of a patrol
    SkinTable skins;
    double fuel;                    // share of a full fuel load
    int cruise_speed;               // the "Speed" of every waypoint of a flight of this type
    int formation_spacing;          // metres between neighbouring aircraft lined up on the ground
    int service_ceiling;            // metres: the height the type can still climb at in service
};

// The highest a route asks a type to fly: this share of its service ceiling, where it still
// climbs and turns.
inline constexpr double ROUTE_CEILING_SHARE = 0.9;
// The highest height a route may ask of `plane`, in metres.
constexpr double route_ceiling(const PlaneRow& plane) { return ROUTE_CEILING_SHARE * plane.service_ceiling; }

// Rows in catalogue order; the order carries no meaning.
inline constexpr std::array<PlaneRow, 59> PLANES{{
    {"a20b", "A-20B", {1, 1}, {2, 1},
     {{"103", R"(a20b\a20b_skin_13.dds)"}, {"102", R"(a20b\a20b_skin_15.dds)"}}, 0.75, 400, 23, 7200},
    {"b25draf", "B-25D", {1, 1}, {3, 1},
     {{"103", R"(b25draf\b25draf_skin_01.dds)"},
      {"102", R"(b25draf\b25draf_skin_00.dds)"}},
     0.75, 400, 23, 7300},
    {"u2vs", "U-2 vs", {14, 100000001}, {5, 1001}, {}, 1.0, 200, 15, 3000},
    {"i16t24", "I-16 Type 24", {7, 101}, {2, 1001}, {}, 1.0, 350, 15, 9000},
    {"il2m41", "IL-2 AM-38 (41)", {32, 1}, {16, 101}, {}, 1.0, 350, 18, 6000},
    {"il2m42", "IL-2 AM-38 (42)", {44, 1}, {48, 101001}, {}, 1.0, 350, 18, 6000},
    {"il2m43", "IL-2 AM-38F", {41, 1}, {25, 1}, {}, 1.0, 350, 18, 6000},
    {"pe2s35", "Pe-2 Series 35", {8, 10001}, {5, 101}, {}, 0.75, 400, 25, 8800},
    {"pe2s87", "Pe-2 Series 87", {8, 10001}, {5, 101}, {}, 0.75, 400, 25, 8800},
    {"p40e1", "P-40E-1", {30, 11011}, {10, 100011},
     {{"103", R"(p40e1\p40e1_skin_08.dds)"}, {"102", R"(p40e1\p40e1_skin_07.dds)"}}, 0.75, 400, 15, 8800},
    {"p39l1", "P-39L-1", {13, 100101}, {12, 101},
     {{"102", R"(p39l1\p39l1_skin_02.dds)"}, {"103", R"(p39l1\p39l1_skin_02.dds)"}}, 1.0, 400, 15, 10500},
    {"la5s8", "La-5 Series 8", {2, 101}, {2, 101}, {}, 1.0, 450, 15, 9500},
    {"la5fns2", "La-5FN Series 2", {2, 101}, {2, 101}, {}, 1.0, 500, 15, 10000},
    {"lagg3s29", "LaGG-3 Series 29", {18, 10101}, {0, 1}, {}, 1.0, 400, 15, 9000},
    {"yak1s69", "Yak-1 Series 69", {5, 101}, {10, 10001}, {}, 1.0, 400, 15, 10000},
    {"yak1s127", "Yak-1b Series 127", {2, 101}, {2, 101}, {}, 1.0, 400, 15, 10000},
    {"yak7bs36", "Yak-7b Series 36", {2, 101}, {2, 101}, {}, 1.0, 450, 15, 10000},
    {"mig3s24", "MiG-3 Series 24", {17, 100011}, {6, 101}, {}, 1.0, 450, 15, 12000},
    {"spitfiremkvb", "Spitfire Mk.VB", {0, 11}, {0, 11},
     {{"103", R"(spitfiremkvb\spitfiremkvb_skin_06.dds)"},
      {"102", R"(spitfiremkvb\spitfiremkvb_skin_09.dds)"}},
     1.0, 400, 15, 11300},
    {"spitfiremkixe", "Spitfire Mk.IXE", {2, 100101}, {1, 100011},
     {{"102", R"(spitfiremkixe\spitfiremkixe_skin_13.dds)"},
      {"103", R"(spitfiremkixe\spitfiremkixe_skin_00.dds)"}},
     1.0, 400, 15, 12900},
    {"tempestmkvs2", "Tempest Mk.V", {1, 11}, {2, 101},
     {{"102", R"(tempestmkvs2\tempestmkvs2_skin_13.dds)"},
      {"103", R"(tempestmkvs2\tempestmkvs2_skin_00.dds)"}},
     1.0, 400, 15, 11100},
    {"p38j25", "P-38J", {4, 101}, {6, 101},
     {{"102", R"(p38j25\p38j25_skin_13.dds)"},
      {"103", R"(p38j25\p38j25_skin_00.dds)"}},
     0.75, 500, 18, 12000},
    {"p51d15", "P-51D", {4, 1001}, {8, 10001},
     {{"102", R"(p51d15\p51d15na_skin_07.dds)"},
      {"103", R"(p51d15\p51d15na_skin_00.dds)"}},
     0.5, 500, 15, 12700},
    {"p47d28", "P-47D-28", {18, 10001}, {24, 10001},
     {{"102", R"(p47d28\p47d28_skin_13.dds)"},
      {"103", R"(p47d28\p47d28_skin_00.dds)"}},
     0.75, 500, 15, 12800},
    {"ju87d3", "Ju 87 D-3", {5, 11}, {3, 11}, {}, 1.0, 350, 18, 7300},
    {"he111h6", "He 111 H-6", {0, 111}, {3, 1}, {}, 0.6, 375, 25, 6500},
    {"he111h16", "He 111 H-16", {3, 1}, {4, 1}, {}, 0.6, 375, 25, 6700},
    {"ju88a4", "Ju 88 A-4", {2, 1}, {0, 1}, {}, 0.6, 400, 23, 8200},
    {"hs129b2", "Hs 129 B-2", {16, 10001}, {4, 1}, {}, 1.0, 350, 18, 9000},
    {"bf110e2", "Bf 110 E-2", {3, 1001}, {4, 10001}, {}, 0.75, 400, 18, 10000},
    {"bf110g2", "Bf 110 G-2", {2, 1}, {4, 1001}, {}, 0.75, 400, 18, 11000},
    {"bf109e7", "Bf 109 E-7", {2, 101}, {2, 101}, {}, 1.0, 400, 15, 10500},
    {"bf109f2", "Bf 109 F-2", {2, 1001}, {2, 1001}, {}, 1.0, 400, 15, 11000},
    {"bf109f4", "Bf 109 F-4", {2, 1001}, {2, 1001}, {}, 1.0, 400, 15, 12000},
    {"bf109g2", "Bf 109 G-2", {2, 1001}, {2, 1001}, {}, 1.0, 450, 15, 12000},
    {"bf109g4", "Bf 109 G-4", {2, 1001}, {2, 1001}, {}, 1.0, 450, 15, 12000},
    {"bf109g6", "Bf 109 G-6", {2, 10001}, {2, 10001}, {}, 1.0, 450, 15, 11500},
    {"bf109g14", "Bf 109 G-14", {1, 1001}, {2, 10001},
     {{"201", R"(bf109g14\bf109g14_skin_00.dds)"},
      {"202", R"(bf109g14\bf109g14_skin_00.dds)"}},
     1.0, 500, 15, 12000},
    {"bf109k4", "Bf 109 K-4", {1, 101}, {2, 1001},
     {{"201", R"(bf109k4\bf109k4_skin_00.dds)"},
      {"202", R"(bf109k4\bf109k4_skin_00.dds)"}},
     1.0, 500, 15, 12500},
    {"fw190a3", "Fw 190 A-3", {2, 101}, {3, 1001}, {}, 1.0, 400, 15, 10300},
    {"mc202s8", "MC.202 Series VIII", {0, 1}, {0, 1}, {}, 1.0, 400, 15, 11500},
    {"fw190a5", "Fw 190 A-5", {8, 1000101}, {3, 1001}, {}, 1.0, 450, 15, 10600},
    {"fw190a8", "Fw 190 A-8", {35, 1100001}, {35, 1100001},
     {{"201", R"(fw190a8\fw190a8_skin_00.dds)"},
      {"202", R"(fw190a8\fw190a8_skin_00.dds)"}},
     1.0, 450, 15, 10300},
    {"fw190d9", "Fw 190 D-9", {1, 10000011}, {3, 10001001},
     {{"201", R"(fw190d9\fw190d9_skin_00.dds)"},
      {"202", R"(fw190d9\fw190d9_skin_00.dds)"}},
     1.0, 500, 15, 12000},
    {"me262a", "Me 262 A", {3, 10000001}, {4, 10000001},
     {{"201", R"(me262a\me262a_skin_00.dds)"},
      {"202", R"(me262a\me262a_skin_00.dds)"}},
     1.0, 700, 18, 11400},
    {"ju523mg4e", "Ju 52/3m", {1, 10101}, {1, 10101}, {}, 0.6, 300, 30, 5500},
    {"sopcamel", "Sopwith Camel", {2, 10001}, {2, 10001}, {}, 0.8, 170, 16, 5800},
    {"sopdolphin", "Sopwith Dolphin", {8, 1000101}, {2, 1000001}, {}, 1.0, 170, 16, 6100},
    {"spad13", "SPAD XIII", {3, 100001}, {3, 100001}, {}, 1.0, 175, 16, 6650},
    {"se5a", "SE.5a", {2, 10001}, {2, 10001}, {}, 1.0, 175, 16, 5200},
    {"bristolf2bf2", "Bristol F.2B FII", {3, 1000001}, {4, 1000001}, {}, 0.8, 170, 18, 5500},
    {"bristolf2bf3", "Bristol F.2B FIII", {3, 1000001}, {4, 1000001}, {}, 0.8, 175, 18, 5500},
    {"albatrosd5", "Albatros D.V", {0, 1}, {0, 1}, {}, 1.0, 165, 15, 6000},
    {"fokkerd7", "Fokker D.VII", {0, 1}, {0, 1}, {}, 1.0, 170, 15, 6000},
    {"fokkerd7f", "Fokker D.VIIF", {0, 1}, {0, 1}, {}, 1.0, 175, 15, 7000},
    {"fokkerdr1", "Fokker Dr.I", {0, 1}, {0, 1}, {}, 1.0, 170, 15, 6100},
    {"pfalzd3a", "Pfalz D.IIIa", {0, 1}, {0, 1}, {}, 1.0, 165, 15, 5200},
    {"halberstadtcl2", "Halberstadt CL.II", {3, 10000001}, {4, 10000001}, {}, 1.0, 160, 18, 5100},
    {"halberstadtcl2au", "Halberstadt CL.IIau", {3, 10000001}, {4, 10000001}, {}, 1.0, 165, 18, 5100},
}};

// The row of plane id `id`, or null.
const PlaneRow* find_plane(std::string_view id);
// The same; an id the catalogue lacks throws GenerationError naming it.
const PlaneRow& require_plane(std::string_view id);

// The plane id of the type shown as `display_name`, matched exactly (case and blanks count), or
// nothing. This is how a configured aircraft choice becomes a plane id.
std::optional<std::string_view> plane_index(std::string_view display_name);
// The same; a name the catalogue lacks throws GenerationError naming it.
std::string_view require_plane_id(std::string_view display_name);

// The payload that a sortie's payload type selects: 1 the attack payload, 2 the bombing payload.
// Any other number throws GenerationError.
const Payload& payload_for(const PlaneRow& plane, int payload_type);

}  // namespace sortiemill
