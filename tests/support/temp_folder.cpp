/*
 * Creates a folder with a random name under the system temporary folder, retrying until the name
 * is new, and removes it with everything in it on destruction.
 */
#include "support/temp_folder.hpp"

#include <random>
#include <stdexcept>
#include <string>

namespace vt::test {

TempFolder::TempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vantoric-test-" + std::to_string(random()));
        // create_directory returns false for an existing name, which triggers another try, up to
        // 100 in all.
        if (std::filesystem::create_directory(candidate)) {
            m_path = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace vt::test
