#pragma once
#include <string>
#include <string_view>

namespace zeptra {

// How every message of both programs names a file. Names are bytes and may
// hold anything but '/' and NUL, so one rule keeps a message one readable
// line on any terminal and tells where a name ends:
//  * a plain name (printable ASCII and valid UTF-8, no space, no quote, no
//    backslash) is shown as it stands: p.zep, ./out/lap.zep, café.zep;
//  * any other name is shown between single quotes: '' for the empty
//    name, 'my lap.zep', and inside them a control character (a newline
//    would split the line) and every byte that is not part of valid UTF-8
//    (Latin-1 'é' is 0xE9) become \n, \t, \r or \xNN, a quote \' and a
//    backslash \\.
std::string ShownName(std::string_view bytes);

// The escaping of ShownName without the quotes, for a text that a message
// puts between quotes of its own ("not '3\n4'"): control characters and
// bytes that are not valid UTF-8 as \n, \t, \r or \xNN.
std::string EscapedText(std::string_view bytes);

}  // namespace zeptra
