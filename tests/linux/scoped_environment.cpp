/*
 * Saves each variable's earlier value, or its absence, the first time `set` or `unset` touches it,
 * and the destructor puts those back. Later changes to the same name keep the first saved value,
 * so destruction always returns to the state before the first change.
 */
#include "linux/scoped_environment.hpp"

#include <cstdlib>

namespace vt::test {

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : m_saved) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
}

void ScopedEnvironment::remember(const std::string& name) {
    if (m_saved.count(name) != 0) {
        return;
    }
    const char* value = std::getenv(name.c_str());
    // An absent variable is saved as nullopt, and the destructor turns that into `unsetenv`.
    m_saved.emplace(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
}

} // namespace vt::test
