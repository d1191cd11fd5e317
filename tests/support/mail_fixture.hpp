/*
 * MailFixture fills its settings in the constructor, so every MailServices built by services()
 * sees a configured mail and news sender. services() wires in the fixture's context, folder, fake
 * dialogs and processes, the news login and the recording library's function. A lambda passed to
 * it appends each progress text to m_progress.
 */
#pragma once
// Mail services for tests over the value fixture: mail set up for ada@example.org on
// mail.example.org, fake dialogs and processes, and a recording mail library.

#include "mail/mail_services.hpp"
#include "organiser/message_rules.hpp"
#include "support/fake_dialogs.hpp"
#include "support/fake_processes.hpp"
#include "support/recording_mail_library.hpp"
#include "support/value_fixture.hpp"

#include <string>
#include <vector>

namespace vt::test {

class MailFixture : public ValueFixture {
protected:
    MailFixture() {
        m_settings.Host = "mail.example.org";
        m_settings.Sender = "ada@example.org";
        m_settings.SenderName = "Ada Lovelace";
        m_settings.Org = "Analytical Engines Limited";
        m_settings.NHost = "news.example.org";
        m_settings.NSender = "ada@news.example.org";
    }

    // Builds a fresh MailServices on each call. The progress lambda captures this, so the result
    // must not outlive the fixture.
    MailServices services() {
        return MailServices{context(),
                            m_dialogs,
                            m_processes,
                            nullptr,
                            m_folder.path(),
                            "Vantoric 2000",
                            m_news,
                            [this](std::string_view text) { m_progress.emplace_back(text); },
                            m_library.function()};
    }

    // A stored message of `type` to bob@example.org.
    MessageRecord message(std::string type = "Email") {
        MessageRecord m = NewMessage();
        m.MessageType = std::move(type);
        m.EmailTo = "bob@example.org";
        m.EmailToName = "Bob Babbage";
        m.Subject = "Hello [who]";
        m.MESSAGE = "Dear [who],\nsee you.";
        // Sets the value named who alongside the message, whose subject and body both contain
        // [who].
        m_values.set("who", "Bob");
        SaveMessage(store(), m);
        return m;
    }

    // UseDefault lets mail code ask unscripted questions and get their default answers without
    // failing the test.
    FakeDialogs m_dialogs{WhenUnscripted::UseDefault};
    FakeProcesses m_processes;
    RecordingMailLibrary m_library;
    NewsLogin m_news;
    std::vector<std::string> m_progress;
};

} // namespace vt::test
