/*
 * Relocation is given source ranges and the copies they were copied into, and moves a pointer that
 * points into a source range to the same offset in its copy. A null pointer stays null, and a
 * pointer into no registered range throws logic_error.
 */
#include "core/relocation.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Thing {
    int first = 0;
    int second = 0;
};

TEST(Relocation, PointersIntoACopiedObjectKeepTheirPlaceInIt) {
    Thing a;
    Thing b;
    Thing copyOfA;
    Thing copyOfB;
    Relocation moved;
    // The ranges are added out of address order, so the lookup does not depend on the order of add
    // calls.
    moved.add(&b, &copyOfB, sizeof(Thing));
    moved.add(&a, &copyOfA, sizeof(Thing));

    Thing* whole = &a;
    // A pointer to the second field must land on the second field of the copy, at the same offset.
    int* inside = &b.second;
    const int* constInside = &a.second;
    Thing* none = nullptr;
    moved.move(whole);
    moved.move(inside);
    moved.move(constInside);
    moved.move(none);

    EXPECT_EQ(whole, &copyOfA);
    EXPECT_EQ(inside, &copyOfB.second);
    EXPECT_EQ(constInside, &copyOfA.second);
    EXPECT_EQ(none, nullptr);
}

TEST(Relocation, APointerIntoNothingCopiedIsAFault) {
    Thing copied;
    Thing copy;
    Thing left;
    Relocation moved;
    moved.add(&copied, &copy, sizeof(Thing));
    // left was never registered, so moving a pointer to it throws rather than leaving the pointer
    // as it was.
    Thing* stray = &left;
    EXPECT_THROW(moved.move(stray), std::logic_error);
}

} // namespace
