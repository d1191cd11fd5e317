// Value expansion and mail assembly: a 10,000-byte message body full of references, one
// expression, a message with a 1 MB attachment composed for sending, and a mass mailing to a
// category of 1,000 contacts put together from the store.

#include "bench_platform.hpp"
#include "mail/mail_composer.hpp"
#include "mail/mail_sender.hpp"
#include "organiser/contact_rules.hpp"
#include "script/translate.hpp"
#include "store/contact_record.hpp"

#include <benchmark/benchmark.h>
#include <fstream>

namespace vt::bench {
namespace {

// Bundles the services a ValueContext refers to; context() passes references to these members, so
// the bench must outlive every context taken from it, and store stays null unless a benchmark
// opens one.
struct ValueBench {
    StillClock clock;
    HeldClipboard clipboard;
    Settings settings;
    LocaleForms locale;
    ValueStore values;
    std::unique_ptr<RecordStore> store;
    // The log writes to the temp folder, and its error handler drops failures so the timing is not
    // interrupted.
    EventLog log{std::filesystem::temp_directory_path(), clock, [](const LogFileError&) {}};

    ValueContext context() {
        return ValueContext{values, clock, clipboard, nullptr, settings, locale, store.get(), &log};
    }
};

// The sentence is 73 bytes long, and the loop stops at the first length of 9,800 or more: 135
// copies, or 9,855 bytes.
std::string bodyWithReferences() {
    std::string body;
    while (body.size() < 9800) {
        body += "Dear [NAME], your order [ORDER[INDEX]] ships on [TODAY] ([=2*21] items). ";
    }
    return std::string(cutToWidth(body, 10000));
}

void BM_TranslateMessageBody(benchmark::State& state) {
    ValueBench bench;
    // INDEX holds 7 and ORDER7 is set, so the nested reference [ORDER[INDEX]] in the body has a
    // value to find at each level.
    bench.values.set("NAME", "Ada Lovelace");
    bench.values.set("INDEX", "7");
    bench.values.set("ORDER7", "A-1000-77");
    const std::string body = bodyWithReferences();
    auto context = bench.context();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Translate(context, body));
    }
    // Throughput is counted over the input text, iterations times its size, and not over the
    // expanded output.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_TranslateMessageBody)->Unit(benchmark::kMicrosecond);

void BM_TranslateVariableExpression(benchmark::State& state) {
    ValueBench bench;
    auto context = bench.context();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TranslateVariable(context, "=AGE(DATE(10,31,1959), TODAY())"));
    }
}
BENCHMARK(BM_TranslateVariableExpression);

void BM_ComposeMailWithAttachment(benchmark::State& state) {
    // Writes 1,048,576 bytes of i*31 cut to a char, so the content varies; the inner block closes
    // the stream so the file is complete before ComposeMail reads it.
    const auto file = std::filesystem::temp_directory_path() / "vantoric-bench-attachment.bin";
    {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 1024 * 1024; ++i) {
            out.put(static_cast<char>(i * 31));
        }
    }
    MailMessage message;
    message.MAILHOST = "localhost";
    message.FROM = "\"Ada Lovelace\" <ada@example.org>";
    message.RETURNPATH = "ada@example.org";
    message.SUBJECT = "Quarterly report";
    message.TOADR = {{"bob@example.org", "Bob Babbage"}};
    message.body = bodyWithReferences();
    message.ATTACHMENTS = {{file.string()}};
    // A fixed stamp makes every iteration compose the same message from the same input.
    const MailStamp stamp{"Mon, 15 Jun 2026 09:00:00 +0000", "<bench@example.org>"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeMail(message, stamp));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ComposeMailWithAttachment)->Unit(benchmark::kMillisecond);

void BM_AssembleMassMailing(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vantoric-bench-mail";
    std::filesystem::create_directories(folder);
    const auto file = folder / kDatabaseFileName;
    // Any file left by an earlier run is removed before a fresh one is created, so the store holds
    // exactly the contacts added below.
    std::filesystem::remove(file);
    RecordStore::createFile(file, programSchema());
    ValueBench bench;
    bench.store = RecordStore::open(file, programSchema());
    {
        Transaction transaction(*bench.store);
        // i % 3 spreads the 3,000 contacts evenly, so "Friends" (i % 3 == 1, from i = 1 up to i =
        // 2998) gets exactly 1,000; all are added in one transaction committed once.
        for (int i = 0; i < 3000; ++i) {
            ContactRecord contact = NewContact();
            contact.FirstName = "First" + std::to_string(i);
            contact.LastName = "Last" + std::to_string(i);
            contact.Email = "person" + std::to_string(i) + "@example.org";
            contact.ContactCategory = i % 3 == 0 ? "Customers" : (i % 3 == 1 ? "Friends" : "Staff");
            Table<ContactRecord>(*bench.store).add(contact);
        }
        transaction.commit();
    }
    bench.settings.Host = "localhost";
    bench.settings.Sender = "ada@example.org";
    SilentDialogs dialogs;
    NoProcesses processes;
    MailServices services{bench.context(), dialogs, processes, nullptr, folder,
                          "Vantoric 2000", {},      {},        {}};
    MessageRecord record;
    record.MessageType = "Mass Mailing";
    record.ContactCategory = "Friends";
    record.Subject = "News for [TODAY]";
    record.MESSAGE = "Dear friends, ...";
    for (auto _ : state) {
        const auto assembled = AssembleStoredMessage(services, record);
        // The count check is made on every iteration, so a wrong category size fails the run
        // instead of producing a timing.
        if (assembled.message.BCCADR.size() != 1000) {
            state.SkipWithError("the category should hold 1,000 contacts");
        }
    }
    // The store is closed before its folder is removed, so the database file is no longer held
    // open.
    bench.store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AssembleMassMailing)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vt::bench

BENCHMARK_MAIN();
