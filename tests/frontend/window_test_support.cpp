#include "frontend/window_test_support.h"

#include <iostream>

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace sortiemill::gui::test {
namespace {

// The settings every window test starts from. Stalingrad and Kuban offer the Transport scenario;
// Moscow has no transport targets (it offers no Transport scenario), Rhineland is in the west,
// Arras in the First World War; Kuban's axis bomber list is empty.
constexpr std::string_view SETTINGS = R"ini([DEFAULT]
il2_path =
mission_name = TestMission
version = 1.0
version_url = http://127.0.0.1:9/version.txt
download_url = https://example.invalid/download
template_path = .\template\
create_msbin = 0
no_mission = 0

; chosen in the window
[MISSION]
map = Stalingrad
period = A
game_type = cooperative
historical = True
enemy_objective_visible = False
ai_flights = False
ai_bombers = False
player_slot = Blue leader
side = 0
weather = 0
date = 15.08.1942
mission_time = noon
mission_wind = light
mission_cloud = few clouds
mission_rain = False
country_allied = Russia
scenario_allied = 2
fighter_type_allied = La-5 Series 8
escort_type_allied = Any
bomber_type_allied = Pe-2 Series 87
attacker_type_allied = IL-2 AM-38 (42)
transport_type_allied = Any
fighter_count_allied = 4
escort_count_allied = 2
bomber_count_allied = 6
start_location_allied = not far behind
fighter_skill_allied = regular
mission_target_allied = bridge
intercept_chance_allied = medium
plane_start_allied = on the runway
plane_altitude_allied = medium
aaa_gunners_allied = competent
country_axis = Italy
scenario_axis = 5
fighter_type_axis = Bf 109 G-2
escort_type_axis = Any
bomber_type_axis = He 111 H-6
attacker_type_axis = Any
transport_type_axis = Ju 52/3m
fighter_count_axis = 0
escort_count_axis = 8
bomber_count_axis = 3
start_location_axis = close to
fighter_skill_axis = veteran
mission_target_axis = any target
intercept_chance_axis = high
plane_start_axis = on the ramp
plane_altitude_axis = high
aaa_gunners_axis = dangerous

[Moscow]
template = MoscowTemplate
theatre = WW2_EAST
lines = {"01": "A", "02": "A", "03": "B", "04": "B", "05": "C", "06": "C", "07": "C", "08": "C", "09": "A", "10": "A", "11": "A", "12": "A"}
targets_aircraft = ["airfield", "train"]
targets_transports = []
fighters_allied = {"MiG-3 Series 24": "mig3s24", "Yak-1 Series 69": "yak1s69"}
fighters_axis = {"Bf 109 F-2": "bf109f2"}
bombers_allied = {"Pe-2 Series 35": "pe2s35"}
bombers_axis = {"Ju 88 A-4": "ju88a4"}
attackers_allied = {"IL-2 AM-38 (41)": "il2m41"}
attackers_axis = {"Ju 87 D-3": "ju87d3"}
transports_allied = {"U-2 vs": "u2vs"}
transports_axis = {"Ju 52/3m": "ju523mg4e"}

[Stalingrad]
template = StalingradTemplate
theatre = WW2_EAST
lines = {"01": "C", "02": "C", "03": "C", "04": "C", "05": "A", "06": "A", "07": "A", "08": "A", "09": "A", "10": "B", "11": "C", "12": "C"}
targets_aircraft = ["bridge", "train", "vehicles"]
targets_transports = ["resupply", "rescue"]
fighters_allied = {"Yak-1 Series 69": "yak1s69", "La-5 Series 8": "la5s8"}
fighters_axis = {"Bf 109 F-4": "bf109f4", "Bf 109 G-2": "bf109g2"}
bombers_allied = {"Pe-2 Series 87": "pe2s87"}
bombers_axis = {"He 111 H-6": "he111h6", "Ju 88 A-4": "ju88a4"}
attackers_allied = {"IL-2 AM-38 (42)": "il2m42"}
attackers_axis = {"Ju 87 D-3": "ju87d3"}
transports_allied = {"U-2 vs": "u2vs"}
transports_axis = {"Ju 52/3m": "ju523mg4e"}

[Kuban]
template = KubanTemplate
theatre = WW2_EAST
lines = {"01": "A", "02": "A", "03": "A", "04": "A", "05": "B", "06": "B", "07": "B", "08": "B", "09": "C", "10": "C", "11": "C", "12": "C"}
targets_aircraft = ["ships", "artillery"]
targets_transports = ["rescue"]
fighters_allied = {"Yak-7b Series 36": "yak7bs36"}
fighters_axis = {"Bf 109 G-4": "bf109g4"}
bombers_allied = {"A-20B": "a20b"}
bombers_axis = {}
attackers_allied = {"IL-2 AM-38F": "il2m43"}
attackers_axis = {"Ju 87 D-3": "ju87d3"}
transports_allied = {"U-2 vs": "u2vs"}
transports_axis = {"Ju 52/3m": "ju523mg4e"}

[Rhineland]
template = RhinelandTemplate
theatre = WW2_WEST
lines = {"01": "C", "02": "B", "03": "B", "04": "B", "05": "B", "06": "B", "07": "A", "08": "A", "09": "A", "10": "A", "11": "A", "12": "C"}
targets_aircraft = ["bridge", "train"]
targets_transports = ["resupply"]
fighters_allied = {"P-51D": "p51d15", "Tempest Mk.V": "tempestmkvs2"}
fighters_axis = {"Bf 109 K-4": "bf109k4"}
bombers_allied = {"B-25D": "b25draf"}
bombers_axis = {"Ju 88 A-4": "ju88a4"}
attackers_allied = {"P-47D-28": "p47d28"}
attackers_axis = {"Bf 109 G-14": "bf109g14"}
transports_allied = {"U-2 vs": "u2vs"}
transports_axis = {"Ju 52/3m": "ju523mg4e"}

[Arras]
template = ArrasTemplate
theatre = WW1
lines = {"01": "A", "02": "A", "03": "A", "04": "A", "05": "B", "06": "B", "07": "B", "08": "B", "09": "B", "10": "B", "11": "B", "12": "B"}
targets_aircraft = ["trenches"]
targets_transports = []
fighters_allied = {"Spitfire Mk.VB": "spitfiremkvb"}
fighters_axis = {"Bf 109 E-7": "bf109e7"}
bombers_allied = {"A-20B": "a20b"}
bombers_axis = {"He 111 H-16": "he111h16"}
attackers_allied = {"IL-2 AM-38 (41)": "il2m41"}
attackers_axis = {"Hs 129 B-2": "hs129b2"}
transports_allied = {"U-2 vs": "u2vs"}
transports_axis = {"Ju 52/3m": "ju523mg4e"}

[Custom]
fighters_allied = {'LaGG-3 Series 29': 'lagg3s29', 'Yak-1 Series 69': 'yak1s69'}
fighters_axis = {'Bf 109 E-7': 'bf109e7'}
bombers_allied = {'Pe-2 Series 35': 'pe2s35'}
bombers_axis = {'He 111 H-16': 'he111h16'}
attackers_allied = {'IL-2 AM-38 (41)': 'il2m41'}
attackers_axis = {'Hs 129 B-2': 'hs129b2'}
transports_allied = {'U-2 vs': 'u2vs'}
transports_axis = {'Ju 52/3m': 'ju523mg4e'}

[Notes]
kept = this section is not the window's
)ini";

}  // namespace

CapturedOutput::CapturedOutput() : previous_(std::cout.rdbuf(buffer_.rdbuf())) {}
CapturedOutput::~CapturedOutput() { std::cout.rdbuf(previous_); }

IniFile window_settings() { return IniFile::parse(SETTINGS, "config.ini"); }

IniFile without(const IniFile& settings, std::string_view section, std::string_view key) {
    IniFile copy = IniFile::parse("", "config.ini");
    for (const IniFile::Section& kept : settings.sections()) {
        if (kept.name() == section && key.empty()) continue;
        for (const IniFile::Entry& entry : kept.entries())
            if (kept.name() != section || entry.key != key) copy.set(kept.name(), entry.key, entry.value);
    }
    return copy;
}

void WindowTest::SetUp() {
    previous_folder_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    write_bytes(dir_.path() / "config.ini", std::string(SETTINGS));
}

void WindowTest::TearDown() {
    window_.reset();
    std::filesystem::current_path(previous_folder_);
}

void WindowTest::write_settings(const IniFile& settings) const { settings.write(dir_.path() / "config.ini"); }

IniFile WindowTest::saved_settings() const { return IniFile::read(dir_.path() / "config.ini"); }

std::string WindowTest::saved(std::string_view section, std::string_view key) const {
    return saved_settings().get(section, key);
}

MainApplication& WindowTest::open_window(GenerateFunction generate) {
    WindowServices services;
    services.dialogs = dialogs;
    services.version_timeout = std::chrono::milliseconds(300);
    services.generate = generate ? std::move(generate)
                                 : [this](const std::string&, const std::string&, std::ostream&) -> CreatedMission {
        ++generations;
        ADD_FAILURE() << "the generator ran";
        return {};
    };
    window_ = std::make_unique<MainApplication>(std::move(services));
    window_->show();
    settle();
    return *window_;
}

void WindowTest::click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::settle() {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

void WindowTest::create_mission() {
    click(window_->action_frame->mission);
    wait_until_done();
}

void WindowTest::wait_until_done() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->action_frame->busy(); }, 60000))
        << "the mission was still being made after a minute";
    settle();
}

}  // namespace sortiemill::gui::test
