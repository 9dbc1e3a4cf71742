#pragma once
// A lock on a file for as long as this object holds it, shared with nothing:
// another process (or another lock in this one) that asks for it finds it
// taken. The system lets it go when the process ends, however it ends.

#include <filesystem>
#include <string>

class FileLock {
public:
    enum class Result { Held, Busy, Failed };
    enum class Wait { Yes, No };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens path with the open flags given (O_RDONLY for a file that must be
    // there; O_RDWR | O_CREAT to make it, O_EXCL to make only a new one) and
    // locks it, waiting for it or not; only a regular file, never through
    // a symbolic link (records/own_file.h). Busy: taken, and not waited for.
    // Failed: the reason in error().
    Result lock(const std::filesystem::path& path, int openFlags, Wait wait);
    void release();

    [[nodiscard]] bool held() const { return descriptor_ >= 0; }
    // The file held, open as lock was asked; -1 when none is.
    [[nodiscard]] int descriptor() const { return descriptor_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    int descriptor_ = -1;
    std::string error_;
};
