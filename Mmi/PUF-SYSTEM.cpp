// Put functions of the system screens: the display formats, which the desktop settings file also
// keeps so that the next start shows the same units, and clearing the communication logs.
#include "Database/DB.h"
#include "Mmi/MMI-INT.h"
#include "kernel/KERNEL.h"
#include "port/WIN-INI.h"

namespace {

constexpr unsigned PUT_MMI_FLD = 6533;
constexpr int TX_LOG_SIZE = 1000;

void Put_field() {
  if (Mmi_void_fn fn = Mmi_code_function(PUT_MMI_FLD)) fn();
}
// The chosen format goes to its key of the settings file, then into the field's parameter.
void Put_format(const char* key) {
  Ini_put_int(key, Mmi_value_register.value.integer);
  Put_field();
}
void Put_pressure_format() { Put_format("PresFormat"); }
void Put_temperature_format() { Put_format("TempFormat"); }
void Put_date_format() { Put_format("DateFormat"); }
void Put_time_format() { Put_format("TimeFormat"); }

// Empties the alarm transmit log, the modem and serial logs and the modem's message lines.
void Clear_comm_logs() {
  Gl_putval(0, almi_count);
  Gl_putval(1, almi_cursor);
  for (int i = 1; i <= TX_LOG_SIZE; ++i) {
    Gl_putval(0, almi_stat, i);
    Gl_putval(0, almi_secs, i);
  }
  Gl_putval(0, comi_count, ALL);
  Gl_putval(1, comi_cursor, ALL);
  Gl_putval(0, comi_stat, ALL, ALL);
  Gl_putval(0, comi_secs, ALL, ALL);
  Gl_putval(0, comm_modem_cur);
  Gl_puts(" ", comm_modem_msg, ALL);
}

constexpr Mmi_code_row rows[] = {
    MMI_ROW(6745, Put_pressure_format), MMI_ROW(6746, Put_temperature_format),
    MMI_ROW(6747, Put_date_format),     MMI_ROW(6748, Put_time_format),
    MMI_ROW(6761, Clear_comm_logs),
};
}  // namespace

const Mmi_code_rows Puf_system_rows = {rows, sizeof rows / sizeof rows[0]};
