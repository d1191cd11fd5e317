/*
 * Behaviour follows MinimizeOnCloseRequest: with it off, Exit closes without asking and a close
 * request closes; with it on, a close request only iconises unless ExitConfirmed::Yes is passed.
 */
#include "app/frame_closing.hpp"

#include "platform/dialogs.hpp"
#include "store/settings.hpp"

namespace vt {

CloseAction OnCloseRequest(const Settings& settings, ExitConfirmed exitConfirmed) {
    if (settings.MinimizeOnCloseRequest && exitConfirmed == ExitConfirmed::No) {
        return CloseAction::Iconise;
    }
    return CloseAction::Close;
}

ExitConfirmed ConfirmExit(const Settings& settings, Dialogs& dialogs) {
    if (!settings.MinimizeOnCloseRequest) {
        return ExitConfirmed::Yes;
    }
    const auto answer = dialogs.ask(std::string(kExitQuestionTitle), std::string(kExitQuestion),
                                    Choice::YesNo, Answer::No);
    // Any answer other than Yes counts as not confirmed.
    return answer == Answer::Yes ? ExitConfirmed::Yes : ExitConfirmed::No;
}

} // namespace vt
