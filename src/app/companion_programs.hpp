#pragma once
// The separate programs the frame's menus start, with their command lines, and the text shown
// when the reports program cannot be started.

#include "store/program_schema.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view kReportsProgram = "VT_RPTS.EXE";
inline constexpr std::string_view kBackupProgram = "VTBACK.EXE";

inline constexpr std::string_view kReportsFailedTitle = "Error";
// The message is shown in two paragraphs.
inline constexpr std::string_view kReportsFailed =
    "Unable to start VT_RPTS.EXE.\n\nStart using the Windows shortcut in the Vantoric folder.  If "
    "this fails, re-install Vantoric.";

// Shown when the backup program cannot be started.
inline constexpr std::string_view kBackupFailed =
    "Unable to start VTBACK.EXE.\n\nStart using the Windows shortcut in the Vantoric folder.  If "
    "this fails, re-install Vantoric.";

// The reports the Reports menu offers, each started as "VT_RPTS.EXE " and its code.
enum class Report {
    BriefSchedule,
    AllInDateOrder,
    AllInCategoryOrder,
    SpecificCategory,
    ChecklistStyle,
    ToDoPriority,
    ToDoCategory,
    ContactsByLastName,
    ContactsByFirstName,
    ContactsByCompany,
    ContactsByCategory,
    Categories,
    CustomReports,
};

// The code each report is started with, by Report.
inline constexpr std::array<std::string_view, 13> kReportCodes{
    "?ReportsReportScheduleBriefSchedule",
    "?PrintSCH:KeyDate",
    "?PrintSCH:KeyCategory",
    "?ReportsScheduleForspecificcategory",
    "?ReportsScheduleChecklistStyle",
    "?ReportsPrintToDoList",
    "?ReportsToDoListCategory",
    "?ReportsContactsByName",
    "?ReportsContactsByFirstName",
    "?ReportsContactsByCompany",
    "?ReportsContactsWithinCategory",
    "?PrintCAT:KeyCategory",
    "?ReportsCustomReports",
};

// The command line that starts `report`: "VT_RPTS.EXE " and the report's code.
inline std::string ReportCommand(Report report) {
    return std::string(kReportsProgram) + " " +
           std::string(kReportCodes[static_cast<std::size_t>(report)]);
}

// The command line of the Backup/Restore item: "VTBACK.EXE VT97.TPS".
inline std::string BackupCommand() {
    return std::string(kBackupProgram) + " " + std::string(kDatabaseFileName);
}

} // namespace vt
