// HIST-VALUE.cpp -- the current value of a history data point: board points from the current-value
// tables, networked controllers' values from their value records, everything else from the
// database by element. A value that cannot be had becomes a marker, never an error.
#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

namespace {

// The values are the node numbers that Ldp_node returns for a point, so their order is fixed:
// Hist_point_value tests the range 0 to 16, and Point_status uses the number plus one as an index.
enum Src { OI = 0, RO, SI, VO, X16, RT, EM, LP, KD, CM, TQ, DM, CT, DC, CH, CR, GN };

// Status of the board or node behind a board point: 1 good, 2 starting, other faulty.
int Point_status(int kind, int idx1) {
  Bdpt bp;
  Bdpt_decode(&bp, kind, idx1);
  // A point with no board behind it counts as good for EM only; for the other kinds 0 ends up as
  // HIST_BAD_STATUS.
  if (bp.num == 0) return kind == EM ? 1 : 0;
  if (bp.ekind == 20) return Db_getval(dbsy_node_status_rco, bp.addr, bp.module + 1);
  // Here the status belongs to the single point, not to its board or node, and the class chooses
  // which of the two tables is read.
  if (bp.ekind == 22) return Db_getval(dbsy_point_status_rcv, Bdpt_kind_class(kind) == BPC_DIGI ? 2 : 1, bp.bpidx);
  const int k = bp.ekind == 21 ? 21 : kind;
  return Db_getval(dbsy_node_status, k + 1, bp.addr);
}

// One record (element idx1) of a networked controller's value parameter.
bool Hist_record(uint8_t* rec, int size, int pnum, int idx1) {
  // The field readers ignore the result, so the record is cleared first: after an unknown
  // parameter or an index out of range they read zeros, not leftover stack bytes. A stored element
  // shorter than size leaves a zero tail in the same way.
  std::memset(rec, 0, size_t(size));
  const Parm_def* d = Db_parm_def(pnum);
  if (!d || idx1 < 1 || idx1 > Db_elem_count(*d)) return false;
  const int n = d->elem_size < size ? d->elem_size : size;
  std::memcpy(rec, Db_elem_storage(Db_pidx(pnum), idx1 - 1), size_t(n));
  return true;
}

// Record words are kept low byte first, as the controllers' records are stored.
int32_t Hist_s16(const uint8_t* r, int off) { return int16_t(uint16_t(r[off] | r[off + 1] << 8)); }
// Unsigned, unlike Hist_s16: the bytes FF FF give 65535 here and -1 there.
int32_t U16(const uint8_t* r, int off) { return uint16_t(r[off] | r[off + 1] << 8); }
int32_t Bit(const uint8_t* r, int byte, int bit) { return (r[byte] >> bit) & 1; }

// The field number f selects a record and an offset in it. A field outside the ranges gives 0, as
// in Ct_field, whereas Dm_field and Dc_field give HIST_NO_VALUE.
int32_t Rt_field(int o, int f) {
  uint8_t a[64], b[64], c[64];
  Hist_record(a, 64, octl_rtc_current_value, o);
  Hist_record(b, 64, octl_rtc_current_value2, o);
  Hist_record(c, 64, octl_rtc_current_value3, o);
  // This test comes before the field choice because it withdraws the whole controller's values,
  // whichever field is asked for.
  if ((a[20] >> 4) == 13) return HIST_NO_VALUE;
  if (f >= 1 && f <= 8) return Bit(a, 21, f - 1);
  if (f == 9) return Hist_s16(a, 0);
  if (f == 10) {
    const int ah = Db_getval(octl_rtc_ah_num, BPINDEX, o);
    // The same field number reads another record when the air handler's damper is used for CO2.
    if (Hist_damper_for_co2(ah)) return Hist_s16(b, 4);
    return Hist_s16(a, 2);
  }
  // Fields of one range are consecutive two-byte words: field 13 is at 4 + 2 * 2 = byte 8.
  if (f >= 11 && f <= 16) return Hist_s16(a, 4 + 2 * (f - 11));
  if (f >= 17 && f <= 20) return Bit(a, 20, f - 17);
  if (f >= 21 && f <= 25) return Hist_s16(b, 12 + 2 * (f - 21));
  if (f >= 26 && f <= 29) return Hist_s16(c, 2 * (f - 26));
  return 0;
}

// Fields 4 and 5 are single unsigned bytes and field 7 an unsigned word; the numbers between and
// outside the ranges have no value.
int32_t Dm_field(int o, int f) {
  uint8_t a[64];
  Hist_record(a, 64, octl_dm_current_value, o);
  if (f == 4) return a[3];
  if (f == 5) return a[4];
  if (f == 7) return U16(a, 6);
  if (f >= 8 && f <= 16) return Hist_s16(a, 8 + 2 * (f - 8));
  return HIST_NO_VALUE;
}

int32_t Ct_field(int o, int f) {
  uint8_t a[64], b[64], c[64];
  Hist_record(a, 64, hvac_ct_nvostatus, o);
  Hist_record(b, 64, hvac_ct_nvotemps, o);
  Hist_record(c, 64, hvac_ct_nvochanvals, o);
  const int ah = Db_getval(hvac_ct_ah_num, BPINDEX, o);
  // The test ah > 0 keeps an unassigned controller from indexing the sensor table. With a humidity
  // sensor, fields 33 and 34 are read four bytes further on, at 26 and 28 in place of 22 and 24.
  const bool hum = ah > 0 && Db_getval(hvac_ct_humidity_snsr_type, ah) != 0;
  if (f >= 1 && f <= 8) return Bit(a, 6, f - 1);
  if (f >= 9 && f <= 16) return Bit(a, 7, f - 9);
  if (f >= 17 && f <= 23) return Bit(a, 8, f - 17);
  if (f == 24) return a[19];
  if (f == 25) return a[18];
  if (f >= 26 && f <= 29) return Hist_s16(c, 2 * (f - 26));
  if (f >= 30 && f <= 32) return Hist_s16(c, 16 + 2 * (f - 30));
  if (f == 33) return Hist_s16(c, hum ? 26 : 22);
  if (f == 34) return Hist_s16(c, hum ? 28 : 24);
  if (f >= 35 && f <= 39) return Bit(c, 30, f - 35);
  // The temperatures are not stored in field order, so the table gives each one's byte offset:
  // field 40 is at 6, field 42 at 12.
  static const int temps[5] = {6, 2, 12, 8, 4};
  if (f >= 40 && f <= 44) return Hist_s16(b, temps[f - 40]);
  return 0;
}

int32_t Dc_field(int o, int f) {
  uint8_t a[64], b[64], c[64], d[64];
  Hist_record(a, 64, octl_dc_status, o);
  Hist_record(b, 64, octl_dc_system_temps, o);
  Hist_record(c, 64, octl_dc_input_val1, o);
  Hist_record(d, 64, octl_dc_input_val2, o);
  if (f == 1 || f == 2) return Hist_s16(a, 2 * (f - 1));
  if (f >= 3 && f <= 7) return Bit(a, 25, f - 3);
  // Field 8 does not continue the run above: field 7 is bit 4, and bit 5 is skipped.
  if (f == 8) return Bit(a, 25, 6);
  if (f == 9) return a[29];
  if (f >= 10 && f <= 20) return Hist_s16(b, 2 * (f - 10));
  if (f == 21) return b[22];
  if (f == 22) return b[23];
  if (f >= 23 && f <= 30) return Hist_s16(c, 2 * (f - 23));
  if (f == 31) return d[20];
  if (f == 32) return d[21];
  return HIST_NO_VALUE;
}

// The raw stored element (tenths for the float class) as a signed value of its width: the
// parameter is addressed by the words it takes of i1, i2 and i3.
int32_t Raw_elem(int pn, int i1, int i2, int i3) {
  uint8_t b[64] = {};
  if (Db_call_words(pn, {i1, i2, i3}, [&](auto... w) { return Db_get(6, b, pn, w...); }) != AOK) return HIST_NO_VALUE;
  const Parm_def* d = Db_parm_def(pn);
  const int es = d ? d->elem_size : 0;
  // One-byte elements are unsigned, while wider ones keep their sign. Any other width gives
  // HIST_NO_VALUE.
  if (es == 1) return b[0];
  if (es == 2) return int16_t(Le16(b));
  if (es == 4) return int32_t(Le32(b));
  return HIST_NO_VALUE;
}

// The node number decides how the point's three arguments become database indexes; the kind then
// decides how the element is read. The caller has already set the deadband to 0, so only the
// tenths kinds change it.
int32_t Element_value(int i, int node, int kind, int* deadband) {
  const int pn = Ldp_pnum(i);
  const int a1 = Ldp_arg(i, 0), a2 = Ldp_arg(i, 1), a3 = Ldp_arg(i, 2);
  int i1 = a1, i2 = a2, i3 = a3;
  switch (node) {
  case 255: break;
  // The last two arguments are the high and low byte of one index: 1 and 4 give 260.
  case GN: i1 = BPINDEX; i2 = a1; i3 = a2 * 256 + a3; break;
  case LP: case CH: i1 = Db_getval(boot_octl_dim1, BPINDEX, a1); i3 = 0; break;
  case CR: i1 = Db_getval(boot_octl_dim1, BPINDEX, a1); break;
  case KD: case CM: case TQ: case X16: i1 = BPINDEX; i2 = a1; i3 = 0; break;
  case EM:
    // These parameters are indexed by the controller number itself; the other EM parameters need
    // it translated through emon_octl_to_emon first.
    if (pn == 4337 || pn == 4340 || pn == 4344 || pn == 4345 || pn == 4347) {
      i1 = BPINDEX;
      i2 = a1;
    } else {
      i1 = Db_getval(emon_octl_to_emon, BPINDEX, a1);
    }
    i3 = 0;
    break;
  default: i2 = i3 = 0; break;
  }
  // Until the controller's history data has been received, these parameters are recorded as having
  // no value, whatever the database holds.
  if (node == X16 && pn >= 4685 && pn <= 4689 && Db_getval(octl_hist_data_received, BPINDEX, a1) == 0)
    return HIST_NO_VALUE;
  switch (kind) {
  case 0: case 1: case 3: case 4: return Db_call_at(pn, i1, i2, i3, [&](auto... w) { return Db_getval(pn, w...); });
  case 2: *deadband = 5; return int16_t(Raw_elem(pn, i1, i2, i3));
  case 15: {
    *deadband = 5;
    const int32_t v = Raw_elem(pn, i1, i2, i3);
    // A node with an installed description reports its parameters scaled by their exponent.
    const int slot = node == GN ? Db_getval(octl_generic_file_idx, BPINDEX, a1) : 0;
    // Markers must bypass the scaling, which could turn them into ordinary numbers. For nodes
    // other than GN slot is 0, so the range test also keeps dev_slots from being indexed at -1.
    if (pn == octl_generic_value && slot >= 1 && slot <= 10 && dev_slots[slot - 1].installed && !Is_marker(v))
      return Dev_unscale_value(v, slot - 1, i3 - 1);
    return v;
  }
  default: return HIST_NO_VALUE;
  }
}

}  // namespace

void Hist_point_value(int32_t* value, int* kind, int* deadband, int i) {
  *deadband = 0;
  *kind = Ldp_kind(i);
  const int node = Ldp_node(i);
  const int a1 = Ldp_arg(i, 0), a2 = Ldp_arg(i, 1);
  // Status is checked before any value is read, so a stale value of a faulty node is not sampled.
  // Node 255, a plain database element, has no status and skips this.
  if (node >= 0 && node <= 16) {
    const int st = Point_status(node, a1);
    if (st != 1) {
      *value = st == 2 ? HIST_NO_VALUE : HIST_BAD_STATUS;
      return;
    }
  }
  const bool tenths = *kind == 2 || *kind == 15;
  switch (node) {
  case OI: case RO: *value = Db_getval(digi_current_value, BPINDEX, a1); return;
  case SI: case VO:
    *value = int16_t(Raw_elem(anlg_current_value, BPINDEX, a1, 0));
    *deadband = 5;
    return;
  case RT: *value = Rt_field(a1, a2); *deadband = tenths ? 5 : 0; return;
  case DM: *value = Dm_field(a1, a2); *deadband = tenths ? 5 : 0; return;
  case CT: {
    *deadband = tenths ? 5 : 0;
    *value = Ct_field(a1, a2);
    // For this controller type 32767 in a field stands for no reading, so it is replaced before it
    // can be stored as a sample.
    if (*value == 32767) *value = HIST_NO_VALUE;
    return;
  }
  case DC: *value = Dc_field(a1, a2); *deadband = tenths ? 5 : 0; return;
  default: *value = Element_value(i, node, *kind, deadband); return;
  }
}
