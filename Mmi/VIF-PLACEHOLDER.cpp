// Least of the conditions that the page and init functions of this build call by name, until the
// condition Parts that define them are built (their codes are bound here so that screens reach
// them too): the closed back door and the supervisor level.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"

namespace {
uint8_t Is_back_door_closed() { return back_door_open == 0; }
uint8_t Supervisor() { return Db_getval(syst_auth_level, Conn()) == 0; }

constexpr Mmi_code_row rows[] = {
    MMI_ROW(5069, Is_back_door_closed),    MMI_ROW(5035, Supervisor),
};
}  // namespace

const Mmi_code_rows Vif_shared_rows = {rows, sizeof rows / sizeof rows[0]};
