// The authorization-type bits of the screens' lines and tables (Menu_line::authtype and the
// authorization type a list line is added with): a client's access level may change a line whose
// bits its rights share (Line_rights_allow). Bit 31 asks the client to confirm a change first.
#pragma once
#include <cstdint>

enum Scr_auth : uint32_t {
  Auth_schedules = 0x1,
  Auth_users = 0x2,
  Auth_refrigeration = 0x4,
  Auth_hvac = 0x8,
  Auth_lighting = 0x10,
  Auth_points = 0x20,
  Auth_alarms = 0x1000,
  Auth_confirm = 0x80000000u,
};
