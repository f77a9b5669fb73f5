// The names and files that warning records carry: function signatures as gcc and clang write them, the
// caller's name handed to a helper, and a source file's own name for its records.
#include "KestDebug.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <olta/sandbox/Control.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using kest::detail::qualifiedFunctionName;

namespace {

using KestDebugTest = kest::test::SandboxTest;

// ---- signatures as the compilers print them ------------------------------------------------------------

struct Signature {
    // Goes only into the failure trace. The rows of both compilers run in every build, whichever
    // compiler builds the test.
    const char* compiler;
    const char* pretty;  // __PRETTY_FUNCTION__, copied from the compiler's output
    // The expected result. Parameters, return type, template arguments and unnamed namespaces are
    // gone from it: "void kest::Holder<int>::put(T) [T = int]" must give "kest::Holder::put".
    const char* name;
};

// Printed by g++ 12 and clang++ 14 for small probe programs.
const Signature signatures[] = {
    // Constructors, destructors, qualifiers.
    {"gcc", "kest::KestAssetDisplay::KestAssetDisplay()", "kest::KestAssetDisplay::KestAssetDisplay"},
    {"gcc", "kest::KestAssetDisplay::~KestAssetDisplay()", "kest::KestAssetDisplay::~KestAssetDisplay"},
    {"gcc", "virtual void kest::KestAssetDisplay::onActivate()", "kest::KestAssetDisplay::onActivate"},
    {"gcc", "bool kest::KestAssetDisplay::checkIn(int) const", "kest::KestAssetDisplay::checkIn"},
    {"clang", "bool kest::KestAssetDisplay::checkIn(int) const", "kest::KestAssetDisplay::checkIn"},
    {"gcc", "volatile int* kest::KestAssetDisplay::cv() const volatile", "kest::KestAssetDisplay::cv"},
    {"clang", "volatile int *kest::KestAssetDisplay::cv() const volatile", "kest::KestAssetDisplay::cv"},
    // Return types with '*' and '&', which clang writes against the name.
    {"gcc", "static kest::KestAssetDisplay* kest::KestAssetDisplay::make(int)", "kest::KestAssetDisplay::make"},
    {"clang", "static kest::KestAssetDisplay *kest::KestAssetDisplay::make(int)", "kest::KestAssetDisplay::make"},
    {"gcc", "const std::wstring& kest::KestAssetDisplay::caption() const", "kest::KestAssetDisplay::caption"},
    {"clang", "const std::wstring &kest::KestAssetDisplay::caption() const", "kest::KestAssetDisplay::caption"},
    {"gcc", "kest::KestAssetDisplay& kest::KestAssetDisplay::self() &", "kest::KestAssetDisplay::self"},
    {"clang", "kest::KestAssetDisplay &kest::KestAssetDisplay::self() &", "kest::KestAssetDisplay::self"},
    {"gcc", "const char* const* kest::arrayOfNames()", "kest::arrayOfNames"},
    {"clang", "const char *const *kest::arrayOfNames()", "kest::arrayOfNames"},
    {"gcc", "long long unsigned int kest::sizedReturn()", "kest::sizedReturn"},
    {"clang", "unsigned long long kest::sizedReturn()", "kest::sizedReturn"},
    {"gcc", "decltype(auto) kest::KestAssetDisplay::deduced()", "kest::KestAssetDisplay::deduced"},
    {"gcc", "void (* kest::KestAssetDisplay::functionPointer())(int)", "kest::KestAssetDisplay::functionPointer"},
    {"clang", "void (*kest::KestAssetDisplay::functionPointer())(int)", "kest::KestAssetDisplay::functionPointer"},
    {"gcc", "int (kest::KestAssetDisplay::* kest::KestAssetDisplay::memberPointer())(int)",
     "kest::KestAssetDisplay::memberPointer"},
    {"clang", "int (kest::KestAssetDisplay::*kest::KestAssetDisplay::memberPointer())(int)",
     "kest::KestAssetDisplay::memberPointer"},
    {"gcc", "void InitializeAddin()", "InitializeAddin"},
    // Templates in return types, arguments and names.
    {"gcc",
     "std::vector<std::pair<int, int> > kest::KestAssetDisplay::pairs(const std::vector<std::pair<int, int> >&)",
     "kest::KestAssetDisplay::pairs"},
    {"clang",
     "std::vector<std::pair<int, int>> kest::KestAssetDisplay::pairs(const std::vector<std::pair<int, int>> &)",
     "kest::KestAssetDisplay::pairs"},
    {"gcc", "std::map<int, std::vector<int> > kest::KestAssetDisplay::nested(std::map<int, int>&&)",
     "kest::KestAssetDisplay::nested"},
    {"clang", "std::map<int, std::vector<int>> kest::KestAssetDisplay::nested(std::map<int, int> &&)",
     "kest::KestAssetDisplay::nested"},
    {"gcc", "T kest::KestAssetDisplay::as() [with T = std::pair<int, long int>]", "kest::KestAssetDisplay::as"},
    {"clang", "T kest::KestAssetDisplay::as() [T = std::pair<int, long>]", "kest::KestAssetDisplay::as"},
    {"gcc", "void kest::Holder<T>::put(T) [with T = int]", "kest::Holder::put"},
    {"clang", "void kest::Holder<int>::put(T) [T = int]", "kest::Holder::put"},
    {"gcc", "static T* kest::Holder<T>::take() [with T = std::vector<int>]", "kest::Holder::take"},
    {"clang", "static T *kest::Holder<std::vector<int>>::take() [T = std::vector<int>]", "kest::Holder::take"},
    {"gcc", "void kest::Holder<T>::n() [with int N = 3; T = int]", "kest::Holder::n"},
    {"clang", "void kest::Holder<int>::n() [T = int, N = 3]", "kest::Holder::n"},
    {"gcc", "void kest::specialised() [with T = int]", "kest::specialised"},
    {"clang", "void kest::specialised()", "kest::specialised"},
    {"gcc", "void kest::call(F) [with F = withLambdaArgument()::<lambda()>]", "kest::call"},
    {"clang", "void kest::call(F) [F = (lambda at probe2.cpp:23:34)]", "kest::call"},
    // Unnamed namespaces.
    {"gcc", "bool kest::{anonymous}::Impl::run(int)", "kest::Impl::run"},
    {"clang", "bool kest::(anonymous namespace)::Impl::run(int)", "kest::Impl::run"},
    {"gcc", "kest::{anonymous}::Impl::Impl()", "kest::Impl::Impl"},
    {"clang", "kest::(anonymous namespace)::Impl::Impl()", "kest::Impl::Impl"},
    {"gcc",
     "Source* kest::{anonymous}::eventSource(Service*, Source* (Service::*)(), const wchar_t*) [with Service = S; "
     "Source = int]",
     "kest::eventSource"},
    {"clang",
     "Source *kest::(anonymous namespace)::eventSource(Service *, Source *(Service::*)(), const wchar_t *) [Service "
     "= kest::(anonymous namespace)::S, Source = int]",
     "kest::eventSource"},
    {"gcc", "bool kest::{anonymous}::freeFunction(const olta::Color*)", "kest::freeFunction"},
    {"clang", "bool kest::(anonymous namespace)::freeFunction(const olta::Color *)", "kest::freeFunction"},
    {"gcc", "void a::{anonymous}::b::deep()", "a::b::deep"},
    {"clang", "void a::(anonymous namespace)::b::deep()", "a::b::deep"},
    {"gcc", "void kest::{anonymous}::Local::f()::In::g()", "kest::Local::f"},
    {"clang", "void kest::(anonymous namespace)::Local::f()::In::g()", "kest::Local::f"},
    // Operators.
    {"gcc", "bool kest::KestAssetDisplay::operator==(const kest::KestAssetDisplay&) const",
     "kest::KestAssetDisplay::operator=="},
    {"clang", "bool kest::KestAssetDisplay::operator==(const kest::KestAssetDisplay &) const",
     "kest::KestAssetDisplay::operator=="},
    {"gcc", "bool kest::KestAssetDisplay::operator<(const kest::KestAssetDisplay&) const",
     "kest::KestAssetDisplay::operator<"},
    {"clang", "bool kest::KestAssetDisplay::operator<(const kest::KestAssetDisplay &) const",
     "kest::KestAssetDisplay::operator<"},
    {"gcc", "bool kest::KestAssetDisplay::operator<=(int)", "kest::KestAssetDisplay::operator<="},
    {"gcc", "bool kest::KestAssetDisplay::operator>(int) const", "kest::KestAssetDisplay::operator>"},
    {"gcc", "int kest::KestAssetDisplay::operator>>(int)", "kest::KestAssetDisplay::operator>>"},
    {"gcc", "kest::KestAssetDisplay& kest::KestAssetDisplay::operator<<(int)", "kest::KestAssetDisplay::operator<<"},
    {"clang", "kest::KestAssetDisplay &kest::KestAssetDisplay::operator<<(int)",
     "kest::KestAssetDisplay::operator<<"},
    {"gcc", "void kest::KestAssetDisplay::operator()(int)", "kest::KestAssetDisplay::operator()"},
    {"gcc", "int kest::KestAssetDisplay::operator[](int)", "kest::KestAssetDisplay::operator[]"},
    {"gcc", "void kest::KestAssetDisplay::operator,(int)", "kest::KestAssetDisplay::operator,"},
    {"gcc", "kest::KestAssetDisplay* kest::KestAssetDisplay::operator->()", "kest::KestAssetDisplay::operator->"},
    {"clang", "kest::KestAssetDisplay *kest::KestAssetDisplay::operator->()", "kest::KestAssetDisplay::operator->"},
    {"gcc", "int kest::A::operator->*(int)", "kest::A::operator->*"},
    {"gcc", "kest::A* kest::A::operator&()", "kest::A::operator&"},
    {"clang", "kest::A *kest::A::operator&()", "kest::A::operator&"},
    {"gcc", "bool kest::A::operator&&(int)", "kest::A::operator&&"},
    {"gcc", "kest::KestAssetDisplay::operator bool() const", "kest::KestAssetDisplay::operator bool"},
    {"clang", "bool kest::KestAssetDisplay::operator bool() const", "kest::KestAssetDisplay::operator bool"},
    {"gcc", "kest::Op::operator const char*() const", "kest::Op::operator const char*"},
    {"clang", "const char *kest::Op::operator const char *() const", "kest::Op::operator const char*"},
    {"gcc", "kest::Op::operator std::vector<int>() const", "kest::Op::operator vector"},
    {"clang", "std::vector<int> kest::Op::operator vector() const", "kest::Op::operator vector"},
    {"gcc", "static void* kest::KestAssetDisplay::operator new(std::size_t)", "kest::KestAssetDisplay::operator new"},
    {"clang", "static void *kest::KestAssetDisplay::operator new(std::size_t)",
     "kest::KestAssetDisplay::operator new"},
    {"gcc", "static void kest::A::operator delete [](void*)", "kest::A::operator delete[]"},
    {"clang", "static void kest::A::operator delete[](void *)", "kest::A::operator delete[]"},
    // Lambdas are named after the function they are written in.
    {"gcc", "kest::KestAssetDisplay::lambdaInside()::<lambda(int)>", "kest::KestAssetDisplay::lambdaInside"},
    {"clang", "auto kest::KestAssetDisplay::lambdaInside()::(anonymous class)::operator()(int) const",
     "kest::KestAssetDisplay::lambdaInside"},
    {"gcc", "kest::KestAssetDisplay::lambdaInside()::<lambda()> mutable", "kest::KestAssetDisplay::lambdaInside"},
    {"clang", "auto kest::KestAssetDisplay::lambdaInside()::(anonymous class)::operator()()",
     "kest::KestAssetDisplay::lambdaInside"},
    {"gcc", "kest::KestAssetDisplay::genericLambda()::<lambda(auto:1)> [with auto:1 = int]",
     "kest::KestAssetDisplay::genericLambda"},
    {"clang", "auto kest::KestAssetDisplay::genericLambda()::(anonymous class)::operator()(auto) const [x:auto = int]",
     "kest::KestAssetDisplay::genericLambda"},
    {"gcc", "kest::KestAssetDisplay::nestedLambda()::<lambda()>::<lambda()>", "kest::KestAssetDisplay::nestedLambda"},
    {"clang",
     "auto kest::KestAssetDisplay::nestedLambda()::(anonymous class)::operator()()::(anonymous class)::operator()() "
     "const",
     "kest::KestAssetDisplay::nestedLambda"},
    {"gcc", "kest::{anonymous}::helper()::<lambda()>", "kest::helper"},
    {"clang", "auto kest::(anonymous namespace)::helper()::(anonymous class)::operator()() const", "kest::helper"},
    {"gcc", "kest::Member::Member()::<lambda()>", "kest::Member::Member"},
    {"clang", "auto kest::Member::Member()::(anonymous class)::operator()() const", "kest::Member::Member"},
    {"gcc", "kest::Member::~Member()::<lambda()>", "kest::Member::~Member"},
    {"clang", "auto kest::Member::~Member()::(anonymous class)::operator()() const", "kest::Member::~Member"},
    {"gcc", "kest::Member::counter()::<lambda()>", "kest::Member::counter"},
    {"clang", "auto kest::Member::counter()::(anonymous class)::operator()() const", "kest::Member::counter"},
    {"gcc", "kest::templ<int>()::<lambda()>", "kest::templ"},
    {"clang", "auto kest::templ()::(anonymous class)::operator()() const", "kest::templ"},
    {"gcc", "kest::Op::operator()(int) const::<lambda()>", "kest::Op::operator()"},
    {"clang", "auto kest::Op::operator()(int)::(anonymous class)::operator()() const", "kest::Op::operator()"},
    {"gcc", "kest::Op::operator<(const kest::Op&) const::<lambda()>", "kest::Op::operator<"},
    {"clang", "auto kest::Op::operator<(const kest::Op &)::(anonymous class)::operator()() const",
     "kest::Op::operator<"},
    {"gcc", "void kest::C::f()::<lambda()>::In::g()", "kest::C::f"},
    {"clang", "void kest::C::f()::(anonymous class)::operator()()::In::g()", "kest::C::f"},
    // Outside any function, a lambda is named after its scope.
    {"gcc", "kest::Member::<lambda()>", "kest::Member"},
    {"clang", "auto kest::Member::(anonymous class)::operator()() const", "kest::Member"},
    {"gcc", "kest::{anonymous}::<lambda()>", "kest"},
    {"clang", "auto kest::(anonymous namespace)::(anonymous class)::operator()() const", "kest"},
};

// Works on stored text alone, so a build with one compiler also checks the spellings of the other.
// Where a function has a row for each compiler, both rows expect the same name, which keeps
// records alike across builds.
TEST_F(KestDebugTest, SignaturesOfBothCompilersGiveTheQualifiedName)
{
    for (const Signature& s : signatures) {
        // The rows share one expectation, so the trace is what tells which signature failed.
        SCOPED_TRACE(std::string(s.compiler) + ": " + s.pretty);
        EXPECT_EQ(qualifiedFunctionName(s.pretty), s.name);
    }
    // Neither a null pointer nor an empty signature is an error: both give an empty name.
    EXPECT_EQ(qualifiedFunctionName(nullptr), "");
    EXPECT_EQ(qualifiedFunctionName(""), "");
}

// ---- signatures of this compiler ------------------------------------------------------------------------

const char* s_pretty = nullptr;
// Has to be a macro: __PRETTY_FUNCTION__ names the function it is written in, so a helper function
// would record its own signature. Keeping the bare pointer is enough, because the text has static
// storage and outlives the call, even that of a destructor. A later capture replaces an earlier
// one.
#define CAPTURE() (s_pretty = __PRETTY_FUNCTION__)

} // namespace

// Stands outside every namespace, so the expected name has no "::" in it and the whole name must
// come back unshortened.
extern "C" void kestDebugTestEntryPoint()
{
    CAPTURE();
}

namespace kest {
namespace {

// One member for each shape of signature that the live cases below check. The class sits in an
// unnamed namespace inside kest, yet the expected names read "kest::Probe::...", so that level
// must drop out. Renaming a member means changing its expected name too.
class Probe {
public:
    // Records itself, unlike the constructor below; its case needs nothing more than a
    // default-constructed object.
    Probe() { CAPTURE(); }
    // Records nothing, so a case can build an object without leaving a constructor's signature
    // behind.
    explicit Probe(int) {}
    ~Probe()
    {
        // Silent unless asked. A destructor runs last, so it would otherwise replace what the case
        // is about: in Probe(1).pairs({}) the temporary dies after pairs() has captured, and the
        // test would see ~Probe.
        if (m_captureDestruction)
            CAPTURE();
    }

    // The '*' of the return type stands right before the qualified name and must not end up in it.
    // The null result is never used.
    static Probe* make()
    {
        CAPTURE();
        return nullptr;
    }
    // Has a reference as return type and a qualifier after the parameter list, so text has to be
    // cut off on both sides of the name.
    const std::wstring& caption() const noexcept
    {
        CAPTURE();
        return m_caption;
    }
    // Nested template arguments with commas and spaces come both before the name and inside the
    // parameter list. The && qualifier lets it be called on an rvalue only, which is why its case
    // uses a temporary.
    std::vector<std::pair<int, int>> pairs(const std::map<int, std::vector<int>>&) &&
    {
        CAPTURE();
        return {};
    }
    // The signature of an instance also carries the value of T. The case passes a vector of pairs,
    // so that part has brackets and commas of its own. T must be default-constructible.
    template <class T>
    T as() const
    {
        CAPTURE();
        return T();
    }
    // Returns a pointer to a function taking int. The name sits inside the outer parentheses and
    // is followed by two parameter lists: the empty one is its own, the (int) belongs to the
    // returned type.
    void (*functionPointer())(int)
    {
        CAPTURE();
        return nullptr;
    }
    bool operator==(const Probe&) const
    {
        CAPTURE();
        return true;
    }
    // The '<' here is part of the name and must not be taken for the start of template arguments.
    bool operator<(const Probe&) const
    {
        CAPTURE();
        return false;
    }
    // Two '<' with no closing bracket: counting brackets without regard to the operator would
    // never get back to zero.
    Probe& operator<<(int)
    {
        CAPTURE();
        return *this;
    }
    // The first pair of parentheses belongs to the name and the second holds the parameters, so
    // cutting at the first '(' would leave just "operator".
    void operator()(int) const { CAPTURE(); }
    // The '>' closes nothing; it belongs to the name.
    Probe* operator->()
    {
        CAPTURE();
        return this;
    }
    // The name itself contains a space, so it can't be found by taking the last word before the
    // parameters. Being explicit, it needs the static_cast in its case.
    explicit operator bool() const
    {
        CAPTURE();
        return true;
    }
    void withLambda() const
    {
        // Called on the spot. The capture happens in the lambda's own call operator, whose
        // signature is the one recorded, yet the expected name is that of withLambda().
        [](int) { CAPTURE(); }(1);
    }
    void withNestedLambda()
    {
        // Two lambdas deep, the outer one mutable: both levels must fall away, leaving
        // withNestedLambda.
        []() mutable { [] { CAPTURE(); }(); }();
    }
    void withGenericLambda()
    {
        // The auto parameter makes the call operator a template, so its signature may also list
        // the deduced type, here std::wstring.
        [](auto value) {
            CAPTURE();
            return value;
        }(std::wstring());
    }

    // Written in a member initializer, the lambda has no enclosing function, so the expected name
    // stops at the class: "kest::Probe". Both constructors store it, but it captures only when it
    // is called.
    std::function<void()> m_fromInitializer = [] { CAPTURE(); };
    // Public so that the destructor's case can set it once the object exists.
    bool m_captureDestruction = false;

private:
    std::wstring m_caption;
};

// Its case uses a vector of pairs as T. The arguments stand in the middle of the qualified name
// here, between Holder and take, and have to be removed without losing what follows.
template <class T>
struct Holder {
    static T* take()
    {
        CAPTURE();
        return nullptr;
    }
};

// A return type of several words: the spaces inside it must not be taken for the start of the
// name.
unsigned long long sizedReturn()
{
    CAPTURE();
    return 0;
}

} // namespace
} // namespace kest

namespace {

// The name serves both as the expected result and as the trace label.
struct LiveCase {
    const char* name;
    // Whatever it captures last is what gets checked, so nothing that captures may run after the
    // function under test.
    std::function<void()> call;
};

TEST_F(KestDebugTest, SignaturesOfThisCompilerGiveTheQualifiedName)
{
    // Built with the silent constructor and shared by the cases that hold it by reference; its
    // destructor stays silent as well.
    kest::Probe probe(1);
    const kest::Probe& constProbe = probe;
    const LiveCase cases[] = {
        {"kest::Probe::Probe", [] { kest::Probe made; }},
        {"kest::Probe::~Probe",
         [] {
             // The silent constructor leaves the record empty, so the signature found afterwards
             // can only come from the destructor at the end of this block.
             kest::Probe destroyed(1);
             destroyed.m_captureDestruction = true;
         }},
        {"kest::Probe::make", [] { kest::Probe::make(); }},
        {"kest::Probe::caption", [&] { constProbe.caption(); }},
        {"kest::Probe::pairs", [] { kest::Probe(1).pairs({}); }},
        {"kest::Probe::as", [&] { constProbe.as<std::vector<std::pair<int, int>>>(); }},
        {"kest::Probe::functionPointer", [&] { probe.functionPointer(); }},
        {"kest::Probe::operator==", [&] { (void)(probe == probe); }},
        {"kest::Probe::operator<", [&] { (void)(probe < probe); }},
        {"kest::Probe::operator<<", [&] { probe << 1; }},
        {"kest::Probe::operator()", [&] { constProbe(1); }},
        {"kest::Probe::operator->", [&] { probe.operator->(); }},
        {"kest::Probe::operator bool", [&] { (void)static_cast<bool>(probe); }},
        {"kest::Probe::withLambda", [&] { constProbe.withLambda(); }},
        {"kest::Probe::withNestedLambda", [&] { probe.withNestedLambda(); }},
        {"kest::Probe::withGenericLambda", [&] { probe.withGenericLambda(); }},
        {"kest::Probe", [&] { probe.m_fromInitializer(); }},
        {"kest::Holder::take", [] { kest::Holder<std::vector<std::pair<int, int>>>::take(); }},
        {"kest::sizedReturn", [] { kest::sizedReturn(); }},
        {"kestDebugTestEntryPoint", [] { kestDebugTestEntryPoint(); }},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case, so one that captures nothing can't be judged by the signature
        // of the case before it.
        s_pretty = nullptr;
        c.call();
        // Stops here when nothing was captured; going on would only report an empty name and hide
        // the reason.
        ASSERT_NE(s_pretty, nullptr);
        // Adds the raw signature to the trace, so a failure shows the text that this compiler
        // really wrote.
        SCOPED_TRACE(s_pretty);
        EXPECT_EQ(qualifiedFunctionName(s_pretty), c.name);
    }
}

} // namespace

// ---- what the warning macros write ----------------------------------------------------------------------

namespace kest {
namespace {

// Gives the records written from namespace kest in this source their file name. The text differs
// from this file's real path, so the test can tell a declared name from one that the build
// supplies.
KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestFormPallet");

void warnInAFileOfItsOwnName()
{
    // Warns from inside a lambda, so the record must name the function around it.
    [] { KEST_WARN(L"from a lambda"); }();
}

// The record carries the name passed in, not that of this helper, while the file is still the one
// declared above.
void warnForTheCaller(const char* caller)
{
    KEST_WARN_AS(caller, L"for the caller");
}

struct Caller {
    // The macro is expanded here, in run(), and so yields the name of run() before the helper is
    // entered.
    void run() { warnForTheCaller(KEST_FUNCTION_NAME()); }
};

} // namespace

} // namespace kest

// Outside the namespace whose name was declared.
namespace elsewhere {

void warnUnderThisFile()
{
    // The same macro as in the lambda above, but the name declared in kest is not visible from
    // this namespace, so the record falls back to the build's path.
    KEST_WARN(L"under this file");
}

} // namespace elsewhere

namespace {

// The order of the three calls fixes the indices used below.
TEST_F(KestDebugTest, RecordsNameTheCallerAndTheFileThatTheSourceDeclares)
{
    kest::warnInAFileOfItsOwnName();
    kest::Caller().run();
    elsewhere::warnUnderThisFile();

    const auto& warnings = olta::sandbox::warnings();
    // Exactly three, so the list must have been empty at the start. An assertion, because the
    // lines below index into it.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].message, L"from a lambda");
    EXPECT_EQ(warnings[0].function, "kest::warnInAFileOfItsOwnName");
    EXPECT_EQ(warnings[0].file, "KEST\\VarnelExtension\\Component\\KestFormPallet");
    EXPECT_EQ(warnings[1].function, "kest::Caller::run");
    EXPECT_EQ(warnings[1].file, "KEST\\VarnelExtension\\Component\\KestFormPallet");
    // Outside the namespace that declares a name, the file is the one the build gives, relative to the project.
    EXPECT_EQ(warnings[2].function, "elsewhere::warnUnderThisFile");
    // Tied to where this file lies in the project: moving or renaming it changes the expected
    // text.
    EXPECT_EQ(warnings[2].file, "tests/VarnelExtension/KestDebugTest.cpp");
}

} // namespace
