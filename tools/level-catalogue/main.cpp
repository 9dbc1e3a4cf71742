// Writes the level catalogue to stdout. Regenerate the committed copy only
// when a change to level building is meant to change what seeds produce.

#include <cstdio>

#include "level/level_catalogue.h"

int main() {
    const std::string catalogue = levelCatalogue(CATALOGUE_FIRST_SEED, CATALOGUE_LAST_SEED);
    std::fwrite(catalogue.data(), 1, catalogue.size(), stdout);
    return 0;
}
