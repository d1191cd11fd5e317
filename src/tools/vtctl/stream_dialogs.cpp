/*
 * Implements the dialog interface for the command-line tool, with no user interaction. Every
 * message, notice and question becomes one "vtctl:" line on the error stream given at
 * construction. Questions return their default answer, and every folder, file or password request
 * returns nullopt.
 */
#include "stream_dialogs.hpp"

#include <ostream>

namespace vt {
namespace {

// Each CR or LF becomes one blank, never two in a row and none at the start: "a\r\nb" becomes "a
// b", "a \nb" stays "a b", and "\nb" becomes "b".
std::string oneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    return line;
}

} // namespace

void StreamDialogs::message(const std::string& title, const std::string& text, MessageIcon) {
    // An empty title drops the "title: " part, leaving "vtctl: text".
    m_err << "vtctl: " << (title.empty() ? "" : title + ": ") << oneLine(text) << '\n';
}

void StreamDialogs::notify(const std::string& title, const std::string& text, MessageIcon icon) {
    message(title, text, icon);
}

Answer StreamDialogs::ask(const std::string& title, const std::string& text, Choice,
                          Answer defaultAnswer) {
    message(title, text, MessageIcon::Question);
    return defaultAnswer;
}

std::shared_ptr<const PendingAnswer> StreamDialogs::askWithoutWaiting(const std::string& title,
                                                                      const std::string& text,
                                                                      Choice choice,
                                                                      Answer defaultAnswer) {
    auto pending = std::make_shared<PendingAnswer>();
    // The answer is given before the pointer is returned, so a caller never waits on it.
    pending->give(ask(title, text, choice, defaultAnswer));
    return pending;
}

std::optional<std::string> StreamDialogs::chooseFolder(const std::string&, const std::string&) {
    return std::nullopt;
}

std::optional<std::string> StreamDialogs::chooseOpenFile(const std::string&, const std::string&,
                                                         const std::string&) {
    return std::nullopt;
}

std::optional<std::string> StreamDialogs::chooseSaveFile(const std::string&, const std::string&,
                                                         const std::string&) {
    return std::nullopt;
}

std::optional<PasswordEntry> StreamDialogs::askPassword(const std::string&, const std::string&) {
    return std::nullopt;
}

} // namespace vt
