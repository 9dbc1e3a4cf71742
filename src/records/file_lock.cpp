/*
 * Holds an exclusive flock on a file opened through openOwnFile. The lock lasts as long as the
 * descriptor, so releasing or destroying the object is just a close. A move hands the descriptor
 * over and leaves the source at -1, so only one object closes it.
 */
#include "records/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "records/own_file.h"

FileLock::~FileLock() {
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), error_(std::move(other.error_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
        error_ = std::move(other.error_);
    }
    return *this;
}

FileLock::Result FileLock::lock(const std::filesystem::path& path, int openFlags, Wait wait) {
    // Any lock already held is dropped first, so a failed call leaves the object holding nothing.
    release();
    error_.clear();
    OwnFileOpen opened = openOwnFile(path, openFlags);
    if (!opened.file.open()) {
        error_ = std::move(opened.error);
        return Result::Failed;
    }
    const int descriptor = opened.file.release();
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | (wait == Wait::No ? LOCK_NB : 0));
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is kept before close, which may change it.
        const int why = errno;
        ::close(descriptor);
        if (why == EWOULDBLOCK) {
            return Result::Busy;
        }
        error_ = "cannot lock " + path.string() + ": " + std::strerror(why);
        return Result::Failed;
    }
    descriptor_ = descriptor;
    return Result::Held;
}

void FileLock::release() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}
