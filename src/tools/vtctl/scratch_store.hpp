#pragma once
// A throw-away program database in a fresh temporary folder, removed with the folder when it
// goes. The preview writes its task and copies there, never into the user's data.

#include "store/record_store.hpp"

#include <filesystem>
#include <memory>

namespace vt {

class ScratchStore {
public:
    // Creates the folder and an empty database with every table. Throws StoreError or
    // std::filesystem::filesystem_error.
    ScratchStore();
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    RecordStore& store() { return *m_store; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<RecordStore> m_store;
};

} // namespace vt
