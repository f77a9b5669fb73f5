/*
 * Checks that olta::Any gives back values of very different sizes, copies them deeply and refuses
 * a cast to a type it does not hold. Each test stores a value, reads it through any_cast, and
 * where copying matters changes one side and looks at the other.
 */
#include <olta/Any.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Pair {
    int first;
    int second;
};

TEST(AnyTest, HoldsSmallAndBigValues)
{
    int number = 7;
    const olta::Any small(42);
    const olta::Any pointer(&number);
    const olta::Any pair(Pair{3, 4});
    const olta::Any text(std::wstring(L"平面视图 with a tail long enough for the heap"));
    const olta::Any list(std::vector<int>{1, 2, 3});
    // A wide literal is held as a std::wstring, not as a pointer, so it is read back by that type.
    const olta::Any literal(L"宽");

    EXPECT_EQ(olta::any_cast<int>(small), 42);
    EXPECT_EQ(olta::any_cast<int*>(pointer), &number);
    EXPECT_EQ(olta::any_cast<Pair>(pair).second, 4);
    EXPECT_EQ(olta::any_cast<std::wstring>(text), L"平面视图 with a tail long enough for the heap");
    EXPECT_EQ(olta::any_cast<std::vector<int>>(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(olta::any_cast<std::wstring>(literal), L"宽");
    EXPECT_TRUE(literal.holds<std::wstring>());
}

TEST(AnyTest, CopiesAreIndependent)
{
    olta::Any original(std::wstring(L"original"));
    olta::Any copy(original);
    // The cast of a non-const Any gives a reference to the held value, so this assignment changes
    // the copy in place.
    olta::any_cast<std::wstring>(copy) = L"changed";
    EXPECT_EQ(olta::any_cast<std::wstring>(original), L"original");

    olta::Any assigned;
    assigned = original;
    original.reset();
    EXPECT_TRUE(original.empty());
    EXPECT_EQ(olta::any_cast<std::wstring>(assigned), L"original");

    olta::Any smallOriginal(5);
    olta::Any smallCopy = smallOriginal;
    olta::any_cast<int>(smallCopy) = 6;
    EXPECT_EQ(olta::any_cast<int>(smallOriginal), 5);
}

TEST(AnyTest, CastToAnotherTypeThrowsAndEmptyHoldsNothing)
{
    const olta::Any number(42);
    // The type must match exactly: an int is not widened to long, although the value 42 would fit.
    EXPECT_THROW(olta::any_cast<long>(number), olta::anyimpl::bad_any_cast);
    EXPECT_THROW(olta::any_cast<std::wstring>(number), olta::anyimpl::bad_any_cast);
    EXPECT_FALSE(number.empty());

    const olta::Any none;
    EXPECT_TRUE(none.empty());
    EXPECT_THROW(olta::any_cast<int>(none), olta::anyimpl::bad_any_cast);

    // The platform's error is also a std::bad_cast, so a generic handler catches it.
    EXPECT_THROW(olta::any_cast<double>(number), std::bad_cast);
}

} // namespace
