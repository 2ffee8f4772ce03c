#include "frontend/mission_resaver.h"

#include <array>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

#include <QProcess>
#include <QStringList>

#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::gui {
namespace {

// The language files the game writes beside a mission; the resaver writes them anew.
constexpr std::array<std::string_view, 6> LANGUAGE_ENDINGS{".chs", ".fra", ".ger", ".pol", ".rus", ".spa"};

QString native(const std::string& game_path) {
    return QString::fromStdString(native_path(game_path).string());
}

void delete_file(const std::filesystem::path& file) {
    std::error_code failure;
    std::filesystem::remove(file, failure);
    if (failure) throw GenerationError("could not delete \"" + file.string() + "\": " + failure.message());
}

}  // namespace

void resave_mission(const ResaveRequest& request, std::ostream& console) {
    const std::string folder = request.il2_path + std::string(game_type_info(request.game_type).output_folder);
    const std::string mission_file = folder + request.mission_name + ".mission";

    for (const std::string_view ending : LANGUAGE_ENDINGS) {
        const std::filesystem::path language_file = native_path(folder + request.mission_name + std::string(ending));
        std::error_code unreadable;
        if (!std::filesystem::exists(language_file, unreadable)) continue;
        console << "Deleting language file: " << language_file.string() << std::endl;
        delete_file(language_file);
    }

    const std::string resaver_folder = request.il2_path + "\\bin\\resaver";
    const QString program = native(resaver_folder + "\\MissionResaver.exe");
    const QStringList arguments{"-t", "-d", native(request.il2_path + "\\data"), "-f", native(mission_file)};
    console << "Re-saving mission: \"" << program.toStdString() << "\" -t -d \"" << arguments[2].toStdString()
            << "\" -f \"" << arguments[4].toStdString() << '"' << std::endl;
    QProcess resaver;
    resaver.setProgram(program);
    resaver.setArguments(arguments);
    resaver.setWorkingDirectory(native(resaver_folder));
    resaver.setProcessChannelMode(QProcess::ForwardedChannels);
    resaver.start();
    if (!resaver.waitForStarted(-1))
        throw GenerationError("could not start the resaver \"" + program.toStdString() +
                              "\": " + resaver.errorString().toStdString());
    resaver.waitForFinished(-1);

    if (request.delete_text_mission) {
        const std::filesystem::path text_mission = native_path(mission_file);
        console << "Deleting text mission: " << text_mission.string() << std::endl;
        delete_file(text_mission);
    }
}

}  // namespace sortiemill::gui
