# The game's layers, bottom first. Each folder of src/ is one static library
# built from every .cpp in it, linking only the libraries named after it; a
# call upwards then fails to link, and cmake/check_layers.cmake fails the
# build on an include upwards.
#
#   core      SDL-free bottom: console grid and its text dump, key event and
#             codes, task stack, random numbers, message log, text helpers,
#             directions, a replay's timeline and pace
#   records   the player's files: recordings, saved games and their lock, the
#             player's folder, past games, the history file and table
#   platform  what touches SDL or the browser: window, font, renderer, main
#             loop, keys (on records and core); src/platform/web/ is its
#             browser side, in the web build alone
#   state     map, cells, creatures, items, phrasing, field of view
#   rules     upkeep, combat, monster behaviour, path finder, effects, items' use
#   level     level building and the seed catalogue (on the state alone)
#   ui        pages drawn from the state: title, help, history, status line
#   game      the running game, turn tasks, player commands, world check,
#             filing finished games
#   app       the program: its command line, options and start, on the
#             platform and the records
#
# Each list names only what the layer's files include today, so that a new
# dependency is a decision made here:
#
#   app -> platform, records, core
#   game -> ui, level, rules, state, records, core
#   ui, level, rules -> state -> core
#   platform -> records -> core
#
# The program's entries (src/platform/main.cpp, src/platform/web/web_main.cpp)
# sit on top of everything and are checked as such.
set(MARROWDEEP_LAYER_DEPS_core "")
set(MARROWDEEP_LAYER_DEPS_records core)
set(MARROWDEEP_LAYER_DEPS_platform records core)
set(MARROWDEEP_LAYER_DEPS_state core)
set(MARROWDEEP_LAYER_DEPS_rules state core)
set(MARROWDEEP_LAYER_DEPS_level state core)
set(MARROWDEEP_LAYER_DEPS_ui state core)
set(MARROWDEEP_LAYER_DEPS_game ui level rules state records core)
set(MARROWDEEP_LAYER_DEPS_app platform records core)
set(MARROWDEEP_LAYERS core records platform state rules level ui game app)
# Files that are not in the layer of their folder but above them all.
set(MARROWDEEP_ENTRIES src/platform/main.cpp src/platform/web/web_main.cpp)
