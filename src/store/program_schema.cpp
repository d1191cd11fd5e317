/*
 * Builds the schema once from StoredRecordTypes and returns that same instance on every call.
 */
#include "store/program_schema.hpp"

#include "store/data_files.hpp"

namespace vt {

const StoreSchema& programSchema() {
    static const StoreSchema schema = schemaOf<StoredRecordTypes>();
    return schema;
}

} // namespace vt
