// vantoric: chooses its data folder, opens the data, and runs in its main frame until the user
// exits or the desktop asks it to end.

#include "app/command_line.hpp"
#include "app/data_folder.hpp"
#include "app/frame_lifecycle.hpp"
#include "app/program_dispatch.hpp"
#include "app/program_heartbeat_work.hpp"
#include "app/runtime.hpp"
#include "dispatch/dispatcher.hpp"
#include "platform/linux/canberra_sound.hpp"
#include "platform/linux/inotify_folder_watch.hpp"
#include "platform/linux/posix_processes.hpp"
#include "platform/linux/posix_user_account.hpp"
#include "platform/linux/qt_clipboard.hpp"
#include "platform/linux/qt_dialogs.hpp"
#include "platform/linux/qt_locale_forms.hpp"
#include "platform/linux/system_clock.hpp"
#include "platform/linux/termination_signals.hpp"
#include "platform/linux/thread_sleeper.hpp"
#include "platform/linux/x11_focused_window_text.hpp"
#include "platform/linux/x11_input.hpp"
#include "platform/linux/x11_windows.hpp"
#include "ui/forward_mail_window.hpp"
#include "ui/main_frame.hpp"
#include "ui/qt_dispatch_windows.hpp"

#include <QApplication>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("vantoric");
    // The frame lives on in the tray; the program ends through Exit, a close of the frame or
    // a termination request, never because its last window was hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed first, so a request to end that arrives while the data opens is not lost. It
    // leaves the event loops directly: quit() would first ask the windows to close, and the
    // frame set to minimise on close would refuse, leaving a logout unanswered.
    bool terminationRequested = false;
    vt::TerminationSignals terminationSignals([&terminationRequested] {
        terminationRequested = true;
        QApplication::exit(0);
    });

    const auto commandLine = vt::ParseCommandLine(argc, argv);
    for (const auto& note : commandLine.notes) {
        std::cerr << "vantoric: " << note << '\n';
    }

    vt::SystemClock clock;
    vt::QtDialogs dialogs;
    vt::QtClipboard clipboard;
    vt::PosixUserAccount account;
    vt::PosixProcesses processes;
    const vt::X11FocusedWindowText focusedWindow;
    vt::X11Windows otherWindows;
    vt::X11Input input;
    vt::ThreadSleeper sleeper;
    const vt::PlatformServices platform{
        clock,          dialogs,       clipboard, account, processes, vt::systemLocaleForms(),
        &focusedWindow, &otherWindows, &input,    &sleeper};

    const auto chosen = vt::SelectDataFolder(std::filesystem::current_path(), commandLine.path,
                                             vt::XdgDataFolder(), dialogs);
    for (const auto& note : chosen.notes) {
        std::cerr << "vantoric: " << note << '\n';
    }
    std::error_code ec;
    std::filesystem::current_path(chosen.folder, ec);
    if (ec) {
        std::cerr << "vantoric: cannot use the data folder " << chosen.folder << ": "
                  << ec.message() << '\n';
        return 1;
    }

    vt::Runtime runtime(platform, commandLine, chosen.folder);
    const auto outcome = vt::InitialiseFrame(runtime);
    if (!outcome.started) {
        if (!outcome.stopText.empty()) {
            std::cerr << "vantoric: " << outcome.stopText << '\n';
        }
        return 1;
    }

    int exitCode = 0;
    if (!commandLine.exitAfterStartup) {
        auto watch = vt::InotifyFolderWatch::Start(runtime.dataFolder, [](const std::string& line) {
            std::cerr << "vantoric: " << line << '\n';
        });
        vt::CanberraSound sound(
            "Vantoric", [](const std::string& line) { std::cerr << "vantoric: " << line << '\n'; });
        vt::QtDispatchWindows windows(
            vt::MessageWindowServicesOf(runtime, sound, [&runtime](const vt::TaskMessage& message) {
                vt::ForwardMailWindow(vt::MailOf(runtime), message.description, message.text)
                    .exec();
            }));
        vt::Dispatcher dispatcher(vt::DispatchServicesOf(runtime, windows, sound));
        const auto dispatching = runtime.frame.connectDispatcher(dispatcher);
        vt::ProgramHeartbeatWork work(runtime, &dispatcher);
        vt::MainFrame frame(runtime, work, std::move(watch));
        windows.attachFrame([&frame] { frame.restoreFrame(); },
                            [&frame] { emit frame.refreshTaskLists(); }, &frame);
        if (!terminationRequested) {
            frame.startUp();
        }
        // Start-up may handle events (the splash draws itself), so a request to end can arrive
        // during it; exec() would then wait for a second one.
        if (!terminationRequested) {
            exitCode = QApplication::exec();
        }
        frame.shutdown();
    }
    vt::ShutdownFrame(runtime);
    return exitCode;
}
