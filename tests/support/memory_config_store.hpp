#pragma once
// An in-memory configuration store; it can be told to refuse writes, as a full disk would.

#include "store/config_store.hpp"
#include "store/store_error.hpp"

#include <map>
#include <string>

namespace vt::test {

class MemoryConfigStore : public ConfigStore {
public:
    std::optional<std::string> read(const std::string& name) const override {
        const auto found = values.find(name);
        if (found == values.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    void write(const std::string& name, const std::string& value) override {
        if (failWrites) {
            throw StoreError(13, "database or disk is full", "VT97.TPS");
        }
        values[name] = value;
    }

    std::map<std::string, std::string> values;
    bool failWrites = false;
};

} // namespace vt::test
