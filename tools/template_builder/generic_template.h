#pragma once

#include <string_view>

#include "template_builder/template_files.h"

namespace sortiemill::builder {

// The base name of the generic template's files (".group" and ".eng").

// The generic template: every group of the template contract that does not depend on the map,
// for both sides, with its labels. Indices and label numbers start at 1.
TemplateFiles build_generic_template();

}  // namespace sortiemill::builder
