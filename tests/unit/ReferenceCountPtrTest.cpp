/*
 * Follows the pointer's shared counter through copies, assignments and scope ends, using objects
 * that report their own destruction. Each tracked object raises an int that belongs to the test,
 * so a deletion can still be read once the object is gone. Those ints are declared before the
 * pointers and so outlive them. The checks come in pairs: count() shows who shares, and the int
 * shows that the object dies once, with its last pointer.
 */
#include "scene/ReferenceCountPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts its deletions, and is deleted through the base's virtual destructor.
struct Tracked {
    explicit Tracked(int* deletions) : deletions(deletions) {}
    virtual ~Tracked() { ++*deletions; }
    int* deletions;
};

// One deletion of a derived object raises both ints, because the base destructor runs after the
// derived one.
struct DerivedTracked : Tracked {
    DerivedTracked(int* deletions, int* derivedDeletions)
        : Tracked(deletions), derivedDeletions(derivedDeletions) {}
    ~DerivedTracked() override { ++*derivedDeletions; }
    int* derivedDeletions;
};

} // namespace

TEST(ReferenceCountPtr, NullPointerHasItsOwnCounter) {
    ReferenceCountPtr<Tracked> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.count(), 1);

    ReferenceCountPtr<Tracked> other(nullptr);
    ReferenceCountPtr<Tracked> copy(empty);
    EXPECT_EQ(empty.count(), 2);
    EXPECT_EQ(other.count(), 1) << "two pointers made from null share no counter";
}

TEST(ReferenceCountPtr, CopiesKeepTheObjectAliveUntilTheLastGoes) {
    int deletions = 0;
    Tracked* raw = new Tracked(&deletions);
    {
        ReferenceCountPtr<Tracked> first(raw);
        {
            ReferenceCountPtr<Tracked> second(first);
            ReferenceCountPtr<Tracked> third(second);
            EXPECT_EQ(first.count(), 3);
            EXPECT_EQ(third.get(), raw);
            EXPECT_EQ(&*third, raw);
            EXPECT_EQ(third->deletions, &deletions);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(first.count(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(ReferenceCountPtr, AssignmentReleasesTheOldObjectAndSharesTheNew) {
    int deletionsA = 0;
    int deletionsB = 0;
    ReferenceCountPtr<Tracked> a(new Tracked(&deletionsA));
    ReferenceCountPtr<Tracked> b(new Tracked(&deletionsB));
    ReferenceCountPtr<Tracked> keepB(b);

    a = b;
    EXPECT_EQ(deletionsA, 1);
    EXPECT_EQ(deletionsB, 0);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(b.count(), 3);

    // Another pointer that already shares the counter: nothing changes either.
    a = keepB;
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(deletionsB, 0);

    // b moves to a fresh null counter and keepB joins it, which leaves a as the only owner of the
    // second object. Assigning b to a then deletes that object and makes a the third pointer on
    // the null counter.
    b = ReferenceCountPtr<Tracked>();
    keepB = b;
    EXPECT_EQ(a.count(), 1);
    a = b;
    EXPECT_EQ(deletionsB, 1);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(a.count(), 3);
}

TEST(ReferenceCountPtr, SelfAssignmentChangesNothing) {
    int deletions = 0;
    ReferenceCountPtr<Tracked> p(new Tracked(&deletions));
    Tracked* raw = p.get();
    ReferenceCountPtr<Tracked>& alias = p;
    // Releasing the old object before taking the new one would bring the count from 1 to 0 here
    // and delete what p still points to.
    p = alias;
    EXPECT_EQ(p.get(), raw);
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(deletions, 0);
}

TEST(ReferenceCountPtr, DeletesThroughTheVirtualDestructor) {
    int deletions = 0;
    int derivedDeletions = 0;
    {
        ReferenceCountPtr<DerivedTracked> derived(
            new DerivedTracked(&deletions, &derivedDeletions));
        ReferenceCountPtr<Tracked> base(derived);
        EXPECT_EQ(derived.count(), 2);
        EXPECT_EQ(base.get(), derived.get());
        derived = ReferenceCountPtr<DerivedTracked>();
        EXPECT_EQ(derivedDeletions, 0);
        EXPECT_EQ(base.count(), 1);
    }
    EXPECT_EQ(derivedDeletions, 1);
    EXPECT_EQ(deletions, 1);
}

TEST(ReferenceCountPtr, VectorOfPointersSharesWithOutsideCopies) {
    int deletions = 0;
    ReferenceCountPtr<Tracked> outside(new Tracked(&deletions));
    {
        std::vector<ReferenceCountPtr<Tracked>> list;
        list.reserve(1);
        for (int i = 0; i < 10; ++i) { // grows past the reservation, copying every entry
            list.push_back(i == 3 ? outside : ReferenceCountPtr<Tracked>(new Tracked(&deletions)));
        }
        // The two are outside itself and entry 3; copies left in storage the vector outgrew must
        // have given up their share.
        EXPECT_EQ(outside.count(), 2);
        list.erase(list.begin() + 3);
        EXPECT_EQ(outside.count(), 1);
        EXPECT_EQ(deletions, 0);
    }
    // Ten entries went in, nine with objects of their own; the tenth lives on through outside.
    EXPECT_EQ(deletions, 9);
    EXPECT_EQ(outside.count(), 1);
}
