/*
 * Keeps a record of file replacements in an output folder, from which a later run can undo or
 * finish what a killed run left. A run takes the folder's lock, holds a RunMark and gets the names
 * of its new and old files from it. The journal in the mark reaches the disk before the first
 * rename and is closed with "done" after the last. sweep_dead_runs reads those names and journals
 * back, so what RunMark and CommitJournal::text write has to change together with what run_file
 * and CommitJournal::read accept.
 */
#include "generator/output_folder.h"

#include <algorithm>
#include <map>
#include <thread>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

// The trailing dash keeps the lock's name "~sortiemill.lock" from matching, which is why
// is_target_name tests for that name separately.
constexpr std::string_view PREFIX = "~sortiemill-";
// random_name_digits has to yield exactly this many lower-case hexadecimal digits, otherwise
// run_file would not recognise the names RunMark makes.
constexpr std::size_t RUN_DIGITS = 16;
constexpr std::string_view MARK_EXTENSION = ".run";
// run_file cuts the last four characters off a name to find its kind, so this extension and the
// next have to stay four characters long.
constexpr std::string_view TEMPORARY_EXTENSION = ".tmp";
constexpr std::string_view ASIDE_EXTENSION = ".old";
constexpr std::string_view NO_OLD_FILE = "-";
constexpr std::string_view DONE = "done";
// A mark holds a line of about a hundred bytes per file of its run; one far larger than any
// batch makes was not written by us and is not read.
constexpr std::size_t LARGEST_MARK = std::size_t{1} << 24;

std::filesystem::path mark_name(std::string_view run) {
    return std::string(PREFIX) + std::string(run) + std::string(MARK_EXTENSION);
}

// One of our files in a folder: whose run it is and what it is.
struct RunFile {
    std::string run;
    enum class Kind { mark, temporary, aside } kind;
};

bool all_of_chars(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// Takes a name apart from the left. In "~sortiemill-0123456789abcdef-12.tmp" the prefix goes
// first, the next 16 characters are the run, and of the remaining "-12.tmp" the "12" must be
// decimal and the last four characters give the kind. Anything that does not fit yields nothing,
// and the sweep then leaves the file alone.
std::optional<RunFile> run_file(std::string_view name) {
    if (!name.starts_with(PREFIX)) return std::nullopt;
    name.remove_prefix(PREFIX.size());
    if (name.size() <= RUN_DIGITS || !all_of_chars(name.substr(0, RUN_DIGITS), "0123456789abcdef"))
        return std::nullopt;
    RunFile file{std::string(name.substr(0, RUN_DIGITS)), RunFile::Kind::mark};
    const std::string_view rest = name.substr(RUN_DIGITS);
    if (rest == MARK_EXTENSION) return file;
    // Six characters is the shortest valid rest, as in "-1.tmp"; the check also keeps the
    // subtraction of 5 from wrapping round.
    if (rest.size() < 6 || rest.front() != '-' || !all_of_chars(rest.substr(1, rest.size() - 5), "0123456789"))
        return std::nullopt;
    const std::string_view extension = rest.substr(rest.size() - 4);
    if (extension == TEMPORARY_EXTENSION) file.kind = RunFile::Kind::temporary;
    else if (extension == ASIDE_EXTENSION) file.kind = RunFile::Kind::aside;
    else return std::nullopt;
    return file;
}

bool is_file_of(std::string_view name, std::string_view run, RunFile::Kind kind) {
    const auto file = run_file(name);
    return file && file->run == run && file->kind == kind;
}

// A name that a commit may put a file at: a plain name of the folder (no way out of it, no
// stream of another file, nothing a line of the journal cannot hold), and none of our own.
bool is_target_name(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || !is_valid_utf8(name)) return false;
    if (name.find_first_of("/\\:") != std::string_view::npos) return false;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    // A target named like a run's file would be taken for a dead run's leftover by a later sweep.
    return !run_file(name) && name != OUTPUT_LOCK_NAME;
}

std::string name_text(const std::filesystem::path& name) { return name.string(); }

}  // namespace

OutputFolderLock::OutputFolderLock(const Folder& folder, std::chrono::milliseconds patience) {
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    // The lock is tried before the deadline is looked at, so even a patience of zero gets one
    // attempt.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!(file_ = HeldFile::try_hold(folder, std::filesystem::path(OUTPUT_LOCK_NAME), HeldFile::Open::either))) {
        stop_if_interrupted();
        if (std::chrono::steady_clock::now() >= deadline)
            throw GenerationError("another run is writing into the folder \"" + folder.path().string() +
                                  "\" and has held its lock \"" + (folder.path() / OUTPUT_LOCK_NAME).string() +
                                  "\" for " +
                                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count()) +
                                  " seconds; no file was changed");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

OutputFolderLock::~OutputFolderLock() {
    if (file_) file_->remove();
}

std::string CommitJournal::text() const {
    std::string text;
    for (const auto& replacement : replacements)
        text += name_text(replacement.temporary) + " " +
                (replacement.aside ? name_text(*replacement.aside) : std::string(NO_OLD_FILE)) + " " +
                name_text(replacement.target) + "\n";
    if (done) text += std::string(DONE) + "\n";
    return text;
}

// Only text up to a line break is looked at. A "done" whose line break never reached the disk
// therefore counts as not done, and the commit is rolled back. A list cut short means that no
// rename had begun, because begin_commit returns only after the whole list is flushed.
std::optional<CommitJournal> CommitJournal::read(std::string_view text, std::string_view run, std::string& fault) {
    CommitJournal journal;
    std::size_t number = 0;
    for (std::size_t begin = 0, end = text.find('\n'); end != std::string_view::npos;
         begin = end + 1, end = text.find('\n', begin)) {
        const std::string_view line = text.substr(begin, end - begin);
        ++number;
        const auto refuse = [&](std::string_view why) {
            fault = "line " + std::to_string(number) + ", " + quoted_excerpt(line) + ", " + std::string(why);
            return std::nullopt;
        };
        if (journal.done) return refuse("follows \"done\"");
        if (line == DONE) {
            journal.done = true;
            continue;
        }
        // Only the first two blanks separate, so the target may contain blanks itself: "a.tmp - My
        // flight.txt" would split into "a.tmp", "-" and "My flight.txt".
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        if (second == std::string_view::npos) return refuse("is not \"<new file> <old file or -> <name>\"");
        const std::string_view temporary = line.substr(0, first);
        const std::string_view aside = line.substr(first + 1, second - first - 1);
        const std::string_view target = line.substr(second + 1);
        // The sweep renames and removes files by these names, so a journal may not reach into the
        // files of another, possibly live, run.
        if (!is_file_of(temporary, run, RunFile::Kind::temporary) ||
            (aside != NO_OLD_FILE && !is_file_of(aside, run, RunFile::Kind::aside)))
            return refuse("names a file that is not one of its own run's");
        if (!is_target_name(target)) return refuse("names a file outside the folder or one of this program's own");
        journal.replacements.push_back(
            {path_from_utf8(temporary),
             aside == NO_OLD_FILE ? std::nullopt : std::optional(path_from_utf8(aside)), path_from_utf8(target)});
    }
    return journal;
}

std::size_t roll_back(Folder& folder, const std::vector<Replacement>& replacements) {
    std::size_t changed = 0;
    // The folder itself tells how far the commit got. An old file found at its aside name has been
    // moved and goes back. If it is not there, the target was not touched yet or has been restored
    // already, so the entry is skipped.
    for (const auto& file : replacements) {
        std::error_code error;
        if (file.aside) {
            // Renamed over the new file, if that got there: the name never stands empty.
            if (folder.entry(*file.aside) != Folder::Entry::file) continue;
            folder.rename(*file.aside, file.target, error);
            if (!error) ++changed;
        } else if (folder.entry(file.temporary) == Folder::Entry::none &&
                   folder.entry(file.target) == Folder::Entry::file) {
            // No old file, and the new one no longer lies at its temporary name: it is in place.
            if (folder.remove(file.target)) ++changed;
        }
    }
    folder.sync();
    return changed;
}

RunMark::RunMark(const std::filesystem::path& folder) : folder_(folder) {
    // A name taken already, or a mark swept away by another run before it could be held, is
    // tried again under another name.
    for (int attempt = 0; attempt < 16 && !mark_; ++attempt) {
        run_ = random_name_digits();
        try {
            mark_ = HeldFile::try_hold(folder_, mark_name(run_), HeldFile::Open::create_new);
        } catch (const GenerationError& error) {
            throw GenerationError("cannot write into the output folder \"" + folder_.path().string() + "\" (" +
                                  error.what() + ")");
        }
    }
    if (!mark_)
        throw GenerationError("cannot mark this run's files in the folder \"" + folder_.path().string() + "\"");
}

RunMark::~RunMark() {
    if (mark_) mark_->remove();
}

// One counter serves both kinds, so the first file may be "-1.tmp" and the next "-2.old", and a
// number is not used twice within a run.
std::filesystem::path RunMark::next_file(FileKind kind) {
    const std::string_view extension = kind == FileKind::temporary ? TEMPORARY_EXTENSION : ASIDE_EXTENSION;
    return std::string(PREFIX) + run_ + "-" + std::to_string(++files_) + std::string(extension);
}

void RunMark::begin_commit(std::vector<Replacement> replacements) {
    // Checked for the whole list before anything is recorded: CommitJournal::read refuses a
    // journal over a single bad target, and the sweep could then not restore the other files
    // either.
    for (const auto& file : replacements)
        if (!is_target_name(name_text(file.target)))
            throw GenerationError("cannot write " + in_quotes((folder_.path() / file.target).string()) +
                                  ": the name cannot be used in an output folder; no file was changed");
    journal_ = {std::move(replacements), false};
    // The caller may rename only after this method returns, since until the journal is flushed a
    // sweep would not know where an old file belongs.
    mark_->append(journal_.text());
    mark_->sync();
    folder_.sync();  // the new files' and the mark's names too
}

void RunMark::end_commit() {
    // Flushed before "done" is written. The other way round, a power failure could keep "done" but
    // lose a rename, and the sweep would delete the old files without the new ones being in place.
    folder_.sync();
    journal_.done = true;
    mark_->append(std::string(DONE) + "\n");
    mark_->sync();
}

SweepReport sweep_dead_runs(Folder& folder) {
    struct Seen {
        bool mark = false;
        std::vector<std::filesystem::path> temporaries;
        std::vector<std::filesystem::path> asides;
    };
    std::map<std::string, Seen> runs;
    for (const auto& name : folder.names()) {
        const auto file = run_file(name_text(name));
        if (!file) continue;
        Seen& seen = runs[file->run];
        if (file->kind == RunFile::Kind::mark) seen.mark = true;
        else (file->kind == RunFile::Kind::temporary ? seen.temporaries : seen.asides).push_back(name);
    }

    SweepReport report;
    for (const auto& [run, seen] : runs) {
        // A run's mark is made before its first file and goes after its last, so a run without a
        // mark is over; a mark that can be held belongs to a run that died.
        const std::filesystem::path mark = mark_name(run);
        const std::string shown_mark = in_quotes((folder.path() / mark).string());
        std::optional<HeldFile> dead;
        CommitJournal journal;
        // Without a mark the journal stays empty: nothing is rolled back, temporary files go, and
        // old files are only reported.
        if (seen.mark) {
            try {
                dead = HeldFile::try_hold(folder, mark, HeldFile::Open::existing);
            } catch (const GenerationError&) {
                continue;  // not ours to judge (another user's run, or a link at the mark's name)
            }
            if (!dead) continue;  // alive
            std::string fault;
            std::optional<CommitJournal> read;
            if (!dead->owned_by_this_user()) {
                fault = "it belongs to another user";
            } else if (const auto text = dead->read_all(LARGEST_MARK)) {
                read = CommitJournal::read(*text, run, fault);
            } else {
                fault = "it is larger than any mark this program writes";
            }
            if (!read) {
                report.notes.push_back("the mark " + shown_mark + " was left as it is, with its run's files: " + fault);
                continue;
            }
            journal = std::move(*read);
        }

        // Rolling back comes before the temporary files are deleted. roll_back takes a missing
        // temporary file as proof that the new file is in place, so in the opposite order it would
        // delete a target the commit had not reached.
        if (!journal.done) {
            report.changed += roll_back(folder, journal.replacements);
        } else {
            for (const auto& file : journal.replacements)
                if (file.aside && folder.remove(*file.aside)) ++report.changed;
        }
        for (const auto& file : seen.temporaries)
            if (folder.remove(file)) ++report.changed;
        for (const auto& file : seen.asides) {
            const bool listed = std::any_of(journal.replacements.begin(), journal.replacements.end(),
                                            [&](const Replacement& listed) { return listed.aside == file; });
            if (!listed && folder.entry(file) != Folder::Entry::none)
                report.notes.push_back("the old file " + in_quotes((folder.path() / file).string()) +
                                       " was moved aside by a run that ended, and no mark tells where it "
                                       "belongs; it was left as it is");
        }
        // What was done for this run is flushed before its mark goes, so an interruption up to
        // here leaves a mark from which the next sweep can start again.
        folder.sync();
        if (dead) dead->remove();
    }
    return report;
}

}  // namespace sortiemill
