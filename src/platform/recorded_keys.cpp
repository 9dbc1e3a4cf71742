/*
 * Sends the player's keys to two optional writers, the save and the --record recording, and keeps
 * the window caption saying which of them has been lost. open creates both. write sends one key to
 * one writer; on that writer's first failure it reports once on err, drops the writer so later
 * keys skip it, and refreshes the caption.
 */
#include "platform/recorded_keys.h"

#include <SDL.h>

#include <utility>

// saveFailed_ is declared after plan_, so plan_ has already been moved in when saveRefused is
// read.
RecordedKeys::RecordedKeys(KeysPlan plan, std::string title, std::ostream& err)
    : plan_(std::move(plan)), title_(std::move(title)), err_(err), saveFailed_(plan_.saveRefused) {}

void RecordedKeys::open() {
    if (!plan_.save.empty()) {
        // No resumed keys and no bytes written means a new game, whose file is replaced and headed
        // from start; otherwise writing goes on after wholeBytes.
        if (plan_.resumed.empty() && plan_.wholeBytes == 0) {
            save_.emplace(plan_.save.string(), plan_.start, RecordingWriter::Creation::Replace,
                          RecordingWriter::Durability::Synced, RecordingWriter::Links::Refuse);
        } else {
            save_.emplace(plan_.save.string(), plan_.wholeBytes,
                          RecordingWriter::Durability::Synced, RecordingWriter::Links::Refuse);
        }
        // This is set even when opening then fails, because it records that an attempt was made.
        saveOpened_ = true;
        if (!save_->ok()) {
            err_ << "marrowdeep: the game is not being saved: " << save_->error() << std::endl;
            saveFailed_ = true;
            save_.reset();
        }
    }
    if (!plan_.recordFile.empty()) {
        recording_.emplace(plan_.recordFile, plan_.start);
        if (!recording_->ok()) {
            err_ << "marrowdeep: " << recording_->error() << "; the game goes on unrecorded"
                 << std::endl;
            recordingFailed_ = true;
            recording_.reset();
        }
    }
}

void RecordedKeys::write(std::optional<RecordingWriter>& writer, const KeyEvent& key) {
    if (!writer) {
        return;
    }
    writer->write(key);
    if (writer->ok()) {
        return;
    }
    // The two writers share this method, so the failed one is told apart by its address.
    if (&writer == &save_) {
        err_ << "marrowdeep: the game is no longer being saved: " << writer->error() << std::endl;
        saveFailed_ = true;
    } else {
        err_ << "marrowdeep: " << writer->error() << "; the game goes on unrecorded" << std::endl;
        recordingFailed_ = true;
    }
    writer.reset();
    showCaption();
}

std::string RecordedKeys::caption() const {
    std::string notes;
    if (saveFailed_) {
        notes = "not saved";
    }
    if (recordingFailed_) {
        // For example, title "Game", seed 42, with both writers lost gives "Game, seed 42 (not
        // saved, not recorded)".
        notes += std::string(notes.empty() ? "" : ", ") + "not recorded";
    }
    return title_ + ", seed " + std::to_string(plan_.start.seed) +
           (notes.empty() ? "" : " (" + notes + ")");
}

void RecordedKeys::showCaption() const {
    const std::string text = caption();
    SDL_WM_SetCaption(text.c_str(), text.c_str());
}
