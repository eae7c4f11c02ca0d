// HIST-AUTOCFG.cpp -- automatic history configuration (a standard set of data points for every
// configured board point and networked controller, and every loggable parameter element) and the
// ODP table of loggable parameter elements that the write actions keep up to date.
#include <cstdarg>

#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"


namespace {

// One entry of a kind's list: a parameter, or a field code with a fixed value type and storage.
struct Auto_entry {
  int pnum;
  int code;    // 0: a plain parameter element
  // Both are -1 on a row with code 0, where Hist_autoconfig_kind works them out from the parameter
  // itself.
  int vt, st;
  int sensor;  // RT: the unit's sensor that must be configured
};

// The rows of one source kind; count tells how many of the eight places are filled, so readers
// stop there and never look at the zeroed rest.
struct Auto_kind {
  int kind;
  Auto_entry e[8];
  int count;
};

// The lists by source kind (parameters by name; the RT, DM, CT and DC codes with their types).
const Auto_kind* Kind_list(int kind) {
  // Kinds 16 and 255 are absent because Hist_autoconfig_kind handles them before it looks here. A
  // kind without a row, such as 7, gives nullptr, which the caller reports as 0.
  static const Auto_kind rows[] = {
      {0, {{digi_current_value, 0, -1, -1, 0}}, 1},
      {1, {{digi_current_value, 0, -1, -1, 0}}, 1},
      {2, {{anlg_current_value, 0, -1, -1, 0}}, 1},
      {3, {{anlg_current_value, 0, -1, -1, 0}}, 1},
      {4, {{octl_case_temp, 0, -1, -1, 0}, {octl_target_temp, 0, -1, -1, 0},
           {octl_regulator_status, 0, -1, -1, 0}, {octl_valve_od, 0, -1, -1, 0},
           {octl_hist_defrost_temp, 0, -1, -1, 0}, {octl_hist_super_heat, 0, -1, -1, 0}}, 6},
      {5, {{octl_rtc_current_value, 9, DT_FLOAT2, 2, 1}, {octl_rtc_current_value, 11, DT_FLOAT2, 2, 3},
           {octl_rtc_current_value, 12, DT_F2DEGF, 2, 4}, {octl_rtc_current_value, 14, DT_F2DEGF, 2, 6},
           {octl_rtc_current_value, 15, DT_F2DEGF, 2, 7}}, 5},
      {6, {{octl_emon_acc_kwh_hourly, 0, -1, -1, 0}, {octl_emon_cur_kw, 0, -1, -1, 0},
           {octl_emon_peak_kw, 0, -1, -1, 0}, {octl_emon_acc_kwh, 0, -1, -1, 0}}, 4},
      {8, {{octl_kwd_output_pct_in, 0, -1, -1, 0}, {octl_kwd_output_hz_in, 0, -1, -1, 0},
           {octl_kwd_drv_current_in, 0, -1, -1, 0}, {octl_kwd_run, 0, -1, -1, 0},
           {octl_kwd_reset, 0, -1, -1, 0}}, 5},
      {9, {{octl_bitz_comp_status, 0, -1, -1, 0}, {octl_bitz_loader_1, 0, -1, -1, 0},
           {octl_bitz_loader_2, 0, -1, -1, 0}, {octl_bitz_oil_valve, 0, -1, -1, 0}}, 4},
      {11, {{octl_dm_current_value, 8, DT_F2DEGF, 2, 0}, {octl_dm_current_value, 9, DT_F2DEGF, 2, 0}}, 2},
      {12, {{hvac_ct_nvotemps, 40, DT_F2DEGF, 2, 0}, {hvac_ct_nvotemps, 41, DT_F2DEGF, 2, 0},
            {hvac_ct_nvotemps, 42, DT_F2DEGF, 2, 0}}, 3},
      {13, {{octl_dc_system_temps, 10, DT_F2DEGF, 2, 0}, {octl_dc_status, 3, DT_BOOL, 0, 0},
            {octl_dc_system_temps, 21, DT_BPCT, 0, 0}, {octl_dc_status, 5, DT_BOOL, 2, 0},
            {octl_dc_system_temps, 11, DT_F2DEGF, 2, 0}, {octl_dc_status, 4, DT_BOOL, 0, 0},
            {octl_dc_system_temps, 22, DT_BPCT, 0, 0}}, 7},
      {15, {{hvcr_nvospacetemp, 0, -1, -1, 0}, {hvcr_nvooutsidetemp, 0, -1, -1, 0},
            {hvcr_nvotemp1, 0, -1, -1, 0}, {hvcr_nvotemp2, 0, -1, -1, 0}}, 4},
  };
  for (const Auto_kind& r : rows)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Storage kind from the parameter's definition: a four-byte float gives 15, any other float 2, and
// the rest their base kind capped at 4. An unknown parameter also gives 4.
int Storage_of(int pnum) {
  const Parm_def* d = Db_parm_def(pnum);
  if (!d) return 4;
  if (d->base_kind == BK_FLOAT) return d->elem_size == 4 ? 15 : 2;
  return d->base_kind > 4 ? 4 : d->base_kind;
}

// Creates one data point; 0 when the directory is full.
int Create(int kind, int rate, int32_t ctime, int pnum, const int key[3], int vt, int st) {
  // The directory holds 600 points. The lowest entry with a create time of 0 is free, so ctime
  // must not be 0, or the new point would still look free.
  if (Hist_raw(hist_num_of_ldps) >= 600) return 0;
  int n = 0;
  for (int k = 1; k <= 600 && !n; k++)
    if (Ldp_create(k - 1) == 0) n = k;
  if (!n) return 0;
  Db_putval(Hist_raw(hist_num_of_ldps) + 1, hist_num_of_ldps);
  Db_putval(65535, hist_samp_rate_1st_ldp, 1);
  // Only the directory entry is written. The slot's stored page is not reset as Hist_set_datapoint
  // does it; Hist_autoconfigure clears the history before it comes here.
  Hist_write_ldp(n, ctime, rate, kind, st, vt, key, pnum);
  return 1;
}

// Generic nodes: up to eight device parameters per node that their description marks loggable.
int Autoconfig_generic(int rate, int32_t ctime) {
  // objs[0] is the number of objects and their numbers follow it. As a byte it reaches 255 at
  // most, so objs[k] stays inside the 260 bytes.
  uint8_t objs[260] = {};
  // A failed read counts as nothing to configure, not as an error, so the result is still 1.
  if (Db_getbp(objs, 16, "#") != AOK) return 1;
  for (int k = 1; k <= objs[0]; k++) {
    const int o = objs[k];
    const int slot = Db_getval(octl_generic_file_idx, BPINDEX, o);
    if (slot < 1 || slot > 10) continue;
    const int count = dev_slots[slot - 1].num_parm;
    int taken = 0;
    for (int p = 0; p <= count && p < DEV_PARMS && taken < 8; p++) {
      if (Dev_parm_access(slot - 1, p) != 2) continue;
      int vt, st;
      if (!Gn_storage(slot, p, &vt, &st)) continue;
      // The device parameter's 1-based number is split over two key bytes: row 299 becomes 300,
      // stored as 1 and 44. Generic_row and Hist_set_datapoint put it together the same way.
      const int key[3] = {o, (p + 1) / 256, (p + 1) % 256};
      if (!Create(16, rate, ctime, octl_generic_value, key, vt, st)) return 0;
      taken++;
    }
  }
  return 1;
}

}  // namespace

// Returns 0 when the directory is full or the kind has no list, otherwise 1, even if no point was
// created. Points created before a 0 stay in place.
int Hist_autoconfig_kind(int kind, int rate, int32_t ctime) {
  if (kind == 255) {
    const int count = Hist_raw(odp_num_of_allocated_odps);
    for (int n = 1; n <= count; n++) {
      const int pnum = Db_getval(odp_param_num, n);
      int key[3];
      for (int k = 0; k < 3; k++) key[k] = Db_getval(odp_param_args, n, k + 1);
      int vt = DT_FLOAT2;
      // Db_get_units does two jobs: it replaces vt with the element's value type and returns the
      // unit code, of which the low byte is compared below.
      const int unit = Db_call_words(pnum, {key[0], key[1], key[2]}, [&](auto... w) { return Db_get_units(&vt, pnum, w...); }) & 0xff;
      int st = Storage_of(pnum);
      // This must follow Storage_of, because unit 7 replaces the storage kind as well as the value
      // type.
      if (unit == 7) vt = DT_SWPCT, st = 3;
      if (!Create(kind, rate, ctime, pnum, key, vt, st)) return 0;
    }
    return 1;
  }
  if (kind == 16) return Autoconfig_generic(rate, ctime);
  const Auto_kind* list = Kind_list(kind);
  if (!list) return 0;
  uint8_t objs[260] = {};
  if (Db_getbp(objs, kind, "#") != AOK) return 1;
  for (int k = 1; k <= objs[0]; k++) {
    const int o = objs[k];
    for (int e = 0; e < list->count; e++) {
      const Auto_entry& en = list->e[e];
      // The field code doubles as the second key byte, so a plain element has 0 there.
      int key[3] = {o, en.code, 0};
      int vt = en.vt, st = en.st;
      // Analog points of value type 16 or 17 get no data point.
      if (kind == 2 && (Db_getval(anlg_value_type, BPINDEX, o) == 16 || Db_getval(anlg_value_type, BPINDEX, o) == 17))
        continue;
      if (kind == 4) {
        // The two dimensions lead from the board point to its row in the rf16 settings. Defrost
        // temperature needs type 1 and the product temperature shown, target temperature a control
        // method other than 0, and super heat type 1.
        const int d1 = Db_getval(boot_octl_dim1, BPINDEX, o), d2 = Db_getval(boot_octl_dim2, BPINDEX, o);
        const int t16 = Db_getval(rf16_type, d1, d2);
        if (en.pnum == octl_hist_defrost_temp && !(t16 == 1 && Db_getval(rf16_show_product_temp, d1, d2)))
          continue;
        if (en.pnum == octl_target_temp && Db_getval(rf16_temp_cntl_mthd, d1, d2) == 0) continue;
        // The second setting of the pair is taken to be rf16_type as well.
        if (en.pnum == octl_hist_super_heat && t16 != 1) continue;
      }
      if (kind == 5) {
        // The rooftop unit must be assigned to an air handler, and that handler must have the
        // entry's sensor configured: code 14, for example, is skipped when sensor 6 is not.
        const int h = Db_getval(octl_rtc_ah_num, BPINDEX, o);
        if (h == 0 || Db_getval(rtc_si_config, h, en.sensor) == 0) continue;
      }
      if (kind == 13) {
        const int d1 = Db_getval(boot_octl_dim1, BPINDEX, o), d2 = Db_getval(boot_octl_dim2, BPINDEX, o);
        const int c = Db_getval(rfdc_control_type, d1, d2), a = Db_getval(rfdc_aux_refr_control, d1, d2);
        // Codes 10 and 5 pass for every controller. Control type 1 adds 3, any other type 21; an
        // auxiliary setting of 3 adds the second set. So type 1 with setting 3 logs 10, 3, 5, 11
        // and 4, while type 2 with setting 0 logs 10, 21 and 5.
        if ((en.code == 11 || en.code == 4 || en.code == 22) && a != 3) continue;
        if ((en.code == 3 || en.code == 4) && c != 1) continue;
        if ((en.code == 21 || en.code == 22) && c == 1) continue;
      }
      int unit;
      if (en.code == 0) {
        vt = DT_FLOAT2;
        unit = Db_get_units(&vt, en.pnum, BPINDEX, o) & 0xff;
      } else {
        unit = Unit_code_of_type(vt);
      }
      if (unit == 7) {
        vt = DT_SWPCT;
        // Kinds 5, 11, 12 and 13 otherwise keep the storage from their row, since several fields
        // share one parameter and its definition can't tell them apart.
        st = 3;
      } else if (kind != 5 && kind != 11 && kind != 12 && kind != 13) {
        st = Storage_of(en.pnum);
      }
      if (!Create(kind, rate, ctime, en.pnum, key, vt, st)) return 0;
    }
  }
  return 1;
}

int Hist_autoconfigure(int rate, int32_t ctime) {
  Hist_clear(1);
  // The order decides who gets a place when the 600 points run out: kinds further back are cut
  // first.
  static const int order[] = {2, 4, 11, 13, 5, 6, 9, 8, 0, 1, 3, 12, 15, 16, 255};
  int result = 1;
  for (int kind : order) {
    if (!Hist_autoconfig_kind(kind, rate, ctime)) {
      result = 0;
      // A 0 with places left does not stop the run; the other kinds still get their turn, and only
      // the result records it.
      if (Hist_raw(hist_num_of_ldps) >= 600) break;
    }
  }
  const int st = Hist_raw(hist_state);
  if (st == 0 || st == 1) {
    hist_sampled_since_reset = false;
    Db_putval(3, hist_state);
  } else if (st == 5) {
    hist_sampled_since_reset = false;
    Db_putval(4, hist_state);
  }
  return result;
}

// ---- ODP table ----
int Odp_shift_entries(int pnum, const uint8_t key[3], int p) {
  const int count = Hist_raw(odp_num_of_allocated_odps);
  if (count >= 300) return BPALLO;
  for (int j = count; j > p; j--) {
    Db_putval(Db_getval(odp_param_num, j), odp_param_num, j + 1);
    for (int k = 1; k <= 3; k++) Db_putval(Db_getval(odp_param_args, j, k), odp_param_args, j + 1, k);
  }
  Db_putval(pnum, odp_param_num, p + 1);
  for (int k = 0; k < 3; k++) Db_putval(key[k], odp_param_args, p + 1, k + 1);
  Db_putval(count + 1, odp_num_of_allocated_odps);
  return AOK;
}

// Removes the entry at the 0-based position p and deletes the data points of node type 255 that
// log the same element.
void Odp_recheck_hist(int p) {
  const int count = Hist_raw(odp_num_of_allocated_odps);
  if (p < 0 || p >= count) return;
  // The element is copied first, because closing the gap overwrites its entry and the search below
  // still needs it.
  const int pnum = Db_getval(odp_param_num, p + 1);
  uint8_t key[3];
  for (int k = 0; k < 3; k++) key[k] = uint8_t(Db_getval(odp_param_args, p + 1, k + 1));
  for (int j = p; j < count - 1; j++) {
    Db_putval(Db_getval(odp_param_num, j + 2), odp_param_num, j + 1);
    for (int k = 1; k <= 3; k++) Db_putval(Db_getval(odp_param_args, j + 2, k), odp_param_args, j + 1, k);
  }
  // Hv_set counts cells from 0 where Db_putval counts from 1, so this clears the old last entry,
  // whose three key bytes lie flat at (count - 1) * 3.
  Hv_set(odp_param_num, count - 1, 0);
  for (int k = 0; k < 3; k++) Hv_set(odp_param_args, (count - 1) * 3 + k, 0);
  Db_putval(count - 1, odp_num_of_allocated_odps);
  const int configured = Hist_raw(hist_num_of_ldps);
  int seen = 0;
  // The search ends once as many configured points have been seen as the directory held at the
  // start.
  for (int n = 1; n <= 600 && seen < configured; n++) {
    const int i = n - 1;
    if (Ldp_create(i) == 0) continue;
    seen++;
    if (Ldp_node(i) == 255 && Ldp_pnum(i) == pnum && Ldp_arg(i, 0) == key[0] && Ldp_arg(i, 1) == key[1] &&
        Ldp_arg(i, 2) == key[2])
      Hist_delete_point(n);
  }
}

// Adds (65535) or removes (65500) every element in the index range given by the arguments. The
// table is sorted by parameter number and then by key, which lets both actions walk range and
// table side by side. The parentheses keep a function-like macro of the same name from expanding
// here.
int (Odp_update)(int action, int pnum, ...) {
  if (action != 65535 && action != 65500) return VAL;
  if (!Db_parm_def(pnum)) return PNUM;
  int32_t lo[3], hi[3];
  va_list ap;
  va_start(ap, pnum);
  Db_word work[DB_WORK_WORDS];
  Db_argsrc src;
  Db_argsrc_init(&src, &ap, work);
  const int n = Db_dims_begin_src(lo, hi, pnum, &src);
  va_end(ap);
  if (n == 0) return DIM;
  int32_t cur[3] = {lo[0], lo[1], lo[2]};
  auto entry_key = [](int j, uint8_t b[3]) {
    for (int k = 0; k < 3; k++) b[k] = uint8_t(Db_getval(odp_param_args, j + 1, k + 1));
  };
  int i = 0;
  int count = Hist_raw(odp_num_of_allocated_odps);
  while (i < count && Db_getval(odp_param_num, i + 1) < pnum) i++;
  bool more = true;
  int rc = AOK;
  if (action == 65535) {
    while (more) {
      // The count is read again on each round because inserting changes it.
      count = Hist_raw(odp_num_of_allocated_odps);
      if (i < count && Db_getval(odp_param_num, i + 1) == pnum) {
        uint8_t b[3];
        entry_key(i, b);
        const int c = Db_dims_compare(cur, b);
        if (c > 0) {
          i++;
          continue;
        }
        if (c < 0) {
          // The element belongs before entry i. i stays where it is: the next element then
          // compares as greater than the one just inserted and steps over it.
          const uint8_t k3[3] = {uint8_t(cur[0]), uint8_t(cur[1]), uint8_t(cur[2])};
          if (Odp_shift_entries(pnum, k3, i) == BPALLO) return BPALLO;
        }
        more = Db_dims_next(cur, lo, hi);
        rc = AOK;
      } else {
        // No entry of this parameter is left at i, so the element goes behind the ones already
        // there, and i moves past it.
        const uint8_t k3[3] = {uint8_t(cur[0]), uint8_t(cur[1]), uint8_t(cur[2])};
        rc = Odp_shift_entries(pnum, k3, i);
        if (rc == AOK) i++;
        more = Db_dims_next(cur, lo, hi);
      }
    }
    return rc;
  }
  while (more) {
    count = Hist_raw(odp_num_of_allocated_odps);
    if (!(i < count && Db_getval(odp_param_num, i + 1) == pnum)) break;
    uint8_t b[3];
    entry_key(i, b);
    const int c = Db_dims_compare(cur, b);
    if (c > 0) {
      i++;
    } else if (c == 0) {
      // The removal pulls the following entry into position i, so i must not advance.
      Odp_recheck_hist(i);
      more = Db_dims_next(cur, lo, hi);
    } else {
      // This element is not in the table; the entry at i may still match a later one.
      more = Db_dims_next(cur, lo, hi);
    }
  }
  return AOK;
}
