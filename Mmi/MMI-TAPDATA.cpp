// The multi-tap letter groups of the keypad's digit keys, for every language the keypad composes
// by multi-tap: two sets (upper case, lower case) of ten groups, one for each digit key. Letters
// beyond ASCII are given by their byte in the language's code page (the character table's group
// of the language: Cyrillic for Russian, Central European for Czech, Hungarian, Polish and
// Turkish), so each byte types the letter its key stands for. The two-byte language has no groups:
// its characters are picked from the character grid.
#include "Mmi/MMI-PICKER.h"

namespace {

const Tap_language english = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "abc", "def", "ghi", "jkl", "mno", "pqrs", "tuv", "wxyz"},
}};

const Tap_language spanish = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC1" "BC", "DE\xC9" "F", "GHI\xCD", "JKL", "MN\xD1O\xD3", "PQRS", "TU\xDAV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE1" "bc", "de\xE9" "f", "ghi\xED", "jkl", "mn\xF1o\xF3", "pqrs", "tu\xFAv", "wxyz"},
}};

const Tap_language portuguese = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC0\xC1\xC2\xC3" "BC\xC7", "DE\xC9\xCA" "F", "GHI\xCD", "JKL", "MNO\xD3\xD4\xD5", "PQRS", "TU\xDAV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE0\xE1\xE2\xE3" "bc\xE7", "de\xE9\xEA" "f", "ghi\xED", "jkl", "mno\xF3\xF4\xF5", "pqrs", "tu\xFAv", "wxyz"},
}};

const Tap_language german = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC4" "BC", "DEF", "GHI", "JKL", "MNO\xD6", "PQRS\xDF", "TU\xDCV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE4" "bc", "def", "ghi", "jkl", "mno\xF6", "pqrs\xDF", "tu\xFCv", "wxyz"},
}};

const Tap_language french = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC0\xC2" "BC\xC7", "DE\xC8\xC9\xCA\xCB" "F", "GHI\xCE\xCF", "JKL", "MNO\xD4", "PQRS", "TU\xD9\xDBV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE0\xE2" "bc\xE7", "de\xE8\xE9\xEA\xEB" "f", "ghi\xEE\xEF", "jkl", "mno\xF4", "pqrs", "tu\xF9\xFBv", "wxyz"},
}};

const Tap_language italian = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC0" "BC", "DE\xC8" "F", "GHI\xCC", "JKL", "MNO", "PQRS", "TU\xD9V", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE0" "bc", "de\xE8" "f", "ghi\xEC", "jkl", "mno", "pqrs", "tu\xF9v", "wxyz"},
}};

const Tap_language russian = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "\x01\x02\xC0\xC1" "ABC", "\xC2\xC3\xC4\xC5" "DEF", "\xC6\xC7\xC8\xC9GHI", "\xCA\xCB\xCC\xCDJKL", "\xCE\xCF\xD0\xD1MNO", "\xD2\xD3\xD4\xD5PQRS", "\xD6\xD7\xD8\xD9TUV", "\xDA\xDB\xDC\xDD\xA8WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "\xDE\xDF\xE0\xE1" "abc", "\xE2\xE3\xE4\xE5" "def", "\xE6\xE7\xE8\xE9ghi", "\xEA\xEB\xEC\xEDjkl", "\xEE\xEF\xF0\xF1mno", "\xF2\xF3\xF4\xF5pqrs", "\xF6\xF7\xF8\xF9tuv", "\xFA\xFB\xFC\xFD\xB8wxyz"},
}};

const Tap_language czech = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC1" "BC\xC0", "D\xCF" "E\xC9\xCC" "F", "GHI\xCD", "JKL", "MN\xD2O\xD3", "PQR\xD8S\x8A", "T\x8DU\xDA\xD9V", "WXY\xDDZ\x8E"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE1" "bc\xE8", "d\xEF" "e\xE9\xEC" "f", "ghi\xED", "jkl", "mn\xF2o\xF3", "pqr\xF8s\x9A", "t\x9Du\xFA\xF9v", "wxy\xFDz\x9E"},
}};

const Tap_language hungarian = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC1" "BC", "DE\xC9" "F", "GHI\xCD", "JKL", "MNO\xD3\xD6\xD5", "PQRS", "TU\xDA\xDC\xDBV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE1" "bc", "de\xE9" "f", "ghi\xED", "jkl", "mno\xF3\xF6\xF5", "pqrs", "tu\xFA\xFC\xFBv", "wxyz"},
}};

const Tap_language polish = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xA5" "BC\xC6", "DE\xCA" "F", "GHI", "JKL\xA3", "MN\xD1O\xD3", "PQRS\x8C", "TUV", "WXYZ\x8F\xAF"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xB9" "bc\xE6", "de\xEA" "f", "ghi", "jkl\xB3", "mn\xF1o\xF3", "pqrs\x9C", "tuv", "wxyz\x9F\xBF"},
}};

const Tap_language turkish = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "ABC\xC7", "DEF", "G\xD0HI\xDE", "JKL", "MNO\xD6", "PQRS\xAA", "TU\xDCV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "abc\xE7", "def", "g\xF0hi\xFE", "jkl", "mno\xF6", "pqrs\xBA", "tu\xFCv", "wxyz"},
}};

}  // namespace

const Tap_language* const tap_languages[LANG_COUNT] = {
    &english,     // English
    &spanish,     // Spanish (Americas)
    &portuguese,  // Portuguese (Brazil)
    &german,      // German
    nullptr,      // Chinese: the character grid
    &english,     // Dutch
    &french,      // French
    &italian,     // Italian
    &russian,     // Russian
    &spanish,     // Spanish (Spain)
    &portuguese,  // Portuguese (Portugal)
    &czech,       // Czech
    &hungarian,   // Hungarian
    &polish,      // Polish
    &turkish,     // Turkish
};
