// Display-code dispatch: the one table indexed by display code that binds every function code to
// its function, built from the row tables of the function files, and the dispatchers that call
// conditions, get, put, sublist, init, key and page functions under their contract.
#include <cstdio>
#include <cstring>

#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {

// The row tables of this build, one line per function file.
const Mmi_code_rows* const Mmi_code_tables[] = {
    &Vif_const_rows, &Arf_audit_rows, &Gef_generic_rows, &Puf_generic_rows,
    &Enf_list_rows,  &Enf_small_rows, &Exf_page_rows,   &Puf_auth_rows, &Arf_nav_rows, &Kef_key_rows, &Undo_rows, &Dynlist_rows, &Keytest_rows, &Grid_rows, &Graph_rows, &Copy_rows, &Cal_list_rows,
    &Vif_refr_rows, &Gef_refr_rows, &Puf_refr_rows, &Arf_refr_rows, &Vif_cond_rows,
    &Gef_system_rows, &Puf_system_rows, &Puf_files_rows, &Gef_alarm_rows, &Vif_alarm_rows, &Puf_alarm_rows, &Enf_alarm_rows, &Gef_hist_rows, &Enf_hist_rows, &Gef_units_rows, &Vif_system_rows, &Enf_audit_rows, &Gef_values_rows, &Puf_hist_rows, &Arf_alarm_rows, &Arf_hist_rows, &Arf_msg_rows, &Gef_list_rows, &Enf_chains_rows, &Gef_files_rows, &Enf_files_rows, &Puf_config_rows, &Puf_admin_rows,
    &Vif_plant_rows, &Vif_case_rows, &Gef_plant_rows, &Gef_case_rows, &Inf_refr_rows,
    &Gef_gn_rows, &Puf_gn_rows, &Enf_gn_rows, &Vif_gn_rows, &Vif_net_rows, &Gef_point_rows, &Gef_net_rows, &Inf_point_rows, &Puf_choose_rows, &Puf_calc_rows, &Puf_net_rows,
    &Gef_calc_rows, &Gef_detail_rows, &Arf_units_rows,
    &Vif_hvac_rows, &Vif_lite_rows, &Vif_site_rows, &Arf_hvac_rows, &Gef_hvac_rows, &Gef_lite_rows, &Puf_hvac_rows, &Gef_site_rows, &Inf_hvac_rows,
};
constexpr int TABLES = sizeof Mmi_code_tables / sizeof Mmi_code_tables[0];

// Families by code range: the kind of function a row must carry.
enum Family { FAM_NONE, FAM_COND, FAM_VOID, FAM_KEY };
Family Family_of(unsigned code) {
  if (code >= MMI_COND_FIRST && code <= MMI_COND_LAST) return FAM_COND;
  if ((code >= MMI_GET_FIRST && code <= MMI_PUT_LAST) || (code >= MMI_SUBLIST_FIRST && code <= MMI_INIT_LAST) ||
      (code >= MMI_PAGE_FIRST && code <= MMI_PAGE_LAST))
    return FAM_VOID;
  if (code >= MMI_KEY_FIRST && code <= MMI_KEY_LAST) return FAM_KEY;
  return FAM_NONE;
}

struct Dispatch {
  Mmi_void_fn fn[MMI_CODE_COUNT];
  Mmi_cond_fn cond[MMI_CODE_COUNT];
  Mmi_key_fn key[MMI_CODE_COUNT];
  bool built;
};
Dispatch dispatch;

}  // namespace

int Mmi_code_table_list(const Mmi_code_rows** out, int max) {
  for (int i = 0; i < TABLES && i < max; ++i) out[i] = Mmi_code_tables[i];
  return TABLES;
}

int Build_mmi_dispatch() {
  if (dispatch.built) return 0;
  dispatch.built = true;
  int refused = 0;
  for (const Mmi_code_rows* t : Mmi_code_tables)
    for (int i = 0; i < t->count; ++i) {
      const Mmi_code_row& r = t->rows[i];
      Family fam = Family_of(r.code);
      bool fits = (fam == FAM_COND && r.cond && !r.fn && !r.key) || (fam == FAM_VOID && r.fn && !r.cond && !r.key) ||
                  (fam == FAM_KEY && r.key && !r.fn && !r.cond);
      // A code's family names the one table that binds it: only that table is read and written,
      // and the others' entries for it stay untouched (the tables are large and mostly empty).
      bool taken = r.code < MMI_CODE_COUNT && (fam == FAM_COND   ? dispatch.cond[r.code] != nullptr
                                               : fam == FAM_VOID ? dispatch.fn[r.code] != nullptr
                                               : fam == FAM_KEY  ? dispatch.key[r.code] != nullptr
                                                                 : false);
      if (!fits || taken) {
        Debug_printf("ERROR: display code %u: %s\n", r.code, taken ? "bound twice" : "function of another family");
        ++refused;
        continue;
      }
      if (fam == FAM_COND) dispatch.cond[r.code] = r.cond;
      else if (fam == FAM_VOID) dispatch.fn[r.code] = r.fn;
      else dispatch.key[r.code] = r.key;
    }
  return refused;
}

Mmi_void_fn Mmi_code_function(unsigned code) {
  Build_mmi_dispatch();
  return code < MMI_CODE_COUNT ? dispatch.fn[code] : nullptr;
}
Mmi_cond_fn Mmi_code_condition(unsigned code) {
  Build_mmi_dispatch();
  return code < MMI_CODE_COUNT ? dispatch.cond[code] : nullptr;
}
Mmi_key_fn Mmi_code_key(unsigned code) {
  Build_mmi_dispatch();
  return code < MMI_CODE_COUNT ? dispatch.key[code] : nullptr;
}

uint8_t Eval_cond_code(unsigned code) {
  if (code < MMI_COND_FIRST || code > MMI_COND_LAST) return 1;
  Mmi_cond_fn f = Mmi_code_condition(code);
  return f ? f() : 1;  // a condition without a function counts as true
}

int Run_get_code(unsigned code) {
  bool valid = code >= MMI_GET_FIRST && code <= MMI_GET_LAST;
  Mmi_value_reg& reg = Mmi_value_register;
  Mmi_clear_value(reg);
  reg.min = MMI_NO_MIN;
  reg.max = MMI_NO_MAX;
  reg.callback = nullptr;
  reg.text[0] = '\0';
  Variable_field* f = global_v_fld;
  Mmi_void_fn fn = valid ? Mmi_code_function(code) : nullptr;
  if (f && (f->t == FT_IC || f->t == FT_ME)) {
    Mmi_set_kind(reg, MMI_NO_VALUE);
    if (fn) fn();
    return fn ? 1 : 0;
  }
  Mmi_set_kind(reg, MMI_TEXT);
  if (f && (f->j == 3 || f->j == 4)) text_artwork = f->j;
  if (fn) {
    fn();
  } else if (f && f->t == FT_ST && f->phrase) {
    Copy_text(reg.text, Get_phrase(f->phrase), MMI_TEXT_SIZE - 1);
  }
  if (f) Render_field_value();
  return fn ? 1 : 0;
}

namespace {
// Depth of the commit in progress: a put function that runs another put function does so inside
// its own commit.
int commit_depth = 0;

// The committed field's put function is the element's writer; a message box whose key callback
// asks first records the change when it closes (Mmi_key).
int Commit_field(void* ctx) {
  ++commit_depth;
  if (Mmi_void_fn fn = Mmi_code_function(*static_cast<const unsigned*>(ctx))) fn();
  --commit_depth;
  return draw_messagebox && msgbox_key_callback ? WRITE_RECORD_LATER : AOK;
}
}  // namespace

void Run_put_function(unsigned code) {
  if (code < MMI_PUT_FIRST || code > MMI_PUT_LAST) return;
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
}

int Run_put_code(unsigned code) {
  if (code < MMI_PUT_FIRST || code > MMI_PUT_LAST) return 0;
  if (commit_depth > 0) {
    // Inside a commit: the function is part of it (captured once, recorded once).
    Run_put_function(code);
    return 1;
  }
  // The rows around the changed field are captured before the put writes; the record follows the
  // put unless a message box's key callback leads to it.
  if (Is_grid_edit_popup()) Capture_grid_audit_rows();
  else Capture_audit_rows();
  reget_audit_val = 1;
  // The element is the field's parameter at the screen's indexes and the value the value register;
  // the field's put function writes them.
  Write_req w;
  if (Variable_field* f = global_v_fld) w.elem = Write_elem_dims(f->p, cur_dim);
  w.by = Audit_panel_user();
  w.writer = Commit_field;
  w.ctx = &code;
  w.record = RECORD_FIELD;
  Write_value(w);
  int32_t alloc = Db_getval(erro_bp_alloc, 1);
  if (alloc) {
    static const uint16_t phrases[3] = {4182, 4183, 4184};
    int cls = alloc / 10000;
    if (cls >= 0 && cls <= 2)
      Message_box(-1, [](int key) -> uint8_t {
        if (key != '5') return 0;
        erase_messagebox = 1;
        return 0;
      }, Get_phrase(phrases[cls]), "");
    Gl_putval(0, erro_bp_alloc, 1);
  }
  return 1;
}

int Run_sublist_code(unsigned code) {
  dynlist_func = nullptr;
  dynlist_tkn = 5;
  special_push_stack = 0;
  audit_mode = Mmi_screen_hdr.access ? 1 : 0;
  if (code < MMI_SUBLIST_FIRST || code > MMI_SUBLIST_LAST) return 0;
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
  if (!Mmi_screen_hdr.access) audit_mode = 0;
  return 1;
}

int Run_init_code(unsigned code) {
  if (code < MMI_INIT_FIRST || code > MMI_INIT_LAST) return 0;
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
  first_entry_into_page = 0;
  return 1;
}

uint8_t Run_key_code(unsigned code, int key) {
  if (code < MMI_KEY_FIRST || code > MMI_KEY_LAST) return 0;
  Mmi_key_fn fn = Mmi_code_key(code);
  return fn ? fn(key) : 0;
}

int Run_page_code(unsigned code) {
  first_entry_into_page = 1;
  if (code < MMI_PAGE_FIRST || code > MMI_PAGE_LAST) return 0;
  if (Mmi_void_fn fn = Mmi_code_function(code)) fn();
  return 1;
}

uint8_t Get_page_index() {
  if (page_num > page_offset) return static_cast<uint8_t>(page_num - page_offset - 1);
  page_offset = 0;
  return 0;
}

int Field_position(const Variable_field* f) {
  if (!f) return 0;
  if (flds_per_page && f->o) return f->o + Get_page_index() * flds_per_page;
  return f->o;
}

int Fld_text_from_list(unsigned list_code) {
  const Phrase_list* l = Get_list_record(list_code);
  if (!l) return 0;
  int32_t v = Mmi_whole(Mmi_value_register);
  if (v < l->first || v >= l->first + l->count) return 0;
  Copy_text(Mmi_value_register.text, Get_phrase(l->phrase[v - l->first]), MMI_TEXT_SIZE - 1);
  return 1;
}
