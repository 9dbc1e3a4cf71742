#pragma once
// A square of the map by column and row.

struct Square {
    int x = 0;
    int y = 0;
};
