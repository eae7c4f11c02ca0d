// HIST-CONFIG.cpp -- the history commands: set and delete a data point, clear the history, the
// archive size, and the issuers of the global-command record (dbsy_global_command) that carries
// the commands to every controller of the site (its write action is in actions/ACT-GLCMD.cpp).
#include "devices/DEVICES.h"
#include "history/HIST-INT.h"
#include "kernel/KERNEL.h"

// Config_post sets this to 0 before it posts. Hist_cmd_autoconfig and Hist_cmd_clear return what
// it holds afterwards, so a command whose handling leaves it alone reports 0.
int32_t Hist_glcmd_result = 0;

namespace {

// Value type of a parameter element as the database reports it.
int Value_type_of(int pnum, int i1, int i2, int i3) {
  // Stays the answer if Db_get_units does not set a type; the unit it returns is not needed here.
  int vt = DT_FLOAT2;
  Db_call_words(pnum, {i1, i2, i3}, [&](auto... w) { return Db_get_units(&vt, pnum, w...); });
  return vt;
}

int Base_storage(int pnum, int vt) {
  const Parm_def* d = Db_parm_def(pnum);
  int bk = d ? d->base_kind : 4;
  if (bk == BK_FLOAT && d && d->elem_size == 4) return 15;
  if (bk > 4) bk = 4;
  (void)vt;
  return bk;
}

// Value type and storage kind of field `row` (1-based) of a networked node type's field table.
bool Field_desc(int node_type, int row, int* vt, int* st) {
  // Rows count from 1 here and from 0 in Octl_field_param. On false, vt and st keep their values,
  // and the callers then supply defaults.
  const uint16_t pn = Octl_field_param(node_type, row - 1);
  const Parm_def* d = pn ? Db_parm_def(pn) : nullptr;
  if (!d) return false;
  *vt = d->value_type;
  *st = d->base_kind == BK_FLOAT ? (d->elem_size == 4 ? 15 : 2) : d->base_kind > 4 ? 4 : d->base_kind;
  return true;
}

// Value type and storage kind of item `row` (1-based) of a record parameter's item table.
bool Record_item_desc(int pnum, int row, int* vt, int* st) {
  const Arr_desc* a = Db_arr_fields(pnum);
  if (!a || row < 1 || row > a->nflds) return false;
  const Arr_fld& f = a->flds[row - 1];
  // Items with a base kind above 4 are refused, which leaves the caller's -1 values in place.
  if (f.bkind > 4) return false;
  *vt = f.vtype;
  *st = f.bkind;
  return true;
}

// Drops everything stored for point n: its page, its DRAM record and its dirty mark. The 32-byte
// atomic record is then filled for that point, with byte 0 set last, and applied. The number goes
// in low byte first: 600 becomes 0x58, 0x02.
void Reset_point_store(int n) {
  std::memset(Hist_page(n - 1), 0, HIST_PAGE);
  std::memset(Hist_dram_rec(n - 1), 0, 16);
  Dirty_set(n - 1, 0);
  uint8_t* a = Hist_atomic_rec();
  std::memset(a, 0, 32);
  Put_le16(a + 1, uint16_t(n));
  a[0] = 1;
  Hist_apply_atomic();
}

// Moves state 0 or 1 to 3 when a point is added; any other state stays as it is.
void Start_store_state() {
  const int st = Hist_raw(hist_state);
  if (st == 0 || st == 1) {
    hist_sampled_since_reset = false;
    Db_putval(3, hist_state);
  }
}

}  // namespace

int Gn_storage(int slot, int row, int* vt, int* st) {
  if (slot < 1 || slot > 10 || row < 0 || row >= DEV_PARMS) return 0;
  const Device_slot& d = dev_slots[slot - 1];
  const int letter = d.vq2type[row], unit = d.unit[row];
  switch (letter) {
    case 'B': *st = 0, *vt = DT_BOOL; break;
    case 'C': case 'S': *st = 0, *vt = DT_BYTE; break;
    case 'D': case 'L': *st = 4, *vt = DT_INT; break;
    case 'F': *st = 15, *vt = DT_FLOAT4; break;
    case 'I': *st = 3, *vt = DT_SWORD; break;
    default: *st = 1, *vt = DT_WORD; break;
  }
  if (letter != 'B') {
    if (unit == 1 || unit == 2) *vt = DT_F2PSI;
    else if (unit == 3 || unit == 4) *vt = DT_F2DEGF;
    else if (unit == 5) *vt = letter == 'F' ? DT_F2PCT : DT_BPCT;
    else if (unit == 15 || unit == 16) *vt = DT_F2DEGFD;
  }
  // Comes last because it replaces the storage kind too, whatever the letter chose.
  if (unit == 7 && d.category != GN_SELF_FORMAT) *st = 3, *vt = DT_SWPCT;
  return 1;
}

// Writes the directory entry alone; the point count and the stored samples are the caller's
// business. A ctime of 0 marks the entry free, which is how Hist_delete_point uses it.
void Hist_write_ldp(int n, int32_t ctime, int rate, int node, int st, int vt, const int key[3], int pnum) {
  const int i = n - 1;
  Db_putval(ctime, hist_ldp_create_time, n);
  Db_putval(rate, hist_ldp_samp_rate, n);
  Db_putval(node, hist_ldp_node_type, n);
  Db_putval(st, hist_ldp_data_type, n);
  Db_putval(vt, hist_ldp_param_type, n);
  for (int k = 0; k < 3; k++) Db_putval(key[k] & 0xff, hist_ldp_param_args, n, k + 1);
  Db_putval(pnum, hist_ldp_param_num, n);
  (void)i;
}

// With ldp 0 it creates a point in the lowest free entry. With ldp 1 to 600 it only brings the
// types of that existing point up to date. It returns 0 when the field, node type or parameter is
// refused, the point doesn't match, or the directory is full.
int Hist_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime, int ldp) {
  int key[3] = {i1, 0, 0};
  // -1 means not decided yet: a storage kind still at -1 after the switch is taken from the
  // parameter's definition.
  int vt = -1, st = -1;
  switch (node) {
  case 5:   // RT
    if (i2 > 29) return 0;
    key[1] = i2;
    if (i2 >= 1 && i2 <= 20) Field_desc(5, i2, &vt, &st);
    else if (i2 >= 21 && i2 <= 25) Record_item_desc(octl_rtc_current_value2, i2 - 14, &vt, &st);
    if (vt < 0) vt = DT_SWORD, st = 3;
    break;
  case 6:   // EM
    key[1] = i2;
    if (pnum == octl_emon_acc_kwh_hourly || pnum == octl_emon_acc_kwh_daily ||
        pnum == octl_emon_cur_kw || pnum == octl_emon_peak_kw)
      vt = Value_type_of(pnum, BPINDEX, i1, 0);
    else
      vt = DT_FLOAT4;
    break;
  case 7: case 14:   // LP, CH
    key[1] = i2;
    vt = Db_parm_def(pnum) ? Db_parm_def(pnum)->value_type : int(DT_INT);
    break;
  case 11:   // DM
    if (i2 > 28) return 0;
    key[1] = i2;
    if (!Field_desc(11, i2, &vt, &st)) vt = DT_SWORD, st = 3;
    break;
  case 12:   // CT
    key[1] = i2;
    if (i2 < 26) vt = DT_BYTE, st = 0;
    else if (i2 == 33 || i2 == 34 || i2 == 43 || i2 == 44) {
      const int ah = Db_getval(hvac_ct_ah_num, BPINDEX, i1);
      vt = (ah > 0 && Db_getval(hvac_ct_humidity_snsr_type, ah)) ? DT_F2PCT : DT_F2DEGF;
      st = 2;
    } else if (i2 <= 34) vt = DT_F2DEGF, st = 2;
    else if (i2 <= 39) vt = DT_BYTE, st = 0;
    else vt = DT_F2DEGF, st = 2;
    break;
  case 13:   // DC
    key[1] = i2;
    if (i2 >= 1 && i2 <= 2) { if (!Field_desc(13, i2, &vt, &st)) vt = DT_SWORD, st = 3; }
    else if (i2 >= 3 && i2 <= 8) vt = DT_BOOL, st = 0;
    else if (i2 == 9) vt = DT_BPCT, st = 0;
    else if (i2 >= 10 && i2 <= 20) { if (!Field_desc(13, i2 - 9, &vt, &st)) vt = DT_F2DEGF, st = 2; }
    else if (i2 == 21 || i2 == 22) vt = DT_BPCT, st = 0;
    else if (i2 >= 23 && i2 <= 30) { if (!Field_desc(13, i2 - 22, &vt, &st)) vt = DT_SWORD, st = 3; }
    else if (i2 == 31 || i2 == 32) vt = DT_BOOL, st = 0;
    else return 0;
    break;
  case 16: {   // GN: a device parameter of the node's description
    key[1] = i2;
    key[2] = i3;
    const int slot = Db_getval(octl_generic_file_idx, BPINDEX, i1);
    // Turns the two key bytes back into a 0-based row: 1 and 44 give 299. Two zero bytes give -1,
    // which Gn_storage refuses.
    if (slot < 1 || slot > 10 || !Gn_storage(slot, i2 * 256 + i3 - 1, &vt, &st)) return 0;
    break;
  }
  case 255:
    if (ldp == 0) {
      const int n = pnum & 0xffff;   // word 1 names an entry of the loggable-element table
      if (n < 1 || n > Hist_raw(odp_num_of_allocated_odps)) return 0;
      pnum = Db_getval(odp_param_num, n);
      for (int k = 0; k < 3; k++) key[k] = Db_getval(odp_param_args, n, k + 1);
    } else {
      // For an existing point pnum is the real parameter, and the third key byte comes in the low
      // byte of ctime, which is not used as a time on that path.
      key[0] = i1;
      key[1] = i2;
      key[2] = ctime & 0xff;
    }
    vt = Value_type_of(pnum, key[0], key[1], key[2]);
    break;
  default:
    if (node < 0 || node > 16) return 0;
    vt = Value_type_of(pnum, BPINDEX, i1, 0);
    break;
  }
  if (!Db_parm_def(pnum)) return 0;
  if (st < 0) st = Base_storage(pnum, vt);
  if (ldp >= 1 && ldp <= 600) {
    const int i = ldp - 1;
    // The point must still log the same element. If the entry has been reused for another one
    // since, nothing is written.
    if (Ldp_pnum(i) != pnum || Ldp_node(i) != node || Ldp_arg(i, 0) != (key[0] & 0xff) ||
        Ldp_arg(i, 1) != (key[1] & 0xff) || Ldp_arg(i, 2) != (key[2] & 0xff))
      return 0;
    // Only values that differ are written.
    if (Ldp_kind(i) != st) Db_putval(st, hist_ldp_data_type, ldp);
    if (Hist_raw(hist_ldp_param_type, i) != vt) Db_putval(vt, hist_ldp_param_type, ldp);
    return 1;
  }
  if (Hist_raw(hist_num_of_ldps) >= 600) return 0;
  int n = 0;
  for (int k = 1; k <= 600 && !n; k++)
    if (Ldp_create(k - 1) == 0) n = k;
  if (!n) return 0;
  // The samples of the entry's former point must be gone before the new point takes it over.
  Reset_point_store(n);
  Db_putval(Hist_raw(hist_num_of_ldps) + 1, hist_num_of_ldps);
  Db_putval(65535, hist_samp_rate_1st_ldp, 1);
  Hist_write_ldp(n, ctime, rate, node, st, vt, key, pnum);
  Start_store_state();
  return 1;
}

// Frees point n; a number out of range or a free entry is ignored. Deleting the last point clears
// the whole history, files included on unit type 74.
void Hist_delete_point(int n) {
  if (n < 1 || n > 600 || Ldp_create(n - 1) == 0) return;
  const int left = Hist_raw(hist_num_of_ldps) - 1;
  Db_putval(left < 0 ? 0 : left, hist_num_of_ldps);
  if (left <= 0) {
    Hist_clear(1);
    return;
  }
  // Display lines that show the point are emptied in both sets, or they would show whichever point
  // gets this number next.
  for (int line = 1; line <= 5; line++)
    for (int set = 1; set <= 2; set++)
      if (Db_getval(hist_disp_dp, line, set) == n) Db_putval(0, hist_disp_dp, line, set);
  Reset_point_store(n);
  Db_putval(65535, hist_samp_rate_1st_ldp, 1);
  const int zero[3] = {0, 0, 0};
  Hist_write_ldp(n, 0, 0, 255, 255, 255, zero, 0);
  Hv_set(hist_ldp_samp_rate, n - 1, 0);
  Hv_set(hist_ldp_param_num, n - 1, 0);
}

namespace {
// Whether a logged point's node type and parameter still belong together: types 0 and 1 log only
// the digital value, 2 and 3 only the analog value, a few networked types only their own values
// (with a second argument), the other networked types anything, and unknown types nothing.
bool Ldp_fits(int type, int pnum, int arg2) {
  auto in = [pnum](int lo, int hi) { return pnum >= lo && pnum <= hi; };
  switch (type) {
    case 0xFF: return true;
    case 0: case 1: return pnum == digi_current_value;
    case 2: case 3: return pnum == anlg_current_value;
    case 5: return in(4299, 4301) && arg2 != 0;
    case 11: return pnum == 4693 && arg2 != 0;
    case 12: return (pnum == 3503 || pnum == 3504 || pnum == 3506) && arg2 != 0;
    case 13: return in(4310, 4313) && arg2 != 0;
    default: return type <= 16;
  }
}
}  // namespace

// Deletes each configured point whose node type and parameter no longer belong together. If that
// removes the last one, Hist_clear empties the directory and the rest of the loop finds only free
// entries.
void Hist_points_revalidate() {
  for (int n = 1; n <= 600; n++) {
    if (Ldp_create(n - 1) == 0) continue;
    const int type = Db_getval(hist_ldp_node_type, n), pnum = Db_getval(hist_ldp_param_num, n);
    if (!Ldp_fits(type, pnum, Db_getval(hist_ldp_param_args, n, 2))) Hist_delete_point(n);
  }
}

void Hist_reset_heap_parms() {
  Db_default_prefix("hist_dram_");
  Db_default_prefix("hist_sram_");
}

// Keeps the next page inside the ring after its size changes: with 100 pages the last is 2100, so
// 2100 stays and 2101 goes back to 2001.
void Hist_set_archive_size() {
  const int pages = Hist_archive_pages();
  if (Hist_raw(hist_sram_next_pgnum) > 2000 + pages) Hv_set(hist_sram_next_pgnum, 0, 2001);
}

void Hist_update_archive_size() { Hist_set_archive_size(); }

// With f set, all history parameters return to their defaults and the data points are lost. With f
// 0 the points stay, their samples go, and their create times restart at the present time.
int Hist_clear(int f) {
  const uint32_t now = Clock_to_secs(nullptr);
  if (f) {
    // The state is 0 while the parameters are being reset and becomes 1 only near the end.
    Hv_set(hist_state, 0, 0);
    Db_default_prefix("hist_");
    Db_default_prefix("octl_hist_");
  } else {
    Hv_set(hist_clear_time, 0, 0);
    Hist_reset_heap_parms();
    for (int i = 0; i < 600; i++)
      if (Ldp_create(i) != 0) Db_putval(int32_t(now), hist_ldp_create_time, i + 1);
  }
  if (unit_type == 74) {
    Hist_set_archive_size();
    if (!f) {
      std::memset(Hist_archead_store(), 0, size_t(Hist_archive_pages()) * 16);
      // Page number 0 matches no archive page, so Arcpage_get must read the file again instead of
      // using a cached page.
      for (int k = 0; k < 32; k++) Hv_set(hist_arcdata_pgnum, k, 0);
    }
    // The handles are closed before the files are removed; one kept open would go on serving the
    // deleted file.
    Close_file_handle(&fdw_curhist);
    Close_file_handle(&fdw_arcdata);
    Close_file_handle(&fdw_archead);
    const char* names[3] = {hist_fname_current, hist_fname_arcdata, hist_fname_archead};
    for (const char* name : names) {
      if (!name[0]) continue;
      Fs_unlink(name);
      // Each file is created again at once, empty.
      const Fs_handle h = Fs_creat(name, FS_O_BINARY);
      if (h != -1) Fs_close(h);
    }
    Hv_set(hist_clear_time, 0, int32_t(now));
  }
  if (f) Hv_set(hist_state, 0, 1);
  hist_first_pass = true;
  Hist_keep_retained();
  return 1;
}

// ---- Global-command record ----
namespace {

// Packs a command into the 32-byte record as eight little-endian words, the first being the
// command number, and returns the status of the write. The result is zeroed before the write so
// that it can't be left over from an earlier command.
int Config_post(const int32_t w[8]) {
  uint8_t rec[32];
  for (int k = 0; k < 8; k++) Put_le32(rec + 4 * k, uint32_t(w[k]));
  Hist_glcmd_result = 0;
  return Gl_puta(rec, dbsy_global_command);
}

}  // namespace

// Returns the result of the command, or 0 when the record could not be written. The set and delete
// commands return the write's status instead.
int Hist_cmd_autoconfig(int rate, int32_t ctime) {
  const int32_t w[8] = {1, rate & 0xff, ctime, 0, 0, 0, 0, 0};
  if (Config_post(w) != AOK) return 0;
  return Hist_glcmd_result;
}

int Hist_cmd_clear(int delete_files) {
  const int32_t w[8] = {2, delete_files & 0xff, 0, 0, 0, 0, 0, 0};
  if (Config_post(w) != AOK) return 0;
  return Hist_glcmd_result;
}

int Hist_cmd_set_datapoint(int pnum, int node, int rate, int i1, int i2, int i3, int32_t ctime) {
  // The parameter keeps 16 bits, the time all 32, and the other values only 8: a rate of 300 would
  // arrive as 44.
  const int32_t w[8] = {3, pnum & 0xffff, node & 0xff, rate & 0xff, i1 & 0xff, i2 & 0xff, i3 & 0xff, ctime};
  return Config_post(w);
}

int Hist_cmd_delete_point(int n) {
  const int32_t w[8] = {4, n & 0xffff, 0, 0, 0, 0, 0, 0};
  return Config_post(w);
}

// ---- Logging one entry of the history configuration list ----

int Hist_set_list_entry_rate(int n, int rate, int32_t now) {
  if (n < 1 || n > Db_getval(list_count)) return -1;
  const int32_t d = Db_getval(list_ldp, n);
  if (d != 0) {
    if (rate == Db_getval(hist_ldp_samp_rate, d)) return -1;
    // A new rate means a new point: the old one is deleted together with its samples, and rate 0
    // ends there.
    Hist_cmd_delete_point(int(d));
  }
  if (rate == 0) return 1;
  // The node type is read from the first entry for the whole list.
  if (Db_getval(list_nodetype, 1) == 0xFF) {
    const int32_t o = Db_getval(list_odp, n);
    if (o == 0 || o > Db_getval(odp_num_of_allocated_odps)) return 1;
    // For type 0xFF the first argument is the entry's number in the loggable-element table, which
    // Hist_set_datapoint turns into parameter and key.
    Hist_cmd_set_datapoint(int(o), 0xFF, rate, 0, 0, 0, now);
    return 1;
  }
  Hist_cmd_set_datapoint(int(Db_getval(list_pnum, n)), int(Db_getval(list_nodetype, 1)), rate, int(Db_getval(list_arg1, n)),
                         int(Db_getval(list_arg2, n)), int(Db_getval(list_arg3, n)), now);
  return 1;
}
