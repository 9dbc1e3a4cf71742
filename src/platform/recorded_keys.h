#pragma once
// The player's keys, each written to a recording before the game is handed
// it: a key that brings the game down is in the recording too.

#include <ostream>

#include "core/recording.h"
#include "core/key_event.h"
#include "platform/event_filter.h"

class RecordedKeys {
public:
    // err hears once, should writing fail; the game goes on unrecorded.
    RecordedKeys(RecordingWriter& recording, std::ostream& err)
        : recording_(recording), err_(err) {}

    template <class Game> void handTo(Game& game, KeyEvent& key) {
        if (takeKey(key)) {
            record(key);
            game.update(true, &key);
        }
    }

private:
    void record(const KeyEvent& key);

    RecordingWriter& recording_;
    std::ostream& err_;
};
