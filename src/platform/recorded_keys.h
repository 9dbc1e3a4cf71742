#pragma once
// The player's keys, each written to the saved game and to --record's
// recording before the game is handed it: a key that brings the game down is
// in them too. Both files are opened only once the game is up, so a start
// that fails leaves a recording that was there as it was. A resumed game
// first catches up with its saved keys.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/catching_up.h"
#include "core/key_event.h"
#include "platform/event_filter.h"
#include "records/recording.h"

// What RecordedKeys writes where.
struct KeysPlan {
    RecordingStart start;
    // The saved game's keys, when it goes on; caughtUp: the game was played
    // to the last of them before the window opened.
    std::vector<KeyEvent> resumed;
    bool caughtUp = false;
    // The save: empty when the game is not saved. A new game (wholeBytes 0)
    // writes its header there; a resumed one goes on after wholeBytes.
    std::filesystem::path save;
    std::uint64_t wholeBytes = 0;
    // The game should be saved and cannot be (said already): the window's
    // title says it is not.
    bool saveRefused = false;
    // --record: empty when not asked for.
    std::string recordFile;
};

class RecordedKeys {
public:
    // title is the window's; err hears once about each file that cannot be
    // written, and the game goes on without it.
    RecordedKeys(KeysPlan plan, std::string title, std::ostream& err);

    // In place of the game's first update: opens the files, catches up with
    // the saved keys unless that was done (the recording gets them too), and
    // names the seed in the window's title once the first frame is composed.
    template <class Game> void start(Game& game, KeyEvent& key) {
        open();
        if (!plan_.caughtUp) {
            catchUp(game, key, plan_.resumed);
        }
        for (const KeyEvent& resumed : plan_.resumed) {
            write(recording_, resumed);
        }
        showCaption();
    }

    template <class Game> void handTo(Game& game, KeyEvent& key) {
        if (takeKey(key)) {
            write(save_, key);
            write(recording_, key);
            game.update(true, &key);
        }
    }

    // The save was opened: the game began in it.
    [[nodiscard]] bool saveOpened() const { return saveOpened_; }
    // The window's title as it stands.
    [[nodiscard]] std::string caption() const;

private:
    void open();
    void write(std::optional<RecordingWriter>& writer, const KeyEvent& key);
    void showCaption() const;

    KeysPlan plan_;
    std::string title_;
    std::ostream& err_;
    std::optional<RecordingWriter> save_;
    std::optional<RecordingWriter> recording_;
    bool saveOpened_ = false;
    bool saveFailed_ = false;
    bool recordingFailed_ = false;
};
