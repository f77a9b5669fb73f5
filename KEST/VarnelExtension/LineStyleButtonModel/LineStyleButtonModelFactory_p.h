#pragma once
// What the models' picture builders reach the factory through. Private to the library.

namespace kest {
class LineStyleButtonModelFactory;
}

namespace kest::detail {

// The factory that LineStyleButtonModelFactory::getInstance last returned; null before its first call and
// once the factory is gone.
LineStyleButtonModelFactory* currentLineStyleButtonModelFactory();

} // namespace kest::detail
