#include "ui/icon_library.hpp"

#include <QFile>
#include <QString>

// The icons live in a static library, so their resource is registered explicitly; otherwise the
// linker would leave it out of the program.
static void registerIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace vt {

namespace {

QString resourcePath(std::string_view name) {
    static const bool registered = [] {
        registerIcons();
        return true;
    }();
    (void)registered;
    return QStringLiteral(":/icons/") + QString::fromUtf8(name.data(), qsizetype(name.size())) +
           QStringLiteral(".svg");
}

} // namespace

QIcon IconNamed(std::string_view name) {
    const QString path = resourcePath(name);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

bool HasIcon(std::string_view name) {
    return QFile::exists(resourcePath(name));
}

} // namespace vt
