// The formula token table of the calculated points, read by the panel's formula lists
// (MMI-CALLIST.cpp) and by the web configuration screens (xml/screens/XSCR-CALC.cpp).
#pragma once
#include <cstdint>

#include "kernel/KERN-PHRASE.h"

// One row per token id 0..248 (the codes stored in formula lines, cal_formula_units and
// cal_formula_style). group: 1 line functions, 3 operand-A references, 4 operators and further
// operands, 9 units, 10 styles, 0 none; kind: board-point kind of a point source (CALC_NONE none);
// cls: 0..25 analog of that unit item, 100 numeric, 101 digital, CALC_NONE none; arity: 0
// arithmetic or aggregate, 1 logical or comparing, CALC_NONE none; next: the group's offering order
// (0 ends it); unit_text: the unit item's name follows the phrase; phrase: 0 none,
// CALC_LINE_REF_PHRASE + 0..8 a reference to line 1..9.
constexpr int Calc_token_count = 249;
constexpr uint8_t CALC_NONE = 255;                          // no kind, class or arity
constexpr uint8_t CALC_CLASS_VALUE = 100, CALC_CLASS_LOGIC = 101;  // a number, an on/off value
constexpr uint16_t CALC_LINE_REF_PHRASE = PHRASE_COUNT;     // the numbers past the phrases mark line references
struct Calc_token {
  uint8_t group, kind, cls, arity, next, unit_text;
  uint16_t phrase;
};
// The row of token t (a row of group 0 without phrase outside 0..248).
const Calc_token& Calc_token_row(int t);
// First token of an offered group's order (1: 61, 4: 221, 9: 2, 10: 31; 0 for another group).
int Calc_token_first(int group);
// A wanted value class admits a token's class: CALC_NONE admits all, numeric classes admit each other.
bool Calc_class_admits(int wanted, int cls);
