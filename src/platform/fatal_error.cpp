#include "platform/fatal_error.h"

#include "platform/display_state.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <cstdio>

#include "platform/web/page_bridge.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;
#endif

namespace {

#ifdef _WIN32

void writeDebugLine(const std::string& line) {
    OutputDebugStringA(line.c_str());
}

void systemBox(const std::string& caption, const std::string& message) {
    MessageBeep(MB_OK);
    MessageBoxA(GetFocus(), message.c_str(), caption.c_str(), MB_ICONWARNING | MB_OK);
}

#elif defined(__EMSCRIPTEN__)

void writeDebugLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
}

// A page has no dialog programs; the text takes the game's place in it.
void systemBox(const std::string& caption, const std::string& message) {
    showErrorInPage(caption, message);
}

#else

void writeDebugLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

// Runs a dialog program and waits for it; false when it could not start.
bool runDialog(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A shell-style "not found" from the spawned program counts as not run.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// Without Win32, the desktop's own dialog programs stand in for the
// message box; the first one present shows it.
void systemBox(const std::string& caption, const std::string& message) {
    if (isatty(STDERR_FILENO)) {
        std::fputs("\a", stderr);
        std::fflush(stderr);
    }
    if (theDisplay.displayUnreachable ||
        (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)) {
        return;
    }
    if (runDialog(
            {"zenity", "--warning", "--no-markup", "--title=" + caption, "--text=" + message})) {
        return;
    }
    if (runDialog({"kdialog", "--title", caption, "--sorry", message})) {
        return;
    }
    runDialog(
        {"xmessage", "-center", "-title", caption, "-buttons", "OK", "-default", "OK", message});
}

#endif

FatalErrorBox currentBox = systemBox;

} // namespace

std::string fatalDebugLine(const std::string& title, const std::string& message) {
    return title + ": " + message + "\n";
}

void reportFatalError(const std::string& message) noexcept {
    // Memory may be what ran out; the box is shown even if the line is not.
    const std::string& title = theDisplay.config.title;
    try {
        writeDebugLine(fatalDebugLine(title, message));
    } catch (...) {
    }
    try {
        currentBox(title, message);
    } catch (...) {
    }
}

void setFatalErrorBox(FatalErrorBox box) {
    currentBox = box;
}

void resetFatalErrorBox() {
    currentBox = systemBox;
}
