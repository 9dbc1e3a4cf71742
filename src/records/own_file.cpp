/*
 * Opens, reads, writes, renames and syncs files in the player's folder. openOwnFile opens with
 * O_NOFOLLOW and O_NONBLOCK, then checks with fstat what it actually opened. When the open fails,
 * it asks strangeKind, an lstat of the name, to say why in words; both take their wording from
 * kindOf. The other functions retry interrupted calls and turn errno into text.
 */
#include "records/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/utc_time.h"

namespace {

// Enough to recognise what a file holds, short enough to quote in a line.
constexpr std::size_t EXCERPT_BYTES = 40;

// The kinds are checked in this order. Anything that is none of them and not a regular file, such
// as a character or block device, is called a device; an empty result means a regular file.
[[nodiscard]] std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (!S_ISREG(mode)) {
        return "a device";
    }
    return {};
}

} // namespace

OwnFile::~OwnFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

OwnFile::OwnFile(OwnFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OwnFile& OwnFile::operator=(OwnFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

int OwnFile::release() {
    return std::exchange(descriptor_, -1);
}

OwnFileOpen openOwnFile(const std::filesystem::path& path, int flags) {
    OwnFileOpen opened;
    // O_NOFOLLOW makes open fail when the name's last part is a link. O_NONBLOCK keeps the open of
    // a named pipe from waiting for its other end. The mode 0600 applies only when O_CREAT makes
    // the file.
    const int descriptor = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // errno is kept before strangeKind, whose lstat may overwrite it.
        opened.errorNumber = errno;
        const std::string kind = strangeKind(path);
        opened.error =
            kind.empty() || kind == "a folder"
                ? "cannot open " + path.string() + ": " +
                      (kind.empty() ? std::strerror(opened.errorNumber) : "it is a folder")
                : path.string() + " is " + kind;
        return opened;
    }
    opened.file = OwnFile(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        opened.errorNumber = errno;
        opened.error = "cannot open " + path.string() + ": " + std::strerror(errno);
        opened.file = OwnFile();
        return opened;
    }
    // fstat looks at what was opened, not at the name again. A folder or pipe that opened without
    // error is still refused, and resetting file closes its descriptor.
    if (const std::string kind = kindOf(status.st_mode); !kind.empty()) {
        opened.errorNumber = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
        opened.error = kind == "a folder" ? "cannot open " + path.string() + ": it is a folder"
                                          : path.string() + " is " + kind;
        opened.file = OwnFile();
        return opened;
    }
    // A regular file never blocks; writes and reads go on as usual.
    (void)::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return opened;
}

std::string strangeKind(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return {};
    }
    return kindOf(status.st_mode);
}

bool readWhole(int descriptor, std::uint64_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    char chunk[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(descriptor, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
        // The limit is checked after each chunk, so a file of exactly limit bytes passes. On
        // failure, what was read stays in bytes. The message rounds limit down to whole MiB.
        if (bytes.size() > limit) {
            error = "larger than " + std::to_string(limit / (1024 * 1024)) + " MB";
            return false;
        }
    }
}

bool writeAll(int descriptor, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes would loop forever, so it fails instead, with errno set to EIO so
        // the caller still finds a reason.
        if (wrote <= 0) {
            if (wrote == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::filesystem::path setAside(const std::filesystem::path& path, std::string_view why,
                               std::string& error) {
    std::string stamp = utcTimeText(utcNow());
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::string stem = path.string() + "." + std::string(why) + "-" + stamp;
    std::filesystem::path aside = stem;
    std::error_code ignored;
    // symlink_status counts even a dangling link as taken. The first free name of STEM, STEM-2,
    // STEM-3 and so on is used; an error from the check counts as free.
    for (int copy = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored));
         ++copy) {
        aside = stem + "-" + std::to_string(copy);
    }
    std::error_code renamed;
    // rename moves the name itself, so a link is set aside while its target stays where it was.
    std::filesystem::rename(path, aside, renamed);
    if (renamed) {
        error = renamed.message();
        return {};
    }
    return aside;
}

std::string syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return "cannot open " + folder.string() + ": " + std::strerror(errno);
    }
    // EINVAL counts as synced: fsync gives it where the file system cannot sync a folder.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    const int why = errno;
    ::close(descriptor);
    return synced ? std::string() : "cannot sync " + folder.string() + ": " + std::strerror(why);
}

std::string excerpt(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size() && at < EXCERPT_BYTES; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // A backslash is escaped too, so \x in the result always starts an escape: a newline
        // becomes \x0a and a backslash \x5c.
        if (byte >= 32 && byte <= 126 && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            constexpr char HEX[] = "0123456789abcdef";
            text += std::string("\\x") + HEX[byte >> 4] + HEX[byte & 15];
        }
    }
    return bytes.size() > EXCERPT_BYTES ? text + "..." : text;
}
