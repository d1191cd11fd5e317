#include "ui/icon_library.hpp"

#include <QFile>
#include <QHash>
#include <QString>
#include <utility>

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

QString keyOf(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

QIcon IconNamed(std::string_view name) {
    // Kept for the whole run and never destroyed, so no icon is freed after the application.
    static auto* icons = new QHash<QString, QIcon>;
    const QString key = keyOf(name);
    if (const auto found = icons->constFind(key); found != icons->constEnd()) {
        return *found;
    }
    const QString path = resourcePath(name);
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    icons->insert(key, icon);
    return icon;
}

QPixmap IconPixmap(std::string_view name, int size) {
    static auto* pixmaps = new QHash<std::pair<QString, int>, QPixmap>;
    const std::pair key{keyOf(name), size};
    if (const auto found = pixmaps->constFind(key); found != pixmaps->constEnd()) {
        return *found;
    }
    const QPixmap pixmap = IconNamed(name).pixmap(size, size);
    pixmaps->insert(key, pixmap);
    return pixmap;
}

bool HasIcon(std::string_view name) {
    return QFile::exists(resourcePath(name));
}

} // namespace vt
