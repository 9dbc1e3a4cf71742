# The game's layers, bottom first. Each folder of src/ is one static library
# built from every .cpp in it, linking only the libraries named after it; a
# call upwards then fails to link, and cmake/check_layers.cmake fails the
# build on an include upwards.
#
#   core      SDL-free bottom: console grid, key event and codes, task stack,
#             random numbers, message log, text helpers, directions
#   platform  the SDL back end: window, font, renderer, main loop (on core)
#   state     map, cells, creatures, items, phrasing, field of view
#   rules     upkeep, combat, monster behaviour, path finder, effects, items' use
#   level     level building and the seed catalogue
#   ui        pages drawn from the state: title, help, history, status line
#   game      game flow, turn tasks, player commands, world check
set(MARROWDEEP_LAYER_DEPS_core "")
set(MARROWDEEP_LAYER_DEPS_platform core)
set(MARROWDEEP_LAYER_DEPS_state core)
set(MARROWDEEP_LAYER_DEPS_rules state core)
set(MARROWDEEP_LAYER_DEPS_level rules state core)
set(MARROWDEEP_LAYER_DEPS_ui level rules state core)
set(MARROWDEEP_LAYER_DEPS_game ui level rules state core)
set(MARROWDEEP_LAYERS core platform state rules level ui game)
