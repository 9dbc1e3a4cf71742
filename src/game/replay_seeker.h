#pragma once
// A recording watched in a viewer that can go back as easily as forwards:
// while it is opened, a snapshot of the whole game is kept every thousand
// keys (packed, some 20 KB each), and the game is brought to any key by
// restoring the nearest snapshot at or before it and catching up from there
// without frames. Needs the process to itself, like the headless replay: the
// process-wide records are reset when it builds a game and when it ends. The
// console must be allocated before open().

#include <cstdint>
#include <memory>
#include <vector>

#include "core/key_event.h"
#include "core/seekable_replay.h"

class Game;
class PackedSnapshot;

// Keys between two snapshots: a seek catches up at most this many keys.
inline constexpr std::size_t KEYS_BETWEEN_SNAPSHOTS = 1000;

class ReplaySeeker final : public SeekableReplay {
public:
    // keys are the recording's, played on seed.
    ReplaySeeker(std::uint32_t seed, std::vector<KeyEvent> keys);
    ~ReplaySeeker() override;
    ReplaySeeker(const ReplaySeeker&) = delete;
    ReplaySeeker& operator=(const ReplaySeeker&) = delete;

    void open() override;
    [[nodiscard]] const ReplayTimeline& timeline() const override { return timeline_; }
    [[nodiscard]] std::size_t position() const override { return position_; }
    void seek(std::size_t keys) override;

    // The game shown, for the tools that read it.
    [[nodiscard]] const Game& game() const { return *game_; }
    [[nodiscard]] std::size_t snapshotCount() const { return kept_.size(); }

private:
    // A game standing on a key at or before keys, none of its frames
    // composed; answers the key. The one place that decides how far back a
    // seek starts.
    std::size_t restoreAtOrBefore(std::size_t keys);
    void press(std::size_t index);
    // Keeps a snapshot when the game stands on a multiple of
    // KEYS_BETWEEN_SNAPSHOTS.
    void keep();

    struct Kept {
        std::size_t keys = 0;
        std::unique_ptr<PackedSnapshot> snapshot;
    };

    std::uint32_t seed_;
    std::vector<KeyEvent> keys_;
    ReplayTimeline timeline_;
    std::unique_ptr<Game> game_;
    // The game keeps pointing at the key it was handed last.
    KeyEvent key_{};
    std::size_t position_ = 0;
    // In the order of their keys, the first at key 0.
    std::vector<Kept> kept_;
};
