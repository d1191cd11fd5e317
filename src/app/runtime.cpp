#include "app/runtime.hpp"

#include "store/file_messages.hpp"

#include <iostream>

namespace vt {

Runtime::Runtime(PlatformServices platformServices, CommandLine line, std::filesystem::path folder)
    : platform(platformServices)
    , commandLine(std::move(line))
    , dataFolder(std::move(folder))
    , eventLog(dataFolder, platform.clock,
               [this](const LogFileError& error) { reportLogFileError(error); })
    , launcher(LaunchServices{platform.processes, platform.dialogs, platform.clock, eventLog,
                              m_settings, programQueue, runQueue, ADDINGSCRIPTING, store,
                              frame.endProgramRequest()}) {}

void Runtime::reportLogFileError(const LogFileError& error) {
    const StoreError failure(error.errorNumber, error.errorText, error.file.string());
    const auto message = fileAccessErrorMessage(error.file.string(), failure);
    std::cerr << "vantoric: " << message.text << '\n';
    // Logging happens on every tick; one box per run tells the user without stopping the
    // scheduler behind a stream of modal boxes.
    if (!m_logErrorShown) {
        m_logErrorShown = true;
        platform.dialogs.message(message.title, message.text, MessageIcon::Error);
    }
}

} // namespace vt
