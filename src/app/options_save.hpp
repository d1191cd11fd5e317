#pragma once
// The Options window's rules apart from the window: who may open it, and how its OK saves the
// settings and reloads them.

#include "store/settings.hpp"

#include <string>
#include <string_view>

namespace vt {

class Runtime;

inline constexpr std::string_view kOptionsSaveErrorTitle = "Error";

// The two password boxes of the Options window. Both empty: the stored password is kept.
struct PasswordChange {
    std::string entry;
    std::string confirmation;

    bool typed() const { return !entry.empty() || !confirmation.empty(); }
};

// Whether the Options window closes after OK.
enum class OptionsOutcome { Saved, KeepOpen };

// Opening the Options window: passes through the system lock, then shows the /I warning when
// the command line calls for it. Returns whether the window may open.
bool MayOpenOptions(Runtime& runtime);

// Saves the settings edited in the Options window: a typed password must match its confirmation
// ("The system lock passwords do not match.") and is stored as its hash, otherwise the stored
// password stays; a changed date form is followed by the information that open windows keep the
// old one. Then the settings are loaded again (the run stays active or inactive as it started).
// A store that cannot be written is shown and keeps the window open.
OptionsOutcome SaveOptions(Runtime& runtime, Settings edited, const PasswordChange& password);

} // namespace vt
