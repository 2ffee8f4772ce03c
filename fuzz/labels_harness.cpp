/*
 * Runs the labels check twice for equal problems, then decodes the input, encodes it and decodes
 * it again; undecodable input ends the run after the check.
 */
#include <string>

#include "check/labels_check.h"
#include "harnesses.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::fuzz {

void labels_round_trip(std::string_view input) {
    const LabelsCheck first = check_labels(input, "fuzz.eng");
    require(first.problems == check_labels(input, "fuzz.eng").problems, "the labels check differs between two runs");

    std::string text;
    try {
        text = decode_labels(input, "fuzz.eng");
    } catch (const GenerationError&) {
        return;
    }
    std::string encoded;
    try {
        encoded = encode_labels(text);
    } catch (const GenerationError& error) {
        throw PropertyFailure(std::string("decoded labels text cannot be encoded: ") + error.what());
    }
    require(decode_labels(encoded, "fuzz.eng") == text, "labels decode, encode and decode to another text");
    // The input's own bytes are not compared: only the first encoding has to come back unchanged
    // from another round.
    require(encode_labels(decode_labels(encoded, "fuzz.eng")) == encoded, "labels encoding is not stable");
}

}  // namespace sortiemill::fuzz
