#pragma once

#include <string>

#include "toolkit/position.h"

namespace sortiemill {

// A pose that carries the text of one block, as group2block gives it. The pose is read from the
// first XPos, YPos, ZPos, XOri, YOri and ZOri fields of the text (the block's own come before any
// nested block); text() writes the current pose back into those fields with three decimals.
class Block : public Position {
public:
    // Throws GenerationError when a pose field is missing or not a number.
    explicit Block(std::string text);

    // The held text with its six pose values replaced by the current pose.
    std::string text() const;

private:
    std::string text_;
};

}  // namespace sortiemill
