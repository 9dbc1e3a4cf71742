/*
 * Defines the one process-wide display record the header declares.
 */
#include "platform/display_state.h"

DisplayState theDisplay;
