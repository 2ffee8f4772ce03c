#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>

namespace sortiemill::gui {

// The start-up look at the newest published version. It runs before the window is shown, so it
// waits at most `timeout` and treats every failure alike: the newest version then counts as "1".

// At most the first `count` bytes of the resource at `url` (fewer when it is shorter), or nothing
// when the address is invalid, the request fails, the server answers with an error status, or
// no answer has come within `timeout`.
std::optional<QByteArray> fetch_first_bytes(const std::string& url, qsizetype count,
                                            std::chrono::milliseconds timeout);

// The newest version: the first four bytes at `url` decoded as UTF-8, or "1" when they cannot be
// fetched or decoded.
std::string newest_version(const std::string& url, std::chrono::milliseconds timeout);

// A version text as a number; text that is not a decimal number counts as 1.
double version_number(std::string_view version);

// Whether `newest` is a greater number than `current`.
bool is_newer_version(std::string_view newest, std::string_view current);

}  // namespace sortiemill::gui
