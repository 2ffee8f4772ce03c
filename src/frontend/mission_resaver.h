#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QProcess>
#include <QTimer>

#include "data/settings_vocabulary.h"

namespace sortiemill::gui {

// What the game's resaver needs to know about a mission just written.
struct ResaveRequest {
    std::string il2_path;  // the game folder, with backslashes
    std::filesystem::path mission_file;  // the text mission, as the generator wrote it
    bool delete_text_mission = false;
    std::chrono::seconds time_limit{DEFAULT_RESAVER_TIME_LIMIT};
};

// How a resave ended.
struct ResaveResult {
    enum class Ending { resaved, failed, cancelled, timed_out };
    Ending ending = Ending::failed;
    std::filesystem::path binary_file;  // the ".msbin" the resaver wrote in this run, when resaved
    bool text_mission_deleted = false;
    std::string reason;  // what went wrong, when not resaved
    std::string output;  // what the resaver printed
};

// Re-saves a written mission in the game's binary format without blocking the thread it lives on:
// runs "MissionResaver.exe" from the game's "\bin\resaver" folder on it as an asynchronous process,
// ends it when it runs longer than the time limit or is cancelled, and examines its exit status and
// the ".msbin" it must write beside the mission. Nothing is deleted until that file is proven
// written in this run: the mission's old language files (which the resaver writes anew) are set
// aside first and deleted only then, and otherwise put back; the text mission is deleted, when
// asked, only then too. Each step is announced on `console`.
class MissionResaver : public QObject {
    Q_OBJECT

public:
    MissionResaver(ResaveRequest request, std::ostream& console, QObject* parent = nullptr);
    // A resaver still running is ended, and the language files set aside go back.
    ~MissionResaver() override;

    // Starts the resave; finished() follows, also when the resaver cannot be started.
    void start();
    // Ends the resaver; the text mission stays.
    void cancel();
    const ResaveResult& result() const { return result_; }

signals:
    // A line the resaver printed.
    void output(const QString& line);
    void finished();

private:
    void read_output();
    void on_finished(int exit_code, QProcess::ExitStatus exit_status);
    void check_written();
    void fail(ResaveResult::Ending ending, std::string reason);
    void put_language_files_back();
    void finish();

    ResaveRequest request_;
    std::ostream& console_;
    QProcess process_;
    QTimer time_limit_;
    ResaveResult result_;
    bool done_ = false;
    bool cancelled_ = false;
    bool timed_out_ = false;
    std::string pending_line_;
    // The ".msbin" as it was before the resaver ran: whether it was there, and its last change.
    bool binary_existed_ = false;
    std::filesystem::file_time_type binary_changed_{};
    // Each old language file with the name it was set aside under.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> set_aside_;
};

}  // namespace sortiemill::gui
