#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <QDir>
#include <QPushButton>

#include "frontend/window_test_support.h"
#include "toolkit/text_io.h"

namespace sortiemill::gui::test {

namespace fs = std::filesystem;

// The game folder as the settings hold it: the native path with backslashes (the window's own
// conversion of a chosen folder).
inline std::string game_style(const fs::path& path) {
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// A path as the window shows it to the user.
inline QString shown(const fs::path& path) { return QDir::toNativeSeparators(QString::fromStdString(path.string())); }

// Window tests with a game folder: its path lies outside ASCII, as many players' folders do.
class GameWindowTest : public WindowTest {
protected:
    QPushButton* mission_button() { return window().action_frame->mission; }

    // Settings with the game folder, the resave flags and the game type; `adjust` changes more.
    template <typename Adjust>
    void start_with_game(bool create_msbin, bool no_mission, const std::string& game_type, GenerateFunction generate,
                         Adjust adjust) {
        fs::create_directories(game_ / "data");
        IniFile settings = window_settings();
        settings.set("DEFAULT", "il2_path", game_style(game_));
        settings.set("DEFAULT", "create_msbin", create_msbin ? "1" : "0");
        settings.set("DEFAULT", "no_mission", no_mission ? "1" : "0");
        settings.set("MISSION", "game_type", game_type);
        adjust(settings);
        write_settings(settings);
        open_window(generate ? std::move(generate) : writes_mission(game_type));
    }
    void start_with_game(bool create_msbin, bool no_mission, const std::string& game_type = "cooperative",
                         GenerateFunction generate = {}) {
        start_with_game(create_msbin, no_mission, game_type, std::move(generate), [](IniFile&) {});
    }

    // The folder of a game type's missions.
    fs::path output_folder(const std::string& game_type) const {
        return native_path(game_style(game_) + std::string(game_type_info(*find_game_type(game_type)).output_folder));
    }

    // A stand-in generator that writes the mission and its labels where the real one would.
    GenerateFunction writes_mission(const std::string& game_type) {
        return [this, folder = output_folder(game_type)](const std::string& mission_name,
                                                         const std::string& template_folder,
                                                         std::ostream& progress) -> CreatedMission {
            ++generations;
            EXPECT_EQ(template_folder, ".\\template\\");
            progress << "Writing the stand-in mission\n";
            fs::create_directories(folder);
            write_bytes(folder / (mission_name + ".mission"), "# mission\n");
            write_bytes(folder / (mission_name + ".eng"), "labels");
            return {folder / (mission_name + ".mission"), folder / (mission_name + ".eng"),
                    MissionPreview{"Mission: " + mission_name + "\n", "<svg/>", Drawing{}}};
        };
    }

    // The stand-in resaver (fake_resaver.cpp) in the game's resaver folder, in `mode`; returns the
    // file in which it records its working folder and arguments.
    fs::path install_fake_resaver(const char* mode = "works") {
        const fs::path resaver_folder = game_ / "bin" / "resaver";
        fs::create_directories(resaver_folder);
        const fs::path record = folder() / "resaver_record.txt";
        fs::copy_file(SORTIEMILL_FAKE_RESAVER, resaver_folder / "MissionResaver.exe",
                      fs::copy_options::overwrite_existing);
        qputenv("SORTIEMILL_RESAVER_RECORD", QByteArray::fromStdString(record.string()));
        qputenv("SORTIEMILL_RESAVER_MODE", mode);
        return record;
    }

    void expect_button_restored() {
        EXPECT_EQ(mission_button()->text(), "Create Mission");
        EXPECT_TRUE(mission_button()->isEnabled());
        EXPECT_FALSE(window().action_frame->progress_row->isVisible());
    }

    static const GameType* find_game_type(const std::string& name) {
        for (const GameTypeInfo& type : GAME_TYPES)
            if (type.name == name) return &type.value;
        return &GAME_TYPES.front().value;
    }

    fs::path game_ =
        folder() / path_from_utf8("IL-2 \u0412\u0435\u043B\u0438\u043A\u0438\u0435 \u0431\u0438\u0442\u0432\u044B");
};

}  // namespace sortiemill::gui::test
