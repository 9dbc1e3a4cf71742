#pragma once
// The last word of a failed run: one warning box, a beep and a debug line.

#include <string>

// Writes the debug line, beeps and shows message in a blocking warning box
// captioned with the configured title; returns once the box is closed. Uses
// only the operating system's means, never the video library, and never
// throws.
void reportFatalError(const std::string& message) noexcept;

// The debugger's copy: title + ": " + message + a line feed.
[[nodiscard]] std::string fatalDebugLine(const std::string& title, const std::string& message);

// The beep and the blocking box. Tests put their own in place so that
// nothing waits for a player.
using FatalErrorBox = void (*)(const std::string& caption, const std::string& message);
void setFatalErrorBox(FatalErrorBox box);
// Back to the operating system's beep and dialog.
void resetFatalErrorBox();
