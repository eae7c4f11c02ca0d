// Audit texts of the items that the generic write path records: the title phrase and the words of
// the object text (the owner's name as an item reads it, phrases, and index numbers of the
// context), one row per item. An item without a row takes the phrases of its catalogue row.
#include <cstdio>
#include <cstring>

#include "kernel/KERNEL.h"
#include "xml/XML-HANDLERS.h"
#include "xml/XVAL.h"

namespace {
// A word of an object text is a phrase number unless one of its two top bits is set: bit 15 makes
// the low 15 bits an item number, bit 14 makes the low 13 bits a context field. Phrase numbers
// used as words must therefore stay below 0x4000. O(396) gives 0x818C, N(20) gives 0x4014 and
// NJ(13) gives 0x600D.
constexpr uint16_t OWNER = 0x8000;   // | item: the text the item reads (the owner's name)
constexpr uint16_t INDEX = 0x4000;   // | context field (Xval_row elem numbering, 20 the compressor)
constexpr uint16_t JOIN = 0x2000;    // | INDEX: the number follows the previous word without a blank
// Compared with the whole title value before a phrase is looked up, so no real title may have this
// number. Among the object words it would be taken for an owner reference, because bit 15 is set.
constexpr uint16_t STAGE = 0xFFFF;   // title: the stage phrase of the context's stage

constexpr uint16_t O(int item) { return uint16_t(OWNER | item); }
constexpr uint16_t N(int field) { return uint16_t(INDEX | field); }
constexpr uint16_t NJ(int field) { return uint16_t(INDEX | JOIN | field); }
// Field numbers for N and NJ. Context_number needs a case for a field before a row uses it, or the
// audit text shows 0.
constexpr int CP = 20, SCHED = 3, STAGE_F = 7, RELAY = 11, UNLOADER = 13;
// Owners: circuit 396, condenser 553, HVAC unit 657, lighting zone 888.
constexpr int CT = 396, CD = 553, AH = 657, LZ = 888;

// Words left out of an initialiser are zero, and that zero ends the text. A row that fills all
// four words, as 390 does, has no end mark, so a reader must also stop at the end of the array.
struct Audit_row {
  int16_t id;
  uint16_t title;      // 0: the catalogue row's title
  uint16_t word[4];    // the object's words in order; 0 ends
};

// The first row with a matching id wins, so a second row for the same item would have no effect.
// The search does not depend on the ascending order.
constexpr Audit_row rows[] = {
    // Racks, suction groups and compressors.
    {292, FPH_Rack, {FPH_Rack_label}},
    {312, FPH_Suction_Info, {FPH_Suction_I_D}},
    {315, FPH_Suction_Info, {FPH_Name}},
    {319, FPH_Manual, {FPH_Suct_Pres}},
    {320, FPH_Suct_Pres, {FPH_Override}},
    {324, FPH_Suction_Info, {FPH_PSIG_target}},
    {345, FPH_Suction_Info, {FPH_PSIG_Safety_cutout}},
    {346, FPH_Suction_Info, {FPH_Night_Setback}},
    {349, FPH_Suction_Info, {FPH_Night_Setback}},
    {352, FPH_Suction_Info, {FPH_Setback_from_time}},
    {353, FPH_Suction_Info, {FPH_Setback_to_time}},
    {354, FPH_Suction_Info, {FPH_Setback_days}},
    {355, FPH_Suction_Info, {FPH_Setback_holidays}},
    {356, FPH_Suction_Info, {FPH_Setback_on_digi_input}},
    {359, FPH_Suction_Info, {FPH_Digital_input}},
    {362, FPH_Compressors, {FPH_Type}},
    {365, FPH_Compressors, {FPH_Type}},
    {382, FPH_Compressor_size, {FPH_Compressor, N(CP)}},
    {383, FPH_Units, {FPH_Compressor}},
    {386, FPH_Status, {FPH_Compressor, N(CP)}},
    {390, FPH_Unloader_capacity_PCT, {FPH_Comp, NJ(CP), FPH_Unloader, NJ(UNLOADER)}},
    // Circuits and defrosts: the circuit's name.
    {397, FPH_Fixture_Type, {O(CT)}},
    {400, FPH_Fixture_Name, {O(CT)}},
    {409, FPH_Setpoint, {O(CT)}},
    {412, FPH_Offset, {O(CT)}},
    {442, FPH_Defrost_type, {O(CT)}},
    {449, FPH_Defrost_duration, {O(CT)}},
    {452, FPH_Termination, {O(CT)}},
    {481, FPH_Alt_target, {O(CT)}},
    {482, FPH_Alternate_Range, {O(CT)}},
    {486, FPH_Status, {O(485)}},
    {490, FPH_Status, {O(489)}},
    {496, FPH_Cutin, {O(CT)}},
    {497, FPH_Cutout, {O(CT)}},
    // Condensers: the condenser's name, with a phrase where the table gives one.
    {558, 0, {O(CD)}},
    {559, 0, {O(CD)}},
    {560, 0, {O(CD)}},
    {576, 0, {O(CD)}},
    {585, 0, {O(CD), FPH_Dropleg_Temp}},
    {588, 0, {O(CD), FPH_Offset}},
    {595, 0, {O(CD), FPH_Status}},
    {598, 0, {O(CD)}},
    {613, 0, {O(CD)}},
    {617, 0, {O(CD), FPH_Reaction_Time}},
    {621, 0, {O(CD), FPH_Reaction_Time}},
    {625, 0, {O(CD)}},
    {628, 0, {O(CD), FPH_Split_pressure_override}},
    {632, 0, {O(CD), FPH_Split_pressure_override}},
    {646, 0, {O(645)}},
    {651, 0, {O(650)}},
    // HVAC units: the unit's name.
    {690, 0, {O(685), FPH_Status}},
    {693, 0, {O(685), FPH_Override}},
    {707, 0, {O(702), FPH_Status}},
    {710, 0, {O(702), FPH_Override}},
    {724, 0, {O(AH), FPH_Cooling}},
    {725, 0, {O(AH), FPH_Cooling}},
    {726, STAGE, {O(AH), FPH_Cool_Stage_Setpoint}},
    {730, STAGE, {O(AH), FPH_Pre_delay_for_stage}},
    {731, STAGE, {O(AH), FPH_Post_delay_for_stage}},
    {737, 0, {O(AH), FPH_Freeze_Protection}},
    {740, 0, {O(AH), FPH_Freeze_Protection}},
    {744, 0, {O(AH), FPH_Cooling}},
    {747, 0, {O(AH), FPH_Cool}},
    {750, 0, {O(AH), FPH_Night_setback_offset}},
    {756, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {759, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {760, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {761, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {762, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {763, 0, {O(AH), FPH_Cool, FPH_Night_Setbk}},
    {764, 0, {O(AH), FPH_Heating}},
    {765, 0, {O(AH), FPH_Heating}},
    {767, STAGE, {O(AH), FPH_Cool_Stage_Setpoint}},
    {771, STAGE, {O(AH), FPH_Heat_Reclaim, FPH_Pre_delay}},
    {772, STAGE, {O(AH), FPH_Heat_Reclaim, FPH_Post_delay}},
    {782, 0, {O(AH), FPH_Heat_Reclaim}},
    {783, 0, {O(AH), FPH_Heat_Reclaim}},
    {784, 0, {O(AH), FPH_Heat_Reclaim}},
    {787, 0, {O(AH), FPH_Heat}},
    {790, 0, {O(AH), FPH_Night_setback_offset}},
    {796, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {799, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {800, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {801, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {802, 0, {O(AH), FPH_Night_Setbk, FPH_Schedule, NJ(SCHED)}},
    {803, 0, {O(AH), FPH_Heat, FPH_Night_Setbk}},
    {807, 0, {O(AH), FPH_Aux_Heat}},
    {808, 0, {O(AH), FPH_Aux_Heat}},
    {811, 0, {O(AH), FPH_Aux_Heat}},
    {812, 0, {O(AH), FPH_Aux_Heat}},
    {813, STAGE, {O(AH), FPH_Aux_Heat, FPH_Target}},
    {817, STAGE, {O(AH), FPH_Aux_Heat, FPH_Pre_delay}},
    {818, STAGE, {O(AH), FPH_Aux_Heat, FPH_Post_delay}},
    // Lighting zones: the zone's name.
    {889, 0, {O(LZ)}},
    {892, 0, {O(LZ)}},
    {906, 0, {O(LZ)}},
    {909, 0, {O(LZ)}},
    {913, 0, {O(LZ)}},
    {917, 0, {O(LZ)}},
    {921, 0, {O(LZ)}},
    {925, 0, {O(LZ)}},
    {928, 0, {O(LZ)}},
    {931, 0, {O(LZ)}},
    {934, 0, {O(LZ), FPH_Relay, NJ(RELAY)}},
    {935, 0, {O(LZ), FPH_Relay, NJ(RELAY)}},
    {939, 0, {O(LZ)}},
    {942, 0, {O(LZ), FPH_Shutdown}},
    {946, 0, {O(LZ)}},
    {948, 0, {O(LZ)}},
    {951, 0, {O(LZ), FPH_Dimmer}},
    {955, 0, {O(LZ), FPH_Dimmer}},
    {959, 0, {O(LZ), FPH_Dimmer}},
    {963, 0, {O(LZ), FPH_Dimmer}},
    {967, 0, {O(LZ), FPH_Dimmer}},
    {971, 0, {O(LZ), FPH_Dimmer}},
    {974, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback}},
    {978, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback, FPH_Schedule}},
    {981, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback, FPH_Schedule}},
    {982, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback, FPH_Schedule}},
    {983, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback, FPH_Schedule}},
    {984, 0, {O(LZ), FPH_Dimmer, FPH_Night_Setback, FPH_Schedule}},
    {985, 0, {O(LZ), FPH_Schedule, NJ(SCHED)}},
    {988, 0, {O(LZ), FPH_Schedule, NJ(SCHED)}},
    {989, 0, {O(LZ), FPH_Schedule, NJ(SCHED)}},
    {990, 0, {O(LZ), FPH_Schedule, NJ(SCHED)}},
    {991, 0, {O(LZ), FPH_Schedule, NJ(SCHED)}},
    {992, 0, {O(LZ), FPH_Schedules}},
    // Miscellaneous relays: the relay's name.
    {1057, 0, {O(1053)}},
    {1060, 0, {O(1053)}},
    {1063, 0, {O(1053)}},
    {1066, 0, {O(1053)}},
};

// The result points into the constant table, so it stays valid and is not to be freed. For nullptr
// both callers answer false.
const Audit_row* Find_audit(int item) {
  for (const Audit_row& r : rows)
    if (r.id == item) return &r;
  return nullptr;
}

// Reads the context at the moment the text is built, so it must still describe the object being
// written.
int32_t Context_number(int field) {
  const Xml_context_rec& c = Xml_context;
  switch (field) {
    case CP: return c.compressor_index;
    case SCHED: return c.sched_index;
    case STAGE_F: return c.stage_index;
    case RELAY: return c.relay_index;
    case UNLOADER: return c.unloader_index;
    default: return 0;
  }
}
}  // namespace

// Answers false and leaves out untouched, both for an item without a row and for a row with title
// 0. Item 558 gets false here but true from Xval_audit_object, so the two results have to be
// checked separately.
bool Xval_audit_title(int item, char* out, int size) {
  const Audit_row* r = Find_audit(item);
  if (!r || r->title == 0) return false;
  if (r->title == STAGE) {
    const int s = Xml_context.stage_index;
    // Stages 1 to 3 have their own phrase; every other value, 0 included, takes the phrase of
    // stage 4.
    const uint16_t stage = s == 1 ? FPH_Stage_1 : s == 2 ? FPH_Stage_2 : s == 3 ? FPH_Stage_3 : FPH_Stage_4;
    std::snprintf(out, size_t(size), "%s", Get_phrase(stage));
  } else {
    std::snprintf(out, size_t(size), "%s", Get_phrase(r->title));
  }
  return true;
}

// Appends word after word to out. For item 390 with compressor 2 and unloader 1 it joins 2
// directly to the FPH_Comp phrase, adds a blank and the FPH_Unloader phrase, and joins 1 to that.
bool Xval_audit_object(int item, char* out, int size) {
  const Audit_row* r = Find_audit(item);
  if (!r) return false;
  // The first pass of the loop measures out with strlen, so it must start as an empty string; size
  // has to be at least 1.
  out[0] = '\0';
  for (uint16_t w : r->word) {
    if (w == 0) break;
    // Measured afresh because the previous append may have been cut short. snprintf keeps room for
    // the terminator, so used stays below size and the length passed below is at least 1.
    const size_t used = std::strlen(out);
    char part[Xval_text_size] = "";
    bool join = false;
    if (w & OWNER) {
      // The result of the read is not checked. As part starts empty, a read that writes nothing
      // adds no name, and used stays 0, so the next word gets no leading blank.
      Xval_gets(w & 0x7FFF, part);
    } else if (w & INDEX) {
      join = (w & JOIN) != 0;
      std::snprintf(part, sizeof part, "%d", int(Context_number(w & 0x1FFF)));
    } else {
      std::snprintf(part, sizeof part, "%s", Get_phrase(w));
    }
    // The blank goes in front of a word, not behind it, so a joined number can suppress it and the
    // first word has none.
    std::snprintf(out + used, size_t(size) - used, "%s%s", used && !join ? " " : "", part);
  }
  return true;
}
