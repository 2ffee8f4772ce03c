/*
 * Declares the command line with its five subcommands, parses the arguments and hands control to
 * the one chosen. Each subcommand has an options object that the parser fills and that is then
 * passed to the function doing the work. Parsing and running are guarded separately: faults of the
 * command line are answered before any work starts, and exceptions from the work become a message
 * on the error stream and an exit status. Values that depend on the settings are not judged here
 * but by the commands themselves.
 */
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "cli/check_templates_command.h"
#include "cli/generate_command.h"
#include "cli/preview_command.h"
#include "cli/settings_command.h"
#include "cli/validate_command.h"
#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/text_io.h"

namespace sortiemill::cli {
namespace {

// A seed is a whole number that fits the random source's 64 bits; "-1" or a larger number would
// otherwise wrap around to another seed.
std::string seed_text(const std::string& text) {
    // The number parsed here is thrown away; the function only judges the text, and the parser
    // converts it again for the option.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // For an unsigned type from_chars takes no minus sign and reports a number that is too large,
    // so "-1" and "18446744073709551616" both fail. Comparing the stopping place with the end
    // rejects "12x", which would otherwise pass as 12.
    if (text.empty() || fault != std::errc() || stop != end)
        return "the seed must be a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", not \"" + text + "\"";
    // To the parser an empty text means that the value is accepted; any other text is the error
    // message.
    return {};
}

// The arguments are UTF-8 on every system; a path option becomes a path through path_from_utf8,
// never through the C runtime's locale.
CLI::Option* add_path_option(CLI::App* command, const std::string& name, std::filesystem::path& path,
                             const std::string& description) {
    // The path is captured by reference and written during parsing, so it must outlive the
    // parser's run. The default shown in the help is the value the path holds at this moment.
    return command
        ->add_option_function<std::string>(
            name, [&path](const std::string& value) { path = path_from_utf8(value); }, description)
        ->default_str(path.string());
}

// This overload shows no default: the path stays unset unless the option is given, and the command
// can tell the two cases apart.
CLI::Option* add_path_option(CLI::App* command, const std::string& name,
                             std::optional<std::filesystem::path>& path, const std::string& description) {
    return command->add_option_function<std::string>(
        name, [&path](const std::string& value) { path = path_from_utf8(value); }, description);
}

}  // namespace

// The options objects are locals of this function because the parser keeps references to them and
// the commands read them after parsing.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{"Sortiemill: generates missions for IL2 Great Battles without the window", "sortiemill-cli"};
    // Exactly one subcommand is demanded, so no more than one of the calls at the end is made.
    app.require_subcommand(1);

    GenerateOptions generate_options;
    auto* generate_command = app.add_subcommand("generate", "Generate a mission from the settings and templates");
    add_path_option(generate_command, "--config", generate_options.config, "The settings file");
    generate_command->add_option("--templates", generate_options.templates,
                                 "The template folder (default: the settings' template_path)");
    generate_command->add_option("--game-dir", generate_options.game_dir,
                                 "The game folder for this run (default: the settings' il2_path; nothing is saved)");
    generate_command->add_option("--name", generate_options.name,
                                 "The mission name (default: the settings' mission_name)");
    generate_command->add_option("--date", generate_options.date, "The mission date, DD.MM.YYYY (default: the settings' date)");
    // The check sees the text before it is converted, so a bad seed is refused as a fault of the
    // command line.
    generate_command
        ->add_option("--seed", generate_options.seed, "Seed of the random source (default: drawn and printed)")
        ->check(seed_text);
    // Any whole number that fits is taken here; generate refuses a count below 1 and a batch whose
    // seeds would run past the largest one.
    generate_command->add_option("--count", generate_options.count,
                                 "Write N missions named NAME_1 ... NAME_N with seeds SEED, SEED+1, ...");
    auto* rotate_option = generate_command->add_option(
        "--rotate", generate_options.rotate,
        "Write the rotation NAME_1 ... NAME_N (N: --count, default 2); a mission a server holds open keeps its "
        "old files");
    // Both options supply the mission's name, so giving them together is a command line error
    // instead of one silently winning.
    rotate_option->excludes("--name");
    generate_command->add_flag("--json", generate_options.json,
                               "Print one JSON document of what was written; progress goes to standard error");

    // This and the next options are stored as plain text. Whether a value is acceptable is decided
    // in apply_choices, once the settings are read.
    generate_command->add_option("--map", generate_options.map, "The map (default: the settings' map)");
    generate_command->add_option("--period", generate_options.period,
                                 "The front period's code, or X: by the date (default: the settings' period)");
    generate_command->add_option("--game-type", generate_options.game_type, "single, cooperative or dogfight");
    generate_command->add_option("--side", generate_options.side, "The side or sides flown: allies, axis or both");
    // These assignments are applied after the options for map, game type, side and period, so a
    // --set for the same key has the last word.
    generate_command->add_option("--set", generate_options.set,
                                 "KEY=VALUE: any key of the settings for this run (sortiemill-cli settings lists "
                                 "them); repeatable");
    add_path_option(generate_command, "--preview", generate_options.preview,
                    "Write <name>.svg and <name>.txt of every mission into this folder and print the summaries");

    PreviewOptions preview_options;
    auto* preview_command = app.add_subcommand(
        "preview", "Draw the map picture and write the summary of a mission file: <stem>.svg and <stem>.txt");
    // A name without dashes makes this a positional argument.
    add_path_option(preview_command, "mission", preview_options.mission, "The mission file")->required();
    add_path_option(preview_command, "--out", preview_options.out,
                    "The folder for the picture and the summary (default: the working directory)");

    ValidateOptions validate_options;
    auto* validate_command =
        app.add_subcommand("validate", "Check a written mission and its labels file; exits 1 on any problem");
    add_path_option(validate_command, "mission", validate_options.mission, "The mission file")->required();
    add_path_option(validate_command, "labels", validate_options.labels,
                    "The labels file (default: the .eng file beside the mission)");
    validate_command->add_flag("--strict", validate_options.strict_indentation,
                               "Count lines not indented two spaces per level as problems");
    validate_command->add_flag("--json", validate_options.json, "Print the problems as one JSON document");

    CheckTemplatesOptions check_options;
    auto* check_command = app.add_subcommand(
        "check-templates", "Check the template contract for every map and period; exits 1 on any problem");
    add_path_option(check_command, "--config", check_options.config, "The settings file");
    check_command->add_option("--templates", check_options.templates,
                              "The template folder (default: the settings' template_path)");
    check_command->add_option("--map", check_options.map, "Check this map only (default: every map)");
    add_path_option(check_command, "--reference", check_options.reference,
                    "A folder of editor-saved missions: airfields on their real runways, their bridges under the "
                    "columns' ways");

    SettingsOptions settings_options;
    auto* settings_command = app.add_subcommand(
        "settings", "List every key of the settings file: its section, meaning, allowed values and value");
    add_path_option(settings_command, "--config", settings_options.config, "The settings file");

    // CLI11 takes arguments in a vector from the back, so they must be handed over in reverse:
    // "validate", "a.mission" becomes "a.mission", "validate".
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // Help is an answer, not a failure; every other fault of the command line is an error.
        if (error.get_exit_code() == 0) return app.exit(error, out, err);
        // Printed here and not through app.exit, so that command line faults look like all other
        // errors and end with status 1 instead of the library's own codes.
        err << "error: " << error.what() << "\n";
        return 1;
    }

    // Only validate and check_templates return a status; the other commands report failure by
    // throwing, so returning normally leaves 0.
    int status = 0;
    try {
        // A subcommand converts to true when it was named on the command line.
        if (*generate_command) generate(generate_options, out, err);
        if (*preview_command) preview(preview_options, out);
        if (*validate_command) status = validate(validate_options, out);
        if (*check_command) status = check_templates(check_options, out);
        if (*settings_command) print_settings(settings_options, out);
    } catch (const RunInterrupted& error) {
        // Flushing first gets the output written so far out before the error message.
        out.flush();
        err << "error: " << error.what() << "\n";
        // This is the usual shell convention for a run ended by a signal: SIGINT, number 2, gives
        // 130.
        return 128 + error.signal();
    } catch (const GenerationError& error) {
        out.flush();
        err << "error: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        // Exceptions from the standard library or other libraries end here, with the same message
        // form and status as the program's own errors.
        out.flush();
        err << "error: " << error.what() << "\n";
        return 1;
    }
    return status;
}

}  // namespace sortiemill::cli
