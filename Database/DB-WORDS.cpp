// DB-WORDS.cpp -- the address-word check of the tests' build: the words a call passed, read by
// the address parser as the engine would read them (see the end of DB.h).
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "Database/DB.h"

namespace {
int wrong_calls = 0;

// At the end of a program that made a wrong call: its exit status says so, after every test or
// step has run and each call was named.
void Fail_at_exit() {
    if (wrong_calls == 0) return;
    std::fprintf(stderr, "address words: %d call%s with a wrong count of address words\n", wrong_calls,
                 wrong_calls == 1 ? "" : "s");
    std::fflush(stderr);
    std::_Exit(3);
}

// Names each wrong call once, on stderr.
void Name_wrong_call(const char* text) {
    static std::set<std::string> named;
    if (!named.insert(text).second) return;
    if (wrong_calls++ == 0) std::atexit(Fail_at_exit);
    std::fprintf(stderr, "address words: %s\n", text);
    std::fflush(stderr);
}
}  // namespace

void (*Db_address_words_report)(const char* text) = Name_wrong_call;

int Db_words_taken(int pnum, int n, const int32_t* words) {
    Db_word work[DB_WORK_WORDS] = {};
    for (int i = 0; i < n && i < DB_WORK_WORDS; i++) work[i] = words[i];
    Db_argsrc src;
    Db_argsrc_init(&src, nullptr, work);
    Db_addr a;
    const int rc = Db_addr_parse(&a, pnum, &src);
    if (rc == PNUM) return 0;
    return src.n < n ? src.n : n;
}

bool Db_check_address_words(const char* entry, const char* file, int line, int pnum, int nwords, const Db_word* words) {
    if (nwords < 0) nwords = 0;
    Db_word work[DB_WORK_WORDS] = {};
    for (int i = 0; i < nwords && i < DB_WORK_WORDS; i++) work[i] = words[i];
    Db_argsrc src;
    Db_argsrc_init(&src, nullptr, work);
    Db_addr a;
    const int rc = Db_addr_parse(&a, pnum, &src);
    // An unknown number or selector ends the address; a point list too long for the work area
    // is refused before its indexes are read.
    if (rc == PNUM || rc == BPPNUM || (rc == DIM && a.bpsel == BPSEL_ILIST)) return true;
    const int took = src.n;
    if (took == nwords) return true;
    // A Dimlist after the words taken gives a parameter (or the holder that selects the point)
    // without dimensions its context; it indexes nothing.
    if ((nwords - took == 2 && words[took] == DIMLIST) || (nwords - took == 3 && words[took] == LDIMLIST)) return true;
    char text[256];
    std::snprintf(text, sizeof text, "%s:%d: %s %s: %d word%s passed, the address takes %d", file, line, entry,
                  Db_parm_name(a.pidx), nwords, nwords == 1 ? "" : "s", took);
    Db_address_words_report(text);
    return false;
}
