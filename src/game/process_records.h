#pragma once
// The records a process keeps across games, and the one way back to a clean
// start: for every test and every run of a tool.

// Empties the task stack and the message log (forgetting its observer),
// restarts the creation serials and unseeds the random generator. Only while
// no game is alive.
void resetProcessRecords();
