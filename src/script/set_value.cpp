/*
 * Stores script values. SetValue expands brackets in a text, may evaluate it as an expression, and
 * sends it to the clipboard or the value store. PerformSetValue picks the text source by the
 * item's kind and may also write the text to an INI file.
 */
#include "script/set_value.hpp"

#include "core/fixed_text.hpp"
#include "platform/ini_file.hpp"
#include "script/expression.hpp"
#include "script/script_actions.hpp"
#include "script/translate.hpp"

namespace vt {

void SetValue(const ValueContext& context, std::string_view name, std::string_view value) {
    const std::string translated(cutToWidth(Translate(context, value), ValueStore::kTextWidth));
    std::string v = translated;
    // Evaluation runs on the translated text, so bracketed names inside the expression are already
    // replaced; translation happens even when the name later turns out blank.
    if (v.starts_with('=')) {
        const ExpressionContext expression{context.clock.today(),
                                           context.settings.dateStyle(context.locale)};
        if (auto result = EvaluateExpression(std::string_view(v).substr(1), expression)) {
            v = std::string(cutToWidth(*result, ValueStore::kTextWidth));
        }
    }
    const std::string key = ValueStore::KeyFor(name);
    if (key.empty()) {
        return;
    }
    if (key == value_names::kClipboard) {
        context.clipboard.setText(std::string(clipTrailingBlanks(v)));
        return;
    }
    context.VARQ.set(key, v);
}

bool PerformSetValue(const ValueContext& context, const ScriptingRecord& item) {
    namespace c = script_choices;
    const std::string_view kind = clipTrailingBlanks(item.DDEType);
    const std::string name(clipTrailingBlanks(item.Path));
    if (kind == c::kSetValueFromIni) {
        const IniFile ini(std::string(clipTrailingBlanks(item.DDEApplicationName)));
        const std::string read =
            ini.get(std::string(clipTrailingBlanks(item.DDEApplicationTopic)), name, std::string());
        // The INI text goes through SetValue, so brackets and a leading "=" in it are expanded
        // too; this branch returns true whatever was read.
        SetValue(context, name, read);
        return true;
    }
    SetValue(context, name, item.Command);
    if (kind != c::kSetIniFromValue) {
        return true;
    }
    const std::string file(clipTrailingBlanks(item.DDEApplicationName));
    IniFile ini(file);
    // The INI entry gets the translated Command without expression evaluation, while the value
    // store got the evaluated text; the value stays set even when the write below fails.
    ini.set(std::string(clipTrailingBlanks(item.DDEApplicationTopic)), name,
            Translate(context, item.Command));
    std::string error;
    if (file.empty() || !ini.save(&error)) {
        if (context.eventLog) {
            context.eventLog->LogEvent(set_value_texts::kScriptKind,
                                       std::string(set_value_texts::kIniWriteFailed) +
                                           (file.empty() ? "no INI file named" : error));
        }
        return false;
    }
    return true;
}

} // namespace vt
