#pragma once
// A key as the game sees it, whatever front end read it.

// character is 0 when the key has none below 128.
struct KeyEvent {
    char character = 0;
    int keyCode = 0;
};
