#pragma once

namespace halvista {

// The two line forms of the console's text files.
//  Quoted: items separated by ",", texts in double quotes, integers bare.
//  Plain:  one text per line, as it stands.
enum class LineForm {
    Quoted,
    Plain
};

} // namespace halvista
