#pragma once
// A recording being watched that can stand on any of its keys: what the
// window's and the page's viewers steer. It owns the game it shows, since
// going back means another game state, not another key.

#include <cstddef>
#include <optional>
#include <string>

#include "core/replay_timeline.h"
#include "core/seed_text.h"

// A seek this far lands on the last frame, whatever the recording's length.
inline constexpr std::size_t LAST_FRAME = static_cast<std::size_t>(-1);

// Reads --at (a count of keys, or "end") for the program and the runner
// alike; answers an error text or nothing.
template <class Options> std::string readAtOption(const std::string& value, Options& options) {
    if (value == "end") {
        options.at = LAST_FRAME;
        return {};
    }
    const std::optional<std::uint32_t> keys = parseSeed(value);
    if (!keys) {
        return "--at needs a count of keys or 'end', not '" + value + "'";
    }
    options.at = *keys;
    return {};
}

class SeekableReplay {
public:
    virtual ~SeekableReplay() = default;

    // Plays the recording through once to learn its timeline; the frame
    // after its last key is composed. Once, before anything else, with the
    // console up.
    virtual void open() = 0;
    [[nodiscard]] virtual const ReplayTimeline& timeline() const = 0;
    // Keys played: 0 on the first frame, timeline().keyCount() on the last.
    [[nodiscard]] virtual std::size_t position() const = 0;
    // Composes the frame the game showed after the first keys of the
    // recording (at most all of them), whichever way it comes from.
    virtual void seek(std::size_t keys) = 0;
};
