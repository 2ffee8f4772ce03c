#include "generator/output_folder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

constexpr std::string_view PREFIX = "~sortiemill-";
constexpr std::size_t RUN_DIGITS = 16;
constexpr std::string_view MARK_EXTENSION = ".run";
constexpr std::string_view TEMPORARY_EXTENSION = ".tmp";
constexpr std::string_view ASIDE_EXTENSION = ".old";

std::string mark_name(std::string_view run) { return std::string(PREFIX) + std::string(run) + std::string(MARK_EXTENSION); }

// A run name no other run picks: 64 bits from the system's random device (never from the
// generation's random source, whose draws stay untouched).
std::string new_run_name() {
    std::random_device device;
    const std::uint64_t number = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::string name(RUN_DIGITS, '0');
    for (std::size_t i = 0; i < RUN_DIGITS; ++i) name[i] = "0123456789abcdef"[(number >> (60 - 4 * i)) & 0xF];
    return name;
}

// One of our files in a folder: whose run it is and what it is.
struct RunFile {
    std::string run;
    enum class Kind { mark, temporary, aside } kind;
};

bool all_of_chars(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

std::optional<RunFile> run_file(std::string_view name) {
    if (!name.starts_with(PREFIX)) return std::nullopt;
    name.remove_prefix(PREFIX.size());
    if (name.size() <= RUN_DIGITS || !all_of_chars(name.substr(0, RUN_DIGITS), "0123456789abcdef"))
        return std::nullopt;
    RunFile file{std::string(name.substr(0, RUN_DIGITS)), RunFile::Kind::mark};
    const std::string_view rest = name.substr(RUN_DIGITS);
    if (rest == MARK_EXTENSION) return file;
    if (rest.size() < 6 || rest.front() != '-' || !all_of_chars(rest.substr(1, rest.size() - 5), "0123456789"))
        return std::nullopt;
    const std::string_view extension = rest.substr(rest.size() - 4);
    if (extension == TEMPORARY_EXTENSION) file.kind = RunFile::Kind::temporary;
    else if (extension == ASIDE_EXTENSION) file.kind = RunFile::Kind::aside;
    else return std::nullopt;
    return file;
}

bool removed(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

// Puts back the old files that the dead run whose mark is `mark` had moved aside: each goes back
// to its place when nothing took it, and goes otherwise (the run had put its new file there).
std::size_t put_back_moved_files(const std::filesystem::path& folder, const std::string& journal) {
    std::size_t count = 0;
    std::size_t begin = 0;
    while (begin < journal.size()) {
        const std::size_t end = std::min(journal.find('\n', begin), journal.size());
        const std::string_view line = std::string_view(journal).substr(begin, end - begin);
        begin = end + 1;
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos) continue;
        const auto aside_name = run_file(line.substr(0, blank));
        const std::filesystem::path target_name = path_from_utf8(line.substr(blank + 1));
        // Only our own names, and only file names: a mark never leads out of its folder.
        if (!aside_name || aside_name->kind != RunFile::Kind::aside || target_name.empty() ||
            target_name != target_name.filename() || target_name == "." || target_name == "..")
            continue;
        const std::filesystem::path aside = folder / path_from_utf8(line.substr(0, blank));
        const std::filesystem::path target = folder / target_name;
        std::error_code error;
        if (!std::filesystem::exists(aside, error)) continue;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            std::filesystem::rename(aside, target, error);
            if (!error) ++count;
        } else if (removed(aside)) {
            ++count;
        }
    }
    return count;
}

}  // namespace

OutputFolderLock::OutputFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    const std::filesystem::path file = folder / OUTPUT_LOCK_NAME;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!(file_ = HeldFile::try_hold(file, HeldFile::Open::either))) {
        stop_if_interrupted();
        if (std::chrono::steady_clock::now() >= deadline)
            throw GenerationError("another run is writing into the folder \"" + folder.string() +
                                  "\" and has held its lock \"" + file.string() + "\" for " +
                                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count()) +
                                  " seconds; no file was changed");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

OutputFolderLock::~OutputFolderLock() {
    if (file_) file_->remove();
}

RunMark::RunMark(const std::filesystem::path& folder) : folder_(folder) {
    // A name taken already, or a mark swept away by another run before it could be held, is
    // tried again under another name.
    for (int attempt = 0; attempt < 16 && !mark_; ++attempt) {
        run_ = new_run_name();
        try {
            mark_ = HeldFile::try_hold(folder_ / mark_name(run_), HeldFile::Open::create_new);
        } catch (const GenerationError& error) {
            throw GenerationError("cannot write into the output folder \"" + folder_.string() + "\" (" +
                                  error.what() + ")");
        }
    }
    if (!mark_) throw GenerationError("cannot mark this run's files in the folder \"" + folder_.string() + "\"");
}

RunMark::~RunMark() {
    if (mark_) mark_->remove();
}

std::filesystem::path RunMark::next_file(FileKind kind) {
    const std::string_view extension = kind == FileKind::temporary ? TEMPORARY_EXTENSION : ASIDE_EXTENSION;
    return folder_ / (std::string(PREFIX) + run_ + "-" + std::to_string(++files_) + std::string(extension));
}

void RunMark::note_moved_aside(const std::filesystem::path& aside, const std::filesystem::path& target) {
    mark_->append(aside.filename().string() + " " + target.filename().string() + "\n");
}

std::size_t sweep_dead_runs(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::filesystem::path>> temporaries;  // every run seen, with its .tmp files
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const auto file = run_file(entry->path().filename().string());
        if (!file) continue;
        auto& files = temporaries[file->run];
        if (file->kind == RunFile::Kind::temporary) files.push_back(entry->path());
    }

    std::size_t swept = 0;
    for (const auto& [run, files] : temporaries) {
        // A run's mark is made before its first file and goes after its last, so a run without a
        // mark is over; a mark that can be held belongs to a run that died.
        const std::filesystem::path mark = folder / mark_name(run);
        std::optional<HeldFile> dead;
        if (std::filesystem::exists(mark, error)) {
            try {
                dead = HeldFile::try_hold(mark, HeldFile::Open::existing);
            } catch (const GenerationError&) {
                continue;  // not ours to judge (another user's run): left alone
            }
            if (!dead) continue;  // alive
            swept += put_back_moved_files(folder, dead->read_all());
        } else if (error) {
            continue;
        }
        for (const auto& file : files) swept += removed(file) ? 1 : 0;
        if (dead) dead->remove();
    }
    return swept;
}

}  // namespace sortiemill
