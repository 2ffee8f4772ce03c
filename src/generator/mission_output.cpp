#include "generator/mission_output.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/text_io.h"

namespace sortiemill {

StagedOutput::~StagedOutput() {
    for (const auto& file : staged_) file.run->folder().remove(file.temporary);
}

void StagedOutput::report(const SweepReport& sweep) {
    if (notes_ == nullptr) return;
    for (const auto& note : sweep.notes)
        if (noted_.insert(note).second) *notes_ << "note: " << note << "\n";
}

RunMark& StagedOutput::run_in(const std::filesystem::path& folder) {
    for (const auto& run : runs_)
        if (run->folder().path() == folder) return *run;
    auto run = std::make_unique<RunMark>(folder);
    {
        const OutputFolderLock lock(run->folder());
        report(sweep_dead_runs(run->folder()));
    }
    return *runs_.emplace_back(std::move(run));
}

void StagedOutput::stage_file(const std::filesystem::path& target, std::string_view bytes,
                              std::optional<std::size_t> mission) {
    stop_if_interrupted();
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw GenerationError("output folder \"" + folder.string() + "\" does not exist");
    RunMark& run = run_in(folder);
    // A short name of its own rather than one made from the target's: a mission name as long as
    // the file system allows must not fail because its temporary name is longer. A name that
    // somebody took meanwhile (even with a link) is passed over for the next.
    const auto temporary =
        run.folder().write_new([&run] { return run.next_file(RunMark::FileKind::temporary); }, bytes);
    staged_.push_back({temporary, target.filename(), &run, mission});
}

std::size_t StagedOutput::stage(const GeneratedMission& mission) {
    stop_if_interrupted();
    const std::size_t number = missions_++;
    stage_file(mission.mission_file, to_crlf(mission.mission_text), number);
    stage_file(mission.labels_file, encode_labels(mission.labels_text), number);
    return number;
}

void StagedOutput::roll_back_all() {
    for (const auto& run : runs_) roll_back(run->folder(), run->replacements());
}

// Puts every staged file in place, or none, holding the lock of every folder written to (taken in
// the order of their names, so that two runs never wait for each other's second folder) and
// having swept what dead runs left there. Each folder's mark first gets the commit's journal,
// flushed to the disk with the new files. On Windows a file that another program holds open (the
// game's server keeps its running mission open) cannot be replaced, so the old files are first
// moved aside one by one: when one of them cannot be, those already moved go back and nothing has
// changed. Only then do the new files take their places; once the folder is flushed the journal
// says so, and the old files go. A run that dies on the way leaves a journal from which the next
// sweep puts every old file back.
//
// With HeldFiles::keep a mission whose old file cannot be moved aside gets its files that were
// moved already back and keeps both old files; its new files stay at their temporary names until
// the journal says the commit is done (so a sweep after a death never takes a kept name for a new
// file put in place) and go then.
std::set<std::size_t> StagedOutput::commit(HeldFiles held) {
    stop_if_interrupted();
    std::vector<RunMark*> runs;
    for (const auto& run : runs_) runs.push_back(run.get());
    std::sort(runs.begin(), runs.end(),
              [](const RunMark* a, const RunMark* b) { return a->folder().path() < b->folder().path(); });
    std::vector<OutputFolderLock> locks;
    locks.reserve(runs.size());
    for (RunMark* run : runs) locks.emplace_back(run->folder());
    for (RunMark* run : runs) report(sweep_dead_runs(run->folder()));

    std::map<RunMark*, std::vector<Replacement>> plans;
    std::map<RunMark*, std::vector<std::optional<std::size_t>>> missions;  // of each replacement
    for (const auto& file : staged_) {
        missions[file.run].push_back(file.mission);
        const auto entry = file.run->folder().entry(file.target);
        if (entry == Folder::Entry::other)
            throw GenerationError("cannot replace \"" + (file.run->folder().path() / file.target).string() +
                                  "\": it is not a file; no file was changed");
        plans[file.run].push_back(
            {file.temporary,
             entry == Folder::Entry::file ? std::optional(file.run->next_file(RunMark::FileKind::aside)) : std::nullopt,
             file.target});
    }
    for (RunMark* run : runs) run->begin_commit(std::move(plans[run]));

    const auto fail = [this](const std::string& message) {
        roll_back_all();
        throw GenerationError(message + "; no file was changed");
    };
    std::set<std::size_t> kept;
    const auto is_kept = [&](RunMark* run, std::size_t i) {
        const auto& mission = missions[run][i];
        return mission && kept.contains(*mission);
    };
    struct Moved {
        RunMark* run;
        std::size_t index;
    };
    std::vector<Moved> moved;
    for (RunMark* run : runs) {
        const auto& files = run->replacements();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const Replacement& file = files[i];
            if (!file.aside || is_kept(run, i)) continue;
            std::error_code error;
            if (move_aside_)
                move_aside_(run->folder(), file.target, *file.aside, error);
            else
                run->folder().rename(file.target, *file.aside, error);
            if (!error) {
                moved.push_back({run, i});
                continue;
            }
            const std::string path = (run->folder().path() / file.target).string();
            const auto& mission = missions[run][i];
            if (held == HeldFiles::fail || !mission)
                fail("cannot replace \"" + path +
                     "\" (is it open in another program, such as a game server running this mission?): " +
                     error.message());
            kept.insert(*mission);
            for (const Moved& back : moved) {
                if (!is_kept(back.run, back.index)) continue;
                const Replacement& undo = back.run->replacements()[back.index];
                std::error_code undo_error;
                back.run->folder().rename(*undo.aside, undo.target, undo_error);
                if (undo_error)
                    fail("cannot put \"" + (back.run->folder().path() / undo.target).string() +
                         "\" back: " + undo_error.message());
            }
            std::erase_if(moved, [&](const Moved& back) { return is_kept(back.run, back.index); });
            if (notes_ != nullptr)
                *notes_ << "note: \"" << path << "\" is open in another program (a game server running this mission?): "
                        << error.message() << "; the mission keeps its old files\n";
        }
    }
    for (RunMark* run : runs) {
        const auto& files = run->replacements();
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (is_kept(run, i)) continue;
            std::error_code error;
            run->folder().rename(files[i].temporary, files[i].target, error);
            if (error) fail("cannot write \"" + (run->folder().path() / files[i].target).string() + "\": " + error.message());
        }
    }
    try {
        for (RunMark* run : runs) run->end_commit();
    } catch (const GenerationError& error) {
        fail(error.what());
    }
    staged_.clear();
    for (RunMark* run : runs) {
        const auto& files = run->replacements();
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (is_kept(run, i))
                run->folder().remove(files[i].temporary);
            else if (files[i].aside)
                run->folder().remove(*files[i].aside);
        }
    }
    return kept;
}

}  // namespace sortiemill
