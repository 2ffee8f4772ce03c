/*
 * Runs the resaver on one mission and judges the run by the file it leaves. start() sets the old
 * language files aside, notes the state of the ".msbin" and launches the process; from then on the
 * signals of the process and the timer drive the work. on_finished() sorts the endings and passes
 * an exit status of 0 on to check_written(). Failures go through fail(), which puts the old files
 * back, and both routes meet in finish(). cancel() and the time limit only set a flag and kill;
 * on_finished() reads the flag.
 */
#include "frontend/mission_resaver.h"

#include <array>
#include <ostream>
#include <string_view>
#include <system_error>

#include <QStringList>

#include "toolkit/text_io.h"

namespace sortiemill::gui {
namespace {

// The language files the game writes beside a mission; the resaver writes them anew.
constexpr std::array<std::string_view, 6> LANGUAGE_ENDINGS{".chs", ".fra", ".ger", ".pol", ".rus", ".spa"};
// What an old language file is called while the resaver runs.
constexpr std::string_view SET_ASIDE_ENDING = ".before-resave";
// The most of the resaver's output that is kept for the report (its end).
constexpr std::size_t KEPT_OUTPUT = 4000;

QString native(const std::string& game_path) {
    return QString::fromStdU16String(native_path(game_path).u16string());
}

std::string shown(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

MissionResaver::MissionResaver(ResaveRequest request, std::ostream& console, QObject* parent)
    : QObject(parent), request_(std::move(request)), console_(console) {
    time_limit_.setSingleShot(true);
    // The flag is set before the kill, because a killed process looks like a crash to
    // on_finished().
    connect(&time_limit_, &QTimer::timeout, this, [this] {
        timed_out_ = true;
        process_.kill();
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &MissionResaver::read_output);
    connect(&process_, &QProcess::finished, this, &MissionResaver::on_finished);
    // A process that never started sends no finished(), so this failure has to end the resave
    // here.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // a crash ends in finished() too
        time_limit_.stop();
        fail(ResaveResult::Ending::failed, "could not start the resaver \"" + process_.program().toStdString() +
                                               "\": " + process_.errorString().toStdString());
    });
}

MissionResaver::~MissionResaver() {
    // Killing the process would still send signals to this half-destroyed object, so they are cut
    // first. The wait, at most 5 seconds, comes before the old files go back so that the resaver
    // has time to end.
    disconnect(&process_, nullptr, this, nullptr);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    if (!done_) put_language_files_back();
}

// Connect to finished() before calling this: when a language file cannot be set aside, fail()
// emits it before start() returns.
void MissionResaver::start() {
    for (const std::string_view ending : LANGUAGE_ENDINGS) {
        const std::filesystem::path language_file = std::filesystem::path(request_.mission_file).replace_extension(ending);
        std::error_code error;
        if (!std::filesystem::exists(language_file, error)) continue;
        std::filesystem::path aside = language_file;
        // The ending is appended, not replaced: "m.ger" becomes "m.ger.before-resave", while
        // replacing would give all six files the same name.
        aside += std::string(SET_ASIDE_ENDING);
        std::filesystem::rename(language_file, aside, error);
        if (error)
            return fail(ResaveResult::Ending::failed,
                        "could not set the old language file " + shown(language_file) + " aside: " + error.message());
        set_aside_.emplace_back(language_file, aside);
    }

    const std::filesystem::path binary_file = std::filesystem::path(request_.mission_file).replace_extension(".msbin");
    std::error_code error;
    // Read before the launch: an older ".msbin" left in place would otherwise pass for one written
    // by this run.
    binary_existed_ = std::filesystem::exists(binary_file, error);
    if (binary_existed_) binary_changed_ = std::filesystem::last_write_time(binary_file, error);

    const std::string resaver_folder = request_.il2_path + "\\bin\\resaver";
    const QString program = native(resaver_folder + "\\MissionResaver.exe");
    // Each entry reaches the resaver as one argument, so paths with spaces need no quotes here.
    const QStringList arguments{"-t", "-d", native(request_.il2_path + "\\data"), "-f",
                                QString::fromStdU16String(request_.mission_file.u16string())};
    console_ << "Re-saving mission: \"" << program.toStdString() << "\" -t -d \"" << arguments[2].toStdString()
             << "\" -f \"" << arguments[4].toStdString() << '"' << std::endl;
    process_.setProgram(program);
    process_.setArguments(arguments);
    process_.setWorkingDirectory(native(resaver_folder));
    // Error output joins standard output, so read_output() gets both.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    time_limit_.start(std::chrono::duration_cast<std::chrono::milliseconds>(request_.time_limit));
    process_.start();
}

void MissionResaver::cancel() {
    if (done_) return;
    cancelled_ = true;
    process_.kill();
}

void MissionResaver::read_output() {
    const QByteArray bytes = process_.readAllStandardOutput();
    const std::string text = QString::fromLocal8Bit(bytes).toStdString();
    console_ << text << std::flush;
    result_.output += text;
    // An output of 4100 bytes loses its first 100, which leaves the last 4000.
    if (result_.output.size() > KEPT_OUTPUT) result_.output.erase(0, result_.output.size() - KEPT_OUTPUT);
    // A chunk may stop in mid-line: "ab\ncd" emits "ab" and keeps "cd" until its newline comes.
    pending_line_ += text;
    for (std::size_t end; (end = pending_line_.find('\n')) != std::string::npos; pending_line_.erase(0, end + 1)) {
        const QString line = QString::fromStdString(pending_line_.substr(0, end)).trimmed();
        if (!line.isEmpty()) emit output(line);
    }
}

void MissionResaver::on_finished(int exit_code, QProcess::ExitStatus exit_status) {
    time_limit_.stop();
    read_output();
    // Cancel and time limit are tested before the crash, since both kill the process and would
    // otherwise be reported as one; if both happened, the cancel counts.
    if (cancelled_) return fail(ResaveResult::Ending::cancelled, "the resave was cancelled and the resaver ended");
    if (timed_out_)
        return fail(ResaveResult::Ending::timed_out,
                    "the resaver did not finish within " + std::to_string(request_.time_limit.count()) +
                        " seconds and was ended");
    if (exit_status == QProcess::CrashExit) return fail(ResaveResult::Ending::failed, "the resaver crashed");
    if (exit_code != 0)
        return fail(ResaveResult::Ending::failed, "the resaver ended with exit status " + std::to_string(exit_code));
    check_written();
}

void MissionResaver::check_written() {
    const std::filesystem::path binary_file = std::filesystem::path(request_.mission_file).replace_extension(".msbin");
    std::error_code error;
    // On error file_size() returns the largest possible value, which passes the test for more than
    // 0, so `error` is examined as well. A ".msbin" that was there before must also have a new
    // change time.
    const bool written = std::filesystem::is_regular_file(binary_file, error) &&
                         std::filesystem::file_size(binary_file, error) > 0 && !error &&
                         (!binary_existed_ || std::filesystem::last_write_time(binary_file, error) != binary_changed_);
    if (!written)
        return fail(ResaveResult::Ending::failed, "the resaver ended without writing " + shown(binary_file));
    result_.binary_file = binary_file;

    for (const auto& [language_file, aside] : set_aside_) {
        console_ << "Deleting language file: " << language_file.string() << std::endl;
        std::filesystem::remove(aside, error);
    }
    // From here fail() finds nothing to put back, so the new language files stay even when the
    // text mission cannot be deleted.
    set_aside_.clear();
    if (request_.delete_text_mission) {
        console_ << "Deleting text mission: " << request_.mission_file.string() << std::endl;
        std::filesystem::remove(request_.mission_file, error);
        if (error)
            return fail(ResaveResult::Ending::failed,
                        "could not delete the text mission " + shown(request_.mission_file) + ": " + error.message());
        result_.text_mission_deleted = true;
    }
    result_.ending = ResaveResult::Ending::resaved;
    finish();
}

void MissionResaver::fail(ResaveResult::Ending ending, std::string reason) {
    result_.ending = ending;
    result_.reason = std::move(reason);
    // Runs after the reason is set, since it may append to it, and before finish(), so that
    // listeners find the files dealt with.
    put_language_files_back();
    finish();
}

void MissionResaver::put_language_files_back() {
    for (const auto& [language_file, aside] : set_aside_) {
        // What a failed resaver may have begun to write gives way to the old file.
        std::error_code error;
        std::filesystem::remove(language_file, error);
        std::filesystem::rename(aside, language_file, error);
        if (error) result_.reason += "; the old language file is kept as " + shown(aside);
    }
    set_aside_.clear();
}

void MissionResaver::finish() {
    if (done_) return;
    // Set before the signal, so a listener that calls cancel() returns at once, and finished()
    // goes out once at most.
    done_ = true;
    emit finished();
}

}  // namespace sortiemill::gui
