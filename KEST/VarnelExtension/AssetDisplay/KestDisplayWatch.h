#pragma once
// Internal to the display classes: the platform's requests raise their events before they return, and those
// events may destroy the display (or the project display) that made the request. A watch taken before such a
// call tells afterwards whether its object is still there, without touching it.
#include <cstddef>
#include <memory>
#include <vector>

namespace kest::detail {

class DisplayWatch;

// A member of a watchable object; its destruction marks every watch on the object.
class WatchedLife {
public:
    WatchedLife() = default;
    // A copy is another object: it is watched by nobody.
    WatchedLife(const WatchedLife&) {}
    WatchedLife& operator=(const WatchedLife&) { return *this; }
    ~WatchedLife();

    // Tells the current watches that the object announced its close.
    void markClosed() const;

private:
    friend class DisplayWatch;
    mutable DisplayWatch* m_watches = nullptr;
};

class DisplayWatch {
public:
    DisplayWatch() = default;
    explicit DisplayWatch(const WatchedLife& life) { watch(life); }
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Starts watching; a default-made watch (in an array, say) is given its object once.
    void watch(const WatchedLife& life);
    // The watched object was destroyed, or nothing is watched.
    bool gone() const { return !m_life; }
    // The object announced its close while watched (it may be gone since).
    bool sawClose() const { return m_sawClose; }

private:
    friend class WatchedLife;
    const WatchedLife* m_life = nullptr;
    bool m_sawClose = false;
    DisplayWatch* m_next = nullptr;
};

inline WatchedLife::~WatchedLife()
{
    for (DisplayWatch* watch = m_watches; watch; watch = watch->m_next)
        watch->m_life = nullptr;
}

inline void WatchedLife::markClosed() const
{
    for (DisplayWatch* watch = m_watches; watch; watch = watch->m_next)
        watch->m_sawClose = true;
}

// A watch on the stack is linked into its object's chain and unlinks itself in its destructor; g++ 12's optimiser
// sees only the link and warns of a dangling address.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
inline void DisplayWatch::watch(const WatchedLife& life)
{
    if (m_life)
        return;
    m_life = &life;
    m_next = life.m_watches;
    life.m_watches = this;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

inline DisplayWatch::~DisplayWatch()
{
    if (!m_life)
        return;
    // Watches are mostly stack objects, so this one is nearly always the first of its chain.
    for (DisplayWatch** link = &m_life->m_watches; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
}

// A walk over a copy of a list whose every step may destroy objects of it: each object still there when its turn
// comes is handed to call. lifeOf answers an object's WatchedLife.
template <class T, class LifeOf, class Call>
void forEachStillThere(const std::vector<T*>& objects, LifeOf lifeOf, Call call)
{
    const auto watches = std::make_unique<DisplayWatch[]>(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        watches[i].watch(lifeOf(*objects[i]));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!watches[i].gone())
            call(objects[i]);
    }
}

// Tells each listener of a copy of the list (a listener may add another) for as long as the teller, whose life is
// given, is still there; null listeners are passed over.
template <class T, class Call>
void tellWhileThere(const WatchedLife& teller, const std::vector<T*>& listeners, Call call)
{
    const DisplayWatch watch(teller);
    const std::vector<T*> copy = listeners;
    for (T* listener : copy) {
        if (watch.gone())
            return;
        if (listener)
            call(*listener);
    }
}

} // namespace kest::detail
