// Enter functions of the value put family: a line's value written into its parameter element (at
// the screen context or at plain indexes), the circuit's leak detector and zone, the language
// slots and the display language, and the counts of holidays, racks and circuits.
#include <cstdio>
#include <cstring>

#include "Database/DB-IMAGE.h"
#include "Database/DB.h"
#include "Mmi/MMI-EXT.h"
#include "kernel/KERN-NOTICE.h"
#include "devices/DEVICES.h"
#include "kernel/KERNEL.h"
#include "kernel/PHRASE-IDS.h"
#include "xml/XML.h"
#include "xml/screens/XSCR-IDS.h"

namespace {
constexpr int Message_ticks = 3;

// A write's result as the outcome takes it: success (AOK, AOKDON) is 0.
int32_t outcome(int rc) { return rc == AOK || rc == AOKDON ? 0 : rc; }

// The line's value written into (pnum, [i1], LDIMLIST ctx n) or at plain indexes, by value class.
int put_class(Line_record* line, bool plain) {
  const int cls = line->type & ~0xFF;
  const int pnum = line->pnum;
  const int32_t* ctx = line->context;
  switch (cls) {
    case 0: {
      char text[DB_MAX_ELEM_SIZE + 1] = {};
      Copy_text(text, line->format_text, DB_MAX_ELEM_SIZE);
      if (plain) return Db_call_words(pnum, {int(line->bnum), int(line->over)}, [&](auto... w_) { return Scr_puts(text, pnum, w_...); });
      return line->bnum ? Scr_puts(text, pnum, int(line->bnum), LDIMLIST, ctx, int(line->over))
                        : Scr_puts(text, pnum, LDIMLIST, ctx, int(line->over));
    }
    case 256:
      if (plain) return Db_call_words(pnum, {int(line->bnum), int(line->over)}, [&](auto... w_) { return Scr_putval(line->ival, pnum, w_...); });
      return line->bnum ? Scr_putval(line->ival, pnum, int(line->bnum), LDIMLIST, ctx, int(line->over))
                        : Scr_putval(line->ival, pnum, LDIMLIST, ctx, int(line->over));
    case 512:
      if (plain)
        return Db_call_words(pnum, {int(line->bnum), int(line->over)},
                             [&](auto... w_) { return Scr_put_display_float(line->fval, pnum, w_...); });
      return line->bnum ? Scr_put_display_float(line->fval, pnum, int(line->bnum), LDIMLIST, ctx, int(line->over))
                        : Scr_put_display_float(line->fval, pnum, LDIMLIST, ctx, int(line->over));
    default: return TYPE;  // a value form that writes nothing is reported as a failure
  }
}

void show_for_a_while(const char* text) {
  Show_message(text);
  Set_message_timeout(Message_ticks);
}

// The languages enabled now (flags of syst_lang_enabl).
void enabled_languages(uint8_t flags[LANG_COUNT]) {
  for (int l = 0; l < LANG_COUNT; ++l) flags[l] = uint8_t(Db_getval(syst_lang_enabl, l + 1));
}
}  // namespace

void Line_put_value(Line_record* line) { Line_set_result(line, put_class(line, false)); }

void Line_put_value_at(Line_record* line) {
  if (line->pnum == rfsg_max_kelvin_variance) line->fval *= 100;
  Line_set_result(line, put_class(line, true));
}

void Line_put_context_value(Line_record* line) {
  const uint16_t over = line->over;
  line->over = 0;
  Line_put_value(line);
  line->over = over;
}

void Line_put_leak_monitor(Line_record* line) {
  int32_t* ctx = line->context;
  if (!ctx) return;
  int32_t old = Db_getval(line->pnum, DIMLIST, ctx);
  if (Db_last_status == AOK && old == line->ival) return;
  Line_put_value(line);
  ctx[DK_LEAK] = line->ival;
  Scr_putval(0, rfct_leak_zone_monitor, DIMLIST, ctx);
}

void Line_put_leak_zone(Line_record* line) {
  if (!line->context) return;
  int32_t d = Db_getval(rfct_leak_monitor, DIMLIST, line->context);
  if (Db_last_status != AOK) d = 0;
  bool watched = d >= 1 && d <= 50 && line->ival >= 1 && Db_getval(glob_leak_monitor_zone, int(d), int(line->ival)) == 1 &&
                 Db_last_status == AOK;
  // A zone the circuit's detector does not watch is refused (nothing written).
  if (line->ival == 0 || watched) Line_put_value(line);
  else Line_set_result(line, VAL);
}

void Line_put_language(Line_record* line) {
  char notice[120] = "";
  if (line->bnum == 0) {
    // The display language.
    // Only an enabled language (the ones the line offers) can be shown; any other is refused.
    const int lang = line->ival;
    if (lang < 0 || lang >= LANG_COUNT || Db_getval(syst_lang_enabl, lang + 1) != 1) {
      Line_set_result(line, VAL);
      return;
    }
    sram[HDR_LANGUAGE] = uint8_t(lang);
    Mmi_display_language = uint8_t(lang);
    text_display_group = lang_info[lang].group;
    if (Line_by_web(line)) {
      Xml_saved_language = lang;
      line->out->display_lang = lang;
      char reset[sizeof line->out->message];
      Xml_phrase_text(FPH_P3320, reset, sizeof reset - 1);
      Line_set_notice(line, 1, reset);
    }
    Load_used_device_slots();
    std::snprintf(notice, sizeof notice, "%s: %s", Get_phrase(FPH_Display), Get_list_phrase(LIS_LANGUAGE, lang));
    show_for_a_while(notice);
    return;
  }
  // A language slot: the bnum-th enabled language is replaced by the one chosen (15: none).
  uint8_t flags[LANG_COUNT];
  enabled_languages(flags);
  const int old = Language_at(line->bnum - 1, flags, 1, 0);
  const int chosen = line->ival & 0xFF;
  if (chosen == old) return;
  // A slot takes none or a language not enabled yet (the ones the line offers); any other is refused.
  if (chosen != LANG_NONE && (chosen >= LANG_COUNT || flags[chosen] == 1)) {
    Line_set_result(line, VAL);
    return;
  }
  if (old < LANG_NONE) {
    if (outcome(Scr_putval(0, syst_lang_enabl, old + 1)) != 0) {
      std::snprintf(notice, sizeof notice, "%s: %s %s", Get_phrase(FPH_Denied), Get_list_phrase(LIS_LANGUAGE, old),
                    Get_phrase(FPH_in_use));
      show_for_a_while(notice);
      return;
    }
    Scr_putval(0, audt_lang_enabl, old + 1);
    std::snprintf(notice, sizeof notice, "%s: %s", Get_phrase(FPH_Disabled), Get_list_phrase(LIS_LANGUAGE, old));
  }
  if (chosen < LANG_NONE && outcome(Scr_putval(1, syst_lang_enabl, chosen + 1)) == 0) {
    if (notice[0])
      std::snprintf(notice, sizeof notice, "%s %s %s", Get_list_phrase(LIS_LANGUAGE_SHORT, old),
                    Get_phrase(FPH_replaced_by), Get_list_phrase(LIS_LANGUAGE_SHORT, chosen));
    else
      std::snprintf(notice, sizeof notice, "%s: %s", Get_phrase(FPH_Enabled), Get_list_phrase(LIS_LANGUAGE, chosen));
    Scr_putval(1, audt_lang_enabl, chosen + 1);
  }
  if (notice[0]) show_for_a_while(notice);
}

void Line_put_holiday_count(Line_record* line) {
  const int n = line->ival;
  if (n < 0 || n > 8) {
    Line_set_result(line, VAL);  // a count outside 0..8 changes nothing and is reported
    return;
  }
  for (int h = 1; h <= 8; ++h) Scr_putval(h <= n ? 1 : 0, syst_hol_config, h);
}

void Line_put_rack_count(Line_record* line) {
  const int n = line->ival;
  if (n < 0 || n > 12) {
    Line_set_result(line, VAL);
    return;
  }
  const int racks = Db_getval(refr_num_of_racks);
  if (racks < n) {
    bool digits = false;
    for (int rk = 1; rk <= n; ++rk) {
      if (Db_getval(refr_rack_exists, rk)) {
        char id[DB_MAX_ELEM_SIZE + 1] = "";
        Db_gets(id, refr_racks_id, rk);
        if (id[0] >= '0' && id[0] <= '9') digits = true;
        continue;
      }
      if (Db_getval(refr_num_of_sctn_groups) >= 12) break;
      char id[DB_MAX_ELEM_SIZE + 1] = {};
      id[0] = char(digits ? '0' + rk - 1 : 'A' + rk - 1);
      Scr_puts(id, refr_racks_id, rk);
      Scr_putval(1, refr_num_of_sctn_grps_per_rack, rk);
    }
  } else {
    for (int rk = racks; rk >= n + 1; --rk)
      if (Db_getval(refr_rack_exists, rk)) Scr_putval(0, refr_num_of_sctn_grps_per_rack, rk);
  }
}

void Line_put_circuit_count(Line_record* line) {
  const int rack = line->over, group = line->width;
  int32_t sg = rack >= 1 && group >= 1 ? Db_getval(refr_sctn_grp_index, rack, group) : 0;
  // A position the rack does not have holds no circuits to count.
  if (rack < 1 || group < 1 || Db_last_status != AOK || sg < 1) {
    Line_set_result(line, VAL);
    return;
  }
  Line_set_result(line, Scr_putval(line->ival, rfct_num_of_circuits, int(sg)));
}
