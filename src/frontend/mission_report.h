#pragma once

#include "frontend/mission_job.h"
#include "frontend/user_dialogs.h"

class QWidget;

namespace sortiemill::gui {

// Tells the user how a "Create Mission" run ended, in one box: the files written with their full
// native paths; or the fixed failure text with the reason in the main text and, below it, what
// was kept and what to try.
void report_outcome(UserDialogs& dialogs, QWidget* parent, const MissionJobOutcome& outcome);

}  // namespace sortiemill::gui
