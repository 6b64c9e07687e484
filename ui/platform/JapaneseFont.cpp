/*
 * Each call returns a new font object, after making sure that the family's substitutes are
 * registered with Qt.
 */
#include "ui/platform/JapaneseFont.h"

#include <QStringList>

namespace zeptra::ui {

namespace {

const QString WindowFamily = QStringLiteral("ＭＳ Ｐゴシック");

void RegisterSubstitutes() {
    // The static's initialiser runs once, so later calls skip the registration.
    static const bool registered = [] {
        QFont::insertSubstitutions(WindowFamily, {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
        return true;
    }();
    (void)registered;
}

}  // namespace

QFont JapaneseWindowFont() {
    RegisterSubstitutes();
    QFont font(WindowFamily);
    font.setPixelSize(12);
    return font;
}

}  // namespace zeptra::ui
