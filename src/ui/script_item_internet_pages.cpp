// The script item editor's Internet page: Send Email with one of the stored messages.

#include "app/runtime.hpp"
#include "script/script_actions.hpp"
#include "store/message_record.hpp"
#include "store/table.hpp"
#include "ui/qt_text.hpp"
#include "ui/script_item_editor.hpp"
#include "ui/script_item_fields.hpp"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

namespace vt {

namespace a = script_actions;
using namespace script_item_fields;

// Builds the Send Email page, whose list entries carry each message's EmailID as item data.
void ScriptItemEditor::buildInternetPages() {
    // Send Email: one of the stored messages.
    {
        auto* page = addPage(std::string(a::kSendEmail), kInternet);
        auto* message = new QComboBox(page);
        message->setObjectName("emailMessage");
        auto* recipient = new QLabel(page);
        recipient->setObjectName("emailRecipient");
        auto* subject = new QLabel(page);
        subject->setObjectName("emailSubject");
        auto* form = new QFormLayout(page);
        form->addRow("&Message:", message);
        form->addRow("To:", recipient);
        form->addRow("Subject:", subject);
        struct Stored {
            std::string to;
            std::string subject;
        };
        // Shared so the show, store and load lambdas see the same recipient and subject per
        // EmailID.
        auto stored = std::make_shared<std::map<std::int32_t, Stored>>();
        if (m_runtime.store) {
            try {
                auto cursor = Table<MessageRecord>(*m_runtime.store).cursor("KEYEMAILID");
                while (auto record = cursor.next()) {
                    // With a display name the recipient reads as the name, a space and the address
                    // in angle brackets, e.g. "N <t>"; without one it is the bare address.
                    const auto to = record->EmailToName.empty()
                                        ? record->EmailTo
                                        : record->EmailToName + " <" + record->EmailTo + ">";
                    (*stored)[record->EmailID] = {to, record->Subject};
                    message->addItem(qtText("Message #" + std::to_string(record->EmailID) + ": " +
                                            record->Subject),
                                     record->EmailID);
                }
            } catch (const StoreError&) {
                // The list stays empty; the item keeps the message it had.
            }
        }
        auto show = [=] {
            // An id not in the map clears both labels; with no selection currentData() is invalid
            // and converts to 0.
            const auto found = stored->find(message->currentData().toInt());
            recipient->setText(found == stored->end() ? QString() : qtText(found->second.to));
            subject->setText(found == stored->end() ? QString() : qtText(found->second.subject));
        };
        // Keeps the To and Subject labels following the selection.
        connect(message, &QComboBox::currentIndexChanged, page, show);
        auto& p = m_pages.back();
        p.load = [=](const ScriptingRecord& r) {
            // A stored id missing from the list gets a bare placeholder entry so saving keeps it;
            // id 0 adds nothing, findData returns -1 and the selection clears.
            if (r.EmailID != 0 && message->findData(r.EmailID) < 0) {
                message->addItem(qtText("Message #" + std::to_string(r.EmailID)), r.EmailID);
            }
            message->setCurrentIndex(message->findData(r.EmailID));
            show();
        };
        p.store = [=](ScriptingRecord& r) {
            // The chosen message's subject is copied into WindowTitleToCheckFor, or cleared when
            // the id is not among the messages read.
            r.EmailID = message->currentData().toInt();
            const auto found = stored->find(r.EmailID);
            r.WindowTitleToCheckFor =
                found == stored->end() ? std::string() : found->second.subject;
        };
        p.missing = [message]() -> std::optional<std::string> {
            // Id 0 means no message is chosen.
            if (message->currentData().toInt() == 0) {
                return std::string("Message");
            }
            return std::nullopt;
        };
    }
}

} // namespace vt
