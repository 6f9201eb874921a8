/*
 * Checks who owns an object, and when it is destroyed, for the pointer and container templates of
 * the support library. The test types add one to an int of the test in their destructors, so a
 * leak or a double delete shows up as a wrong count. The checks after each inner scope cover what
 * the holders release on destruction.
 */
#include "Support/AutoArrayPtr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObject.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Orvex::Support;

namespace {

struct Counted : UnsafeSharedObject
{
    explicit Counted(int* deletions) : m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }
    int* m_deletions;
};

struct Base
{
    // The holders delete through Base pointers, so the destructor must be virtual for the count in
    // Derived to run.
    virtual ~Base() = default;
};

struct Derived : Base
{
    explicit Derived(int* deletions) : m_deletions(deletions) {}
    ~Derived() override { ++*m_deletions; }
    int* m_deletions;
};

AutoPtr<Base> Make(int* deletions)
{
    return AutoPtr<Base>(new Derived(deletions));
}

void Consume(AutoPtr<Base> taken)
{
    EXPECT_FALSE(taken.IsNull());
}

} // namespace

TEST(AutoPtrTest, HandingOverEmptiesTheSource)
{
    int deletions = 0;
    {
        AutoPtr<Base> first = Make(&deletions);
        // Copying from a non-const AutoPtr hands the object over.
        AutoPtr<Base> second(first);
        EXPECT_TRUE(first.IsNull());
        EXPECT_FALSE(second.IsNull());
        Consume(second);
        EXPECT_TRUE(second.IsNull());
        // The by-value parameter of Consume took the object and destroyed it with the call.
        EXPECT_EQ(deletions, 1);

        AutoPtr<Derived> derived(new Derived(&deletions));
        AutoPtr<Base> base(std::move(derived));
        EXPECT_TRUE(derived.IsNull());
        Derived* raw = new Derived(&deletions);
        base.Attach(raw);
        EXPECT_EQ(deletions, 2);
        // Attaching the pointer already held must not delete it, whereas the Attach before it
        // deleted the previous object.
        base.Attach(raw);
        EXPECT_EQ(deletions, 2);
        delete base.Detach();
        EXPECT_EQ(deletions, 3);
        base = Make(&deletions);
    }
    EXPECT_EQ(deletions, 4);
}

TEST(SharedPtrTest, CountsReferencesInTheObject)
{
    int deletions = 0;
    Counted* object = new Counted(&deletions);
    {
        SharedPtr<Counted> a(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        {
            SharedPtr<Counted> b = a;
            // The count lives in the object, so a second pointer made from the raw address joins
            // the others: a, b and c give 3.
            SharedPtr<Counted> c(object);
            EXPECT_EQ(object->GetRefCount(), 3);
        }
        EXPECT_EQ(object->GetRefCount(), 1);
        // Resetting to the same object must not let the count touch zero.
        a.Reset(object);
        EXPECT_EQ(deletions, 0);
        SharedPtr<Counted> moved(std::move(a));
        EXPECT_TRUE(a.IsNull());
        moved.DecreaseRef();
        EXPECT_EQ(deletions, 1);
    }
    EXPECT_EQ(deletions, 1);
    SharedPtr<Counted> empty;
    SharedPtr<Counted> copy = empty;
    EXPECT_TRUE(copy.IsNull());
}

TEST(AutoVectorTest, OwnsItsElements)
{
    int deletions = 0;
    {
        AutoVector<Base> vector;
        vector.push_back(new Derived(&deletions));
        vector.push_back(nullptr);
        vector.push_back(new Derived(&deletions));
        AutoVector<Base> other;
        other.swap(vector);
        EXPECT_EQ(vector.size(), 0u);
        EXPECT_EQ(other.size(), 3u);
        delete other.Detach(0);
        EXPECT_EQ(deletions, 1);
        // Detach left the slot in place, so the last element is still at index 2. Replace deletes
        // the old one.
        other.Replace(2, new Derived(&deletions));
        EXPECT_EQ(deletions, 2);
    }
    EXPECT_EQ(deletions, 3);
}

TEST(AutoArrayPtrTest, MovingLeavesTheSourceEmpty)
{
    AutoArrayPtr<unsigned char> bytes(4);
    bytes[3] = 7;
    AutoArrayPtr<unsigned char> moved(std::move(bytes));
    EXPECT_TRUE(bytes.IsNull());
    EXPECT_EQ(bytes.GetLength(), 0u);
    EXPECT_EQ(moved.GetLength(), 4u);
    EXPECT_EQ(moved[3], 7);
    // Elements never written read as zero.
    EXPECT_EQ(moved[0], 0);
    moved.Clear();
    EXPECT_TRUE(moved.IsNull());
}
