// Identity, interned names, value constants and the small string and file helpers.
#include <olta/Color.h>
#include <olta/ElementId.h>
#include <olta/StringUtil.h>
#include <olta/UniIdentity.h>
#include <olta/UniqueString.h>
#include <olta/WeakReferenceable.h>

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <atomic>
#include <iomanip>
#include <locale>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace olta {

namespace {

// The mutex guards the map. Each string has its own allocation, so its address stays the same when
// the map grows.
struct UniqueStringRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<UniqueString>> entries;
};

UniqueStringRegistry& uniqueStrings()
{
    // Never deleted, so interned pointers stay good until the process ends, static destructors
    // included.
    static UniqueStringRegistry* s_registry = new UniqueStringRegistry;
    return *s_registry;
}

} // namespace

const UniqueString* UniqueString::Find(const std::string& text, bool create)
{
    UniqueStringRegistry& registry = uniqueStrings();
    // Held over both the search and the insertion; otherwise two threads could each make a string
    // for the same text.
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.entries.find(text);
    if (found != registry.entries.end())
        return found->second.get();
    // With create false an unknown text gives null and the registry stays unchanged.
    if (!create)
        return nullptr;
    auto inserted = registry.entries.emplace(text, std::make_unique<UniqueString>(text));
    return inserted.first->second.get();
}

const char* IObject::ClassType()
{
    static const char* s_type = UniqueString::Find("olta::IObject")->GetContent();
    return s_type;
}

const char* IObject::ObjectKind() const { return ClassType(); }

void* IObject::QueryObject(const char* kind) const
{
    // Kinds are compared by address, not by text. A caller's own literal with the same letters
    // does not match; the kind must come from ClassType or from the interned string.
    if (kind && kind == ClassType())
        return static_cast<void*>(const_cast<IObject*>(this));
    return nullptr;
}

UniIdentity UniIdentity::Create()
{
    // A count makes every identity of the process another one; the null identity is never made.
    static std::atomic<std::uint64_t> s_made{0};
    // The first identity is (1, 1) and the second (1, 2), while the null one is (0, 0). The atomic
    // increment keeps them distinct across threads.
    return UniIdentity(1, ++s_made);
}

const ElementId ElementId::InvalidID{};

const Color Color::DarkBackGround{38, 41, 46};
const Color Color::LightBackGround{245, 246, 248};

bool StringUtil::StartWith(const std::wstring& text, const std::wstring& prefix)
{
    // An empty prefix matches every text.
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::wstring StringUtil::ToWString(const std::string& text)
{
    // The detour through QString decodes UTF-8 into wide characters of whatever width the platform
    // has.
    return QString::fromStdString(text).toStdWString();
}

std::string StringUtil::ToString(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

std::wstring StringUtil::ToWString(double value, int precision)
{
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(std::clamp(precision, 0, 17)) << value;
    return stream.str();
}

FileInfo::FileInfo(const std::wstring& path) : m_path(path)
{
    // An empty path is not looked up and leaves both flags false.
    if (path.empty())
        return;
    const QFileInfo info(QString::fromStdWString(path));
    m_exists = info.exists();
    m_isDirectory = m_exists && info.isDir();
}

} // namespace olta
