#pragma once
// The records a process keeps across games (core/run_record.h), and the one
// way back to a clean start: for every test and every run of a tool.

// A fresh run record: the task stack and the message log empty, the
// observer forgotten, the creation serials restarted, the random generator
// unseeded and the console released. Only while no game is alive.
void resetProcessRecords();
