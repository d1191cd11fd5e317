#pragma once
// A mail library for tests: reads every parameter block it is handed (as _SendMail would),
// keeps the messages, and answers with the result code (and server reply) the test sets.

#include "mail/send_mail.hpp"
#include "mail/send_mail_block.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vt::test {

class RecordingMailLibrary {
public:
    // The function to hand to MailServices::sendMail.
    SendMailFunction function() {
        return [this](MailMemory& memory, MailHandle block) { return send(memory, block); };
    }

    std::uint32_t send(MailMemory& memory, MailHandle block) {
        auto request = ReadSendMailBlock(memory, block);
        if (!request) {
            return 1;
        }
        requests.push_back(*request);
        if (!reply.empty()) {
            const auto buffer = memory.block(request->serverError);
            std::memcpy(buffer.data(), reply.data(), std::min(reply.size(), buffer.size() - 1));
        }
        return result;
    }

    // The message of the last call.
    const MailMessage& last() const { return requests.back().message; }

    std::uint32_t result = 0;
    std::string reply;
    std::vector<SendMailRequest> requests;
};

} // namespace vt::test
