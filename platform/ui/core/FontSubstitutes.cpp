#include "platform/ui/core/FontSubstitutes.h"

#include <QFileInfo>
#include <QFontDatabase>

#include <array>

namespace korvu::ui {
namespace {

struct Substitute {
    const char* face;
    const char* regular;
    const char* bold;
};

constexpr std::array kSubstitutes{
    Substitute{"MS Sans Serif", "Tahoma", "Liberation Sans"},
    Substitute{"Tahoma", "Tahoma", "Liberation Sans"},
    Substitute{"Arial", "Liberation Sans", "Liberation Sans"},
    Substitute{"Times New Roman", "Liberation Serif", "Liberation Serif"},
};

// Font files of the substitutes that fontconfig does not find by itself. Only the regular
// face of Wine's Tahoma: with its bold face out of Qt's reach, no bold Tahoma is ever drawn.
constexpr std::array kPrivateFontFiles{
    "/usr/share/wine/fonts/tahoma.ttf",
};

} // namespace

QString DrawnFamily(const std::string& face, bool bold) {
    const QString name = QString::fromStdString(face);
    for (const Substitute& substitute : kSubstitutes)
        if (name.compare(QLatin1String(substitute.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(bold ? substitute.bold : substitute.regular);
    return name;
}

void InstallFontSubstitutes() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char* file : kPrivateFontFiles)
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

} // namespace korvu::ui
