// The multi-tap letter groups of the keypad's digit keys, for every language the keypad composes
// by multi-tap: two sets (upper case, lower case) of ten groups, one for each digit key. Letters
// beyond ASCII are given by their byte in the language's code page. The two-byte language has no
// groups: its characters are picked from the character grid.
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
    {" ,.:/\"'\\?", "@#%&*-+=_", "\x01\x03\xC0\xC2" "ABC", "\xC4\xC6\xC8\xCA" "DEF", "\xCC\xCE\xD0\xD2GHI", "\xD4\xD6\xD8\xDAJKL", "\xDC\xDE\xE0\xE2MNO", "\xE4\xE6\xE8\xEAPQRS", "\xEC\xEE\xF0\xF2TUV", "\xF4\xF6\xF9\xFB\xFDWXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "\x02\x04\xC1\xC3" "abc", "\xC5\xC7\xC9\xCB" "def", "\xCD\xCF\xD1\xD3ghi", "\xD5\xD7\xD9\xDBjkl", "\xDD\xDF\xE1\xE3mno", "\xE5\xE7\xE9\xEBpqrs", "\xED\xEF\xF1\xF3tuv", "\xF5\xF8\xFA\xFC\xFEwxyz"},
}};

const Tap_language czech = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC1" "BC\xC0", "D\xC3" "E\xC9\xCA" "F", "GHI\xCD", "JKL", "MN\xD8O\xD3", "PQR\xDFS\xE8", "T\xEBU\xDA\xEEV", "WXY\xDDZ\xFB"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE1" "bc\xC2", "d\xC5" "e\xE9\xCB" "f", "ghi\xED", "jkl", "mn\xD9o\xF3", "pqr\xE0s\xEA", "t\xECu\xFA\xEFv", "wxy\xFDz\xFE"},
}};

const Tap_language hungarian = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\xC1" "BC", "DE\xC9" "F", "GHI\xCD", "JKL", "MNO\xD3\xD6\xDB", "PQRS", "TU\xDA\xDC\xF0V", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\xE1" "bc", "de\xE9" "f", "ghi\xED", "jkl", "mno\xF3\xF6\xDE", "pqrs", "tu\xFA\xFC\xF1v", "wxyz"},
}};

const Tap_language polish = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "A\x01" "BC\x03", "DE\xC6" "F", "GHI", "JKL\xD1", "MN\xD5O\xD3", "PQRS\xE2", "TUV", "WXYZ\xF2\xF8"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "a\x02" "bc\x04", "de\xC8" "f", "ghi", "jkl\xD2", "mn\xD7o\xF3", "pqrs\xE3", "tuv", "wxyz\xF5\xF9"},
}};

const Tap_language turkish = {{
    {" ,.:/\"'\\?", "@#%&*-+=_", "ABC\xC7", "DEF", "G\xCCHI\xCF", "JKL", "MNO\xD6", "PQRS\xE5", "TU\xDCV", "WXYZ"},
    {" ,.:/\"'\\?", "@#%&*-+=_", "abc\xE7", "def", "g\xCEhi\xD0", "jkl", "mno\xF6", "pqrs\xE6", "tu\xFCv", "wxyz"},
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
