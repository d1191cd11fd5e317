#pragma once
// The Options window: every setting of the settings table on its tabs, the date forms, the
// system-lock password typed twice, OK saving with the same keys and reloading the settings.
// The stored password (a hash) is never shown.

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QLineEdit;
class QTabWidget;
class QWidget;

namespace vt {

class Runtime;
struct Settings;

class OptionsWindow : public QDialog {
public:
    // The window over `runtime`'s settings; `onSaved` runs after OK saved and reloaded them.
    OptionsWindow(Runtime& runtime, std::function<void()> onSaved, QWidget* parent = nullptr);

    // The editor of the setting `key` (its object name is the key), or null.
    QWidget* editorFor(std::string_view key) const;
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* confirmationBox() const { return m_confirmation; }

    // Saves what the boxes hold (as OK does); closes the window when saved.
    void accept() override;

private:
    void buildTabs(QTabWidget& tabs);
    void fill(const Settings& settings);
    Settings edited() const;

    Runtime& m_runtime;
    std::function<void()> m_onSaved;
    std::map<std::string, QWidget*, std::less<>> m_editors;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
};

} // namespace vt
