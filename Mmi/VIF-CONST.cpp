// The constant conditions and the audit-mode sublists: the building blocks other conditions and
// sublists are made of.
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {
uint8_t yes_func() { return 1; }
uint8_t no_func() { return 0; }
uint8_t Is_beta_code() { return 0; }
uint8_t Is_development_code() { return 0; }
uint8_t Is_real_74() { return 0; }
// The one condition here that is not constant: it follows unit_type and holds just for 82.
uint8_t Is_real_74_or_82() { return unit_type == 82; }
uint8_t Is_windows() { return 1; }
uint8_t Is_conv_store() { return 0; }
// Must stay the opposite of Is_conv_store if either is changed.
uint8_t Isnt_conv_store() { return 1; }

// These four return nothing and act through the global audit_mode, where each call replaces the
// mode set before it.
void Audit_nothing() { audit_mode = 0; }
void Audit_changes() { audit_mode = 1; }
void Audit_forced() { audit_mode = 2; }
void Audit_messagebox() { audit_mode = 3; }

constexpr Mmi_code_row cond_rows[] = {
    MMI_ROW(4638, yes_func),          MMI_ROW(4639, no_func),      MMI_ROW(4640, Is_beta_code),
    MMI_ROW(4641, Is_development_code), MMI_ROW(4642, Is_real_74), MMI_ROW(4643, Is_real_74_or_82),
    MMI_ROW(4644, Is_windows),        MMI_ROW(4645, Is_conv_store), MMI_ROW(4646, Isnt_conv_store),
};
// Kept apart from the conditions because these rows hold functions without a result.
constexpr Mmi_code_row audit_rows[] = {
    MMI_ROW(7938, Audit_nothing), MMI_ROW(7939, Audit_changes), MMI_ROW(7940, Audit_forced),
    MMI_ROW(7941, Audit_messagebox),
};
}  // namespace

const Mmi_code_rows Vif_const_rows = {cond_rows, sizeof cond_rows / sizeof cond_rows[0]};
const Mmi_code_rows Arf_audit_rows = {audit_rows, sizeof audit_rows / sizeof audit_rows[0]};
