#pragma once
// Shuffles a list in place and returns the same list: as many passes as the list has elements,
// each swapping the elements at two positions drawn independently (first a, then b) from the
// engine's random source. A pass may swap an element with itself; an empty list draws nothing.
// The fire, making and topography scenes share it.
#include <cstddef>
#include <utility>

#include "platform/engine/Random.h"

template <class List>
List& ShuffleList(List& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int a = platform::Random::Range(0, count);
        const int b = platform::Random::Range(0, count);
        using std::swap;
        swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }
    return list;
}
