#pragma once
// Sets and unsets environment variables for one test; every variable touched gets its old value
// (or absence) back on destruction.

#include <map>
#include <optional>
#include <string>

namespace vt::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // Gives `name` the value `value` until destruction.
    void set(const std::string& name, const std::string& value);
    // Removes `name` until destruction.
    void unset(const std::string& name);

private:
    void remember(const std::string& name);

    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace vt::test
