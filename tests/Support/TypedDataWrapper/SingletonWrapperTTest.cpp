/*
 * Checks that SingletonWrapperT owns what it is given: installing a second instance deletes the
 * first, and DeleteInstance deletes the last and clears the pointer. Counted makes the deletions
 * visible.
 */
#include "Support/TypedDataWrapper/SingletonWrapperT.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace Support {
namespace {

// Counts its live instances.
struct Counted
{
    static int s_alive;
    Counted() { ++s_alive; }
    ~Counted() { --s_alive; }
};

int Counted::s_alive = 0;

TEST(SingletonWrapperTTest, InstallingReplacesAndDeletesTheEarlierInstance)
{
    EXPECT_EQ(nullptr, SingletonWrapperT<Counted>::s_instance);
    Counted* first = new Counted();
    SingletonWrapperT<Counted>::SetInstance(first);
    EXPECT_EQ(first, SingletonWrapperT<Counted>::s_instance);
    SingletonWrapperT<Counted>::SetInstance(new Counted());
    EXPECT_NE(first, SingletonWrapperT<Counted>::s_instance);
    // Two were constructed, so a count of one shows that replacement destroyed the first.
    EXPECT_EQ(1, Counted::s_alive);
    SingletonWrapperT<Counted>::DeleteInstance();
    EXPECT_EQ(nullptr, SingletonWrapperT<Counted>::s_instance);
    EXPECT_EQ(0, Counted::s_alive);
}

} // namespace
} // namespace Support
} // namespace Orvex
