#pragma once
// Files in the player's folder, which anyone may have tampered with: a name
// the game writes is opened only when it is a regular file of its own, never
// through a symbolic link (the link is refused, its target untouched), and a
// name it reads never blocks on a named pipe or a device. The folder itself
// may be a link: only the last part of a name is held to this.

#include <cstdint>
#include <filesystem>
#include <string>

// An open descriptor, closed with the object.
class OwnFile {
public:
    OwnFile() = default;
    explicit OwnFile(int descriptor) : descriptor_(descriptor) {}
    ~OwnFile();
    OwnFile(OwnFile&& other) noexcept;
    OwnFile& operator=(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    [[nodiscard]] int descriptor() const { return descriptor_; }
    [[nodiscard]] bool open() const { return descriptor_ >= 0; }
    // Gives the descriptor up; the caller closes it.
    [[nodiscard]] int release();

private:
    int descriptor_ = -1;
};

struct OwnFileOpen {
    OwnFile file;
    // "cannot open PATH: why"; "PATH is a symbolic link" and the like for a
    // name that holds something other than a regular file; or empty.
    std::string error;
    // errno of the failure: ENODEV for a pipe, socket or device.
    int errorNumber = 0;
};

// Opens path with flags (those of open(2); O_NOFOLLOW, O_NONBLOCK and
// O_CLOEXEC are added) and checks that it is a regular file. A file made is
// readable by the player alone.
[[nodiscard]] OwnFileOpen openOwnFile(const std::filesystem::path& path, int flags);

// What the name holds when it is not a regular file ("a symbolic link", "a
// named pipe", "a socket", "a device", "a folder"), without following it;
// empty for a regular file or nothing at all.
[[nodiscard]] std::string strangeKind(const std::filesystem::path& path);

// The whole of an open file from its start, at most limit bytes; false
// with why in error.
[[nodiscard]] bool readWhole(int descriptor, std::uint64_t limit, std::string& bytes,
                             std::string& error);

// Writes all of text; false with errno set.
[[nodiscard]] bool writeAll(int descriptor, const std::string& text);

// Renames path (a link itself, never what it points to) to a name beside
// it that says why and when, PATH.WHY-2026-12-17T00-37-22Z, the first not
// taken. The new name, or empty with the reason in error.
[[nodiscard]] std::filesystem::path setAside(const std::filesystem::path& path,
                                             std::string_view why, std::string& error);

// Makes what the folder holds (new names, removed names) reach the disk;
// empty, or why not.
[[nodiscard]] std::string syncFolder(const std::filesystem::path& folder);

// At most a short stretch of bytes, for a message: what is not printable is
// written \xNN, and a longer text ends with "...".
[[nodiscard]] std::string excerpt(std::string_view bytes);
