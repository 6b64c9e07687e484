#pragma once
#include <QFont>

namespace zeptra::ui {

// The main window's font: "ＭＳ Ｐゴシック", 12 pixels high. Where that
// family is not installed Qt substitutes MS PGothic by its Latin name or
// IPAPGothic (fonts-ipafont-gothic), so Japanese text still renders.
QFont JapaneseWindowFont();

}  // namespace zeptra::ui
