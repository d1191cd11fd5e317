#pragma once
// A fresh data file for script tests, with helpers that add tasks and script items.

#include "store/program_schema.hpp"
#include "store/record_store.hpp"
#include "store/schedule_record.hpp"
#include "store/scripting_record.hpp"
#include "store/table.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {

class ScriptStoreTest : public ::testing::Test {
protected:
    ScriptStoreTest() {
        RecordStore::createFile(m_folder / "VT97.TPS", programSchema());
        m_store = RecordStore::open(m_folder / "VT97.TPS", programSchema());
    }

    RecordStore& store() { return *m_store; }

    // Adds a task and returns its ID.
    std::int32_t addTask(const std::string& description = "task") {
        ScheduleRecord task;
        task.Description = description;
        Table<ScheduleRecord>(*m_store).add(task);
        return task.ID;
    }

    // Adds an item of `taskId` at `sequence`; `command` tells the items apart.
    ScriptingRecord addItem(std::int32_t taskId, std::int32_t sequence, const std::string& command,
                            const std::string& action = "Send Keys") {
        ScriptingRecord item;
        item.ID = taskId;
        item.Sequence = sequence;
        item.Action = action;
        item.Command = command;
        Table<ScriptingRecord>(*m_store).add(item);
        return item;
    }

    // The commands of `taskId`'s items with their sequences, in key order: "1:a", "2:b" ...
    std::vector<std::string> layout(std::int32_t taskId) {
        std::vector<std::string> result;
        auto cursor = Table<ScriptingRecord>(*m_store).cursor("KEYID");
        while (auto item = cursor.next()) {
            if (item->ID == taskId) {
                result.push_back(std::to_string(item->Sequence) + ":" + item->Command);
            }
        }
        return result;
    }

    TempFolder m_folder;
    std::unique_ptr<RecordStore> m_store;
};

} // namespace vt::test
