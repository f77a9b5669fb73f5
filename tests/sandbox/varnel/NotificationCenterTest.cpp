/*
 * Exercises the notification center through a sandbox that writes down what was sent. A test
 * builds an event record, `send` passes it to the receivers subscribed to one channel, those
 * receivers may write answers into it, and `sentRecords()` then shows the channel, kind and text
 * summary of the send. Around that path the tests check who may subscribe, what happens when
 * receivers change the channel during a delivery, how records identify their type, and who owns
 * the panels a record carries. The center and the list of sent records are shared state, so tests
 * that loop over cases call `sandbox::reset()` before each one to get exact counts.
 */
#include <kest/Displays.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::Receiver;
using sandbox::sentRecords;
using Log = std::vector<std::string>;

// A handler that joins channels only when asked, and leaves them all when destroyed.
class Probe : public INotificationCenterEventHandler {
public:
    ~Probe() override
    {
        // Leaving a channel that was not joined just returns false, so both are tried without
        // tracking what was joined. The list has to cover the channels a test joins with a Probe:
        // the center is given plain pointers, and an entry left behind would point to a destroyed
        // handler.
        for (int channel : {0, 1})
            NotificationCenter::get()->unsubscribe(channel, this);
    }
    void onEvent(INotificationCenterEventArgs*) override {}
};

class NotificationCenterTest : public test::SandboxTest {};

TEST_F(NotificationCenterTest, SubscriptionRefusesNullDuplicatesAndStrangers)
{
    NotificationCenter* center = NotificationCenter::get();
    // The later checks read back state through repeated `get()` calls, which only makes sense if
    // they all reach one instance.
    ASSERT_EQ(center, NotificationCenter::get());
    Probe a;
    Probe b;
    EXPECT_FALSE(center->subscribe(1, nullptr));
    EXPECT_TRUE(center->subscribe(1, &a));
    EXPECT_FALSE(center->subscribe(1, &a)) << "a handler joins a channel once";
    EXPECT_TRUE(center->subscribe(0, &a)) << "channels are independent";
    EXPECT_TRUE(center->subscribe(1, &b));
    // The refused second subscription left no extra entry, and the list keeps the order of
    // joining.
    EXPECT_EQ(center->subscribers(1), (std::vector<INotificationCenterEventHandler*>{&a, &b}));

    EXPECT_FALSE(center->unsubscribe(1, nullptr));
    EXPECT_FALSE(center->unsubscribe(7, &a)) << "unknown channel";
    EXPECT_TRUE(center->unsubscribe(1, &a));
    EXPECT_FALSE(center->unsubscribe(1, &a)) << "no longer subscribed";
    EXPECT_FALSE(center->isSubscribed(1, &a));
    // Leaving channel 1 must not end the same handler's membership of channel 0.
    EXPECT_TRUE(center->isSubscribed(0, &a));
    EXPECT_EQ(center->subscribers(1), (std::vector<INotificationCenterEventHandler*>{&b}));
    EXPECT_TRUE(center->subscribers(7).empty());
}

TEST_F(NotificationCenterTest, SendDeliversToItsChannelInSubscriptionOrder)
{
    Log log;
    // The returned handler keeps a reference to the log and a copy of the name pointer. The log is
    // declared before the receivers, so it outlives them, and the names are literals.
    auto logAs = [&log](const char* name) {
        return [&log, name](INotificationCenterEventArgs*) { log.push_back(name); };
    };
    // A Receiver subscribes itself to the given channel on construction, which is why the explicit
    // `subscribe` below is refused. The one on channel 0 sits between the two on channel 1 to show
    // that delivery picks by channel as well as by order.
    Receiver second(1, logAs("second"));
    Receiver other(0, logAs("other"));
    Receiver third(1, logAs("third"));
    // Joining again later does not move a receiver to the end.
    ASSERT_FALSE(NotificationCenter::get()->subscribe(1, &second));

    OkCancelEventArgs ok(true);
    NotificationCenter::get()->send(1, &ok);
    EXPECT_EQ(log, (Log{"second", "third"}));
    EXPECT_EQ(second.kinds(), (std::vector<std::string>{OkCancelEventArgs::ClassType()}));
    EXPECT_TRUE(other.kinds().empty());

    NotificationCenter::get()->send(1, nullptr);
    EXPECT_EQ(log.size(), 2u) << "a null record is not delivered";
    EXPECT_EQ(sentRecords().size(), 1u) << "a null record is not recorded";
}

// Declared ahead because the two types need each other: a case takes the fixture as an argument,
// and the fixture's base class takes the case as its parameter type.
struct NotificationCenterReentryTest;

// Three receivers A, B, C on channel 1; A does something to the channel the first time it is called.
struct ReentryCase {
    const char* name;
    // A plain function pointer is enough because the cases use lambdas without captures; whatever
    // they act on is reached through the fixture argument.
    void (*duringA)(NotificationCenterReentryTest&);
    // Names in the order they were logged during the send in which A acts. The log is cleared
    // before the next send, so `secondSend` holds that send alone.
    Log firstSend;
    Log secondSend;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of a dump of the object's bytes.
void PrintTo(const ReentryCase& reentry, std::ostream* out)
{
    *out << reentry.name;
}

struct NotificationCenterReentryTest : test::SandboxTest, ::testing::WithParamInterface<ReentryCase> {
    // Constructs the receiver inside the optional's own storage, destroying one already there. A
    // slot that is emptied and joined again therefore holds its new receiver at the old address,
    // which one of the cases depends on.
    void join(std::optional<Receiver>& slot, const char* name)
    {
        slot.emplace(1, [this, name](INotificationCenterEventArgs*) { received(name); });
    }
    void received(const std::string& name)
    {
        log.push_back(name);
        // The flag is set before the action runs. In the case that sends again, A is called a
        // second time from within its own action, and with the flag still unset that would recurse
        // without end.
        if (name == "A" && !acted) {
            acted = true;
            GetParam().duringA(*this);
        }
    }
    void send()
    {
        OkCancelEventArgs ok(true);
        NotificationCenter::get()->send(1, &ok);
    }

    // Declared before the receivers, whose handlers write to it, so that it is destroyed after
    // them.
    Log log;
    bool acted = false;
    // Optionals let a case destroy or create a receiver in the middle of a send. `d` stays empty
    // unless a case joins it.
    std::optional<Receiver> a, b, c, d;
};

TEST_P(NotificationCenterReentryTest, DeliveryStaysSafeWhenReceiversChangeTheChannel)
{
    join(a, "A");
    join(b, "B");
    join(c, "C");
    send();
    EXPECT_EQ(log, GetParam().firstSend) << "the send that A changed";
    log.clear();
    send();
    EXPECT_EQ(log, GetParam().secondSend) << "the next send";
}

NotificationCenter* center()
{
    return NotificationCenter::get();
}

using Reentry = NotificationCenterReentryTest;

// The expected logs follow one rule: a send reaches the receivers that were subscribed when it
// began and have not left since. Newcomers wait for the next send, and leaving and rejoining
// counts as new. An inner send is a complete send of its own: in "SendsAgain" the outer one logs
// A, the inner one logs A, B, C, and the outer one then goes on with B, C, giving A, A, B, C, B,
// C.
const ReentryCase kReentryCases[] = {
    {"UnsubscribesItself", [](Reentry& t) { center()->unsubscribe(1, &*t.a); }, {"A", "B", "C"}, {"B", "C"}},
    {"UnsubscribesALaterOne", [](Reentry& t) { center()->unsubscribe(1, &*t.c); }, {"A", "B"}, {"A", "B"}},
    {"SubscribesANewOne", [](Reentry& t) { t.join(t.d, "D"); }, {"A", "B", "C"}, {"A", "B", "C", "D"}},
    {"DestroysALaterOne", [](Reentry& t) { t.b.reset(); }, {"A", "C"}, {"A", "C"}},
    // The new receiver lives at the address of the one it replaces and joined during the send.
    {"ReplacesALaterOneAtItsAddress",
     [](Reentry& t) {
         // Kept only to compare addresses, never to be dereferenced after the reset. The assertion
         // proves that the replacement really took over the old address; a center that recognized
         // receivers by address alone would then call C2 in the first send, where the expected log
         // ends at B.
         const Receiver* old = &*t.c;
         t.c.reset();
         t.join(t.c, "C2");
         ASSERT_EQ(old, &*t.c);
     },
     {"A", "B"},
     {"A", "B", "C2"}},
    {"LetsALaterOneLeaveAndComeBack",
     [](Reentry& t) {
         // B loses its place by leaving: the running send skips it although it is subscribed again
         // when its turn comes, and the next send calls it last, after C.
         center()->unsubscribe(1, &*t.b);
         center()->subscribe(1, &*t.b);
     },
     {"A", "C"},
     {"A", "C", "B"}},
    {"SendsAgain", [](Reentry& t) { t.send(); }, {"A", "A", "B", "C", "B", "C"}, {"A", "B", "C"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, NotificationCenterReentryTest, ::testing::ValuesIn(kReentryCases),
                         [](const ::testing::TestParamInfo<ReentryCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and requires them to be unique, so a new case needs a name
                             // without spaces.
                             return std::string(param.param.name);
                         });

// One row per record class with the static type erased, so that a single loop can create each
// record and compare it with the other classes.
struct RecordType {
    const char* name;
    const char* (*classType)();
    std::function<std::unique_ptr<INotificationCenterEventArgs>()> make;
};

// `T` is named by the caller and the constructor arguments are deduced. They are captured by value
// because the factory runs long after this call has returned.
template <class T, class... Args>
RecordType recordType(const char* name, Args... args)
{
    return {name, &T::ClassType, [=] { return std::unique_ptr<INotificationCenterEventArgs>(new T(args...)); }};
}

TEST_F(NotificationCenterTest, EachRecordAnswersOnlyForItsOwnInternedType)
{
    const std::vector<RecordType> types = {
        recordType<WelcomePanelEventArgs>("WelcomePanelEventArgs", static_cast<const olta::Any*>(nullptr)),
        recordType<ConfigurationsEventArgs>("ConfigurationsEventArgs"),
        recordType<ProductConfigurationsEventArgs>("ProductConfigurationsEventArgs", 0),
        recordType<ProductDesktopLayoutConfigurationsEventArgs>("ProductDesktopLayoutConfigurationsEventArgs", 1),
        recordType<MinorConfigurationsEventArgs>("MinorConfigurationsEventArgs", 0),
        recordType<GetDynamicPanelEventArgs>("GetDynamicPanelEventArgs"),
        recordType<WorkStagePostSwitchedEventArgs>("WorkStagePostSwitchedEventArgs", static_cast<WorkBench*>(nullptr),
                                                   EWorkStage::Welcome),
        recordType<OkCancelEventArgs>("OkCancelEventArgs", true),
        recordType<UiViewEventArgs>("UiViewEventArgs", 1, 2, 3),
        recordType<UiDocumentEventArgs>("UiDocumentEventArgs", 1, 2),
        recordType<CloseDesktopEventArgs>("CloseDesktopEventArgs"),
    };
    for (const RecordType& type : types) {
        SCOPED_TRACE(type.name);
        // Holds the same text as the interned name but in a buffer of its own, which makes it
        // usable below as a key that must be refused.
        const std::string qualified = std::string("kest::") + type.name;
        EXPECT_EQ(type.classType(), olta::UniqueString::Find(qualified)->GetContent());
        // Two `const char*` values are compared here by address, not by text, so each call has to
        // return the same pointer.
        EXPECT_EQ(type.classType(), type.classType());
        std::unique_ptr<INotificationCenterEventArgs> record = type.make();
        EXPECT_EQ(record->ObjectKind(), type.classType());
        // `dynamic_cast<void*>` gives the address of the complete object. `QueryObject` has to
        // return exactly that, because callers cast the untyped pointer straight back to the class
        // they asked for.
        EXPECT_EQ(record->QueryObject(type.classType()), dynamic_cast<void*>(record.get()));
        // Types are matched by pointer, so a caller has to pass what `ClassType()` returns; a
        // literal with the same spelling gets null.
        EXPECT_EQ(record->QueryObject(qualified.c_str()), nullptr) << "the same text at another address";
        EXPECT_EQ(record->QueryObject(nullptr), nullptr);
        EXPECT_EQ(record->QueryObject(INotificationCenterEventHandler::ClassType()), nullptr);
        for (const RecordType& other : types) {
            if (&other != &type) {
                EXPECT_EQ(record->QueryObject(other.classType()), nullptr) << "answers as " << other.name;
            }
        }
    }

    Receiver handler(1);
    // The expected answer is the address of the interface part, which need not be the address of
    // the whole Receiver, since a caller would cast the result to the interface.
    INotificationCenterEventHandler* asHandler = &handler;
    EXPECT_STREQ(INotificationCenterEventHandler::ClassType(), "kest::INotificationCenterEventHandler");
    EXPECT_EQ(INotificationCenterEventHandler::ClassType(),
              olta::UniqueString::Find("kest::INotificationCenterEventHandler")->GetContent());
    EXPECT_EQ(handler.ObjectKind(), INotificationCenterEventHandler::ClassType());
    EXPECT_EQ(handler.QueryObject(INotificationCenterEventHandler::ClassType()), asHandler);
    EXPECT_EQ(handler.QueryObject(OkCancelEventArgs::ClassType()), nullptr);
    EXPECT_EQ(handler.QueryObject(nullptr), nullptr);
}

// Returns null when the record is of another type, so it doubles as a type test in the receivers
// below. `args` itself must not be null.
template <class T>
T* query(INotificationCenterEventArgs* args)
{
    return static_cast<T*>(args->QueryObject(T::ClassType()));
}

struct SummaryCase {
    const char* name;
    // A factory rather than a finished record, so that the record is created only when its case
    // runs.
    std::function<std::unique_ptr<INotificationCenterEventArgs>()> make;
    Receiver::Answer answer;  // what the receiver writes into the record
    std::wstring summary;
};

TEST_F(NotificationCenterTest, RecordsAreSummarizedWithWhatTheReceiversAnswered)
{
    // The factories carry only the address of a payload, so the payloads have to exist for as long
    // as records are made from them. An empty payload is summarized like a null one, while one
    // that holds a number is reported as not being text.
    static const olta::Any textPayload(L"zvNewProjectCmd");
    static const olta::Any emptyPayload;
    static const olta::Any numberPayload(42);
    auto welcome = [](const olta::Any* payload) {
        return [payload] { return std::unique_ptr<INotificationCenterEventArgs>(new WelcomePanelEventArgs(payload)); };
    };
    // Takes ownership of a newly allocated record and gives the rows below one common result type.
    auto make = [](auto* record) { return std::unique_ptr<INotificationCenterEventArgs>(record); };
    const std::vector<SummaryCase> cases = {
        {"text payload", welcome(&textPayload), {}, L"payload=zvNewProjectCmd"},
        {"null payload", welcome(nullptr), {}, L"payload=(none)"},
        {"empty payload", welcome(&emptyPayload), {}, L"payload=(none)"},
        {"number payload", welcome(&numberPayload), {}, L"payload=(not text)"},
        {"configurations answered", [&] { return make(new ConfigurationsEventArgs); },
         [](INotificationCenterEventArgs* args) {
             query<ConfigurationsEventArgs>(args)->setConfigurationsDirectory(L"D:/配置");
         },
         L"answered=true; configurationsDirectory=D:/配置"},
        {"configurations unanswered", [&] { return make(new ConfigurationsEventArgs); }, {},
         L"answered=false; configurationsDirectory="},
        {"file paths", [&] { return make(new ProductDesktopLayoutConfigurationsEventArgs(1)); },
         [](INotificationCenterEventArgs* args) {
             query<ProductDesktopLayoutConfigurationsEventArgs>(args)->addFilePath(L"a.xml");
             query<ProductDesktopLayoutConfigurationsEventArgs>(args)->addFilePath(L"b.xml");
         },
         L"kind=1; filePaths=a.xml, b.xml"},
        {"dynamic panels", [&] { return make(new GetDynamicPanelEventArgs); },
         [](INotificationCenterEventArgs* args) {
             // The summary lists the panels by name, the first constructor argument; the captions
             // here are empty and the keys null.
             auto* panels = query<GetDynamicPanelEventArgs>(args);
             panels->add(olta::MakeOwner<DynamicPanel>(L"面板", nullptr, L"", EItemType{}));
             panels->add(olta::MakeOwner<DynamicPanel>(L"second", nullptr, L"", EItemType{}));
         },
         L"panels=面板, second"},
        {"work stage", [&] { return make(new WorkStagePostSwitchedEventArgs(nullptr, EWorkStage::Working)); }, {},
         L"stage=3"},
        {"ok cancel", [&] { return make(new OkCancelEventArgs(false)); }, {}, L"ok=false"},
        {"ui view", [&] { return make(new UiViewEventArgs(1, 2, 5, 77, L"平面图", L"标高 1")); }, {},
         L"type=1; uiDocumentId=2; uiViewId=5; caption=平面图; tooltip=标高 1"},
        {"ui document", [&] { return make(new UiDocumentEventArgs(3, 2, L"项目1")); }, {},
         L"type=3; uiDocumentId=2; documentName=项目1"},
        {"close desktop", [&] { return make(new CloseDesktopEventArgs); },
         [](INotificationCenterEventArgs* args) { query<CloseDesktopEventArgs>(args)->setWantToCloseDesktop(true); },
         L"wantToCloseDesktop=true"},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the records of earlier cases would still be listed and the count of exactly
        // one would fail.
        sandbox::reset();
        Receiver receiver(1, c.answer);
        std::unique_ptr<INotificationCenterEventArgs> record = c.make();
        NotificationCenter::get()->send(1, record.get());
        ASSERT_EQ(sentRecords().size(), 1u);
        EXPECT_EQ(sentRecords().front().channel, 1);
        EXPECT_EQ(sentRecords().front().kind, record->ObjectKind());
        // The text includes what the receiver wrote, so it has to be taken after delivery. Values
        // read from a display are the opposite case and must be taken before it, as a later test
        // checks.
        EXPECT_EQ(sentRecords().front().summary, c.summary);
        // Null for the other kinds of record, so the count is checked in the panel case only.
        if (auto* panels = query<GetDynamicPanelEventArgs>(record.get())) {
            EXPECT_EQ(panels->panelCount(), 2u) << "summarizing leaves the panels with the record";
        }
    }
}

TEST_F(NotificationCenterTest, SentRecordsFilterByChannelAndKind)
{
    OkCancelEventArgs ok(true);
    // The three sends are ok on 0, view on 1 and ok on 1. Channel 1 alone therefore matches two,
    // channel 1 with the ok kind matches one, and channel 0 with the view kind matches none.
    // Sending the same object twice gives two records.
    UiViewEventArgs view(1, 1, 1);
    NotificationCenter::get()->send(0, &ok);
    NotificationCenter::get()->send(1, &view);
    NotificationCenter::get()->send(1, &ok);

    ASSERT_EQ(sentRecords().size(), 3u) << "also sends nobody receives";
    EXPECT_EQ(sentRecords(1).size(), 2u);
    const auto okOnOne = sentRecords(1, OkCancelEventArgs::ClassType());
    ASSERT_EQ(okOnOne.size(), 1u);
    EXPECT_EQ(okOnOne.front().summary, L"ok=true");
    EXPECT_TRUE(sentRecords(0, UiViewEventArgs::ClassType()).empty());
}

// Subjects of the display records, as an add-in's displays would be: what the record of a send reads of them.
class SubjectAsset : public IAssetDisplay {
public:
    IProjectDisplay* onGetProjectDisplay() const override { return nullptr; }
    void onClose() override {}
    void onActivate() override {}
    void onDeactivate() override {}
    bool onIsActive() const override { return false; }
    // A reference to a member, like the captions below: the text changes with the display and dies
    // with it, so a summary that is to survive the receivers needs its own copy.
    const std::string& onGetId() const override { return id; }
    const std::wstring& onGetCaption() const override { return caption; }
    const std::wstring& onGetFullCaption() const override { return fullCaption; }
    bool onEqual(const IAssetDisplay* other) const override { return other == this; }
    QWidget* onGetWidget() const override { return nullptr; }

    std::string id = "2-7";
    std::wstring caption = L"标高 1";
    std::wstring fullCaption = L"项目一 - : 标高 1";
};

class SubjectProject : public IProjectDisplay {
public:
    IDisplayManager* onGetDisplayManager() const override { return nullptr; }
    void onClose() override {}
    void onActivate() override {}
    void onDeactivate() override {}
    bool onIsActive() const override { return false; }
    void onSetTabIds(const std::vector<std::string>&) override {}
    const std::vector<std::string>& onGetTabIds() const override { return m_tabIds; }
    std::uint64_t onGetNumberOfAssetDisplays() const override { return 0; }
    IAssetDisplay* onGetAssetDisplayById(const std::string&) const override { return nullptr; }
    std::list<IAssetDisplay*> onGetAllAssetDisplays() override { return {}; }
    const std::wstring& onGetCaption() const override { return caption; }

    std::wstring caption = L"项目一";

private:
    // Stays empty; it exists because `onGetTabIds` returns a reference and needs an object that
    // outlives the call.
    std::vector<std::string> m_tabIds;
};

class SubjectManager : public IDisplayManager {
public:
    void onSetShowingAll(bool on) override { showingAll = on; }
    bool onIsShowingAll() const override { return showingAll; }
    std::list<IProjectDisplay*> onGetAllProjectDisplays() override { return {}; }

    bool showingAll = false;
};

// Held by pointer so that assigning a fresh `Subjects{}` destroys the three old objects while a
// record still refers to one of them.
struct Subjects {
    std::unique_ptr<SubjectAsset> asset = std::make_unique<SubjectAsset>();
    std::unique_ptr<SubjectProject> project = std::make_unique<SubjectProject>();
    std::unique_ptr<SubjectManager> manager = std::make_unique<SubjectManager>();
};

struct SubjectCase {
    const char* name;
    // Builds the record around one of the subjects passed in, so that the receiver's action hits
    // the very object the record describes.
    std::function<std::unique_ptr<INotificationCenterEventArgs>(Subjects&)> record;
    std::wstring summary;
};

TEST_F(NotificationCenterTest, ARecordSaysWhatItsSubjectShowedWhenTheSendBegan)
{
    // The summaries repeat the subjects' initial values, and `type=` prints the enumerator's
    // number: 4 is `Closed` for an asset display but `ClosingStarted` for a project display.
    const SubjectCase subjects[] = {
        {"asset display",
         [](Subjects& s) {
             return std::make_unique<AssetDisplayEventArgs>(AssetDisplayEventArgs::Closed, s.asset.get());
         },
         L"type=4; id=2-7; caption=标高 1; fullCaption=项目一 - : 标高 1"},
        {"project display",
         [](Subjects& s) {
             return std::make_unique<ProjectDisplayEventArgs>(ProjectDisplayEventArgs::ClosingStarted, s.project.get());
         },
         L"type=4; caption=项目一"},
        {"display manager",
         [](Subjects& s) {
             return std::make_unique<DisplayManagerEventArgs>(DisplayManagerEventArgs::ShowingAllChanged,
                                                              s.manager.get());
         },
         L"type=1; showingAll=false"},
    };
    // A receiver may destroy what it is told about (a document closed on "closing started", a tab checked out on
    // "activated"), or change it; the receivers after it are still called.
    struct Act {
        const char* name;
        void (*during)(Subjects&);
    };
    // Each act affects all three subjects, so it fits every row above. Destroying shows that the
    // subject is not needed once receivers run; changing shows that the summary was not read late,
    // since it would then contain the new text.
    const Act acts[] = {
        {"destroys it", [](Subjects& s) { s = Subjects{}; }},
        {"changes it",
         [](Subjects& s) {
             s.asset->id = "9-9";
             s.asset->caption = s.asset->fullCaption = s.project->caption = L"改名";
             s.manager->showingAll = true;
         }},
    };
    for (const SubjectCase& subject : subjects) {
        for (const Act& act : acts) {
            SCOPED_TRACE(std::string(subject.name) + ", the receiver " + act.name);
            sandbox::reset();
            // Declared before the receivers and the record because they refer to it and must be
            // gone first.
            Subjects live;
            // Subscribes ahead of `second`, so the subject is already destroyed or changed when
            // `second` is called.
            Receiver first(0, [&live, &act](INotificationCenterEventArgs*) { act.during(live); });
            Receiver second(0);
            const std::unique_ptr<INotificationCenterEventArgs> record = subject.record(live);

            NotificationCenter::get()->send(0, record.get());

            EXPECT_EQ(second.kinds().size(), 1u);
            ASSERT_EQ(sentRecords().size(), 1u);
            EXPECT_EQ(sentRecords().front().kind, record->ObjectKind());
            EXPECT_EQ(sentRecords().front().summary, subject.summary);
        }
    }
}

TEST_F(NotificationCenterTest, ASendFromInsideADeliveryIsRecordedAfterTheRecordBeingDelivered)
{
    // The outer record is answered after the inner send: its record keeps its place and gets the answer.
    Receiver answering(1, [](INotificationCenterEventArgs* args) {
        // The check also matters in the second half of the test: this receiver is still on channel
        // 1 when the clearing one sends there, and for those records `query` gives null, so it
        // neither sends nor answers.
        if (auto* closeDesktop = query<CloseDesktopEventArgs>(args)) {
            OkCancelEventArgs inner(false);
            NotificationCenter::get()->send(0, &inner);
            closeDesktop->setWantToCloseDesktop(true);
        }
    });
    CloseDesktopEventArgs outer;
    NotificationCenter::get()->send(1, &outer);

    ASSERT_EQ(sentRecords().size(), 2u);
    // The outer send takes its place in the list when it begins, hence index 0, but its summary
    // shows the answer given after the inner send had been recorded.
    EXPECT_EQ(sentRecords()[0].kind, CloseDesktopEventArgs::ClassType());
    EXPECT_EQ(sentRecords()[0].summary, L"wantToCloseDesktop=true");
    EXPECT_EQ(sentRecords()[1].kind, OkCancelEventArgs::ClassType());
    EXPECT_EQ(sentRecords()[1].summary, L"ok=false");

    // Records cleared while a send is delivered: the send's end leaves the new records alone.
    Receiver clearing(0, [](INotificationCenterEventArgs*) {
        // Drops the record of the send now being delivered, then three new ones fill the list from
        // index 0. If the end of the outer send wrote its summary by the old position, it would
        // overwrite the first of them, and one summary would no longer read `ok=true`.
        sandbox::reset();
        for (int i = 0; i < 3; ++i) {
            OkCancelEventArgs after(true);
            NotificationCenter::get()->send(1, &after);
        }
    });
    CloseDesktopEventArgs cleared;
    NotificationCenter::get()->send(0, &cleared);
    ASSERT_EQ(sentRecords().size(), 3u);
    for (const sandbox::SentRecord& record : sentRecords())
        EXPECT_EQ(record.summary, L"ok=true");
}

TEST_F(NotificationCenterTest, ARecordThatMadeRoomDuringItsDeliveryIsNotAnsweredIntoAnother)
{
    // The outer record is answered after its receiver sent more than the sink keeps.
    Receiver answering(1, [](INotificationCenterEventArgs* args) {
        if (auto* closeDesktop = query<CloseDesktopEventArgs>(args)) {
            // Nine inner sends and the outer one make ten records. The flag is true for even `i`,
            // so the last send, with `i` = 8, reads `ok=true` and identifies the newest record.
            for (int i = 0; i < 9; ++i) {
                OkCancelEventArgs inner(i % 2 == 0);
                NotificationCenter::get()->send(0, &inner);
            }
            closeDesktop->setWantToCloseDesktop(true);
        }
    });
    // With 4 or 9 the outer record, being the oldest, has been dropped by the time its delivery
    // ends; 10 is the smallest limit that keeps all ten.
    for (const std::size_t limit : {4u, 9u, 10u}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        sandbox::reset();
        sandbox::setRecordLimit(limit);
        CloseDesktopEventArgs outer;
        NotificationCenter::get()->send(1, &outer);
        // The answer lives in the record object itself, so the sender gets it whether or not the
        // sandbox kept an entry for the send.
        EXPECT_TRUE(outer.wantToCloseDesktop());
        ASSERT_FALSE(sentRecords().empty());
        ASSERT_LE(sentRecords().size(), limit);
        const bool outerKept = limit >= 10;
        EXPECT_EQ(sentRecords().front().kind == CloseDesktopEventArgs::ClassType(), outerKept);
        if (outerKept) {
            EXPECT_EQ(sentRecords().front().summary, L"wantToCloseDesktop=true");
        }
        for (std::size_t i = outerKept ? 1 : 0; i < sentRecords().size(); ++i) {
            EXPECT_EQ(sentRecords()[i].kind, OkCancelEventArgs::ClassType());
            // An answer written into the wrong entry would replace this prefix with the text of
            // the outer record.
            EXPECT_EQ(sentRecords()[i].summary.substr(0, 3), L"ok=");
        }
        EXPECT_EQ(sentRecords().back().summary, L"ok=true");
    }

    // Keeping none, the sends are delivered and answered all the same.
    sandbox::reset();
    sandbox::setRecordLimit(0);
    CloseDesktopEventArgs unrecorded;
    NotificationCenter::get()->send(1, &unrecorded);
    EXPECT_TRUE(unrecorded.wantToCloseDesktop());
    EXPECT_TRUE(sentRecords().empty());
}

// Counts its own destruction in an integer owned by the test, which therefore has to outlive the
// panel. The base destructor is virtual, so deleting through a `DynamicPanel` owner is counted
// too.
class CountedPanel : public DynamicPanel {
public:
    CountedPanel(const std::wstring& name, int& destroyed)
        : DynamicPanel(name, nullptr, L"", EItemType{}), m_destroyed(destroyed) {}
    ~CountedPanel() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

TEST_F(NotificationCenterTest, DynamicPanelRecordOwnsWhatItIsGivenUntilTaken)
{
    const olta::UniqueString* key = olta::UniqueString::Find("kest.test.panelKey");
    DynamicPanel described(L"tools", key, L"工具", EItemType{2});
    EXPECT_EQ(described.name(), L"tools");
    EXPECT_EQ(described.key(), key);
    EXPECT_EQ(described.caption(), L"工具");
    EXPECT_EQ(described.itemType(), EItemType{2});

    // Declared before `taken`, so the counter still exists if panels are left in the vector when
    // the test ends.
    int destroyed = 0;
    std::vector<olta::OwnerPtr<DynamicPanel>> taken;
    {
        GetDynamicPanelEventArgs record;
        record.add(olta::OwnerPtr<DynamicPanel>());
        EXPECT_EQ(record.panelCount(), 0u) << "an empty owner is ignored";
        record.add(olta::OwnerPtr<DynamicPanel>(new CountedPanel(L"first", destroyed)));
        record.add(olta::OwnerPtr<DynamicPanel>(new CountedPanel(L"second", destroyed)));
        // Hands over both panels in the order they were added and leaves the record empty but
        // usable, as the panel added afterwards shows.
        taken = record.takePanels();
        EXPECT_EQ(record.panelCount(), 0u);
        record.add(olta::OwnerPtr<DynamicPanel>(new CountedPanel(L"left", destroyed)));
    }
    // Only "left" was still in the record when the block ended; the two taken panels live on in
    // `taken`. Clearing that vector deletes them as well and brings the count to 3.
    EXPECT_EQ(destroyed, 1) << "the record deletes the panel it still owns";
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->name(), L"first");
    EXPECT_EQ(taken[1]->name(), L"second");
    taken.clear();
    EXPECT_EQ(destroyed, 3);
}

} // namespace
} // namespace kest
