#pragma once
// Expanding value references: TranslateVariable gives the value of one name (the reserved
// names first, then an expression after "=", a contact, and the value store); Translate expands
// every bracketed reference in a text, inner references first.

#include "script/value_context.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

namespace value_names {
inline constexpr std::string_view kClipboard = "CLIPBOARD";
inline constexpr std::string_view kFocus = "FOCUS";
inline constexpr std::string_view kContactPrefix = "CONTACT ";
inline constexpr std::string_view kExitCode = "ExitCode";
inline constexpr std::string_view kResponse = "RESPONSE";
inline constexpr std::string_view kEmailExitCode = "EmailExitCode";
inline constexpr std::string_view kMail = "Mail";
inline constexpr std::string_view kMailError = "MailError";
inline constexpr std::string_view kEmailHost = "EmailHost";
inline constexpr std::string_view kEmailSenderName = "EmailSenderName";
inline constexpr std::string_view kEmailReturnPath = "EmailReturnPath";
} // namespace value_names

namespace value_texts {
inline constexpr std::string_view kTranslateVariableKind = "TranslateVariable";
inline constexpr std::string_view kEvaluationKind = "Evaluation";
inline constexpr std::string_view kResultPrefix = "Result:  ";
} // namespace value_texts

// Translate works in a buffer of this many bytes; a longer text is cut.
inline constexpr std::size_t kTranslateBufferSize = 16384;
// The longest name between one "[" and its "]", in bytes.
inline constexpr std::size_t kReferenceNameWidth = 256;
// The walk expanding one reference stops after this many steps.
inline constexpr int kTranslateStepLimit = 5000;
// FOCUS gives at most this many bytes of the window's title.
inline constexpr std::size_t kFocusTextWidth = 254;
// The longest contact number read after "CONTACT ".
inline constexpr std::size_t kContactNumberWidth = 32;

// The value of `name` (any case): a reserved name (dates, times, CLIPBOARD, FOCUS), an
// expression after "=", "CONTACT n", else the stored text. Empty when nothing matches.
std::string TranslateVariable(const ValueContext& context, std::string_view name);

// `text` with every "[name]" replaced by its value ("[[" gives "[", "[]" gives "]"), cut to
// the translation buffer, trailing blanks removed.
std::string Translate(const ValueContext& context, std::string_view text);

} // namespace vt
