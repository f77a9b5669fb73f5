// The announcement tests: one notice each of high, middle and low degree, handed to the framework.
#include "Test/TestCase/Announcement/TestCase_NotifyHighDegreeAnnouncementCommand.h"
#include "Test/TestCase/Announcement/TestCase_NotifyLowDegreeAnnouncementCommand.h"
#include "Test/TestCase/Announcement/TestCase_NotifyMiddleDegreeAnnouncementCommand.h"

#include "SandboxTest.h"

#include <kest/Announcement.h>
#include <kest/BottomToolbar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Control.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a notice on channel 0 held while it was delivered (the record lives only on the sender's stack).
struct Seen {
    const kest::Announcement* address = nullptr;
    int degree = -1;
    int level = -1;
    kest::Info title;
    kest::Info info;
    std::wstring text;
    std::vector<std::pair<std::wstring, std::wstring>> buttons;
    bool staysUntilAnswered = false;
};

class AnnouncementTest : public kest::test::SandboxTest {
protected:
    void TearDown() override
    {
        bench.reset();
        SandboxTest::TearDown();
    }
    std::vector<Seen> seen;
    kest::sandbox::Receiver probe{kest::NotificationChannel0, [this](kest::INotificationCenterEventArgs* args) {
        auto* notice = static_cast<kest::AnnouncementEventArgs*>(
            args->QueryObject(kest::AnnouncementEventArgs::ClassType()));
        const kest::Announcement* announcement = notice ? notice->announcement() : nullptr;
        if (!announcement)
            return;
        Seen s{announcement, announcement->degree(), announcement->level(), announcement->titleInfo(),
               announcement->info(), announcement->text(), {}, false};
        for (const kest::ButtonDefinition& button : announcement->buttons())
            s.buttons.emplace_back(button.caption(), button.tooltip());
        if (announcement->degree() == 2)
            s.staysUntilAnswered = static_cast<const kest::HighDegreeAnnouncement*>(announcement)->m_staysUntilAnswered;
        seen.push_back(s);
    }};
    std::unique_ptr<kest::WorkBench> bench;
};

// Each run hands over a notice of its own, with its own two buttons, and keeps nothing.
TEST_F(AnnouncementTest, TheHighDegreeNoticeHasATitleATextAndTwoButtons)
{
    kest_test::TestCase_NotifyHighDegreeAnnouncementCommand command;
    EXPECT_EQ(command.GetCommandId(), L"TestCase_NotifyHighDegreeAnnouncementCommand");
    EXPECT_FALSE(command.ExecuteCommand({}));
    EXPECT_FALSE(command.ExecuteCommand({}));
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.degree, 2);
        EXPECT_EQ(s.level, 1);
        EXPECT_EQ(s.title, kest::Info(L"强提示", L"强提示"));
        EXPECT_EQ(s.info, kest::Info(L"这是一条强提示！", L"这是一条强提示！", L":images/Announcement/LowWarning"));
        EXPECT_EQ(s.text, L"") << "its text is its info";
        EXPECT_TRUE(s.staysUntilAnswered);
        EXPECT_EQ(s.buttons, (std::vector<std::pair<std::wstring, std::wstring>>{{L"取消", L""}, {L"确定", L""}}));
    }
}

TEST_F(AnnouncementTest, TheMiddleDegreeNoticeCarriesItsTextAndATitleWithItsIcon)
{
    kest_test::TestCase_NotifyMiddleDegreeAnnouncementCommand command;
    EXPECT_EQ(command.GetCommandId(), L"TestCase_NotifyMiddleDegreeAnnouncementCommand");
    EXPECT_FALSE(command.ExecuteCommand({}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].degree, 1);
    EXPECT_EQ(seen[0].level, 1);
    EXPECT_EQ(seen[0].title, kest::Info(L"中提示", L"中提示", L":/Test/image"));
    EXPECT_EQ(seen[0].text, L"这是一条中提示！");
    EXPECT_EQ(seen[0].info, kest::Info()) << "its text is no info";
    EXPECT_TRUE(seen[0].buttons.empty());
}

// The low-degree text goes through the framework's own function, not through the channel.
TEST_F(AnnouncementTest, TheLowDegreeTextIsPostedAtLevelSixOfTypeZero)
{
    kest_test::TestCase_NotifyLowDegreeAnnouncementCommand command;
    EXPECT_EQ(command.GetCommandId(), L"TestCase_NotifyLowDegreeAnnouncementCommand");
    EXPECT_FALSE(command.ExecuteCommand({}));
    EXPECT_TRUE(seen.empty());
    const auto& posted = kest::sandbox::postedAnnouncements().records();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].level, 6);
    EXPECT_EQ(posted[0].type, 0);
    EXPECT_NE(posted[0].text.find(L"只读"), std::wstring::npos);
}

// On the desktop: the high-degree notice shows until the user answers it; the others show in the bar.
TEST_F(AnnouncementTest, TheDesktopShowsEachNoticeAsItsDegreeWants)
{
    bench = std::make_unique<kest::WorkBench>();
    bench->show();
    kest_test::TestCase_NotifyMiddleDegreeAnnouncementCommand().ExecuteCommand({});
    EXPECT_EQ(kest::sandbox::announcementText(), L"中提示：这是一条中提示！");
    kest_test::TestCase_NotifyLowDegreeAnnouncementCommand().ExecuteCommand({});
    EXPECT_NE(kest::sandbox::announcementText().find(L"只读"), std::wstring::npos);
    EXPECT_EQ(kest::sandbox::announcementNotice(), nullptr);

    kest_test::TestCase_NotifyHighDegreeAnnouncementCommand().ExecuteCommand({});
    QPointer<QWidget> notice = kest::sandbox::announcementNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(kest::sandbox::pressAnnouncementButton(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull()) << "answered, it goes";
}

} // namespace
