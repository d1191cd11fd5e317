#pragma once
// The configuration store: named text values kept with the data (GETCONFIG/PUTCONFIG without a
// file name read and write here).

#include <optional>
#include <string>

namespace vt {

class ConfigStore {
public:
    virtual ~ConfigStore() = default;
    // The stored value of `name`, or nullopt when it was never stored.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Stores `value` under `name`; throws StoreError when it cannot be written.
    virtual void write(const std::string& name, const std::string& value) = 0;
};

} // namespace vt
