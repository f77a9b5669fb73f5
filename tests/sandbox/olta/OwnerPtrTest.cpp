#include <olta/OwnerPtr.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// No virtual destructor on purpose: the owner must still destroy a derived object whole.
struct Base {
    int value = 1;
};

struct Derived : Base {
    explicit Derived(int* destroyed) : destroyed(destroyed) {}
    ~Derived() { ++*destroyed; }
    int* destroyed;
    std::string payload = std::string(64, 'x');  // makes Derived bigger than Base, so a wrong delete shows
};

TEST(OwnerPtrTest, MoveLeavesTheSourceEmptyAndKeepsTheObject)
{
    // Both counters outlive the owners, which write them when they destroy their objects.
    int destroyed = 0;
    int otherDestroyed = 0;
    {
        olta::OwnerPtr<Derived> source = olta::MakeOwner<Derived>(&destroyed);
        Derived* object = source.get();

        olta::OwnerPtr<Derived> target(std::move(source));
        EXPECT_FALSE(source);
        EXPECT_EQ(source.get(), nullptr);
        EXPECT_EQ(target.get(), object);

        olta::OwnerPtr<Derived> assigned;
        assigned = std::move(target);
        EXPECT_FALSE(target);
        EXPECT_EQ(assigned.get(), object);
        EXPECT_EQ(destroyed, 0);

        // Assigning over an owner destroys what it held.
        assigned = olta::MakeOwner<Derived>(&otherDestroyed);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(otherDestroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(otherDestroyed, 1);
}

TEST(OwnerPtrTest, ConvertedToABaseStillDestroysTheWholeObject)
{
    int destroyed = 0;
    {
        olta::OwnerPtr<Derived> derived = olta::MakeOwner<Derived>(&destroyed);
        olta::OwnerPtr<Base> base(std::move(derived));
        EXPECT_FALSE(derived);
        ASSERT_TRUE(base);
        EXPECT_EQ(base->value, 1);

        olta::OwnerPtr<Base> assigned;
        assigned = std::move(base);
        EXPECT_FALSE(base);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(OwnerPtrTest, ReleaseGivesUpAndResetDestroys)
{
    int destroyed = 0;
    olta::OwnerPtr<Base> owner(olta::MakeOwner<Derived>(&destroyed));
    Base* released = owner.release();
    EXPECT_FALSE(owner);
    EXPECT_EQ(destroyed, 0);
    owner.reset();  // an empty owner resets harmlessly
    EXPECT_EQ(destroyed, 0);
    delete static_cast<Derived*>(released);
    EXPECT_EQ(destroyed, 1);

    olta::OwnerPtr<Base> again(olta::MakeOwner<Derived>(&destroyed));
    again.reset();
    EXPECT_FALSE(again);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(again == nullptr);
}

} // namespace
