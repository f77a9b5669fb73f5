// The view house: the content built at load and found by its name, and the area it shows or hides.
#include "KestViewHouse.h"

#include "SandboxTest.h"

#include <kest/ArrangementArea.h>

#include <memory>

using kest::ArrangementArea;
using kest::ArrangementAreaContent;
using kest::KestViewHouse;

namespace {

// A content with nothing of its own beyond the name it passes to the base. A different type is
// needed so that something other than a KestViewHouse can hold the house's name.
class OtherContent : public ArrangementAreaContent {
public:
    explicit OtherContent(const std::wstring& name) : ArrangementAreaContent(name) {}
};

using KestViewHouseTest = kest::test::SandboxTest;

TEST_F(KestViewHouseTest, TheInstanceBuiltAtLoadIsFoundByItsName)
{
    KestViewHouse* house = KestViewHouse::get();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->name(), L"视野屋");
    EXPECT_EQ(kest::ArrangementAreaContentManager::get()->contentBy(L"视野屋"), house);
    EXPECT_EQ(house->qtWidget(), nullptr);
    EXPECT_STREQ(house->ObjectKind(), ArrangementAreaContent::ClassType());
    // The cast gives the base part of the house, and that address is what a query by the base's
    // type must answer.
    EXPECT_EQ(house->QueryObject(ArrangementAreaContent::ClassType()), static_cast<ArrangementAreaContent*>(house));
}

TEST_F(KestViewHouseTest, NotPlacedItChangesNothingAndIsNotVisible)
{
    KestViewHouse* house = KestViewHouse::get();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->m_arrangementArea, nullptr);
    house->setVisible(true);
    house->setVisible(false);
    EXPECT_FALSE(house->visible());
    EXPECT_EQ(house->m_arrangementArea, nullptr);
}

TEST_F(KestViewHouseTest, PlacedItSubmitsItsAreaOnEveryCallWithoutRelayout)
{
    KestViewHouse* house = KestViewHouse::get();
    ASSERT_NE(house, nullptr);
    ArrangementArea area(L"视野屋区域");
    area.setContent(house);
    // Being placed changes nothing on the area.
    EXPECT_EQ(area.submitCount(), 0);
    EXPECT_TRUE(house->visible());

    const bool values[] = {true, true, false, false, true};
    int submits = 0;
    for (bool value : values) {
        SCOPED_TRACE(value);
        house->setVisible(value);
        // The count rises on each pass, also when a value repeats: five values give five submits,
        // so setVisible must not skip a request that matches the last one.
        EXPECT_EQ(area.submitCount(), ++submits);
        EXPECT_FALSE(area.lastSubmitRelayout());
        EXPECT_EQ(area.m_requestedVisibility, value);
        EXPECT_EQ(house->visible(), value);
    }

    // The visibility is the area's own, whatever was requested.
    area.m_visibility = false;
    EXPECT_FALSE(house->visible());
    area.m_visibility = true;
    EXPECT_TRUE(house->visible());

    // Taking the content out ends the link. The house then reports not visible although the area's
    // own m_visibility is still true, and the next setVisible leaves the count at 5.
    area.setContent(nullptr);
    EXPECT_FALSE(house->visible());
    house->setVisible(false);
    EXPECT_EQ(area.submitCount(), submits);
}

TEST_F(KestViewHouseTest, AFloatingAreaIsActedOnItselfNotThroughItsOwner)
{
    KestViewHouse* house = KestViewHouse::get();
    ASSERT_NE(house, nullptr);
    ArrangementArea owner(L"所属区域");
    ArrangementArea area(L"视野屋区域");
    area.setContent(house);
    area.setFloating(true, &owner);
    // The owner is hidden directly, so that showing the house below would be seen to change it if
    // the request went through the owner.
    owner.m_visibility = false;

    house->setVisible(false);
    EXPECT_EQ(area.submitCount(), 1);
    EXPECT_FALSE(area.m_requestedVisibility);
    EXPECT_EQ(owner.submitCount(), 0);
    EXPECT_TRUE(owner.m_requestedVisibility);

    house->setVisible(true);
    EXPECT_TRUE(house->visible());
    EXPECT_FALSE(owner.m_visibility);
}

TEST_F(KestViewHouseTest, GetAnswersNullWhileAnotherContentHasTheName)
{
    ASSERT_NE(KestViewHouse::get(), nullptr);
    {
        // Constructing it is enough to take the name over in the manager. get() then answers null
        // instead of an object of another type, and the house is found again once this scope ends.
        OtherContent impostor(L"视野屋");
        EXPECT_EQ(kest::ArrangementAreaContentManager::get()->contentBy(L"视野屋"), &impostor);
        EXPECT_EQ(KestViewHouse::get(), nullptr);
    }
    KestViewHouse* house = KestViewHouse::get();
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->name(), L"视野屋");
}

} // namespace
