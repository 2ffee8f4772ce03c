/*
 * Turns the outcome of one run into a single dialog box. The switch deals on the spot with a
 * created mission and with a generation that failed or was cancelled. A resave that did not finish
 * is handled below the switch: a cancelled one gets a plain notice, any other an error with the
 * resaver's last lines and some advice.
 */
#include "frontend/mission_report.h"

#include <QStringList>

namespace sortiemill::gui {
namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The resaver's last words: the lines at the end of what it printed.
QString last_lines(const std::string& output, int count) {
    QStringList lines = text(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Trimming also takes off the '\r' of a "\r\n" ending. It comes before the removal so that
    // lines of mere blanks, now empty, go too; a null QString compares equal to an empty one.
    for (QString& line : lines) line = line.trimmed();
    lines.removeAll(QString());
    // With 10 lines and a count of 8 this starts at index 2; with 5 lines the maximum turns -3
    // into 0 and all are kept.
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(QLatin1Char('\n'));
}

// What was kept of a mission whose resave did not finish.
QString kept_files(const CreatedMission& mission) {
    return QStringLiteral("The mission was kept as it was written:\n%1\n%2")
        .arg(shown_path(mission.mission_file), shown_path(mission.labels_file));
}

}  // namespace

void report_outcome(UserDialogs& dialogs, QWidget* parent, const MissionJobOutcome& outcome) {
    using Ending = MissionJobOutcome::Ending;
    const CreatedMission& mission = outcome.mission;
    switch (outcome.ending) {
    case Ending::created: {
        CreatedReport report{QStringLiteral("Mission has been created!"), {}, shown_path(mission.mission_file.parent_path()),
                             mission.preview};
        // The test for a resave comes first, so the optional is not read when there was none.
        if (!outcome.resave || !outcome.resave->text_mission_deleted) report.files << shown_path(mission.mission_file);
        report.files << shown_path(mission.labels_file);
        if (outcome.resave) report.files << shown_path(outcome.resave->binary_file);
        dialogs.show_created(parent, report);
        return;
    }
    case Ending::generation_failed:
        dialogs.show_error(parent, QStringLiteral("Could not generate mission!"), text(outcome.reason),
                           QStringLiteral("No mission file was written or changed."));
        return;
    case Ending::generation_cancelled:
        dialogs.show_info(parent, QStringLiteral("Mission generation cancelled: no mission file was written or changed."));
        return;
    case Ending::resave_failed:
        break;
    }
    // Only resave_failed gets here, and it must carry a resave result: the optional is read
    // without a test.
    const ResaveResult& resave = *outcome.resave;
    if (resave.ending == ResaveResult::Ending::cancelled) {
        dialogs.show_info(parent, QStringLiteral("Re-saving cancelled. ") + kept_files(mission));
        return;
    }
    QString reason = text(resave.reason) + QLatin1Char('.');
    const QString said = last_lines(resave.output, 8);
    reason += said.isEmpty() ? QStringLiteral("\nThe resaver printed nothing.")
                             : QStringLiteral("\nThe resaver said:\n") + said;
    dialogs.show_error(
        parent, QStringLiteral("Could not re-save mission in .msbin!"), reason,
        kept_files(mission) +
            QStringLiteral("\n\nTry: check that \"Set IL2 main folder\" names the game's main folder and that the "
                           "game's bin\\resaver\\MissionResaver.exe runs there on its own; or set create_msbin = 0 "
                           "in config.ini to keep missions as text, which the game reads too."));
}

}  // namespace sortiemill::gui
