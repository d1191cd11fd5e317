#pragma once
// What a quick look at a store's indexes found.

#include "store/store_error.hpp"

#include <optional>

namespace vt {

enum class KeyState {
    Sound,      // every index is there, as defined, and reads back
    Misdefined, // an index is missing or defined differently: recreating it repairs it
    Unreadable, // reading through an index failed or disagreed with the rows: its pages are damaged
};

struct KeyCheck {
    KeyState state = KeyState::Sound;
    // What was wrong with the first faulty index (kind DamagedKeys); empty when sound.
    std::optional<StoreError> problem;
};

} // namespace vt
