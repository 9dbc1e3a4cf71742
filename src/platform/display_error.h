#pragma once
// The one error path of the display layer: a runtime error whose text names
// the failure, reported by the entry function's fatal error box.

#include <string>

// Throws std::runtime_error with message, followed by " [" + the video
// library's error text + "]" when withDetail is set, then by more (further
// lines, say).
[[noreturn]] void raiseDisplayError(const std::string& message, bool withDetail,
                                    const std::string& more = "");
